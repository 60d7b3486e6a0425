# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The nubario developers

"""The pieces of bench/report: the benchmarks' figures and those taken from outside."""
