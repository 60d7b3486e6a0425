// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace nubario::picture {

// Why a picture was refused. The only failure the picture code reports:
// every reader, check and decoder returns it through `Result`.
struct PictureError {
    std::string reason; // Spanish, UTF-8, without the position
    // The first byte of what is wrong, when one place is to blame.
    std::optional<std::uint64_t> offset;

    // What the player reads: the reason, then " en el byte N" when there is
    // a position.
    std::string message() const
    {
        return offset ? reason + " en el byte " + std::to_string(*offset) : reason;
    }

    friend bool operator==(const PictureError &, const PictureError &) = default;
};

// A value or the reason it could not be had; never both, never neither.
template <typename T> class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    // From anything that converts to a value, such as a derived pointer. The
    // requires-clause keeps Result itself out, which clang-tidy 14 cannot see.
    // NOLINTBEGIN(bugprone-forwarding-reference-overload)
    template <typename U>
    requires(std::is_convertible_v<U, T> && !std::is_same_v<std::decay_t<U>, T> &&
             !std::is_same_v<std::decay_t<U>, PictureError>) Result(U &&value)
        : state_(std::in_place_index<0>, std::forward<U>(value))
    {
    }
    // NOLINTEND(bugprone-forwarding-reference-overload)
    Result(PictureError error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only when ok().
    const T &value() const & { return std::get<0>(state_); }
    T &value() & { return std::get<0>(state_); }
    T &&value() && { return std::get<0>(std::move(state_)); }
    const T *operator->() const { return &value(); }
    const T &operator*() const & { return value(); }

    // Only when !ok().
    const PictureError &error() const { return std::get<1>(state_); }

private:
    std::variant<T, PictureError> state_;
};

// The result of a step that yields nothing but may fail.
using Status = Result<std::monostate>;
inline constexpr std::monostate kOk{};

} // namespace nubario::picture
