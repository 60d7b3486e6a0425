// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

namespace nubario::flow {

// Presses during a burst start hits nested inside the waiting one. An
// auto-clicker could nest them without end, so past a fixed depth a press is
// ignored.
class HitNesting {
public:
    static constexpr int kMaxDepth = 64;

    int depth() const { return depth_; }

    // Counts one hit while it is on the stack; `entered()` is false, and the
    // hit must do nothing, when the bound is reached.
    class Scope {
    public:
        explicit Scope(HitNesting &nesting)
            : nesting_(nesting), entered_(nesting.depth_ < kMaxDepth)
        {
            if (entered_) {
                ++nesting_.depth_;
            }
        }
        ~Scope()
        {
            if (entered_) {
                --nesting_.depth_;
            }
        }
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;
        bool entered() const { return entered_; }

    private:
        HitNesting &nesting_;
        bool entered_;
    };

private:
    int depth_ = 0;
};

} // namespace nubario::flow
