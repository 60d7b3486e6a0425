// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "picture/wmf_reader.h"

#include "picture/byte_view.h"
#include "picture/wmf_frame.h"
#include "picture/wmf_functions.h"
#include "picture/wmf_record_decoder.h"

#include <algorithm>
#include <optional>
#include <string>

namespace nubario::picture::wmf {
namespace {

// Reads a metafile from a byte span into a Document, stopping at the first failure. The first four
// bytes decide whether a placeable header precedes the standard one. The records are then walked
// in order through a single decoder built over the document's command list. A file without a
// placeable header gets its bounds last, since they are worked out from those commands.
constexpr std::uint64_t kPlaceableBytes = 22;
constexpr std::uint64_t kStandardHeaderBytes = 18;
constexpr std::uint64_t kRecordHeaderBytes = 6;

PictureError fault(std::string reason)
{
    return PictureError{std::move(reason), {}};
}

PictureError faultAt(const char *reason, std::uint64_t offset)
{
    return PictureError{reason, offset};
}

Status readPlaceable(const ByteView &bytes, Document &document)
{
    if (!bytes.has(0, kPlaceableBytes)) {
        return fault("archivo demasiado corto para la cabecera");
    }
    if (bytes.u32(0) != kPlaceableKey) {
        return fault("clave de cabecera colocable inválida");
    }
    std::uint16_t checksum = 0;
    // XORs the ten words before the checksum, bytes 0 to 19, the key included.
    for (std::uint64_t word = 0; word < 10; ++word) {
        checksum ^= bytes.u16(2 * word);
    }
    if (checksum != bytes.u16(20)) {
        return fault("suma de control de la cabecera inválida");
    }
    // Writers store the box either way up; what draws is the same.
    const std::int16_t x1 = bytes.i16(6);
    const std::int16_t y1 = bytes.i16(8);
    const std::int16_t x2 = bytes.i16(10);
    const std::int16_t y2 = bytes.i16(12);
    document.bounds = Rect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    if (x1 == x2 || y1 == y2) {
        return fault("rectángulo de la imagen vacío");
    }
    document.unitsPerInch = bytes.u16(14);
    if (document.unitsPerInch == 0) {
        return fault("unidades por pulgada nulas");
    }
    return kOk;
}

// Returns the number of object slots; the file's size and largest-record
// fields are advisory and never trusted.
Result<std::uint16_t> readStandardHeader(const ByteView &bytes, std::uint64_t base)
{
    if (!bytes.has(base, kStandardHeaderBytes)) {
        return fault("archivo demasiado corto para la cabecera");
    }
    const std::uint16_t type = bytes.u16(base);
    // The header states its own size in 16-bit words, so its 18 bytes must read as 9.
    const bool sized = bytes.u16(base + 2) == kStandardHeaderBytes / 2;
    // Without the placeable key, only a standard header makes it a metafile.
    if (base == 0 && ((type != 1 && type != 2) || !sized)) {
        return fault("no es un metarchivo");
    }
    // Still reachable behind a placeable header, where the key has already marked the file as a
    // metafile and the refusal can name the field at fault.
    if (type != 1 && type != 2) {
        return fault("tipo de metarchivo desconocido");
    }
    if (!sized) {
        return fault("tamaño de cabecera inválido");
    }
    const std::uint16_t version = bytes.u16(base + 4);
    if (version != 0x0100 && version != 0x0300) {
        return fault("versión de metarchivo desconocida");
    }
    const std::uint16_t objects = bytes.u16(base + 10);
    if (objects > ReaderLimits::maxObjects) {
        return fault("demasiados objetos en la cabecera: " + std::to_string(objects));
    }
    return objects;
}

Status readRecords(const ByteView &bytes, std::uint64_t offset, std::uint16_t objectSlots,
                   Document &document)
{
    // Without a placeable header the bounds are not known until the records have been read, so the
    // decoder gets a width of 0.
    const double frameWidth =
        document.placeable ? double(document.bounds.right) - document.bounds.left : 0.0;
    RecordDecoder decoder(bytes, objectSlots, frameWidth, document.unitsPerInch, document.commands);
    // Leaves only through the end record or a failure. The offset can't jump past the end, because
    // each record is checked to fit before it is stepped over; that is why testing for equality is
    // enough.
    for (;;) {
        if (offset == bytes.size()) {
            return fault("falta el registro de fin");
        }
        if (!bytes.has(offset, kRecordHeaderBytes)) {
            return faultAt("registro incompleto", offset);
        }
        const RecordSpan record{offset, bytes.u32(offset), bytes.u16(offset + 4)};
        // The size counts the record's own header, so 3 words is the least. A size of 0 would
        // leave the offset where it is and the loop would never end.
        if (record.words < kRecordHeaderBytes / 2) {
            return faultAt("registro de tamaño inválido", offset);
        }
        // Computed in 64 bits: 0x80000000 words doubled in 32 bits would wrap to 0 and pass the
        // check below.
        const std::uint64_t recordBytes = 2ull * record.words;
        if (!bytes.has(offset, recordBytes)) {
            return faultAt("registro más allá del final del archivo", offset);
        }
        // Reading stops here, so bytes after the end record are ignored.
        if (record.function == fn::Eof) {
            if (record.words != kRecordHeaderBytes / 2) {
                return faultAt("registro de fin inválido", offset);
            }
            return kOk;
        }
        if (Status decoded = decoder.decode(record); !decoded) {
            return decoded;
        }
        offset += recordBytes;
    }
}

// A file without a placeable header is framed by its first window, else
// by what it draws.
Status frameUnplaced(Document &document)
{
    document.unitsPerInch = 96;
    std::optional<Point> origin;
    std::optional<Point> extent;
    // Takes the first origin and the first extent independently of each other, so they may come in
    // either order and later ones don't move the frame.
    for (const Command &command : document.commands) {
        if (const auto *org = std::get_if<SetWindowOrg>(&command); org && !origin) {
            origin = org->origin;
        } else if (const auto *ext = std::get_if<SetWindowExt>(&command); ext && !extent) {
            extent = ext->extent;
        }
    }
    if (extent) {
        // An extent without any origin is measured from the default point.
        const Point o = origin.value_or(Point{});
        const auto clamp16 = [](std::int32_t v) {
            return static_cast<std::int16_t>(std::clamp<std::int32_t>(v, INT16_MIN, INT16_MAX));
        };
        // Added in 32 bits and then clamped to the range of Rect: an origin of 30000 with an
        // extent of 10000 gives 32767, not a wrapped negative. Extents may be negative, hence the
        // min and max below.
        const std::int16_t x2 = clamp16(std::int32_t{o.x} + extent->x);
        const std::int16_t y2 = clamp16(std::int32_t{o.y} + extent->y);
        document.bounds =
            Rect{std::min(o.x, x2), std::min(o.y, y2), std::max(o.x, x2), std::max(o.y, y2)};
    } else {
        document.bounds = drawnBounds(document.commands);
    }
    // Catches a zero extent as well as one that clamping has flattened, such as a positive extent
    // from an origin of 32767.
    if (document.bounds.left == document.bounds.right ||
        document.bounds.top == document.bounds.bottom) {
        return fault("metarchivo sin marco ni dibujo");
    }
    return kOk;
}

} // namespace

Result<Document> readWmf(std::span<const std::byte> data)
{
    if (data.size() > ReaderLimits::maxFileBytes) {
        return fault("archivo demasiado grande");
    }
    const ByteView bytes(data);
    Document document;
    // The length test comes first so that the key is not read past the end. A file under four
    // bytes counts as placeable and is refused by readPlaceable as too short.
    document.placeable = !bytes.has(0, 4) || bytes.u32(0) == kPlaceableKey;
    const std::uint64_t header = document.placeable ? kPlaceableBytes : 0;
    if (document.placeable) {
        if (const Status placeable = readPlaceable(bytes, document); !placeable) {
            return placeable.error();
        }
    }
    const Result<std::uint16_t> objects = readStandardHeader(bytes, header);
    if (!objects) {
        return objects.error();
    }
    if (const Status records =
            readRecords(bytes, header + kStandardHeaderBytes, objects.value(), document);
        !records) {
        return records.error();
    }
    // Has to follow readRecords, which fills the commands the frame is taken from.
    if (!document.placeable) {
        if (const Status framed = frameUnplaced(document); !framed) {
            return framed.error();
        }
    }
    return document;
}

} // namespace nubario::picture::wmf
