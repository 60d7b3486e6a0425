// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/picture/wmf_object_table.h"

#include <algorithm>

namespace nubario::platform::wmf {

// Objects take the lowest free slot, so the index a later record uses is right only if creations
// and removals are applied in file order; a full table refuses the object.
bool ObjectTable::create(const TableObject &object)
{
    const auto slot = std::find_if(slots_.begin(), slots_.end(),
                                   [](const auto &entry) { return !entry.has_value(); });
    if (slot == slots_.end()) {
        return false;
    }
    *slot = object;
    return true;
}

// `object` is written only on Ok. A bad index and a free slot give different results, so callers
// can report them apart.
ObjectTable::Lookup ObjectTable::find(std::uint16_t index, TableObject &object) const
{
    if (index >= slots_.size()) {
        return Lookup::OutOfRange;
    }
    if (!slots_[index]) {
        return Lookup::Free;
    }
    object = *slots_[index];
    return Lookup::Ok;
}

ObjectTable::Lookup ObjectTable::remove(std::uint16_t index)
{
    if (index >= slots_.size()) {
        return Lookup::OutOfRange;
    }
    if (!slots_[index]) {
        return Lookup::Free;
    }
    slots_[index].reset();
    return Lookup::Ok;
}

} // namespace nubario::platform::wmf
