// Drawing kit shared by the painters: colours, shape paths and the "sticker" look
// (soft drop shadow, dark rim, vertical gradient, glossy highlight) that keeps every picture in one
// style.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>

namespace art {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;
};

/// Colour from 0xRRGGBB.
Color hex(uint32_t rgb, double alpha = 1.0);
/// Linear blend: t = 0 gives a, t = 1 gives b (alpha blended too).
Color mix(Color a, Color b, double t);
Color lighter(Color c, double t);
Color darker(Color c, double t);
Color withAlpha(Color c, double alpha);
/// Darker tone of c for rims and shading (towards plum, not black).
Color shadeOf(Color c, double t);
void setColor(cairo_t* cr, Color c);

/// A function that adds a path to the context (no fill, no stroke).
using PathFn = std::function<void(cairo_t*)>;

void pathRoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void pathCircle(cairo_t* cr, double cx, double cy, double r);
void pathEllipse(cairo_t* cr, double cx, double cy, double rx, double ry);
/// Star with `points` tips; `roundness` > 0 softens the tips (0..1 of the inner radius).
void pathStar(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points,
              double rotation = 0, double roundness = 0);
void pathHeart(cairo_t* cr, double cx, double cy, double size);
void pathDrop(cairo_t* cr, double cx, double cy, double size);
void pathLeaf(cairo_t* cr, double cx, double cy, double size, double angle);
void pathMoon(cairo_t* cr, double cx, double cy, double size);
void pathDiamond(cairo_t* cr, double cx, double cy, double w, double h);
/// Closed polygon from x,y pairs.
void pathPolygon(cairo_t* cr, std::initializer_list<double> xy);
/// Lightning bolt inside the box (x, y, w, h), tip at the bottom.
void pathBolt(cairo_t* cr, double x, double y, double w, double h);

/// Options of the sticker look.
struct Sticker {
    double outline = 3;  ///< rim width (drawn half outside the shape)
    double shadow = 3;   ///< drop-shadow offset downwards; 0 = none
    double shadowAlpha = 0.25;
    double gloss = 0.45;      ///< alpha of the top highlight; 0 = none
    double shade = 0.22;      ///< darkening towards the bottom
    double lift = 0.30;       ///< lightening towards the top
    bool rimFromBase = true;  ///< rim = darker base; else `rim`
    Color rim{};
};

/// Paints a shape in the sticker look within the vertical span [top, bottom] (for the gradient).
void sticker(cairo_t* cr, const PathFn& path, Color base, double top, double bottom,
             const Sticker& s = {});
/// Fills the path with a vertical gradient from `top` colour at y0 to `bottom` colour at y1.
void fillVertical(cairo_t* cr, const PathFn& path, Color top, Color bottom, double y0, double y1);
/// Radial glow: colour at the centre fading to transparent at radius r.
void glow(cairo_t* cr, double cx, double cy, double r, Color c, double innerStop = 0.0);
/// White glossy highlight ellipse, clipped to the path.
void gloss(cairo_t* cr, const PathFn& clip, double cx, double cy, double rx, double ry,
           double alpha);
void strokePath(cairo_t* cr, const PathFn& path, Color c, double width);
/// A stroke with a rim: `rim` at `width`, then `fill` at `innerWidth` on top (marks, letters,
/// ropes).
void rimmedStroke(cairo_t* cr, const PathFn& path, Color rim, Color fill, double width,
                  double innerWidth);
void fillPath(cairo_t* cr, const PathFn& path, Color c);

/// Bold sans text centred on (cx, cy) with an outline; fontSize in user units.
void boldText(cairo_t* cr, const std::string& text, double cx, double cy, double fontSize,
              Color fill, Color rim, double rimWidth, const std::string& family = "");
/// The family of the bold sans face the digits use (fontconfig's answer for "DejaVu Sans:bold").
const std::string& boldFamily();

/// Small deterministic random source, so varied art is the same on every build.
class Lcg {
  public:
    explicit Lcg(uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
    uint32_t next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
    /// Uniform in [a, b).
    double range(double a, double b) { return a + (b - a) * (next() & 0xFFFF) / 65536.0; }

  private:
    uint32_t state_;
};

}  // namespace art
