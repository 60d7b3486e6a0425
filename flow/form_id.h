// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

namespace nubario::flow {

// The program's three windows.
enum class FormId { Form1, Form2, Form3 };

} // namespace nubario::flow
