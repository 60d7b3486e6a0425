# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The nubario developers
# Compiler warnings. Every target gets -Wall -Wextra; the product's own
# targets (everything outside tests/ and bench/) also get the strict set below.
# With NUBARIO_WERROR, which the presets turn on, any warning there fails the
# build; a plain build (a distribution's package) leaves it off, so a newer
# compiler's new warning does not stop it.

option(NUBARIO_WERROR "Fail the build on any warning in the product's own targets" OFF)

add_compile_options(-Wall -Wextra)

add_library(nubario_strict_warnings INTERFACE)
if(NUBARIO_WERROR)
    target_compile_options(nubario_strict_warnings INTERFACE -Werror)
endif()
target_compile_options(nubario_strict_warnings INTERFACE
    -Wpedantic
    -Wshadow
    -Wconversion
    # GCC leaves sign changes out of -Wconversion in C++, clang puts them in:
    # the same line for both compilers (the fuzz build and clang-tidy use clang).
    -Wno-sign-conversion
    -Wold-style-cast
    -Wnon-virtual-dtor
    -Woverloaded-virtual
    -Wcast-qual
    -Wextra-semi
    -Wzero-as-null-pointer-constant
)

# Links nubario_strict_warnings into every compiled target defined in `dir`
# and the folders below it, so a new product target cannot miss it. Call it
# once all targets exist.
function(nubario_strict_warnings_below dir)
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
            target_link_libraries(${target} PRIVATE nubario_strict_warnings)
        endif()
    endforeach()
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        if(NOT subdir MATCHES "^${PROJECT_SOURCE_DIR}/(tests|bench)(/|$)")
            nubario_strict_warnings_below("${subdir}")
        endif()
    endforeach()
endfunction()
