// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#pragma once

#include "picture/picture_result.h"
#include "picture/wmf_document.h"
#include "picture/wmf_palette.h"

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace nubario::picture::wmf {

using TableObject = std::variant<Pen, Brush, Font, Region, Palette>;

// The metafile's object table: creation takes the lowest free slot, deletion
// frees it. Objects are handed out by value so that deleting one can never
// leave a dangling selection.
class ObjectTable {
public:
    explicit ObjectTable(std::uint16_t slots) : slots_(slots) {}

    // Fails when every slot is taken.
    Status create(const TableObject &object);

    // Fail when the index is past the table or names a free slot.
    Result<TableObject> find(std::uint16_t index) const;
    Status remove(std::uint16_t index);
    // Puts `object` in the place of the live one at `index`.
    Status replace(std::uint16_t index, const TableObject &object);

    // Whether `index` names a slot of the table, live or free.
    bool holdsSlot(std::uint16_t index) const { return index < slots_.size(); }

private:
    std::vector<std::optional<TableObject>> slots_;
};

} // namespace nubario::picture::wmf
