// CPU triangle filler behind the off-screen renderer: nearest-texel sampling, vertex colour
// modulation and the same alpha / additive blend equations as SDL's renderers.
#pragma once

#include <cstdint>

namespace engine::raster {

/// RGBA32 pixels (bytes R, G, B, A in memory), `stride` pixels per row.
struct Pixels {
    uint32_t* data = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    bool opaque = false;  // every pixel has full alpha (known of textures only)
};

/// Pixel rectangle [x0, x1) x [y0, y1) that drawing is limited to.
struct ClipBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

/// A corner: position in pixels (y down), texture position in texels, colour.
struct Corner {
    float x, y;
    float u, v;
    uint8_t r, g, b, a;
};

/// Fills the triangle: pixels whose centres lie inside (shared edges go to exactly one of two
/// neighbours), sampling `texture` when given, modulated by the interpolated corner colour.
void fillTriangle(const Pixels& target, const ClipBox& clip, const Pixels* texture, const Corner& a,
                  const Corner& b, const Corner& c, bool additive);

/// Fills the parallelogram a, b, d, c (corners in order around; d = b + c - a in position,
/// texture and colour) as one shape: the same pixels as triangles a,b,c and c,b,d, faster.
void fillParallelogram(const Pixels& target, const ClipBox& clip, const Pixels* texture,
                       const Corner& a, const Corner& b, const Corner& d, const Corner& c,
                       bool additive);

/// Turns the eight-pixel kernels on (where the CPU has them) or off, for comparing them with
/// the four-pixel ones; returns whether they were on. Both draw the same pixels.
bool useWideKernels(bool on);

}  // namespace engine::raster
