#include "SoftwareRaster.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine::raster {

static_assert(std::endian::native == std::endian::little,
              "the blend code reads RGBA32 pixels as little-endian words");

namespace {

// Channel layout of an RGBA32 pixel read as a little-endian word.
constexpr uint32_t kAlphaShift = 24;
constexpr uint32_t kColourBits = 0x00FFFFFFu;

/// x * a / 255, rounded, for 0 <= x, a <= 255.
inline uint32_t mul255(uint32_t x, uint32_t a) {
    const uint32_t t = x * a + 128;
    return (t + (t >> 8)) >> 8;
}

/// Every channel of `p` times a / 255, rounded (two channels per multiply).
inline uint32_t scalePixel(uint32_t p, uint32_t a) {
    uint32_t rb = (p & 0x00FF00FFu) * a + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t ag = ((p >> 8) & 0x00FF00FFu) * a + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

/// Source colour `src` (its alpha lane ignored) at alpha `sa` over `dst`:
/// rgb = src*sa + dst*(1-sa), a = sa + dst.a*(1-sa).
inline uint32_t over(uint32_t dst, uint32_t src, uint32_t sa) {
    if (sa == 255) return src | 0xFF000000u;
    const uint32_t s = (scalePixel(src, sa) & kColourBits) | (sa << kAlphaShift);
    // Neither sum can pass 255 per channel, so the lanes never carry into each other.
    return s + scalePixel(dst, 255 - sa);
}

/// rgb = min(255, dst + src*sa), alpha kept.
inline uint32_t add(uint32_t dst, uint32_t src, uint32_t sa) {
    const uint32_t s = scalePixel(src, sa);
    const uint32_t r = std::min<uint32_t>(255, (dst & 0xFF) + (s & 0xFF));
    const uint32_t g = std::min<uint32_t>(255, ((dst >> 8) & 0xFF) + ((s >> 8) & 0xFF));
    const uint32_t b = std::min<uint32_t>(255, ((dst >> 16) & 0xFF) + ((s >> 16) & 0xFF));
    return (dst & 0xFF000000u) | (b << 16) | (g << 8) | r;
}

inline uint32_t tint(uint32_t p, uint32_t r, uint32_t g, uint32_t b) {
    return (p & 0xFF000000u) | (mul255((p >> 16) & 0xFF, b) << 16) |
           (mul255((p >> 8) & 0xFF, g) << 8) | mul255(p & 0xFF, r);
}

inline uint32_t pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return (a << 24) | (b << 16) | (g << 8) | r;
}

/// A linear attribute over the triangle: value = at0 + dx * (x - x0) + dy * (y - y0).
struct Plane {
    float at0 = 0, dx = 0, dy = 0;
    float at(float x, float y, float x0, float y0) const { return at0 + dx * (x - x0) + dy * (y - y0); }
};

struct Setup {
    float x0, y0;
    Plane u, v, r, g, b, a;
};

Plane plane(float f0, float f1, float f2, float dx1, float dy1, float dx2, float dy2, float inv) {
    Plane p;
    p.at0 = f0;
    p.dx = ((f1 - f0) * dy2 - (f2 - f0) * dy1) * inv;
    p.dy = ((f2 - f0) * dx1 - (f1 - f0) * dx2) * inv;
    return p;
}

// 16.16 fixed point for per-pixel stepping along a row.
inline int32_t fixed(float f) {
    return static_cast<int32_t>(std::clamp(f, -32000.0f, 32000.0f) * 65536.0f);
}

struct Span {
    uint32_t* out;
    int count;
    float cx, cy;  // centre of the first pixel
};

enum class Shade { Flat, Tinted, Smooth };

template <bool Textured, Shade S, bool Additive>
void fillSpan(const Span& span, const Setup& st, const Pixels* tex, uint32_t flatColour) {
    uint32_t* out = span.out;
    const int n = span.count;
    int32_t U = 0, V = 0, dU = 0, dV = 0;
    if constexpr (Textured) {
        U = fixed(st.u.at(span.cx, span.cy, st.x0, st.y0));
        V = fixed(st.v.at(span.cx, span.cy, st.x0, st.y0));
        dU = fixed(st.u.dx);
        dV = fixed(st.v.dx);
    }
    int32_t R = 0, G = 0, B = 0, A = 0, dR = 0, dG = 0, dB = 0, dA = 0;
    if constexpr (S == Shade::Smooth) {
        R = fixed(st.r.at(span.cx, span.cy, st.x0, st.y0));
        G = fixed(st.g.at(span.cx, span.cy, st.x0, st.y0));
        B = fixed(st.b.at(span.cx, span.cy, st.x0, st.y0));
        A = fixed(st.a.at(span.cx, span.cy, st.x0, st.y0));
        dR = fixed(st.r.dx);
        dG = fixed(st.g.dx);
        dB = fixed(st.b.dx);
        dA = fixed(st.a.dx);
    }
    const uint32_t fr = flatColour & 0xFF, fg = (flatColour >> 8) & 0xFF,
                   fb = (flatColour >> 16) & 0xFF, fa = flatColour >> 24;
    const int maxX = Textured ? tex->width - 1 : 0;
    const int maxY = Textured ? tex->height - 1 : 0;
    for (int i = 0; i < n; ++i) {
        uint32_t src;
        if constexpr (Textured) {
            const int tx = std::clamp(U >> 16, 0, maxX);
            const int ty = std::clamp(V >> 16, 0, maxY);
            src = tex->data[ty * tex->stride + tx];
            U += dU;
            V += dV;
        } else {
            src = flatColour;
        }
        uint32_t sa;
        if constexpr (S == Shade::Smooth) {
            auto ch = [](int32_t f) { return static_cast<uint32_t>(std::clamp(f >> 16, 0, 255)); };
            const uint32_t cr = ch(R), cg = ch(G), cb = ch(B), ca = ch(A);
            R += dR;
            G += dG;
            B += dB;
            A += dA;
            if constexpr (Textured) {
                src = tint(src, cr, cg, cb);
                sa = mul255(src >> kAlphaShift, ca);
            } else {
                src = pack(cr, cg, cb, ca);
                sa = ca;
            }
        } else if constexpr (Textured) {
            if constexpr (S == Shade::Tinted) src = tint(src, fr, fg, fb);
            sa = fa == 255 ? src >> kAlphaShift : mul255(src >> kAlphaShift, fa);
        } else {
            sa = fa;
        }
        if (sa == 0) continue;
        if constexpr (Additive) out[i] = add(out[i], src, sa);
        else out[i] = over(out[i], src, sa);
    }
}

using SpanFn = void (*)(const Span&, const Setup&, const Pixels*, uint32_t);

template <bool Textured, bool Additive>
SpanFn pickShade(Shade s) {
    switch (s) {
        case Shade::Flat: return &fillSpan<Textured, Shade::Flat, Additive>;
        case Shade::Tinted: return &fillSpan<Textured, Shade::Tinted, Additive>;
        case Shade::Smooth: break;
    }
    return &fillSpan<Textured, Shade::Smooth, Additive>;
}

SpanFn pick(bool textured, Shade s, bool additive) {
    if (textured) return additive ? pickShade<true, true>(s) : pickShade<true, false>(s);
    return additive ? pickShade<false, true>(s) : pickShade<false, false>(s);
}

/// A non-horizontal edge as a bound on x for each row: x = xa + (y - ya) * slope.
struct Edge {
    float xa, ya, slope;
    bool left;  // the inside lies at larger x
};

bool makeEdge(const Corner& p, const Corner& q, const Corner& other, Edge& e) {
    if (p.y == q.y) return false;  // the row range already stops at horizontal edges
    // Endpoints in a fixed order, so the two triangles sharing an edge compute the very same x
    // per row and split its pixels without gap or overlap.
    const Corner& lo = p.y < q.y ? p : q;
    const Corner& hi = p.y < q.y ? q : p;
    e.xa = lo.x;
    e.ya = lo.y;
    e.slope = (hi.x - lo.x) / (hi.y - lo.y);
    const float cross = (hi.x - lo.x) * (other.y - lo.y) - (hi.y - lo.y) * (other.x - lo.x);
    e.left = cross < 0;
    return true;
}

bool finite(const Corner& c) { return std::isfinite(c.x) && std::isfinite(c.y); }

}  // namespace

void fillTriangle(const Pixels& target, const ClipBox& clip, const Pixels* texture,
                  const Corner& a, const Corner& b, const Corner& c, bool additive) {
    if (!finite(a) || !finite(b) || !finite(c)) return;
    if (texture && (!texture->data || texture->width <= 0 || texture->height <= 0)) return;
    const float dx1 = b.x - a.x, dy1 = b.y - a.y, dx2 = c.x - a.x, dy2 = c.y - a.y;
    const float area = dx1 * dy2 - dx2 * dy1;
    if (std::fabs(area) < 1e-9f) return;

    const int cx0 = std::max(clip.x0, 0), cy0 = std::max(clip.y0, 0);
    const int cx1 = std::min(clip.x1, target.width), cy1 = std::min(clip.y1, target.height);
    if (cx0 >= cx1 || cy0 >= cy1) return;

    // Rows whose centre y + 0.5 lies in [ymin, ymax).
    auto firstAtOrAfter = [](float edge, int lo, int hi) {
        return static_cast<int>(std::ceil(std::clamp(edge - 0.5f, lo - 1.0f, hi + 1.0f)));
    };
    const float ymin = std::min({a.y, b.y, c.y}), ymax = std::max({a.y, b.y, c.y});
    const int row0 = std::max(cy0, firstAtOrAfter(ymin, cy0, cy1));
    const int row1 = std::min(cy1, firstAtOrAfter(ymax, cy0, cy1));
    if (row0 >= row1) return;

    Edge edges[3];
    int edgeCount = 0;
    if (makeEdge(a, b, c, edges[edgeCount])) ++edgeCount;
    if (makeEdge(b, c, a, edges[edgeCount])) ++edgeCount;
    if (makeEdge(c, a, b, edges[edgeCount])) ++edgeCount;

    const float inv = 1.0f / area;
    Setup st;
    st.x0 = a.x;
    st.y0 = a.y;
    const bool sameColour = a.r == b.r && a.r == c.r && a.g == b.g && a.g == c.g && a.b == b.b &&
                            a.b == c.b && a.a == b.a && a.a == c.a;
    Shade shade = Shade::Smooth;
    if (sameColour) shade = (a.r & a.g & a.b) == 255 ? Shade::Flat : Shade::Tinted;
    if (texture) {
        st.u = plane(a.u, b.u, c.u, dx1, dy1, dx2, dy2, inv);
        st.v = plane(a.v, b.v, c.v, dx1, dy1, dx2, dy2, inv);
    }
    if (shade == Shade::Smooth) {
        st.r = plane(a.r, b.r, c.r, dx1, dy1, dx2, dy2, inv);
        st.g = plane(a.g, b.g, c.g, dx1, dy1, dx2, dy2, inv);
        st.b = plane(a.b, b.b, c.b, dx1, dy1, dx2, dy2, inv);
        st.a = plane(a.a, b.a, c.a, dx1, dy1, dx2, dy2, inv);
    }
    const uint32_t flat = pack(a.r, a.g, a.b, a.a);
    const SpanFn fn = pick(texture != nullptr, shade, additive);

    for (int row = row0; row < row1; ++row) {
        const float yc = row + 0.5f;
        float xl = -1e30f, xr = 1e30f;
        for (int i = 0; i < edgeCount; ++i) {
            const Edge& e = edges[i];
            const float x = e.xa + (yc - e.ya) * e.slope;
            if (e.left) xl = std::max(xl, x);
            else xr = std::min(xr, x);
        }
        const int col0 = std::max(cx0, firstAtOrAfter(xl, cx0, cx1));
        const int col1 = std::min(cx1, firstAtOrAfter(xr, cx0, cx1));
        if (col0 >= col1) continue;
        Span span{target.data + static_cast<size_t>(row) * target.stride + col0, col1 - col0,
                  col0 + 0.5f, yc};
        fn(span, st, texture, flat);
    }
}

}  // namespace engine::raster
