# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The nubario developers
# Bitmaps and metafiles built field by field, and the crafted worst cases,
# shared with the Qt picture tests and the benchmarks (which build without
# the tests).
add_library(nubario_picture_test_support STATIC
    "${CMAKE_CURRENT_LIST_DIR}/bmp_builder.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/bitmap_samples.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/worst_case_bitmaps.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/wmf_builder.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/wmf_worst_cases.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/wmf_text_worst_cases.cpp"
)
target_include_directories(nubario_picture_test_support PUBLIC "${CMAKE_CURRENT_LIST_DIR}")
target_link_libraries(nubario_picture_test_support PUBLIC nubario_picture)
