/*
 * Builds closed cairo shapes and paints them as layered, glossy pictures and text. The path
 * functions only append a closed sub-path to the context's current path, so several can be
 * combined in one `PathFn`. The painting helpers that take a `PathFn` clear the current path, run
 * the callback, then stroke, fill or clip what it added. `sticker` stacks these helpers from the
 * shadow up to the highlight and may run the same callback up to five times, so a callback has to
 * add the same shape on each call. The context is shared state: several helpers leave their source
 * colour and line settings behind.
 */
#include "Draw.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

namespace art {

Color hex(uint32_t rgb, double alpha) {
    // Each byte is scaled to 0..1, so 0xFFB300 gives r = 1, g = 179/255 (about 0.70) and b = 0.
    // Bits above the low 24 are masked off; alpha comes only from the parameter.
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

Color mix(Color a, Color b, double t) {
    // t is not clamped, so values outside 0..1 extrapolate past a or b.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// The white target carries c's own alpha, so the blend changes only the colour and leaves opacity
// alone; `darker` does the same with black.
Color lighter(Color c, double t) { return mix(c, {1, 1, 1, c.a}, t); }
Color darker(Color c, double t) { return mix(c, {0, 0, 0, c.a}, t); }
Color withAlpha(Color c, double alpha) { return {c.r, c.g, c.b, alpha}; }
void setColor(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void pathRoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is capped at half the shorter side so opposite corners cannot overlap: w = 100, h
    // = 20, r = 15 gives r = 10, a pill shape.
    r = std::min({r, w / 2, h / 2});
    // Starting a sub-path drops the current point; without it the first arc would be joined by a
    // line to whatever was drawn before. The arcs then supply the straight sides themselves, since
    // cairo links each arc to the previous end point.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void pathCircle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void pathEllipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A unit circle is drawn under a scaled matrix. Restoring the matrix does not undo the path,
    // and because it happens before any stroke, the outline keeps an even width instead of being
    // stretched. Both radii must be non-zero, as cairo rejects a matrix that cannot be inverted.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void pathStar(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points,
              double rotation, double roundness) {
    std::vector<std::pair<double, double>> v;
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 == 0 ? rOuter : rInner;
        // Vertices alternate between tip and notch, half a tip-spacing apart. The -90 degree
        // offset points the first tip up when rotation is 0; with 5 points the ten vertices sit 36
        // degrees apart.
        const double a = rotation - M_PI / 2 + i * M_PI / points;
        v.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_new_sub_path(cr);
    if (roundness <= 0) {
        for (auto [x, y] : v) cairo_line_to(cr, x, y);
        cairo_close_path(cr);
        return;
    }
    // k is the share of each edge cut away at both of its ends. The 0.45 cap keeps the two cuts at
    // 90% of the edge in total, so neighbouring curves never meet or cross.
    const double k = std::clamp(roundness, 0.0, 1.0) * 0.45;
    const size_t n = v.size();
    for (size_t i = 0; i < n; ++i) {
        // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at i =
        // 0.
        auto [px, py] = v[(i + n - 1) % n];
        auto [x, y] = v[i];
        auto [nx, ny] = v[(i + 1) % n];
        const double inX = x + (px - x) * k, inY = y + (py - y) * k;
        const double outX = x + (nx - x) * k, outY = y + (ny - y) * k;
        if (i == 0)
            cairo_move_to(cr, inX, inY);
        else
            cairo_line_to(cr, inX, inY);
        // Both control points lie on the vertex itself, so the curve bends towards the corner
        // without reaching it.
        cairo_curve_to(cr, x, y, x, y, outX, outY);
    }
    cairo_close_path(cr);
}

namespace {
// Adds a path given in a unit box centred on 0 (x right, y down), scaled by s around (cx, cy).
struct UnitPath {
    cairo_t* cr;
    double cx, cy, s;
    void move(double x, double y) { cairo_move_to(cr, cx + x * s, cy + y * s); }
    void curve(double x1, double y1, double x2, double y2, double x3, double y3) {
        cairo_curve_to(cr, cx + x1 * s, cy + y1 * s, cx + x2 * s, cy + y2 * s, cx + x3 * s,
                       cy + y3 * s);
    }
};
}  // namespace

void pathHeart(cairo_t* cr, double cx, double cy, double size) {
    // The unit outline runs from about -0.8 at the lobes to 0.95 at the point, so its middle lies
    // at 0.075. Shifting up by that much, scaled, centres the heart on cy.
    UnitPath p{cr, cx, cy - 0.075 * size / 2, size / 2};
    cairo_new_sub_path(cr);
    p.move(0, 0.95);
    p.curve(-0.25, 0.72, -1.0, 0.3, -1.0, -0.28);
    p.curve(-1.0, -0.78, -0.42, -1.0, 0, -0.55);
    p.curve(0.42, -1.0, 1.0, -0.78, 1.0, -0.28);
    p.curve(1.0, 0.3, 0.25, 0.72, 0, 0.95);
    cairo_close_path(cr);
}

void pathDrop(cairo_t* cr, double cx, double cy, double size) {
    // The unit outline spans -1.1 to 1.1, so dividing by 2.2 makes the drop exactly `size` tall.
    UnitPath p{cr, cx, cy, size / 2.2};
    cairo_new_sub_path(cr);
    p.move(0, -1.1);
    p.curve(0.3, -0.62, 0.82, -0.12, 0.82, 0.36);
    p.curve(0.82, 0.8, 0.46, 1.1, 0, 1.1);
    p.curve(-0.46, 1.1, -0.82, 0.8, -0.82, 0.36);
    p.curve(-0.82, -0.12, -0.3, -0.62, 0, -1.1);
    cairo_close_path(cr);
}

void pathLeaf(cairo_t* cr, double cx, double cy, double size, double angle) {
    // The leaf is built upright around the origin, `size` long, then placed by the matrix. With y
    // pointing down, a positive angle turns it clockwise.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    UnitPath p{cr, 0, 0, size / 2};
    cairo_new_sub_path(cr);
    p.move(0, -1);
    p.curve(0.8, -0.55, 0.8, 0.45, 0, 1);
    p.curve(-0.8, 0.45, -0.8, -0.55, 0, -1);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void pathMoon(cairo_t* cr, double cx, double cy, double size) {
    // A crescent: the big circle minus a circle shifted up and right.
    const double R = size / 2;
    const double r = R * 0.86;
    const double dx = R * 0.55, dy = -R * 0.32;
    const double d = std::hypot(dx, dy);
    // Distance from the big centre, along the line between the centres, to the chord through both
    // crossing points. With R = 1, d is about 0.636 and a about 0.523, so alpha is about 58
    // degrees either side of the direction tu.
    const double a = (R * R - r * r + d * d) / (2 * d);
    const double alpha = std::acos(std::clamp(a / R, -1.0, 1.0));
    const double tu = std::atan2(dy, dx);
    const double p1x = R * std::cos(tu + alpha), p1y = R * std::sin(tu + alpha);
    const double p2x = R * std::cos(tu - alpha), p2y = R * std::sin(tu - alpha);
    // The same two crossing points as angles seen from the smaller circle's centre, needed because
    // its arc is drawn around that centre.
    const double b1 = std::atan2(p1y - dy, p1x - dx);
    const double b2 = std::atan2(p2y - dy, p2x - dx);
    cairo_new_sub_path(cr);
    // The outer arc takes the long way round, from the first crossing point to the second. The
    // inner arc then runs backwards to the first, so the two share end points and enclose only the
    // crescent.
    cairo_arc(cr, cx, cy, R, tu + alpha, tu + 2 * M_PI - alpha);
    cairo_arc_negative(cr, cx + dx, cy + dy, r, b2, b1);
    cairo_close_path(cr);
}

void pathDiamond(cairo_t* cr, double cx, double cy, double w, double h) {
    // A cut gem: flat table on top, point at the bottom.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - w * 0.28, cy - h * 0.42);
    cairo_line_to(cr, cx + w * 0.28, cy - h * 0.42);
    cairo_line_to(cr, cx + w * 0.5, cy - h * 0.12);
    cairo_line_to(cr, cx, cy + h * 0.5);
    cairo_line_to(cr, cx - w * 0.5, cy - h * 0.12);
    cairo_close_path(cr);
}

void pathPolygon(cairo_t* cr, std::initializer_list<double> xy) {
    cairo_new_sub_path(cr);
    const double* p = xy.begin();
    // The first `cairo_line_to` acts as a move because the new sub-path has no current point. An
    // unpaired last value is ignored.
    for (size_t i = 0; i + 1 < xy.size(); i += 2) cairo_line_to(cr, p[i], p[i + 1]);
    cairo_close_path(cr);
}

void pathBolt(cairo_t* cr, double x, double y, double w, double h) {
    const double pts[][2] = {{0.62, 0.0}, {0.12, 0.56}, {0.44, 0.56}, {0.3, 1.0},
                             {0.88, 0.4}, {0.56, 0.4},  {0.78, 0.0}};
    cairo_new_sub_path(cr);
    for (auto& p : pts) cairo_line_to(cr, x + p[0] * w, y + p[1] * h);
    cairo_close_path(cr);
}

void fillVertical(cairo_t* cr, const PathFn& path, Color top, Color bottom, double y0, double y1) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    // Any path left on the context is dropped here, or it would be filled along with the shape.
    // Beyond y0 and y1 the gradient holds its end colours.
    cairo_new_path(cr);
    path(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void fillPath(cairo_t* cr, const PathFn& path, Color c) {
    cairo_new_path(cr);
    path(cr);
    setColor(cr, c);
    cairo_fill(cr);
}

void strokePath(cairo_t* cr, const PathFn& path, Color c, double width) {
    cairo_new_path(cr);
    path(cr);
    setColor(cr, c);
    // Width, round joins, round caps and colour remain set on the context after the stroke.
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void rimmedStroke(cairo_t* cr, const PathFn& path, Color rim, Color fill, double width,
                  double innerWidth) {
    // The rim shows on each side by half the difference in widths: 10 and 6 leave 2 units. The
    // order matters, since the second stroke covers the middle of the first.
    strokePath(cr, path, rim, width);
    strokePath(cr, path, fill, innerWidth);
}

void glow(cairo_t* cr, double cx, double cy, double r, Color c, double innerStop) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, c.a);
    // An inner stop keeps the colour at full strength up to that fraction of r: 0.4 with r = 50 is
    // solid to 20, then fades to the edge.
    if (innerStop > 0) cairo_pattern_add_color_stop_rgba(g, innerStop, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void gloss(cairo_t* cr, const PathFn& clip, double cx, double cy, double rx, double ry,
           double alpha) {
    if (alpha <= 0) return;
    // The clip can only be narrowed, so the save and restore pair is what removes it again for
    // later drawing.
    cairo_save(cr);
    cairo_new_path(cr);
    clip(cr);
    cairo_clip(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - ry, 0, cy + ry);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, alpha * 0.05);
    cairo_new_path(cr);
    pathEllipse(cr, cx, cy, rx, ry);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// Shadows and rims lean towards a deep plum instead of black, so yellows stay warm instead of
// turning olive.
Color shadeOf(Color c, double t) { return mix(c, hex(0x4A1838, c.a), t); }

void sticker(cairo_t* cr, const PathFn& path, Color base, double top, double bottom,
             const Sticker& s) {
    const Color rim = s.rimFromBase ? shadeOf(base, 0.5) : s.rim;
    if (s.shadow > 0) {
        cairo_save(cr);
        // Moving the matrix shifts everything the callback draws, so the shadow needs no separate
        // shape.
        cairo_translate(cr, 0, s.shadow);
        cairo_new_path(cr);
        path(cr);
        cairo_set_source_rgba(cr, 0.1, 0.05, 0.15, s.shadowAlpha * base.a);
        cairo_set_line_width(cr, s.outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_fill_preserve(cr);
        if (s.outline > 0) cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_restore(cr);
    }
    // The stroke is centred on the edge, hence the doubled width: an outline of 3 strokes 6, and
    // the fill painted next covers the inner half.
    if (s.outline > 0) strokePath(cr, path, withAlpha(rim, rim.a * base.a), s.outline * 2);
    fillVertical(cr, path, lighter(base, s.lift), shadeOf(base, s.shade), top, bottom);
    if (s.gloss > 0) {
        const double h = bottom - top;
        double x1, y1, x2, y2;
        cairo_new_path(cr);
        path(cr);
        // Horizontal placement follows the real extents of the path, vertical placement the
        // caller's span. For a shape 100 wide from x = 0 with span 0..100, the highlight covers x
        // 6..78 and y 2..42, slightly left of centre.
        cairo_path_extents(cr, &x1, &y1, &x2, &y2);
        cairo_new_path(cr);
        gloss(cr, path, (x1 + x2) / 2 - (x2 - x1) * 0.08, top + h * 0.22, (x2 - x1) * 0.36, h * 0.2,
              s.gloss * base.a);
    }
}

const std::string& boldFamily() {
    static std::once_flag once;
    static std::string family = "DejaVu Sans";
    // The lookup runs once, and concurrent first callers wait for it. If a step fails, the preset
    // family name stays in place.
    std::call_once(once, [] {
        FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans:bold"));
        if (!pat) return;
        // Both substitutions have to come before the match, as fontconfig expects a completed
        // pattern.
        FcConfigSubstitute(nullptr, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pat, &result);
        FcChar8* name = nullptr;
        if (match && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch && name)
            family = reinterpret_cast<const char*>(name);
        // The name belongs to the matched pattern, so it is copied into `family` before the
        // pattern is released.
        if (match) FcPatternDestroy(match);
        FcPatternDestroy(pat);
    });
    return family;
}

void boldText(cairo_t* cr, const std::string& text, double cx, double cy, double fontSize,
              Color fill, Color rim, double rimWidth, const std::string& family) {
    cairo_save(cr);
    cairo_select_font_face(cr, (family.empty() ? boldFamily() : family).c_str(),
                           CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, fontSize);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_new_path(cr);
    // Centres the inked box rather than the baseline: with y_bearing = -20, height = 20 and cy =
    // 50 the baseline lands at 60. Strings with descenders therefore get a different baseline.
    cairo_move_to(cr, cx - (ext.x_bearing + ext.width / 2), cy - (ext.y_bearing + ext.height / 2));
    cairo_text_path(cr, text.c_str());
    if (rimWidth > 0) {
        setColor(cr, rim);
        cairo_set_line_width(cr, rimWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The path is kept so the fill can reuse it and cover the inner half of the doubled
        // stroke, leaving `rimWidth` visible outside the letters.
        cairo_stroke_preserve(cr);
    }
    setColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace art
