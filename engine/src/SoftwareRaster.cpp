#include "SoftwareRaster.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace engine::raster {

static_assert(std::endian::native == std::endian::little,
              "the blend code reads RGBA32 pixels as little-endian words");

namespace {

// Channel layout of an RGBA32 pixel read as a little-endian word.
constexpr uint32_t kAlphaShift = 24;

/// x * a / 255, rounded, for 0 <= x, a <= 255 (exact for every such product).
inline uint32_t mul255(uint32_t x, uint32_t a) {
    const uint32_t t = x * a + 128;
    return (t + (t >> 8)) >> 8;
}

/// Source colour `src` at alpha `sa` over `dst`: rgb = src*sa + dst*(1-sa),
/// a = sa + dst.a*(1-sa); one rounding per channel, two channels per multiply.
inline uint32_t over(uint32_t dst, uint32_t src, uint32_t sa) {
    const uint32_t s = src | 0xFF000000u;  // an opaque source alpha lane yields sa
    const uint32_t inv = 255 - sa;
    // Each 16-bit lane stays below 65536: at most 255*255 + 128 + 254.
    uint32_t rb = (s & 0x00FF00FFu) * sa + (dst & 0x00FF00FFu) * inv + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t ag = ((s >> 8) & 0x00FF00FFu) * sa + ((dst >> 8) & 0x00FF00FFu) * inv + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

/// rgb = min(255, dst + src*sa), alpha kept.
inline uint32_t add(uint32_t dst, uint32_t src, uint32_t sa) {
    const uint32_t r = std::min<uint32_t>(255, (dst & 0xFF) + mul255(src & 0xFF, sa));
    const uint32_t g = std::min<uint32_t>(255, ((dst >> 8) & 0xFF) + mul255((src >> 8) & 0xFF, sa));
    const uint32_t b =
        std::min<uint32_t>(255, ((dst >> 16) & 0xFF) + mul255((src >> 16) & 0xFF, sa));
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
    float at(float x, float y, float x0, float y0) const {
        return at0 + dx * (x - x0) + dy * (y - y0);
    }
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

/// a + b and a * b on 16.16 values, wrapping instead of overflowing: a wild transform may give
/// garbage texels (always clamped into the texture) but never undefined behaviour.
inline int32_t wrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t wrapMul(int32_t a, int32_t k) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(k));
}

// 16.16 fixed point for per-pixel stepping along a row.
inline int32_t fixed(float f) {
    return static_cast<int32_t>(std::clamp(f, -32000.0f, 32000.0f) * 65536.0f);
}

enum class Shade { Flat, Tinted, Smooth };

struct Span {
    uint32_t* out;
    int count;
    float cx, cy;  // centre of the pixel the row's stepping starts from
    int skip;      // pixels from there to `out`, left out by the clip
};

/// Corner colours that differ across a triangle, interpolated per pixel (gradients).
template <bool Textured, bool Additive>
void smoothSpan(const Span& span, const Setup& st, const Pixels* tex) {
    uint32_t* out = span.out;
    int32_t U = 0, V = 0, dU = 0, dV = 0;
    if constexpr (Textured) {
        U = fixed(st.u.at(span.cx, span.cy, st.x0, st.y0));
        V = fixed(st.v.at(span.cx, span.cy, st.x0, st.y0));
        dU = fixed(st.u.dx);
        dV = fixed(st.v.dx);
    }
    if constexpr (Textured) {
        U = wrapAdd(U, wrapMul(dU, span.skip));
        V = wrapAdd(V, wrapMul(dV, span.skip));
    }
    const int32_t dR = fixed(st.r.dx), dG = fixed(st.g.dx), dB = fixed(st.b.dx),
                  dA = fixed(st.a.dx);
    int32_t R = wrapAdd(fixed(st.r.at(span.cx, span.cy, st.x0, st.y0)), wrapMul(dR, span.skip));
    int32_t G = wrapAdd(fixed(st.g.at(span.cx, span.cy, st.x0, st.y0)), wrapMul(dG, span.skip));
    int32_t B = wrapAdd(fixed(st.b.at(span.cx, span.cy, st.x0, st.y0)), wrapMul(dB, span.skip));
    int32_t A = wrapAdd(fixed(st.a.at(span.cx, span.cy, st.x0, st.y0)), wrapMul(dA, span.skip));
    auto channel = [](int32_t f) { return static_cast<uint32_t>(std::clamp(f >> 16, 0, 255)); };
    for (int i = 0; i < span.count; ++i) {
        const uint32_t cr = channel(R), cg = channel(G), cb = channel(B), ca = channel(A);
        R = wrapAdd(R, dR);
        G = wrapAdd(G, dG);
        B = wrapAdd(B, dB);
        A = wrapAdd(A, dA);
        uint32_t src, sa;
        if constexpr (Textured) {
            const int tx = std::clamp(U >> 16, 0, tex->width - 1);
            const int ty = std::clamp(V >> 16, 0, tex->height - 1);
            U = wrapAdd(U, dU);
            V = wrapAdd(V, dV);
            src = tint(tex->data[ty * tex->stride + tx], cr, cg, cb);
            sa = mul255(src >> kAlphaShift, ca);
        } else {
            src = pack(cr, cg, cb, ca);
            sa = ca;
        }
        if (sa == 0) continue;
        out[i] = Additive ? add(out[i], src, sa) : over(out[i], src, sa);
    }
}

#if defined(__SSE2__)
/// Each lane limited to [0, hi] (SSE2 has no 32-bit min / max).
inline __m128i clampWide(__m128i x, __m128i hi) {
    x = _mm_andnot_si128(_mm_srai_epi32(x, 31), x);  // negatives to 0
    const __m128i over = _mm_cmpgt_epi32(x, hi);
    return _mm_or_si128(_mm_and_si128(over, hi), _mm_andnot_si128(over, x));
}

/// x / 255 rounded per 16-bit lane, as mul255 does: for t = x + 128 below 65536,
/// (t + (t >> 8)) >> 8 equals (t * 257) >> 16, one high multiply.
inline __m128i div255(__m128i x) {
    return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}
#endif

/// True when stepping from `U`, `V` by `dU`, `dV` lands on the texels (U >> 16) + i of row
/// V >> 16 for every i < n, exactly as the per-pixel stepping does: the step along the row is
/// one texel give or take a rounding that never crosses a texel edge within the span.
inline bool oneTexelPerPixel(int32_t U, int32_t V, int32_t dU, int32_t dV, int n) {
    if (dV != 0 || n < 1) return false;
    const int64_t off = dU - 65536;
    if (off < -64 || off > 64) return false;
    const int64_t frac = U & 0xFFFF, drift = off * (n - 1);
    return frac + drift >= 0 && frac + drift < 65536;
}

/// The next pixel row of an upright sprite most likely reads the next texture row: asks for it
/// now, as the rows of a big sheet lie far apart and the hardware does not guess them.
inline void prefetchNextRow(const Pixels& tex, int32_t U, int32_t V, int32_t dU, int n) {
    const int ty = (V >> 16) + 2;
    if (ty > tex.height - 1) return;
    const uint32_t* next = tex.data + static_cast<std::ptrdiff_t>(ty) * tex.stride;
    const int maxX = tex.width - 1;
    const uint32_t* from = next + std::clamp(U >> 16, 0, maxX);
    const uint32_t* to = next + std::clamp(wrapAdd(U, wrapMul(dU, n - 1)) >> 16, 0, maxX) + 1;
    if (from > to) std::swap(from, to);
    for (const uint32_t* p = from; p < to; p += 16) __builtin_prefetch(p);
}

/// One texture colour modulation for the whole span (the common sprite case). Four pixels at a
/// time where SSE2 is there, with results equal to the one-pixel code.
template <bool Tinted, bool Additive, bool Clamp>
void texturedSpan(uint32_t* out, int n, int32_t U, int32_t V, int32_t dU, int32_t dV,
                  const Pixels& tex, uint32_t colour) {
    const int maxX = tex.width - 1, maxY = tex.height - 1;
    auto fetch = [&]() {
        int tx = U >> 16, ty = V >> 16;
        if constexpr (Clamp) {
            tx = std::clamp(tx, 0, maxX);
            ty = std::clamp(ty, 0, maxY);
        }
        U = wrapAdd(U, dU);
        V = wrapAdd(V, dV);
        return tex.data[ty * tex.stride + tx];
    };
    const uint32_t fr = colour & 0xFF, fg = (colour >> 8) & 0xFF, fb = (colour >> 16) & 0xFF,
                   fa = colour >> 24;
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i c255 = _mm_set1_epi16(255);
    const __m128i faWide = _mm_set1_epi32(static_cast<int>(fa));
    const __m128i tintWide =
        _mm_set_epi16(255, static_cast<short>(fb), static_cast<short>(fg), static_cast<short>(fr),
                      255, static_cast<short>(fb), static_cast<short>(fg), static_cast<short>(fr));
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    // Texel addresses four at a time: (V >> 16) * stride + (U >> 16), the product done by
    // madd on 16-bit halves (texture sides stay below 32768).
    const __m128i step4U = _mm_set1_epi32(wrapMul(dU, 4)), step4V = _mm_set1_epi32(wrapMul(dV, 4));
    __m128i U4 =
        _mm_setr_epi32(U, wrapAdd(U, dU), wrapAdd(U, wrapMul(dU, 2)), wrapAdd(U, wrapMul(dU, 3)));
    __m128i V4 =
        _mm_setr_epi32(V, wrapAdd(V, dV), wrapAdd(V, wrapMul(dV, 2)), wrapAdd(V, wrapMul(dV, 3)));
    const __m128i strideWide = _mm_set1_epi32(tex.stride);
    const __m128i maxXWide = _mm_set1_epi32(maxX), maxYWide = _mm_set1_epi32(maxY);
    // One texel per pixel along a texture row (a sprite shown unturned at its own size): the
    // texels are read four at a time in one load instead of gathered.
    bool contiguous = false;
    if constexpr (!Clamp) contiguous = oneTexelPerPixel(U, V, dU, dV, n);
    const uint32_t* run =
        contiguous ? tex.data + (static_cast<std::ptrdiff_t>(V >> 16) * tex.stride + (U >> 16))
                   : tex.data;
    // A sprite shown upright reads one texture row per span: its texels are picked from that
    // row by U alone, with no per-pixel row arithmetic.
    const bool oneRow = !Clamp && !contiguous && dV == 0;
    const uint32_t* row =
        oneRow ? tex.data + static_cast<std::ptrdiff_t>(V >> 16) * tex.stride : tex.data;
    if (contiguous || oneRow) prefetchNextRow(tex, U, V, dU, n);
    if constexpr (!Tinted && !Additive) {
        // An opaque picture at full opacity, texel for pixel: the row is a copy.
        if (contiguous && tex.opaque && fa == 255) {
            std::copy_n(run, n, out);
            return;
        }
    }
    alignas(16) int32_t at4[4];
    for (; i + 4 <= n; i += 4) {
        __m128i s;
        if (contiguous) {
            s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(run + i));
        } else if (oneRow) {
            const int32_t u = wrapAdd(U, wrapMul(dU, i));
            s = _mm_setr_epi32(static_cast<int>(row[u >> 16]),
                               static_cast<int>(row[wrapAdd(u, dU) >> 16]),
                               static_cast<int>(row[wrapAdd(u, wrapMul(dU, 2)) >> 16]),
                               static_cast<int>(row[wrapAdd(u, wrapMul(dU, 3)) >> 16]));
        } else {
            __m128i tx = _mm_srai_epi32(U4, 16), ty = _mm_srai_epi32(V4, 16);
            U4 = _mm_add_epi32(U4, step4U);
            V4 = _mm_add_epi32(V4, step4V);
            if constexpr (Clamp) {
                tx = clampWide(tx, maxXWide);
                ty = clampWide(ty, maxYWide);
            }
            _mm_store_si128(reinterpret_cast<__m128i*>(at4),
                            _mm_add_epi32(_mm_madd_epi16(ty, strideWide), tx));
            s = _mm_setr_epi32(
                static_cast<int>(tex.data[at4[0]]), static_cast<int>(tex.data[at4[1]]),
                static_cast<int>(tex.data[at4[2]]), static_cast<int>(tex.data[at4[3]]));
        }
        __m128i a = _mm_srli_epi32(s, 24);  // one alpha per 32-bit lane
        if (fa != 255) a = div255(_mm_mullo_epi16(a, faWide));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) continue;
        __m128i* at = reinterpret_cast<__m128i*>(out + i);
        if constexpr (!Tinted && !Additive) {
            // Opaque texels at full opacity simply replace what is there.
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_set1_epi32(255))) == 0xFFFF) {
                _mm_storeu_si128(at, s);
                continue;
            }
        }
        const __m128i a2 = _mm_or_si128(a, _mm_slli_epi32(a, 16));
        const __m128i aLo = _mm_unpacklo_epi32(a2, a2), aHi = _mm_unpackhi_epi32(a2, a2);
        __m128i sLo = _mm_unpacklo_epi8(s, zero), sHi = _mm_unpackhi_epi8(s, zero);
        if constexpr (Tinted) {
            sLo = div255(_mm_mullo_epi16(sLo, tintWide));
            sHi = div255(_mm_mullo_epi16(sHi, tintWide));
        }
        const __m128i d = _mm_loadu_si128(at);
        if constexpr (Additive) {
            const __m128i pLo = div255(_mm_mullo_epi16(sLo, aLo));
            const __m128i pHi = div255(_mm_mullo_epi16(sHi, aHi));
            const __m128i p = _mm_andnot_si128(alphaBytes, _mm_packus_epi16(pLo, pHi));
            _mm_storeu_si128(at, _mm_adds_epu8(d, p));
        } else {
            sLo = _mm_or_si128(sLo, alphaLanes);
            sHi = _mm_or_si128(sHi, alphaLanes);
            const __m128i dLo = _mm_unpacklo_epi8(d, zero), dHi = _mm_unpackhi_epi8(d, zero);
            const __m128i rLo = div255(_mm_add_epi16(
                _mm_mullo_epi16(sLo, aLo), _mm_mullo_epi16(dLo, _mm_sub_epi16(c255, aLo))));
            const __m128i rHi = div255(_mm_add_epi16(
                _mm_mullo_epi16(sHi, aHi), _mm_mullo_epi16(dHi, _mm_sub_epi16(c255, aHi))));
            _mm_storeu_si128(at, _mm_packus_epi16(rLo, rHi));
        }
    }
    U = wrapAdd(U, wrapMul(dU, i));
    V = wrapAdd(V, wrapMul(dV, i));
#endif
    for (; i < n; ++i) {
        uint32_t src = fetch();
        if constexpr (Tinted) src = tint(src, fr, fg, fb);
        const uint32_t sa = fa == 255 ? src >> kAlphaShift : mul255(src >> kAlphaShift, fa);
        if (sa == 0) continue;
        out[i] = Additive ? add(out[i], src, sa) : over(out[i], src, sa);
    }
}

/// One colour over the whole span (colour layers).
template <bool Additive>
void colourSpan(uint32_t* out, int n, uint32_t colour) {
    const uint32_t sa = colour >> kAlphaShift;
    if (sa == 0) return;
    if (!Additive && sa == 255) {
        std::fill(out, out + n, colour);
        return;
    }
    int i = 0;
#if defined(__SSE2__)
    if constexpr (!Additive) {
        // Translucent fills (shades, the super-mode overlay) cover much of the screen: four
        // pixels at a time, rounded as over() rounds.
        const __m128i zero = _mm_setzero_si128();
        const __m128i src16 =
            _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour | 0xFF000000u)), zero);
        const __m128i srcTerm = _mm_mullo_epi16(src16, _mm_set1_epi16(static_cast<short>(sa)));
        const __m128i inv = _mm_set1_epi16(static_cast<short>(255 - sa));
        for (; i + 4 <= n; i += 4) {
            __m128i* at = reinterpret_cast<__m128i*>(out + i);
            const __m128i d = _mm_loadu_si128(at);
            const __m128i lo =
                div255(_mm_add_epi16(srcTerm, _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), inv)));
            const __m128i hi =
                div255(_mm_add_epi16(srcTerm, _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), inv)));
            _mm_storeu_si128(at, _mm_packus_epi16(lo, hi));
        }
    }
#endif
    for (; i < n; ++i) out[i] = Additive ? add(out[i], colour, sa) : over(out[i], colour, sa);
}

#if defined(__x86_64__) && defined(__GNUC__)
#define ZORB_RASTER_WIDE 1
// Eight pixels at a time on CPUs that have AVX2, chosen when the program runs (the build
// targets the baseline x86-64). The integer arithmetic is the four-pixel code's, lane for lane,
// so both give the same pixels.
#define WIDE __attribute__((target("avx2")))

WIDE inline __m256i div255Wide(__m256i x) {
    return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

/// Eight source texels `s` (alpha `a` per 32-bit lane, already times the colour's alpha)
/// blended over the pixels `d`.
template <bool Tinted, bool Additive>
WIDE inline __m256i blendWide(__m256i s, __m256i a, __m256i d, __m256i tintWide) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i a2 = _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
    const __m256i aLo = _mm256_unpacklo_epi32(a2, a2), aHi = _mm256_unpackhi_epi32(a2, a2);
    __m256i sLo = _mm256_unpacklo_epi8(s, zero), sHi = _mm256_unpackhi_epi8(s, zero);
    if constexpr (Tinted) {
        sLo = div255Wide(_mm256_mullo_epi16(sLo, tintWide));
        sHi = div255Wide(_mm256_mullo_epi16(sHi, tintWide));
    }
    if constexpr (Additive) {
        const __m256i pLo = div255Wide(_mm256_mullo_epi16(sLo, aLo));
        const __m256i pHi = div255Wide(_mm256_mullo_epi16(sHi, aHi));
        const __m256i alphaBytes = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
        const __m256i add = _mm256_andnot_si256(alphaBytes, _mm256_packus_epi16(pLo, pHi));
        return _mm256_adds_epu8(d, add);
    } else {
        const __m256i alphaLanes = _mm256_set1_epi64x(static_cast<long long>(255ull << 48));
        const __m256i c255 = _mm256_set1_epi16(255);
        sLo = _mm256_or_si256(sLo, alphaLanes);
        sHi = _mm256_or_si256(sHi, alphaLanes);
        const __m256i dLo = _mm256_unpacklo_epi8(d, zero), dHi = _mm256_unpackhi_epi8(d, zero);
        const __m256i rLo = div255Wide(_mm256_add_epi16(
            _mm256_mullo_epi16(sLo, aLo), _mm256_mullo_epi16(dLo, _mm256_sub_epi16(c255, aLo))));
        const __m256i rHi = div255Wide(_mm256_add_epi16(
            _mm256_mullo_epi16(sHi, aHi), _mm256_mullo_epi16(dHi, _mm256_sub_epi16(c255, aHi))));
        return _mm256_packus_epi16(rLo, rHi);
    }
}

template <bool Tinted, bool Additive, bool Clamp>
WIDE void texturedSpanWide(uint32_t* out, int n, int32_t U, int32_t V, int32_t dU, int32_t dV,
                           const Pixels& tex, uint32_t colour) {
    const uint32_t fr = colour & 0xFF, fg = (colour >> 8) & 0xFF, fb = (colour >> 16) & 0xFF,
                   fa = colour >> 24;
    bool contiguous = false;
    if constexpr (!Clamp) contiguous = oneTexelPerPixel(U, V, dU, dV, n);
    const bool oneRow = !Clamp && !contiguous && dV == 0;
    if (contiguous || oneRow) prefetchNextRow(tex, U, V, dU, n);
    const uint32_t* row = contiguous || oneRow
                              ? tex.data + static_cast<std::ptrdiff_t>(V >> 16) * tex.stride
                              : tex.data;
    if constexpr (!Tinted && !Additive) {
        if (contiguous && tex.opaque && fa == 255) {
            std::copy_n(row + (U >> 16), n, out);
            return;
        }
    }
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi32(255);
    const __m256i faWide = _mm256_set1_epi32(static_cast<int>(fa));
    const __m256i tintWide = _mm256_set1_epi64x(static_cast<long long>(
        (255ull << 48) | (static_cast<uint64_t>(fb) << 32) | (fg << 16) | fr));
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i U8 =
        _mm256_add_epi32(_mm256_set1_epi32(U), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(dU)));
    __m256i V8 =
        _mm256_add_epi32(_mm256_set1_epi32(V), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(dV)));
    const __m256i step8U = _mm256_set1_epi32(wrapMul(dU, 8));
    const __m256i step8V = _mm256_set1_epi32(wrapMul(dV, 8));
    const __m256i strideWide = _mm256_set1_epi32(tex.stride);
    const __m256i maxXWide = _mm256_set1_epi32(tex.width - 1);
    const __m256i maxYWide = _mm256_set1_epi32(tex.height - 1);
    const uint32_t* run = row + (contiguous ? (U >> 16) : 0);
    alignas(32) int32_t at8[8];
    // The last block may hold fewer than eight pixels: its other lanes read texel 0 (always
    // there), count as fully transparent and are neither read nor written in the output.
    for (int i = 0; i < n; i += 8) {
        const bool whole = n - i >= 8;
        const __m256i live =
            whole ? _mm256_set1_epi32(-1) : _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), lanes);
        __m256i s;
        if (contiguous) {
            const auto* from = reinterpret_cast<const int*>(run + i);
            s = whole ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from))
                      : _mm256_maskload_epi32(from, live);
        } else {
            __m256i at;
            if (oneRow) {
                at = _mm256_srai_epi32(U8, 16);
                U8 = _mm256_add_epi32(U8, step8U);
            } else {
                __m256i tx = _mm256_srai_epi32(U8, 16), ty = _mm256_srai_epi32(V8, 16);
                U8 = _mm256_add_epi32(U8, step8U);
                V8 = _mm256_add_epi32(V8, step8V);
                if constexpr (Clamp) {
                    tx = _mm256_min_epi32(_mm256_max_epi32(tx, zero), maxXWide);
                    ty = _mm256_min_epi32(_mm256_max_epi32(ty, zero), maxYWide);
                }
                // Texture sides stay below 32768, so the row's product fits madd's 16-bit
                // halves.
                at = _mm256_add_epi32(_mm256_madd_epi16(ty, strideWide), tx);
            }
            // Eight plain loads: this CPU family's gather instruction is slower than they are.
            _mm256_store_si256(reinterpret_cast<__m256i*>(at8), _mm256_and_si256(at, live));
            const uint32_t* from = oneRow ? row : tex.data;
            s = _mm256_setr_epi32(static_cast<int>(from[at8[0]]), static_cast<int>(from[at8[1]]),
                                  static_cast<int>(from[at8[2]]), static_cast<int>(from[at8[3]]),
                                  static_cast<int>(from[at8[4]]), static_cast<int>(from[at8[5]]),
                                  static_cast<int>(from[at8[6]]), static_cast<int>(from[at8[7]]));
        }
        __m256i a = _mm256_srli_epi32(s, 24);
        if (fa != 255) a = div255Wide(_mm256_mullo_epi16(a, faWide));
        if (!whole) a = _mm256_and_si256(a, live);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, zero)) == -1) continue;
        auto* at = reinterpret_cast<__m256i*>(out + i);
        if constexpr (!Tinted && !Additive) {
            if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, full)) == -1) {
                _mm256_storeu_si256(at, s);
                continue;
            }
        }
        if (whole) {
            _mm256_storeu_si256(
                at, blendWide<Tinted, Additive>(s, a, _mm256_loadu_si256(at), tintWide));
        } else {
            auto* p = reinterpret_cast<int*>(out + i);
            _mm256_maskstore_epi32(
                p, live,
                blendWide<Tinted, Additive>(s, a, _mm256_maskload_epi32(p, live), tintWide));
        }
    }
}

/// A translucent colour over the span, eight pixels at a time.
WIDE void colourSpanWide(uint32_t* out, int n, uint32_t colour) {
    const uint32_t sa = colour >> kAlphaShift;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i src16 =
        _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(colour | 0xFF000000u)), zero);
    const __m256i srcTerm = _mm256_mullo_epi16(src16, _mm256_set1_epi16(static_cast<short>(sa)));
    const __m256i inv = _mm256_set1_epi16(static_cast<short>(255 - sa));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        auto* at = reinterpret_cast<__m256i*>(out + i);
        const __m256i d = _mm256_loadu_si256(at);
        const __m256i lo = div255Wide(
            _mm256_add_epi16(srcTerm, _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), inv)));
        const __m256i hi = div255Wide(
            _mm256_add_epi16(srcTerm, _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), inv)));
        _mm256_storeu_si256(at, _mm256_packus_epi16(lo, hi));
    }
    if (i < n) colourSpan<false>(out + i, n - i, colour);
}
#undef WIDE
#endif

/// Whether the eight-pixel kernels are used: where the CPU has them, unless turned off.
bool& wideKernels() {
#if defined(ZORB_RASTER_WIDE)
    static bool on = __builtin_cpu_supports("avx2");
#else
    static bool on = false;
#endif
    return on;
}

/// A translucent or opaque colour over the span (not additive).
void fillColour(uint32_t* out, int n, uint32_t colour) {
#if defined(ZORB_RASTER_WIDE)
    const uint32_t sa = colour >> kAlphaShift;
    if (wideKernels() && sa != 0 && sa != 255 && n >= 8) {
        colourSpanWide(out, n, colour);
        return;
    }
#endif
    colourSpan<false>(out, n, colour);
}

using TexturedFn = void (*)(uint32_t*, int, int32_t, int32_t, int32_t, int32_t, const Pixels&,
                            uint32_t);

template <bool Tinted, bool Additive>
TexturedFn texturedKernel(bool clamp) {
#if defined(ZORB_RASTER_WIDE)
    if (wideKernels())
        return clamp ? &texturedSpanWide<Tinted, Additive, true>
                     : &texturedSpanWide<Tinted, Additive, false>;
#endif
    return clamp ? &texturedSpan<Tinted, Additive, true> : &texturedSpan<Tinted, Additive, false>;
}

TexturedFn pickTextured(bool tinted, bool additive, bool clamp) {
    if (tinted)
        return additive ? texturedKernel<true, true>(clamp) : texturedKernel<true, false>(clamp);
    return additive ? texturedKernel<false, true>(clamp) : texturedKernel<false, false>(clamp);
}

/// True when a coordinate stepping from `start` by `step` stays inside [0, size) texels for
/// `n` pixels (it moves linearly, so the two ends decide).
bool staysInside(int32_t start, int32_t step, int n, int size) {
    const int64_t last = static_cast<int64_t>(start) + static_cast<int64_t>(step) * (n - 1);
    const int64_t limit = static_cast<int64_t>(size) << 16;
    return start >= 0 && last >= 0 && start < limit && last < limit;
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

/// Fills a convex polygon of 3 or 4 corners in order around it (either way round). Texture
/// and colour are taken as linear over it, from its first three corners.
void fillConvex(const Pixels& target, const ClipBox& clip, const Pixels* texture, const Corner* p,
                int n, bool additive) {
    for (int i = 0; i < n; ++i)
        if (!finite(p[i])) return;
    if (texture && (!texture->data || texture->width <= 0 || texture->height <= 0)) return;
    const Corner& a = p[0];
    const Corner& b = p[1];
    const Corner& c = p[2];
    const float dx1 = b.x - a.x, dy1 = b.y - a.y, dx2 = c.x - a.x, dy2 = c.y - a.y;
    const float area = dx1 * dy2 - dx2 * dy1;
    if (std::fabs(area) < 1e-9f) return;

    const int cx0 = std::max(clip.x0, 0), cy0 = std::max(clip.y0, 0);
    const int cx1 = std::min(clip.x1, target.width), cy1 = std::min(clip.y1, target.height);
    if (cx0 >= cx1 || cy0 >= cy1) return;

    // Rows whose centre y + 0.5 lies in [ymin, ymax).
    // The first pixel whose centre is at or after `edge`, kept within [lo - 1, hi + 1]; an
    // integer ceiling, as std::ceil is a library call on the baseline x86-64 instruction set.
    auto firstAtOrAfter = [](float edge, int lo, int hi) {
        const float f = std::clamp(edge - 0.5f, lo - 1.0f, hi + 1.0f);
        const int i = static_cast<int>(f);
        return i + (static_cast<float>(i) < f ? 1 : 0);
    };
    float ymin = p[0].y, ymax = p[0].y;
    for (int i = 1; i < n; ++i) {
        ymin = std::min(ymin, p[i].y);
        ymax = std::max(ymax, p[i].y);
    }
    const int row0 = std::max(cy0, firstAtOrAfter(ymin, cy0, cy1));
    const int row1 = std::min(cy1, firstAtOrAfter(ymax, cy0, cy1));
    if (row0 >= row1) return;

    Edge edges[4];
    int edgeCount = 0;
    for (int i = 0; i < n; ++i)
        if (makeEdge(p[i], p[(i + 1) % n], p[(i + 2) % n], edges[edgeCount])) ++edgeCount;

    const float inv = 1.0f / area;
    Setup st;
    st.x0 = a.x;
    st.y0 = a.y;
    bool sameColour = true;
    for (int i = 1; i < n; ++i)
        sameColour = sameColour && p[i].r == a.r && p[i].g == a.g && p[i].b == a.b && p[i].a == a.a;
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
    const bool rowGradient =
        shade == Shade::Smooth && st.r.dx == 0 && st.g.dx == 0 && st.b.dx == 0 && st.a.dx == 0;
    const float dudx = texture ? st.u.dx : 0, dvdx = texture ? st.v.dx : 0;
    const int32_t dU = fixed(dudx), dV = fixed(dvdx);
    const bool tinted = shade == Shade::Tinted;
    const TexturedFn clamped = texture ? pickTextured(tinted, additive, true) : nullptr;
    const TexturedFn unclamped = texture ? pickTextured(tinted, additive, false) : nullptr;

    // The row's stepping starts where the shape enters the whole output, whatever the clip: a
    // clipped draw then gives each pixel exactly what the unclipped one gives, which redrawing
    // only the changed part of a frame relies on.
    struct Columns {
        int from, col0, col1;
    };
    auto columnsAt = [&](float yc) {
        float xl = -1e30f, xr = 1e30f;
        for (int i = 0; i < edgeCount; ++i) {
            const Edge& e = edges[i];
            const float x = e.xa + (yc - e.ya) * e.slope;
            if (e.left)
                xl = std::max(xl, x);
            else
                xr = std::min(xr, x);
        }
        const int from = std::max(0, firstAtOrAfter(xl, 0, target.width));
        return Columns{from, std::max(cx0, from), std::min(cx1, firstAtOrAfter(xr, cx0, cx1))};
    };
    // An upright sprite (sides straight up, the common case) spans the same columns on every
    // row, and its texture position across them does not change with the row: both are
    // worked out once, as the same sums as per row.
    bool upright = true;
    for (int i = 0; i < edgeCount; ++i) upright = upright && edges[i].slope == 0;
    const Columns uprightColumns = upright ? columnsAt(row0 + 0.5f) : Columns{};
    const bool sameU = upright && texture && st.u.dy == 0;
    int32_t uprightU = 0;
    bool uprightUInside = false;
    if (sameU && uprightColumns.col0 < uprightColumns.col1) {
        const Columns& c = uprightColumns;
        uprightU = wrapAdd(fixed(st.u.at(c.from + 0.5f, row0 + 0.5f, st.x0, st.y0)),
                           wrapMul(dU, c.col0 - c.from));
        uprightUInside = staysInside(uprightU, dU, c.col1 - c.col0, texture->width);
    }

    for (int row = row0; row < row1; ++row) {
        const float yc = row + 0.5f;
        const Columns cols = upright ? uprightColumns : columnsAt(yc);
        const int from = cols.from, col0 = cols.col0, col1 = cols.col1;
        if (col0 >= col1) continue;
        const Span span{target.data + static_cast<size_t>(row) * target.stride + col0, col1 - col0,
                        from + 0.5f, yc, col0 - from};
        if (shade == Shade::Smooth && !texture && rowGradient) {
            // Colours that change only from row to row: each row is one colour.
            auto channel = [&](const Plane& pl) {
                return static_cast<uint32_t>(
                    std::clamp(fixed(pl.at(span.cx, yc, st.x0, st.y0)) >> 16, 0, 255));
            };
            const uint32_t rowColour =
                pack(channel(st.r), channel(st.g), channel(st.b), channel(st.a));
            if (additive)
                colourSpan<true>(span.out, span.count, rowColour);
            else
                fillColour(span.out, span.count, rowColour);
        } else if (shade == Shade::Smooth) {
            if (texture) {
                if (additive)
                    smoothSpan<true, true>(span, st, texture);
                else
                    smoothSpan<true, false>(span, st, texture);
            } else if (additive) {
                smoothSpan<false, true>(span, st, nullptr);
            } else {
                smoothSpan<false, false>(span, st, nullptr);
            }
        } else if (texture) {
            const int32_t U =
                sameU ? uprightU
                      : wrapAdd(fixed(st.u.at(span.cx, yc, st.x0, st.y0)), wrapMul(dU, span.skip));
            const int32_t V =
                wrapAdd(fixed(st.v.at(span.cx, yc, st.x0, st.y0)), wrapMul(dV, span.skip));
            const bool inside =
                (sameU ? uprightUInside : staysInside(U, dU, span.count, texture->width)) &&
                staysInside(V, dV, span.count, texture->height);
            (inside ? unclamped : clamped)(span.out, span.count, U, V, dU, dV, *texture, flat);
        } else if (additive) {
            colourSpan<true>(span.out, span.count, flat);
        } else {
            fillColour(span.out, span.count, flat);
        }
    }
}

}  // namespace

bool useWideKernels(bool on) {
    const bool was = wideKernels();
#if defined(ZORB_RASTER_WIDE)
    wideKernels() = on && __builtin_cpu_supports("avx2");
#else
    (void)on;
#endif
    return was;
}

void fillTriangle(const Pixels& target, const ClipBox& clip, const Pixels* texture, const Corner& a,
                  const Corner& b, const Corner& c, bool additive) {
    const Corner p[3] = {a, b, c};
    fillConvex(target, clip, texture, p, 3, additive);
}

void fillParallelogram(const Pixels& target, const ClipBox& clip, const Pixels* texture,
                       const Corner& a, const Corner& b, const Corner& d, const Corner& c,
                       bool additive) {
    const Corner p[4] = {a, b, d, c};
    fillConvex(target, clip, texture, p, 4, additive);
}

}  // namespace engine::raster
