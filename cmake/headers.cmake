# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The nubario developers
# Headers are included by their path from the top of the tree
# ("level/level_form.h"), yet a target may only see the folders of its own
# layer and of the targets it links. So no target gets the top of the tree as
# an include folder: each gets a folder of its own in the build tree holding
# links to the source folders or files it offers, under the same paths. An
# include that crosses a layer then fails to compile: the file is not there.

# nubario_headers(<target> <PUBLIC|PRIVATE|INTERFACE> <path>...): <target>
# (and, unless PRIVATE, whoever links it) sees each <path>, a folder or a
# file relative to the top of the tree.
function(nubario_headers target scope)
    set(root "${CMAKE_BINARY_DIR}/include/${target}")
    # A path given at an earlier configure and no longer must not stay
    # visible. Only the links go: removing through one would reach the
    # sources.
    file(GLOB_RECURSE old_links LIST_DIRECTORIES true "${root}/*")
    foreach(link IN LISTS old_links)
        if(IS_SYMLINK "${link}")
            file(REMOVE "${link}")
        endif()
    endforeach()
    foreach(path IN LISTS ARGN)
        if(NOT EXISTS "${PROJECT_SOURCE_DIR}/${path}")
            message(FATAL_ERROR "nubario_headers(${target}): no ${path} in the tree")
        endif()
        cmake_path(GET path PARENT_PATH parent)
        file(MAKE_DIRECTORY "${root}/${parent}")
        file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${path}" "${root}/${path}" SYMBOLIC)
    endforeach()
    target_include_directories(${target} ${scope} "${root}")
endfunction()
