// Small value types shared by the whole engine: points, sizes, rectangles, colours, transforms.
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// Plain aggregates of floats and bytes that are copied by value and own nothing, so they can be
// passed around freely. Rect is built from a Vec2 origin and a Size, and its far edges are
// computed on demand rather than stored. AffineTransform carries a Vec2 from one coordinate space
// to another, and transforms are chained with concat and undone with inverse. Equality throughout
// is exact, with no tolerance, so float results reached by different arithmetic may compare
// unequal.
struct Vec2 {
    float x = 0;
    float y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    /// Euclidean length.
    float length() const { return std::sqrt(x * x + y * y); }
    /// Distance to another point.
    float distance(const Vec2& o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0;
    float height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size& o) const {
        return width == o.width && height == o.height;
    }
};

// The origin is the minimum corner, so sizes are expected to be non-negative; with a negative
// width getMaxX falls below getMinX and containsPoint is false everywhere.
struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    float getMinX() const { return origin.x; }
    float getMinY() const { return origin.y; }
    float getMaxX() const { return origin.x + size.width; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidX() const { return origin.x + size.width / 2; }
    float getMidY() const { return origin.y + size.height / 2; }
    /// True when p lies inside or on the border.
    bool containsPoint(const Vec2& p) const {
        // Both borders count, so a point on the edge shared by two adjacent rectangles lies in
        // both.
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    /// True when the two rectangles overlap.
    bool intersectsRect(const Rect& r) const {
        // Tests for a gap on either axis. The comparisons are strict, so touching counts: x ranges
        // 0..10 and 10..15 intersect if the y ranges do too.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

struct Color3B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

// Defaults to opaque white.
struct Color4B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color4B(const Color3B& c, uint8_t a_) : r(c.r), g(c.g), b(c.b), a(a_) {}
    constexpr bool operator==(const Color4B& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
};

/// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    // The defaults form the identity, which is why an empty initializer serves as one.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static constexpr AffineTransform identity() { return {}; }
    /// Applies the transform to a point.
    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// Returns this transform followed by `then` (points go through this first).
    AffineTransform concat(const AffineTransform& then) const {
        AffineTransform r;
        r.a = then.a * a + then.c * b;
        r.b = then.b * a + then.d * b;
        r.c = then.a * c + then.c * d;
        r.d = then.b * c + then.d * d;
        // This transform's translation also passes through `then`. Moving by 10 and then scaling
        // by 2 gives tx = 20; the reverse order gives 10, so order matters.
        r.tx = then.a * tx + then.c * ty + then.tx;
        r.ty = then.b * tx + then.d * ty + then.ty;
        return r;
    }
    /// Inverse transform (identity when singular).
    AffineTransform inverse() const {
        float det = a * d - b * c;
        // Prevents division by zero, for example with a zero scale. Callers cannot tell this
        // result from a true identity inverse.
        if (det == 0) return {};
        AffineTransform r;
        r.a = d / det;
        r.b = -b / det;
        r.c = -c / det;
        r.d = a / det;
        // The translation is undone through the inverted matrix. With scale 2 and tx 10, det is 4,
        // a becomes 0.5 and tx becomes -20 / 4 = -5, so 3 maps to 16 and back to 3.
        r.tx = (c * ty - d * tx) / det;
        r.ty = (b * tx - a * ty) / det;
        return r;
    }
};

/// Axis-aligned bounds of a rectangle after a transform.
Rect rectApplyTransform(const Rect& r, const AffineTransform& t);

}  // namespace engine
