// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "picture/wmf_object_table.h"

#include <algorithm>

namespace nubario::picture::wmf {

namespace {

// Keeps a fixed row of slots, each empty or holding one object, and addresses them by position.
// Creation searches for an empty slot, while lookup, removal and replacement first pass their
// index through this check. It tests the range before it touches the slot, so an index past the
// end is refused without being read.
Status checkIndex(const std::vector<std::optional<TableObject>> &slots, std::uint16_t index)
{
    if (index >= slots.size()) {
        return PictureError{"índice de objeto fuera de rango", {}};
    }
    if (!slots[index]) {
        return PictureError{"objeto inexistente", {}};
    }
    return kOk;
}

} // namespace

Status ObjectTable::create(const TableObject &object)
{
    const auto slot = std::find_if(slots_.begin(), slots_.end(),
                                   [](const auto &entry) { return !entry.has_value(); });
    if (slot == slots_.end()) {
        return PictureError{"tabla de objetos llena", {}};
    }
    *slot = object;
    return kOk;
}

Result<TableObject> ObjectTable::find(std::uint16_t index) const
{
    if (const Status valid = checkIndex(slots_, index); !valid) {
        return valid.error();
    }
    return *slots_[index];
}

Status ObjectTable::remove(std::uint16_t index)
{
    if (Status valid = checkIndex(slots_, index); !valid) {
        return valid;
    }
    // Empties the slot but keeps it in the vector, so the objects after it keep their indices.
    slots_[index].reset();
    return kOk;
}

Status ObjectTable::replace(std::uint16_t index, const TableObject &object)
{
    if (Status valid = checkIndex(slots_, index); !valid) {
        return valid;
    }
    slots_[index] = object;
    return kOk;
}

} // namespace nubario::picture::wmf
