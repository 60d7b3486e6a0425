// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Every malformed metafile must fail cleanly, with its reason, never crash
// or hang: the reader alone, before anything is drawn.

#include "wmf_builder.h"

#include "picture/wmf_functions.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace nubario::testing {
namespace {

// Feeds damaged files to the metafile reader and compares the text of its error with the expected
// reason. Rows start from the builder's defaults, change a header field or append a bad record,
// and hand the bytes to readError, whose empty string means the file was accepted. Many reasons
// end in a byte offset, so adding or resizing an earlier record moves the number a row expects.
// The later tests measure the work budget on both sides of its limit and confirm that the
// builder's defaults are accepted.
struct Malformed {
    const char *name;
    // A function rather than finished bytes, so a large file, such as the one of over 17 MiB, is
    // built only when its own test runs.
    std::function<Bytes()> build;
    // Compared whole, offset included: a file refused for another reason, or at another byte,
    // fails its row.
    const char *reason;
    friend void PrintTo(const Malformed &row, std::ostream *os) { *os << row.name; }
};

// One valid record first, so a bad record lies at byte 48, not at the
// first record's fixed offset.
WmfBuilder afterOneRecord()
{
    WmfBuilder wmf;
    // The placeable header takes 22 bytes and the standard one 18; this record of four words adds
    // 8, which puts the next one at 48.
    wmf.mapMode();
    return wmf;
}

// A BITBLT at byte 48 with the device bitmap `bitmap`: its fields start at
// byte 70, its rows at 80.
Bytes bitBltOf(const Bytes &bitmap)
{
    // The raster operation takes the first two words, low word first; the bitmap has to follow
    // these eight words directly.
    std::vector<std::uint16_t> params{0, 0xCC, 0, 0, 1, 1, 0, 0};
    const std::vector<std::uint16_t> words = wordsOf(bitmap);
    params.insert(params.end(), words.begin(), words.end());
    // With the bitmap at byte 70, its width lies at 72, its row length at 76, its planes at 78 and
    // its depth at 79, the offsets the DeviceBitmap rows expect.
    return afterOneRecord().rec(fn::BitBlt, params).bytes();
}

Bytes manyRecords(std::uint32_t count)
{
    WmfBuilder wmf;
    // Four words a record; the count is widened first so that the product is not computed in 32
    // bits.
    wmf.records.reserve(std::size_t{count} * 4);
    for (std::uint32_t i = 0; i < count; ++i) {
        wmf.mapMode();
    }
    return wmf.bytes();
}

Bytes manyPoints()
{
    WmfBuilder wmf;
    // One word for the count and two for each point, so the count is honest and the record really
    // holds all its points.
    std::vector<std::uint16_t> params(1 + 2 * 65535, 0);
    // The largest count a 16-bit field can carry. One such record is already over the budget,
    // hence the refusal at byte 40, the first record.
    params[0] = 65535;
    for (int i = 0; i < 16; ++i) {
        wmf.rec(fn::Polyline, params);
    }
    return wmf.bytes();
}

// 21 records of 1000 characters, each character costing about 5 us to
// draw: the budget runs out in the third.
Bytes manyTexts()
{
    WmfBuilder wmf;
    // Two characters to a word: 500 words make the 1000 characters that the count announces.
    const std::vector<std::uint16_t> text(500, 0x4141);
    for (int i = 0; i < 21; ++i) {
        std::vector<std::uint16_t> params{1000};
        params.insert(params.end(), text.begin(), text.end());
        params.push_back(10);
        params.push_back(10);
        // Each record is 3 + 1 + 500 + 2 = 506 words, or 1012 bytes, so the third starts at 40 + 2
        // * 1012 = 2064.
        wmf.rec(fn::TextOut, params);
    }
    return wmf.bytes();
}

const Malformed kMalformed[] = {
    {"EmptyFile", [] { return Bytes(); }, "archivo demasiado corto para la cabecera"},
    {"TruncatedPlaceableHeader", [] { return firstBytes(WmfBuilder().bytes(), 21); },
     "archivo demasiado corto para la cabecera"},
    {"TruncatedStandardHeader", [] { return firstBytes(WmfBuilder().bytes(), 39); },
     "archivo demasiado corto para la cabecera"},
    {"BadKey",
     [] {
         WmfBuilder wmf;
         // One less than the key that opens a placeable metafile, 0x9AC6CDD7.
         wmf.key = 0x9AC6CDD6;
         return wmf.bytes();
     },
     "no es un metarchivo"},
    {"BadChecksum",
     [] {
         WmfBuilder wmf;
         wmf.checksum = 0x1234;
         return wmf.bytes();
     },
     "suma de control de la cabecera inválida"},
    {"EmptyBoundingBox",
     [] {
         WmfBuilder wmf;
         // Left and right coincide, so the picture has no width, whatever its height.
         wmf.right = wmf.left;
         return wmf.bytes();
     },
     "rectángulo de la imagen vacío"},
    {"EmptyInvertedBoundingBox",
     [] {
         WmfBuilder wmf;
         wmf.left = 50;
         wmf.right = 50;
         wmf.top = 50;
         // The vertical sides are inverted but 100 units apart; the width, 50 - 50, is what makes
         // the box empty.
         wmf.bottom = -50;
         return wmf.bytes();
     },
     "rectángulo de la imagen vacío"},
    {"ZeroUnitsPerInch",
     [] {
         WmfBuilder wmf;
         // A size in inches is the box divided by this field, so zero leaves the picture without a
         // size.
         wmf.unitsPerInch = 0;
         return wmf.bytes();
     },
     "unidades por pulgada nulas"},
    {"UnknownType",
     [] {
         WmfBuilder wmf;
         // The format defines types 1 and 2 only.
         wmf.type = 3;
         return wmf.bytes();
     },
     "tipo de metarchivo desconocido"},
    {"WrongHeaderSize",
     [] {
         WmfBuilder wmf;
         // The standard header is nine words, 18 bytes; with any other size the start of the
         // records would be in doubt.
         wmf.headerWords = 10;
         return wmf.bytes();
     },
     "tamaño de cabecera inválido"},
    {"UnknownVersion",
     [] {
         WmfBuilder wmf;
         // The format's versions are 0x0100 and 0x0300.
         wmf.version = 0x0200;
         return wmf.bytes();
     },
     "versión de metarchivo desconocida"},
    {"EnormousObjectCount",
     [] {
         WmfBuilder wmf;
         // A count that fits its 16-bit field but is refused from the header, before a record is
         // read; the reason repeats the number.
         wmf.objects = 60000;
         return wmf.bytes();
     },
     "demasiados objetos en la cabecera: 60000"},
    {"RecordSizeZero",
     [] {
         // Stepping by a size of zero would read this same record forever.
         return afterOneRecord().sized(0, fn::MoveTo, {1, 2}).bytes();
     },
     "registro de tamaño inválido en el byte 48"},
    {"RecordSizeOne",
     [] {
         return afterOneRecord().sized(1, fn::MoveTo, {1, 2}).bytes();
     },
     "registro de tamaño inválido en el byte 48"},
    {"RecordSizeTwo",
     [] {
         // One word short of the smallest record, whose size takes two words and whose function
         // takes one.
         return afterOneRecord().sized(2, fn::MoveTo, {1, 2}).bytes();
     },
     "registro de tamaño inválido en el byte 48"},
    {"RecordPastTheEnd",
     [] {
         // Eight words are left in the file here, five of this record and three of the end record,
         // so nine reaches just one word too far.
         return afterOneRecord().sized(9, fn::MoveTo, {1, 2}).bytes();
     },
     "registro más allá del final del archivo en el byte 48"},
    {"RecordSizeWrapsIn32Bits",
     [] {
         // Sizes count words: doubled to bytes, 0x80000000 becomes 2^32, which is 0 in 32 bits and
         // would pass a check made after the wrap.
         return afterOneRecord().sized(0x80000000u, fn::MoveTo, {1, 2}).bytes();
     },
     "registro más allá del final del archivo en el byte 48"},
    {"RecordTooShortForItsFields",
     [] { return afterOneRecord().sized(4, fn::MoveTo, {1}).bytes(); },
     "registro demasiado corto para sus datos en el byte 48"},
    {"PenRecordTooShort",
     [] {
         // The size is true to the contents, but a pen needs five words: style, two for the width
         // and two for the colour.
         return afterOneRecord().sized(6, fn::CreatePenIndirect, {0, 1, 0}).bytes();
     },
     "registro demasiado corto para sus datos en el byte 48"},
    {"TruncatedRecordHeader",
     [] {
         WmfBuilder wmf = afterOneRecord();
         wmf.endRecord = false;
         // Three bytes where a record header needs six, so not even the size field can be read
         // whole.
         return wmf.bytes() + repeated(3);
     },
     "registro incompleto en el byte 48"},
    {"NoEndRecord",
     [] {
         WmfBuilder wmf = afterOneRecord();
         wmf.endRecord = false;
         // The file stops exactly between two records; nothing is cut, so the reason carries no
         // offset.
         return wmf.bytes();
     },
     "falta el registro de fin"},
    {"EndRecordWithPayload", [] { return afterOneRecord().sized(4, fn::Eof, {0}).bytes(); },
     "registro de fin inválido en el byte 48"},
    // The count claims more points than the record holds; the bytes after
    // it belong to the next record.
    {"PointCountPastItsRecord",
     [] {
         return afterOneRecord()
             .sized(4 + 2 * 2, fn::Polygon, {5, 0, 0, 10, 10})
             .rectangle(0, 0, 50, 50)
             .rectangle(0, 0, 50, 50)
             .bytes();
     },
     "número de puntos inválido en el byte 48"},
    {"PolylineOfOnePointPastItsRecord",
     [] {
         // One point needs two words after the count and only one is there.
         return afterOneRecord().sized(5, fn::Polyline, {1, 5}).bytes();
     },
     "número de puntos inválido en el byte 48"},
    {"PolyPolygonWithoutPolygons",
     [] { return afterOneRecord().rec(fn::PolyPolygon, {0}).bytes(); },
     "número de polígonos inválido en el byte 48"},
    {"PolyPolygonCountsPastItsRecord",
     [] {
         // Forty counts are announced and only two words follow, so the list of counts itself does
         // not fit.
         return afterOneRecord().rec(fn::PolyPolygon, {40, 3, 3}).bytes();
     },
     "número de polígonos inválido en el byte 48"},
    // 65535 + 3 wraps to 2 in 16 bits, which the record would hold.
    {"PolyPolygonSumWrapsIn16Bits",
     [] {
         return afterOneRecord()
             .rec(fn::PolyPolygon, {2, 65535, 3, 0, 0, 10, 0, 10, 10, 0, 10})
             .bytes();
     },
     "número de puntos inválido en el byte 48"},
    // One word: the count, and no room for the polygon's own count.
    {"PolyPolygonOfOneWordCountingOne",
     [] { return afterOneRecord().rec(fn::PolyPolygon, {1}).bytes(); },
     "número de polígonos inválido en el byte 48"},
    // Ten words: the rectangle and the start point, one word of the end
    // point missing.
    {"ArcOfTenWords",
     [] {
         return afterOneRecord().rec(fn::Arc, {10, 10, 0, 0, 20, 20, 0}).bytes();
     },
     "registro demasiado corto para sus datos en el byte 48"},
    {"ChordOfTenWords",
     [] {
         return afterOneRecord().rec(fn::Chord, {10, 10, 0, 0, 20, 20, 0}).bytes();
     },
     "registro demasiado corto para sus datos en el byte 48"},
    {"PieOfTenWords",
     [] {
         return afterOneRecord().rec(fn::Pie, {10, 10, 0, 0, 20, 20, 0}).bytes();
     },
     "registro demasiado corto para sus datos en el byte 48"},
    {"PolyPolygonWithOnePointPolygon",
     [] {
         return afterOneRecord().polyPolygon({{0, 0, 10, 10}, {5, 5}}).bytes();
     },
     "número de puntos inválido en el byte 48"},
    // Past the table and then drawing: refused where the record lies, not
    // where the drawing does (tolerated with nothing drawn after it, below).
    {"SelectIndexOutOfRange",
     [] {
         WmfBuilder wmf = afterOneRecord();
         wmf.objects = 2;
         // A table of two has slots 0 and 1, so 2 is the first index past it. The rectangle makes
         // the bad selection matter.
         return wmf.select(2).rectangle(0, 0, 10, 10).bytes();
     },
     "índice de objeto fuera de rango en el byte 48"},
    {"DeleteIndexOutOfRange",
     [] {
         WmfBuilder wmf = afterOneRecord();
         wmf.objects = 0;
         // With no slots at all even index 0 is past the table; the line drawn afterwards turns
         // that into an error.
         return wmf.remove(0).moveTo(0, 0).lineTo(5, 5).bytes();
     },
     "índice de objeto fuera de rango en el byte 48"},
    {"SelectNeverCreated", [] { return afterOneRecord().select(0).bytes(); },
     "objeto inexistente en el byte 48"},
    {"SelectDeleted", [] { return afterOneRecord().pen(0, 1, 0).remove(0).select(0).bytes(); },
     "objeto inexistente en el byte 72"},
    {"DeleteTwice", [] { return afterOneRecord().brush(0, 0).remove(0).remove(0).bytes(); },
     "objeto inexistente en el byte 70"},
    {"CreateIntoFullTable",
     [] {
         WmfBuilder wmf = afterOneRecord();
         wmf.objects = 1;
         // The first brush fills the only slot. It takes seven words, 14 bytes, so the second one
         // is refused at 48 + 14 = 62.
         return wmf.brush(0, 0).brush(0, 0).bytes();
     },
     "tabla de objetos llena en el byte 62"},
    {"FontIntoFullTable",
     [] {
         WmfBuilder wmf = afterOneRecord();
         wmf.objects = 0;
         // The record itself is complete, down to a short face name, so only the table of no slots
         // can refuse it.
         return wmf.rec(fn::CreateFontIndirect, {12, 0, 0, 0, 400, 0, 0, 0, 0x4241, 0}).bytes();
     },
     "tabla de objetos llena en el byte 48"},
    {"ZeroWindowWidth",
     [] {
         // Fields run in reverse order, height before width, so the zero in second place is the
         // width.
         return afterOneRecord().rec(fn::SetWindowExt, {100, 0}).bytes();
     },
     "extensión de ventana nula en el byte 48"},
    {"ZeroWindowHeight",
     [] {
         return afterOneRecord().rec(fn::SetWindowExt, {0, 100}).bytes();
     },
     "extensión de ventana nula en el byte 48"},
    {"UnknownMapMode", [] { return afterOneRecord().mapMode(9).bytes(); },
     "modo de mapeo desconocido en el byte 48"},
    {"UnknownBackgroundMode", [] { return afterOneRecord().rec(fn::SetBkMode, {3}).bytes(); },
     "modo de fondo desconocido en el byte 48"},
    {"UnknownFillMode", [] { return afterOneRecord().rec(fn::SetPolyFillMode, {0}).bytes(); },
     "modo de relleno desconocido en el byte 48"},
    {"UnknownRasterOperation", [] { return afterOneRecord().rec(fn::SetRop2, {17}).bytes(); },
     "operación de trazado desconocida en el byte 48"},
    {"UnknownFloodFillMode",
     [] {
         // The mode comes first, and 0 and 1 are the defined ones; colour and point follow, so the
         // record is not short.
         return afterOneRecord().rec(fn::ExtFloodFill, {2, 0, 0, 10, 10}).bytes();
     },
     "modo de relleno por difusión desconocido en el byte 48"},
    {"ShortFloodFill",
     [] {
         // The colour takes two words and the point two more; the last one is absent.
         return afterOneRecord().rec(fn::FloodFill, {0, 0, 10}).bytes();
     },
     "registro demasiado corto para sus datos en el byte 48"},
    {"UnknownPenStyle", [] { return afterOneRecord().pen(9, 1, 0).bytes(); },
     "estilo de pluma desconocido en el byte 48"},
    {"UnknownPenEndCap", [] { return afterOneRecord().pen(0x0300, 1, 0).bytes(); },
     "estilo de pluma desconocido en el byte 48"},
    {"NegativePenWidth", [] { return afterOneRecord().pen(0, -3, 0).bytes(); },
     "grosor de pluma negativo en el byte 48"},
    {"PatternStyleInPlainBrush", [] { return afterOneRecord().brush(3, 0).bytes(); },
     "estilo de pincel desconocido en el byte 48"},
    {"UnknownHatch", [] { return afterOneRecord().brush(2, 0, 6).bytes(); },
     "trama de pincel desconocida en el byte 48"},
    {"RestoreWithoutSave", [] { return afterOneRecord().rec(fn::RestoreDc, {0xFFFF}).bytes(); },
     "estado guardado inexistente en el byte 48"},
    {"RestoreIndexZero",
     [] { return afterOneRecord().rec(fn::SaveDc, {}).rec(fn::RestoreDc, {0}).bytes(); },
     "estado guardado inexistente en el byte 54"},
    {"RestoreDeeperThanSaved",
     [] { return afterOneRecord().rec(fn::SaveDc, {}).rec(fn::RestoreDc, {0xFFFE}).bytes(); },
     "estado guardado inexistente en el byte 54"},
    {"RestoreAbsoluteBeyondDepth",
     [] { return afterOneRecord().rec(fn::SaveDc, {}).rec(fn::RestoreDc, {2}).bytes(); },
     "estado guardado inexistente en el byte 54"},
    {"RestoreMostNegative",
     [] { return afterOneRecord().rec(fn::SaveDc, {}).rec(fn::RestoreDc, {0x8000}).bytes(); },
     "estado guardado inexistente en el byte 54"},
    {"SaveBeyondDepthLimit",
     [] {
         WmfBuilder wmf = afterOneRecord();
         // Each save is three words, 6 bytes: 64 are accepted and the 65th, at 48 + 64 * 6 = 432,
         // is refused.
         for (int i = 0; i < 65; ++i) {
             wmf.rec(fn::SaveDc, {});
         }
         return wmf.bytes();
     },
     "demasiados estados guardados en el byte 432"},
    {"FontShorterThanItsFields",
     [] {
         // The words end at the weight, before the style bytes.
         return afterOneRecord().rec(fn::CreateFontIndirect, {12, 0, 0, 0, 400}).bytes();
     },
     "registro demasiado corto para sus datos en el byte 48"},
    {"TextOutLongerThanItsRecord",
     [] {
         // Nine characters need five words, and the record has a single word of text before the
         // two of the position.
         return afterOneRecord().rec(fn::TextOut, {9, 0x4241, 10, 10}).bytes();
     },
     "longitud de texto inválida en el byte 48"},
    {"TextOutNegativeLength",
     [] {
         // As a signed number the length is -1. Read as unsigned it would be 65535, far more than
         // the record holds.
         return afterOneRecord().rec(fn::TextOut, {0xFFFF, 10, 10}).bytes();
     },
     "longitud de texto inválida en el byte 48"},
    // Clipped: the rectangle's four words come before the text.
    {"ExtTextOutTextPastItsRecord",
     [] {
         // Four characters need two words and only one follows the rectangle.
         return afterOneRecord().rec(fn::ExtTextOut, {10, 10, 4, 4, 0, 0, 50, 50, 0x4241}).bytes();
     },
     "longitud de texto inválida en el byte 48"},
    {"ExtTextOutRectangleCut",
     [] {
         // Option 2, an opaque background, also brings a rectangle; two of its four words are
         // there.
         return afterOneRecord().rec(fn::ExtTextOut, {10, 10, 0, 2, 0, 0}).bytes();
     },
     "registro demasiado corto para sus datos en el byte 48"},
    {"TooMuchText", manyTexts, "dibujo demasiado costoso en el byte 2064"},
    {"RegionScanPastItsRecord",
     [] {
         return afterOneRecord()
             .rec(fn::CreateRegion, {0, 6, 0, 0, 0, 1, 0, 0, 0, 10, 10, 4, 0, 10})
             .bytes();
     },
     "región más allá de su registro en el byte 48"},
    {"RegionOddScanCount",
     [] {
         return afterOneRecord()
             .rec(fn::CreateRegion, {0, 6, 0, 0, 0, 1, 0, 0, 0, 10, 10, 1, 0, 10, 5, 1})
             .bytes();
     },
     "región más allá de su registro en el byte 48"},
    {"FillRegionWithAPen",
     [] {
         // Both indices name slot 0, the pen. The reason speaks of the region, the first of the
         // two; the pen's 16 bytes put this record at 64.
         return afterOneRecord().pen(0, 1, 0).rec(fn::FillRegion, {0, 0}).bytes();
     },
     "el objeto no es una región en el byte 64"},
    {"FillRegionWithARegionAsBrush",
     [] {
         return afterOneRecord()
             .rec(fn::CreateRegion, {0, 6, 0, 0, 0, 0, 0, 0, 0, 10, 10})
             .rec(fn::FillRegion, {0, 0})
             .bytes();
     },
     "el objeto no es un pincel en el byte 76"},
    // An empty slot means no clip (tolerated, below); past the table it is
    // no slot at all.
    {"ClipRegionPastTheTable",
     [] { return afterOneRecord().rec(fn::SelectClipRegion, {8}).bytes(); },
     "índice de objeto fuera de rango en el byte 48"},
    // Only the bare rectangle of four words is read without its header.
    {"RegionOfFiveWords",
     [] {
         // One word more than the bare rectangle, so the first words count as a header, which
         // needs eleven.
         return afterOneRecord().rec(fn::CreateRegion, {0, 6, 0, 0, 0}).bytes();
     },
     "registro demasiado corto para sus datos en el byte 48"},
    {"RegionOfThreeWords",
     [] {
         // One word less than the bare rectangle, so neither form fits.
         return afterOneRecord().rec(fn::CreateRegion, {10, 20, 30}).bytes();
     },
     "registro demasiado corto para sus datos en el byte 48"},
    {"ZeroViewportWidth",
     [] {
         return afterOneRecord().rec(fn::SetViewportExt, {100, 0}).bytes();
     },
     "extensión de vista nula en el byte 48"},
    {"ScaleWindowByZeroOverOne",
     [] {
         // The order is y denominator, y numerator, x denominator, x numerator: the width would be
         // multiplied by 0 / 1 and vanish.
         return afterOneRecord().rec(fn::ScaleWindowExt, {1, 1, 1, 0}).bytes();
     },
     "escala nula en el byte 48"},
    {"ScaleViewportOverZero",
     [] {
         // Here the zero is the y denominator, which would be divided by.
         return afterOneRecord().rec(fn::ScaleViewportExt, {0, 1, 1, 1}).bytes();
     },
     "escala nula en el byte 48"},
    {"PatBltCut",
     [] {
         // Operation, height and width are there; the two words of the position are not.
         return afterOneRecord().rec(fn::PatBlt, {0x21, 0xF0, 5, 5}).bytes();
     },
     "registro demasiado corto para sus datos en el byte 48"},
    {"DeviceBitmapOfFourPlanes", [] { return bitBltOf(bitmap16Of(1, 1, 2, 1, repeated(8), 4)); },
     "mapa de bits incrustado: número de planos inválido: 4 en el byte 78"},
    {"DeviceBitmapOfTwoBits", [] { return bitBltOf(bitmap16Of(1, 1, 2, 2, repeated(2))); },
     "mapa de bits incrustado: profundidad de color no admitida: 2 en el byte 79"},
    {"DeviceBitmapOfNoWidth", [] { return bitBltOf(bitmap16Of(0, 1, 2, 1, repeated(2))); },
     "mapa de bits incrustado: dimensiones del mapa de bits inválidas en el byte 72"},
    {"DeviceBitmapRowsShorterThanItsWidth",
     [] { return bitBltOf(bitmap16Of(20, 1, 2, 1, repeated(4))); },
     "mapa de bits incrustado: filas del mapa de bits más cortas que su anchura en el byte 76"},
    {"DeviceBitmapRowsPastItsRecord", [] { return bitBltOf(bitmap16Of(2, 2, 6, 24, repeated(6))); },
     "mapa de bits incrustado: píxeles del mapa de bits incompletos en el byte 80"},
    {"DeviceBitmapTooLarge", [] { return bitBltOf(bitmap16Of(8192, 8192, 1024, 1, repeated(2))); },
     "mapa de bits incrustado: mapa de bits demasiado grande en el byte 72"},
    {"StretchBltCut",
     [] {
         // The record ends after four words, well before the destination rectangle.
         return afterOneRecord().rec(fn::StretchBlt, {0, 0xCC, 1, 1}).bytes();
     },
     "registro demasiado corto para sus datos en el byte 48"},
    {"UnknownStretchMode", [] { return afterOneRecord().rec(fn::SetStretchBltMode, {5}).bytes(); },
     "modo de estiramiento desconocido en el byte 48"},
    {"StretchDibOfUnknownColourUsage",
     [] {
         // The third word is the colour usage, and 2 is the value refused.
         std::vector<std::uint16_t> params{0, 0xCC, 2, 1, 1, 0, 0, 10, 10, 0, 0};
         // One 24-bit pixel takes three bytes, padded to a row of four, so the bitmap is sound and
         // cannot be the cause of the error.
         const auto dib = wordsOf(dibOf(1, 1, 24, {}, repeated(4)));
         params.insert(params.end(), dib.begin(), dib.end());
         return afterOneRecord().rec(fn::StretchDib, params).bytes();
     },
     "uso de colores desconocido en el byte 48"},
    // 8 bits: 256 indices, 512 bytes the record does not hold.
    {"PaletteIndicesPastTheirRecord",
     [] {
         // Usage 1 makes the palette a list of 16-bit indices instead of four-byte colours.
         std::vector<std::uint16_t> params{0, 0xCC, 1, 1, 1, 0, 0, 10, 10, 0, 0};
         // The DIB starts at 48 + 6 + 22 = 76 and its header of 40 bytes ends at 116. Twelve bytes
         // follow, so the data runs out at 128, the offset expected.
         const auto dib = wordsOf(dibOf(1, 1, 8, repeated(8), repeated(4)));
         params.insert(params.end(), dib.begin(), dib.end());
         return afterOneRecord().rec(fn::StretchDib, params).bytes();
     },
     "mapa de bits incrustado: paleta incompleta en el byte 128"},
    {"SelectPaletteOfAPen",
     [] { return afterOneRecord().pen(0, 1, 0).rec(fn::SelectPalette, {0}).bytes(); },
     "el objeto no es una paleta en el byte 64"},
    {"PaletteEntriesPastTheirRecord",
     [] {
         // Four entries of two words each are announced and the record holds one.
         return afterOneRecord().rec(fn::CreatePalette, {0x0300, 4, 0, 0}).bytes();
     },
     "registro demasiado corto para sus datos en el byte 48"},
    {"PaletteResizedPastTheLimit",
     [] {
         return afterOneRecord()
             .rec(fn::CreatePalette, {0x0300, 0})
             .rec(fn::SelectPalette, {0})
             .rec(fn::ResizePalette, {1025})
             .bytes();
     },
     "paleta demasiado grande en el byte 66"},
    {"PatternBrushCut",
     [] {
         // The ten bytes of bitmap fields are there, but the record ends before any pixel of the
         // pattern.
         return afterOneRecord().rec(fn::CreatePatternBrush, {0, 2, 2, 2, 0x0101}).bytes();
     },
     "registro demasiado corto para sus datos en el byte 48"},
    {"DibPatternBrushOfUnknownColourUsage",
     [] {
         // Usage 7 is reported although the DIB is also cut after its size field, so the usage is
         // judged first.
         return afterOneRecord().rec(fn::DibCreatePatternBrush, {5, 7, 40, 0}).bytes();
     },
     "uso de colores desconocido en el byte 48"},
    // A DIB under the device-bitmap style is read as a DIB, and refused as
    // one when it is not.
    {"DibUnderDeviceBitmapStyleOfUnknownHeader",
     [] {
         return afterOneRecord()
             .rec(fn::DibCreatePatternBrush, {3, 0, 100, 0, 8, 0, 8, 0, 1, 1})
             .bytes();
     },
     "mapa de bits incrustado: cabecera de mapa de bits de tamaño desconocido: 100 bytes en el "
     "byte 58"},
    // A real device bitmap, one pixel wide and none high: still refused.
    {"DeviceBitmapPatternOfNoHeight",
     [] {
         return afterOneRecord()
             .rec(fn::DibCreatePatternBrush, {3, 0, 0, 1, 0, 2, 0x0101, 0, 0, 0})
             .bytes();
     },
     "mapa de bits incrustado: dimensiones del mapa de bits inválidas en el byte 60"},
    {"UnplacedWithoutFrameOrDrawing",
     [] {
         WmfBuilder wmf;
         wmf.placeable = false;
         // A map mode alone sets no window and draws nothing, so there is nothing to take the
         // picture's size from.
         return wmf.mapMode().bytes();
     },
     "metarchivo sin marco ni dibujo"},
    {"UnplacedWithBadHeaderSize",
     [] {
         WmfBuilder wmf;
         wmf.placeable = false;
         // Without the placeable key the standard header is all that identifies the file, so a
         // wrong size here means it is no metafile, not that its header size is invalid.
         wmf.headerWords = 8;
         return wmf.bytes();
     },
     "no es un metarchivo"},
    // 120,000 records that draw nothing still cost their reading: the
    // budget runs out at record 120,001, 8 bytes each after 40 of headers.
    {"TooManyRecords", [] { return manyRecords(120'001); },
     "dibujo demasiado costoso en el byte 960040"},
    {"TooManyPoints", manyPoints, "dibujo demasiado costoso en el byte 40"},
    {"FileTooLarge", [] { return WmfBuilder().bytes() + repeated(17 << 20); },
     "archivo demasiado grande"},
};

class MalformedMetafile : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedMetafile, FailsWithItsReason)
{
    // An accepted file gives an empty string, which matches no row, so leniency fails the test as
    // well.
    EXPECT_EQ(readError(GetParam().build()), GetParam().reason);
}

// The prefix makes this suite Table/MalformedMetafile, apart from the plain test further down that
// uses the bare name without the fixture.
INSTANTIATE_TEST_SUITE_P(Table, MalformedMetafile, ::testing::ValuesIn(kMalformed), ByName{});

// 120,000 records that draw nothing cost the budget exactly: accepted, as
// the table's TooManyRecords one record more is not.
TEST(WorkBudget, ExactlyTheBudgetIsAccepted)
{
    // Both sides of the limit are needed: this one catches a budget grown stricter, the table's
    // row one grown looser.
    EXPECT_EQ(readError(manyRecords(120'000)), "");
}

// Records that make no command (escapes, here) are charged their reading
// alone: 120,000 fit, the next is over, 6 bytes each after 40 of headers.
Bytes manyEscapes(std::uint32_t count)
{
    WmfBuilder wmf;
    // An escape without parameters is only its header, three words.
    wmf.records.reserve(std::size_t{count} * 3);
    for (std::uint32_t i = 0; i < count; ++i) {
        wmf.rec(fn::Escape, {});
    }
    return wmf.bytes();
}

TEST(WorkBudget, RecordsThatMakeNothingStillCostTheirReading)
{
    EXPECT_EQ(readError(manyEscapes(120'000)), "");
    // The 120,001st escape starts at 40 + 120,000 * 6 = 720,040.
    EXPECT_EQ(readError(manyEscapes(120'001)), "dibujo demasiado costoso en el byte 720040");
}

// 2,000 rectangles cost 6,250 units plainly and 15,250 under an
// operation that reads the target: the operation set inside a saved state
// must end with it; without the restore the 1,968th (byte 27,600) is over.
Bytes rectanglesAfter(bool restored)
{
    WmfBuilder wmf = afterOneRecord();
    wmf.rec(fn::SaveDc, {}).rec(fn::SetRop2, {7});
    if (restored) {
        // 0xFFFF is -1 as a signed word: go back to the most recent save, which also brings back
        // the earlier drawing operation.
        wmf.rec(fn::RestoreDc, {0xFFFF});
    }
    for (int i = 0; i < 2000; ++i) {
        // A rectangle takes 14 bytes. Without the restore they start at 62, so the 1,968th lies at
        // 62 + 1,967 * 14 = 27,600.
        wmf.rectangle(10, 10, 20, 20);
    }
    return wmf.bytes();
}

TEST(WorkBudget, AStateRestoredEndsWhatItCosts)
{
    EXPECT_EQ(readError(rectanglesAfter(true)), "");
    // The counterpart proves that the operation does cost more; if it did not, the case above
    // would pass without any state being restored.
    EXPECT_EQ(readError(rectanglesAfter(false)), "dibujo demasiado costoso en el byte 27600");
}

// The builder's defaults must make a file the reader accepts, or every row
// above would fail for the wrong reason.
TEST(MalformedMetafile, BuilderDefaultsAreAccepted)
{
    EXPECT_EQ(readError(afterOneRecord().bytes()), "");
    // Many records are tried as well, since the budget rows rely on long files being readable
    // until the work runs out.
    EXPECT_EQ(readError(manyRecords(1000)), "");
}

} // namespace
} // namespace nubario::testing
