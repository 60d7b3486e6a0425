# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The nubario developers
# nubario_fuzz_instrumented(<target>): in a fuzz build (NUBARIO_FUZZ), the
# library the fuzzers drive is compiled with libFuzzer's coverage feedback,
# which reaches only code compiled with it, and the sanitizers; elsewhere
# nothing changes.
function(nubario_fuzz_instrumented target)
    if(NUBARIO_FUZZ)
        target_compile_options(${target} PRIVATE
            -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
        target_link_options(${target} INTERFACE -fsanitize=address,undefined)
    endif()
endfunction()
