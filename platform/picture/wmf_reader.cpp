// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "platform/picture/wmf_reader.h"

#include "platform/picture/byte_view.h"
#include "platform/picture/wmf_functions.h"
#include "platform/picture/wmf_record_decoder.h"

#include <string>

namespace nubario::platform::wmf {
namespace {

// Turns the bytes of a placeable metafile into a Document. Control runs in file order: the 22-byte
// placeable header gives the bounds and scale, the 18-byte standard header gives the number of
// object slots, and the record loop then hands each drawing record to one RecordDecoder that
// appends to the document's commands. The decoder keeps state between records, so they must be fed
// in order. A FormatError thrown at any step ends the read and becomes the error text.
constexpr std::uint64_t kPlaceableBytes = 22;
constexpr std::uint64_t kStandardHeaderBytes = 18;
constexpr std::uint64_t kRecordHeaderBytes = 6;

std::string at(const char *reason, std::uint64_t offset)
{
    return std::string(reason) + " en el byte " + std::to_string(offset);
}

void readPlaceable(const ByteView &bytes, Document &document)
{
    if (!bytes.has(0, kPlaceableBytes)) {
        throw FormatError("archivo demasiado corto para la cabecera");
    }
    if (bytes.u32(0) != kPlaceableKey) {
        throw FormatError("clave de cabecera colocable inválida");
    }
    // The eleventh word must equal the XOR of the ten before it, the key included.
    std::uint16_t checksum = 0;
    for (std::uint64_t word = 0; word < 10; ++word) {
        checksum ^= bytes.u16(2 * word);
    }
    if (checksum != bytes.u16(20)) {
        throw FormatError("suma de control de la cabecera inválida");
    }
    document.bounds = Rect{bytes.i16(6), bytes.i16(8), bytes.i16(10), bytes.i16(12)};
    // In 32 bits: right - left overflows 16.
    const std::int32_t width = std::int32_t{document.bounds.right} - document.bounds.left;
    const std::int32_t height = std::int32_t{document.bounds.bottom} - document.bounds.top;
    if (width <= 0 || height <= 0) {
        throw FormatError("rectángulo de la imagen vacío");
    }
    document.unitsPerInch = bytes.u16(14);
    if (document.unitsPerInch == 0) {
        throw FormatError("unidades por pulgada nulas");
    }
}

// Returns the number of object slots; the file's size and largest-record
// fields are advisory and never trusted.
std::uint16_t readStandardHeader(const ByteView &bytes)
{
    const std::uint64_t base = kPlaceableBytes;
    if (!bytes.has(base, kStandardHeaderBytes)) {
        throw FormatError("archivo demasiado corto para la cabecera");
    }
    const std::uint16_t type = bytes.u16(base);
    if (type != 1 && type != 2) {
        throw FormatError("tipo de metarchivo desconocido");
    }
    // The header states its own size in 16-bit words, so 18 bytes must read as 9.
    if (bytes.u16(base + 2) != kStandardHeaderBytes / 2) {
        throw FormatError("tamaño de cabecera inválido");
    }
    const std::uint16_t version = bytes.u16(base + 4);
    if (version != 0x0100 && version != 0x0300) {
        throw FormatError("versión de metarchivo desconocida");
    }
    const std::uint16_t objects = bytes.u16(base + 10);
    // The slot count is bounded before it reaches the decoder, which sizes its object table from
    // it.
    if (objects > ReaderLimits::maxObjects) {
        throw FormatError("demasiados objetos en la cabecera: " + std::to_string(objects));
    }
    return objects;
}

// Runs from byte 40 until the end record. Bytes after that record are not looked at, but reaching
// the end of the data without one is an error.
void readRecords(const ByteView &bytes, std::uint16_t objectSlots, Document &document)
{
    RecordDecoder decoder(bytes, objectSlots, document.commands);
    std::uint64_t offset = kPlaceableBytes + kStandardHeaderBytes;
    for (std::uint32_t count = 0;; ++count) {
        if (offset == bytes.size()) {
            throw FormatError("falta el registro de fin");
        }
        if (!bytes.has(offset, kRecordHeaderBytes)) {
            throw FormatError(at("registro incompleto", offset));
        }
        // The test comes before the end record is recognized, so that record counts too: at most
        // 999999 others may precede it.
        if (count == ReaderLimits::maxRecords) {
            throw FormatError("demasiados registros");
        }
        const RecordSpan record{offset, bytes.u32(offset), bytes.u16(offset + 4)};
        // A record must hold at least its own three header words. A size of zero would leave
        // `offset` in place and repeat the same record.
        if (record.words < kRecordHeaderBytes / 2) {
            throw FormatError(at("registro de tamaño inválido", offset));
        }
        // The size is in words; doubling in 64 bits keeps a large 32-bit count from wrapping to a
        // small length that would pass the next check.
        const std::uint64_t recordBytes = 2ull * record.words;
        if (!bytes.has(offset, recordBytes)) {
            throw FormatError(at("registro más allá del final del archivo", offset));
        }
        if (record.function == fn::Eof) {
            if (record.words != kRecordHeaderBytes / 2) {
                throw FormatError(at("registro de fin inválido", offset));
            }
            return;
        }
        decoder.decode(record);
        offset += recordBytes;
    }
}

} // namespace

// Only FormatError is turned into a result; other exceptions, such as a failed allocation, reach
// the caller.
ReadResult readWmf(std::span<const std::byte> data)
{
    ReadResult result;
    if (data.size() > ReaderLimits::maxFileBytes) {
        result.error = "archivo demasiado grande";
        return result;
    }
    const ByteView bytes(data);
    try {
        Document document;
        readPlaceable(bytes, document);
        const std::uint16_t objects = readStandardHeader(bytes);
        readRecords(bytes, objects, document);
        // The document is handed over after every step has passed, so a failure midway leaves no
        // partly read document in the result.
        result.document = std::move(document);
    } catch (const FormatError &error) {
        result.error = error.what();
    }
    return result;
}

} // namespace nubario::platform::wmf
