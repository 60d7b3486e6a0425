// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers

#include "wmf_worst_cases.h"

#include "wmf_builder.h"

#include <array>
#include <vector>

namespace nubario::testing {
namespace {

constexpr std::int16_t kFar = 32767;

// One logical unit is a whole balloon: every coordinate below lands up to
// 2^20 device pixels away.
WmfBuilder tinyWindow(std::uint16_t objects = 8)
{
    WmfBuilder wmf;
    wmf.objects = objects;
    wmf.mapMode().window(0, 0, 1, 1);
    wmf.pen(0, 0, rgb(0, 0, 0)).brush(0, rgb(255, 0, 0)).select(0).select(1);
    return wmf;
}

template <int Count> Bytes hugeEllipses()
{
    WmfBuilder wmf = tinyWindow();
    for (int i = 0; i < Count; ++i) {
        const auto d = std::int16_t(i % 7);
        wmf.ellipse(std::int16_t(-kFar + d), std::int16_t(-kFar + d), kFar, kFar);
    }
    return wmf.bytes();
}

template <int Count> Bytes hugeArcs()
{
    WmfBuilder wmf = tinyWindow();
    const std::uint16_t kinds[] = {fn::Arc, fn::Chord, fn::Pie};
    for (int i = 0; i < Count; ++i) {
        wmf.arc(kinds[i % 3], -kFar, -kFar, kFar, kFar, kFar, std::int16_t(i), -kFar,
                std::int16_t(-i));
    }
    return wmf.bytes();
}

template <int Count> Bytes hugePolygons()
{
    WmfBuilder wmf = tinyWindow();
    for (int i = 0; i < Count; ++i) {
        wmf.polygon(fn::Polygon, {-kFar, -kFar, kFar, -kFar, kFar, kFar, -kFar, kFar});
    }
    return wmf.bytes();
}

// Pens as wide as a pen can be, on zigzags crossing the balloon.
template <int Count> Bytes widePens()
{
    WmfBuilder wmf;
    wmf.mapMode().window(0, 0, 100, 100);
    wmf.pen(0, kFar, rgb(0, 0, 255)).select(0);
    for (int i = 0; i < Count; ++i) {
        wmf.polygon(fn::Polyline, {-kFar, 0, 0, 100, 100, 0, kFar, 100, 50, kFar, 50, -kFar});
    }
    return wmf.bytes();
}

template <int Count> Bytes hugeRoundRects()
{
    WmfBuilder wmf = tinyWindow();
    for (int i = 0; i < Count; ++i) {
        wmf.rec(fn::RoundRect, {20000, 20000, std::uint16_t(kFar), std::uint16_t(kFar),
                                std::uint16_t(-kFar), std::uint16_t(-kFar)});
    }
    return wmf.bytes();
}

// The deepest save stack, saved and restored over and over with a clip.
Bytes deepSaveStack()
{
    WmfBuilder wmf;
    wmf.mapMode().window(0, 0, 100, 100);
    for (int i = 0; i < 63; ++i) {
        wmf.rec(fn::SaveDc, {});
        wmf.rec(fn::IntersectClipRect, {std::uint16_t(100 - i), std::uint16_t(100 - i),
                                        std::uint16_t(i), std::uint16_t(i)});
    }
    for (int i = 0; i < 20000; ++i) {
        wmf.rec(fn::SaveDc, {});
        wmf.rec(fn::ExcludeClipRect, {60, 60, 40, 40});
        wmf.rec(fn::RestoreDc, {0xFFFF});
    }
    return wmf.bytes();
}

// As many points as a file may hold, in polylines across the balloon.
template <int Count> Bytes manyPoints()
{
    WmfBuilder wmf;
    wmf.mapMode().window(0, 0, 100, 100);
    std::vector<std::uint16_t> params{8000};
    for (int i = 0; i < 8000; ++i) {
        params.push_back(std::uint16_t(i % 100));
        params.push_back(std::uint16_t((i * 37) % 100));
    }
    for (int i = 0; i < Count; ++i) {
        wmf.rec(fn::Polyline, params);
    }
    return wmf.bytes();
}

// As much text as a file may hold, each character placed by its own advance.
template <int Count> Bytes manyTexts()
{
    WmfBuilder wmf;
    wmf.mapMode().window(0, 0, 1000, 1000);
    wmf.rec(fn::CreateFontIndirect, {0xFF00, 0, 0, 0, 400, 0, 0, 0, 0x7241, 0x6169, 0x6C, 0});
    wmf.select(0);
    std::vector<std::uint16_t> params{10, 10, 1000, 0};
    params.insert(params.end(), 500, 0x6261);
    params.insert(params.end(), 1000, 1);
    for (int i = 0; i < Count; ++i) {
        wmf.rec(fn::ExtTextOut, params);
    }
    return wmf.bytes();
}

// A region of thousands of rectangles, as the clip and filled.
template <int Count> Bytes manyRegionRects()
{
    WmfBuilder wmf;
    wmf.mapMode().window(0, 0, 1000, 1000);
    std::vector<std::uint16_t> params{0, 6, 0, 0, 0, 1000, 0, 0, 0, 1000, 1000};
    for (int band = 0; band < 1000; ++band) {
        params.push_back(20);
        params.push_back(std::uint16_t(band));
        params.push_back(std::uint16_t(band + 1));
        for (int x = 0; x < 10; ++x) {
            params.push_back(std::uint16_t(x * 100 + band % 50));
            params.push_back(std::uint16_t(x * 100 + 50 + band % 50));
        }
        params.push_back(20);
    }
    wmf.rec(fn::CreateRegion, params);
    wmf.brush(0, rgb(0, 128, 0));
    for (int i = 0; i < Count; ++i) {
        wmf.rec(fn::SelectClipRegion, {0});
        wmf.rec(fn::FillRegion, {0, 1});
        wmf.rec(fn::FrameRegion, {0, 1, 2, 2});
    }
    return wmf.bytes();
}

// The largest file: small shapes inside the balloon, all of them drawn.
template <int Count> Bytes manyShapes()
{
    WmfBuilder wmf;
    wmf.mapMode().window(0, 0, 100, 100);
    wmf.brush(0, rgb(200, 0, 0)).select(0);
    for (int i = 0; i < Count; ++i) {
        const auto x = std::int16_t(i % 90);
        wmf.rectangle(x, x, std::int16_t(x + 10), std::int16_t(x + 10));
    }
    return wmf.bytes();
}

// Flood fills of the whole balloon, each over the colour the last one left.
template <int Count> Bytes manyFloodFills()
{
    WmfBuilder wmf;
    wmf.mapMode().window(0, 0, 100, 100);
    wmf.brush(0, rgb(200, 0, 0)).brush(0, rgb(0, 0, 200));
    // EXTFLOODFILL of the surface: white paper first, then the other brush.
    const std::uint16_t colors[2][2] = {{0x00C8, 0x0000}, {0x0000, 0x00C8}};
    wmf.select(0).rec(fn::ExtFloodFill, {1, 0xFFFF, 0x00FF, 50, 50});
    for (int i = 1; i < Count; ++i) {
        wmf.select(std::uint16_t(i % 2));
        const auto *below = colors[(i + 1) % 2];
        wmf.rec(fn::ExtFloodFill, {1, below[0], below[1], 50, 50});
    }
    return wmf.bytes();
}

// Blits that combine with what lies below, each over the whole frame: the
// player reads back and combines every pixel of the target each time.
template <int Count> Bytes manyRasterOps()
{
    WmfBuilder wmf;
    wmf.mapMode().window(0, 0, 100, 100);
    wmf.brush(0, rgb(200, 0, 0)).select(0);
    const std::vector<std::uint16_t> blit{0, 0x66, 1, 1, 0, 0,      100,    100, 0,
                                          0, 0,    1, 1, 4, 0x1801, 0x8040, 0};
    for (int i = 0; i < Count; ++i) {
        wmf.rec(fn::StretchBlt, blit);
        wmf.rec(fn::PatBlt, {0, 0x5A, 100, 100, 0, 0});
    }
    return wmf.bytes();
}

// Shapes that combine with what lies below, each drawn over white paper
// first.
template <int Count> Bytes manyCombinedShapes()
{
    WmfBuilder wmf;
    wmf.mapMode().window(0, 0, 100, 100);
    wmf.brush(0, rgb(200, 0, 0)).select(0).rec(fn::SetRop2, {7});
    for (int i = 0; i < Count; ++i) {
        const auto x = std::int16_t(i % 90);
        wmf.rectangle(x, x, std::int16_t(x + 10), std::int16_t(x + 10));
    }
    return wmf.bytes();
}

// Blits that combine with what lies below over a destination far larger
// than the frame: only what the target shows is combined.
template <int Count> Bytes hugeRasterOps()
{
    WmfBuilder wmf;
    wmf.mapMode().window(0, 0, 100, 100);
    constexpr auto kFar = std::uint16_t(-16000);
    // Source 1 x 1 at (0, 0); destination 32767 wide from -16000; a 24-bit
    // device bitmap of one pixel.
    const std::vector<std::uint16_t> blit{0,    0x66, 1, 1, 0, 0,      0x7FFF, 0x7FFF, kFar,
                                          kFar, 0,    1, 1, 4, 0x1801, 0x8040, 0};
    for (int i = 0; i < Count; ++i) {
        wmf.rec(fn::StretchBlt, blit);
    }
    return wmf.bytes();
}

// The largest pattern a brush may hold, filling the frame again and again.
template <int Brushes, int Fills> Bytes largePatternFills()
{
    WmfBuilder wmf;
    wmf.mapMode().window(0, 0, 100, 100);
    constexpr std::int32_t kSide = 1440;
    std::vector<std::uint16_t> params{5, 0, 40, 0, kSide, 0, kSide, 0, 1, 1,      0,      0, 0,
                                      0, 0, 0,  0, 0,     0, 0,     0, 0, 0xFFFF, 0x00FF, 0, 0};
    params.insert(params.end(), std::size_t(kSide) * kSide / 16, 0x55AA);
    for (int i = 0; i < Brushes; ++i) {
        wmf.rec(fn::DibCreatePatternBrush, params).select(std::uint16_t(i));
    }
    for (int i = 0; i < Fills; ++i) {
        wmf.rectangle(0, 0, 100, 100);
    }
    return wmf.bytes();
}

// Each kind at about the most the budget lets through, and far beyond it.
const std::array kWorstCases{
    WmfWorstCase{.name = "HugeEllipses100", .build = hugeEllipses<100>, .refusal = nullptr},
    WmfWorstCase{.name = "HugeEllipses1000", .build = hugeEllipses<1000>, .refusal = "4972"},
    WmfWorstCase{.name = "HugeArcsChordsPies300", .build = hugeArcs<300>, .refusal = nullptr},
    WmfWorstCase{.name = "HugeArcsChordsPies1000", .build = hugeArcs<1000>, .refusal = "7748"},
    WmfWorstCase{.name = "HugePolygons300", .build = hugePolygons<300>, .refusal = nullptr},
    WmfWorstCase{.name = "HugePolygons1000", .build = hugePolygons<1000>, .refusal = "8178"},
    WmfWorstCase{.name = "WidestPens70", .build = widePens<70>, .refusal = nullptr},
    WmfWorstCase{.name = "WidestPens1000", .build = widePens<1000>, .refusal = "2524"},
    WmfWorstCase{.name = "HugeRoundRects300", .build = hugeRoundRects<300>, .refusal = nullptr},
    WmfWorstCase{.name = "HugeRoundRects1000", .build = hugeRoundRects<1000>, .refusal = "6360"},
    WmfWorstCase{.name = "DeepSaveStack", .build = deepSaveStack, .refusal = nullptr},
    WmfWorstCase{.name = "MostPoints", .build = manyPoints<4>, .refusal = nullptr},
    WmfWorstCase{.name = "MostText", .build = manyTexts<2>, .refusal = nullptr},
    WmfWorstCase{.name = "MostRegionRects", .build = manyRegionRects<1>, .refusal = nullptr},
    WmfWorstCase{.name = "MostShapes", .build = manyShapes<4500>, .refusal = nullptr},
    WmfWorstCase{.name = "MostRasterOps", .build = manyRasterOps<160>, .refusal = nullptr},
    WmfWorstCase{.name = "HugeRasterOps", .build = hugeRasterOps<300>, .refusal = nullptr},
    WmfWorstCase{.name = "TooManyRasterOps", .build = manyRasterOps<2000>, .refusal = "10164"},
    WmfWorstCase{
        .name = "LargestPatternFills", .build = largePatternFills<1, 500>, .refusal = nullptr},
    WmfWorstCase{
        .name = "TooManyLargePatterns", .build = largePatternFills<2, 1>, .refusal = "259334"},
    WmfWorstCase{.name = "TooManyShapes", .build = manyShapes<900'000>, .refusal = "67276"},
    WmfWorstCase{.name = "MostFloodFills", .build = manyFloodFills<480>, .refusal = nullptr},
    WmfWorstCase{.name = "TooManyFloodFills", .build = manyFloodFills<1000>, .refusal = "11984"},
    WmfWorstCase{
        .name = "MostCombinedShapes", .build = manyCombinedShapes<1800>, .refusal = nullptr},
    WmfWorstCase{
        .name = "TooManyCombinedShapes", .build = manyCombinedShapes<4500>, .refusal = "27636"},
};

} // namespace

std::span<const WmfWorstCase> worstCases()
{
    return kWorstCases;
}

} // namespace nubario::testing
