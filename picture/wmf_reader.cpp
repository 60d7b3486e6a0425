// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "picture/wmf_reader.h"

#include "picture/byte_view.h"
#include "picture/wmf_functions.h"
#include "picture/wmf_record_decoder.h"

#include <string>

namespace nubario::platform::wmf {
namespace {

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
    for (std::uint64_t word = 0; word < 10; ++word) {
        checksum ^= bytes.u16(2 * word);
    }
    if (checksum != bytes.u16(20)) {
        return fault("suma de control de la cabecera inválida");
    }
    document.bounds = Rect{bytes.i16(6), bytes.i16(8), bytes.i16(10), bytes.i16(12)};
    // In 32 bits: right - left overflows 16.
    const std::int32_t width = std::int32_t{document.bounds.right} - document.bounds.left;
    const std::int32_t height = std::int32_t{document.bounds.bottom} - document.bounds.top;
    if (width <= 0 || height <= 0) {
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
Result<std::uint16_t> readStandardHeader(const ByteView &bytes)
{
    const std::uint64_t base = kPlaceableBytes;
    if (!bytes.has(base, kStandardHeaderBytes)) {
        return fault("archivo demasiado corto para la cabecera");
    }
    const std::uint16_t type = bytes.u16(base);
    if (type != 1 && type != 2) {
        return fault("tipo de metarchivo desconocido");
    }
    if (bytes.u16(base + 2) != kStandardHeaderBytes / 2) {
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

Status readRecords(const ByteView &bytes, std::uint16_t objectSlots, Document &document)
{
    RecordDecoder decoder(bytes, objectSlots, document.commands);
    std::uint64_t offset = kPlaceableBytes + kStandardHeaderBytes;
    for (std::uint32_t count = 0;; ++count) {
        if (offset == bytes.size()) {
            return fault("falta el registro de fin");
        }
        if (!bytes.has(offset, kRecordHeaderBytes)) {
            return faultAt("registro incompleto", offset);
        }
        if (count == ReaderLimits::maxRecords) {
            return fault("demasiados registros");
        }
        const RecordSpan record{offset, bytes.u32(offset), bytes.u16(offset + 4)};
        if (record.words < kRecordHeaderBytes / 2) {
            return faultAt("registro de tamaño inválido", offset);
        }
        const std::uint64_t recordBytes = 2ull * record.words;
        if (!bytes.has(offset, recordBytes)) {
            return faultAt("registro más allá del final del archivo", offset);
        }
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

} // namespace

Result<Document> readWmf(std::span<const std::byte> data)
{
    if (data.size() > ReaderLimits::maxFileBytes) {
        return fault("archivo demasiado grande");
    }
    const ByteView bytes(data);
    Document document;
    if (const Status placeable = readPlaceable(bytes, document); !placeable) {
        return placeable.error();
    }
    const Result<std::uint16_t> objects = readStandardHeader(bytes);
    if (!objects) {
        return objects.error();
    }
    if (const Status records = readRecords(bytes, objects.value(), document); !records) {
        return records.error();
    }
    return document;
}

} // namespace nubario::platform::wmf
