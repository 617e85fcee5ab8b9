// The rasteriser's eight-pixel kernels must draw exactly what the four-pixel ones draw, in every
// path a span can take: texels read in one load, picked from one row, or gathered; clamped at
// the texture's edge; tinted, fading, additive; plain and translucent colour.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "SoftwareRaster.h"

namespace {

using namespace engine::raster;

struct Shape {
    const char* name;
    float x, y, scale, turn;  // where the texture's top left lands, size, angle in radians
    uint8_t r, g, b, a;
    bool textured, additive;
    float inset;  // texels left out at the texture's edges (negative: read past them, clamped)
};

// A 37 x 29 texture (odd sizes leave tails of every length) with every kind of alpha.
std::vector<uint32_t> texels(int w, int h) {
    std::vector<uint32_t> t(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t a = (x + y) % 5 == 0           ? 0
                               : (x * 7 + y * 3) % 4 == 0 ? 255
                                                          : (x * 37 + y * 11) % 256;
            t[static_cast<size_t>(y) * w + x] = (a << 24) |
                                                (static_cast<uint32_t>(y * 9 % 256) << 16) |
                                                (static_cast<uint32_t>((x + y) * 5 % 256) << 8) |
                                                static_cast<uint32_t>(x * 7 % 256);
        }
    return t;
}

std::vector<uint32_t> draw(const Shape& s, bool wide) {
    constexpr int kW = 97, kH = 83;
    std::vector<uint32_t> out(static_cast<size_t>(kW) * kH);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    const Pixels target{out.data(), kW, kH, kW};
    constexpr int kTw = 37, kTh = 29;
    std::vector<uint32_t> tex = texels(kTw, kTh);
    const Pixels texture{tex.data(), kTw, kTh, kTw};
    const float c = std::cos(s.turn) * s.scale, sn = std::sin(s.turn) * s.scale;
    auto corner = [&](float u, float v) {
        return Corner{s.x + c * u - sn * v, s.y + sn * u + c * v, u, v, s.r, s.g, s.b, s.a};
    };
    const float u0 = s.inset, v0 = s.inset, u1 = kTw - s.inset, v1 = kTh - s.inset;
    useWideKernels(wide);
    fillParallelogram(target, ClipBox{3, 2, kW - 4, kH - 1}, s.textured ? &texture : nullptr,
                      corner(u0, v0), corner(u1, v0), corner(u1, v1), corner(u0, v1), s.additive);
    useWideKernels(true);
    return out;
}

TEST(RasterKernels, EightPixelKernelsDrawWhatTheFourPixelOnesDraw) {
    const Shape shapes[] = {
        {"texel for pixel", 5, 4, 1, 0, 255, 255, 255, 255, true, false, 0},
        {"texel for pixel, fading", 6, 7, 1, 0, 255, 255, 255, 140, true, false, 0},
        {"texel for pixel, tinted", 5, 4, 1, 0, 200, 90, 30, 255, true, false, 0},
        {"texel for pixel, additive", 5, 4, 1, 0, 255, 120, 255, 200, true, true, 0},
        {"one texture row, stretched", 2.5f, 3, 2.3f, 0, 255, 255, 255, 255, true, false, 0},
        {"one texture row, shrunk", 4, 4, 0.7f, 0, 255, 255, 255, 90, true, false, 0},
        {"one texture row, mirrored", 90, 3, 1.7f, 3.14159265f, 255, 255, 255, 255, true, false, 0},
        {"turned", 40, 1, 1.6f, 0.6f, 255, 255, 255, 255, true, false, 0},
        {"turned, tinted and fading", 40, 1, 1.6f, 0.6f, 180, 255, 60, 170, true, false, 0},
        {"turned, additive", 40, 1, 1.6f, 0.6f, 255, 255, 255, 255, true, true, 0},
        {"read past the edges", 7, 9, 1.9f, 0.3f, 255, 255, 255, 255, true, false, -3},
        {"translucent colour", 1, 1, 2.5f, 0, 30, 160, 250, 110, false, false, 0},
        {"colour, additive", 1, 1, 2.5f, 0.2f, 30, 160, 250, 110, false, true, 0},
    };
    for (const Shape& s : shapes) {
        const std::vector<uint32_t> four = draw(s, false), eight = draw(s, true);
        size_t differ = 0;
        for (size_t i = 0; i < four.size(); ++i) differ += four[i] != eight[i];
        EXPECT_EQ(differ, 0u) << s.name;
        // The shape really drew: a kernel that drew nothing would agree with one that drew nothing.
        Shape none = s;
        none.a = 0;
        EXPECT_NE(draw(none, false), four) << s.name;
    }
}

}  // namespace
