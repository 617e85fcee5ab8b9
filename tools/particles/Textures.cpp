/*
 * Draws white shapes with Cairo and saves each one as a PNG. Only the alpha varies, so a picture
 * carries shape and softness and leaves the colour to whatever tints it. textures() pairs each
 * drawing function with its file name, and writeTexture() gives the chosen function a fresh
 * surface and stores the result. The drawing functions derive their geometry from size and take
 * the Cairo context as void*, which keeps cairo.h out of the header.
 */
#include "Textures.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>

namespace particles {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kSize = 64;

// Soft round light: opaque white core falling off to nothing at the edge.
void drawGlow(void* context, int size) {
    auto* cr = static_cast<cairo_t*>(context);
    const double c = size / 2.0;
    // The outer radius is c, 32 pixels in a 64-pixel picture. Cairo pads a radial gradient with
    // its last stop, so the corners beyond the circle stay fully transparent as well.
    cairo_pattern_t* p = cairo_pattern_create_radial(c, c, 0, c, c, c);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, 1.0);
    cairo_pattern_add_color_stop_rgba(p, 0.25, 1, 1, 1, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 1, 1, 0.3);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 1, 1, 1, 0.0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    // The context holds its own reference to the source pattern; this call gives up the one held
    // here.
    cairo_pattern_destroy(p);
}

// Only appends triangles to the current path; the caller sets the source and fills. Each triangle
// has a base 2 * width across, centred on c, and its tip at distance length. Cairo's y axis points
// down, so a turn of -kPi / 2 sends the first ray straight up.
void rays(cairo_t* cr, double c, int count, double length, double width, double turn) {
    for (int i = 0; i < count; ++i) {
        const double a = turn + 2 * kPi * i / count;
        const double dx = std::cos(a), dy = std::sin(a);
        cairo_move_to(cr, c - dy * width, c + dx * width);
        cairo_line_to(cr, c + dx * length, c + dy * length);
        cairo_line_to(cr, c + dy * width, c - dx * width);
        cairo_close_path(cr);
    }
}

// Twinkle: four long thin rays, four short diagonal ones and a bright centre.
void drawSparkle(void* context, int size) {
    auto* cr = static_cast<cairo_t*>(context);
    const double c = size / 2.0;
    cairo_pattern_t* p = cairo_pattern_create_radial(c, c, 0, c, c, c * 0.95);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, 1.0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 1, 1, 1, 0.0);
    cairo_set_source(cr, p);
    rays(cr, c, 4, c * 0.95, c * 0.12, -kPi / 2);
    cairo_fill(cr);
    // The preceding cairo_fill emptied the path, so the long rays are not painted twice. Starting
    // at -kPi / 4 puts these four halfway between them.
    rays(cr, c, 4, c * 0.5, c * 0.08, -kPi / 4);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_pattern_t* core = cairo_pattern_create_radial(c, c, 0, c, c, c * 0.35);
    cairo_pattern_add_color_stop_rgba(core, 0.0, 1, 1, 1, 1.0);
    cairo_pattern_add_color_stop_rgba(core, 1.0, 1, 1, 1, 0.0);
    cairo_set_source(cr, core);
    cairo_paint(cr);
    cairo_pattern_destroy(core);
}

// Five-pointed star over a faint halo.
void drawStar(void* context, int size) {
    auto* cr = static_cast<cairo_t*>(context);
    const double c = size / 2.0;
    cairo_pattern_t* halo = cairo_pattern_create_radial(c, c, 0, c, c, c);
    cairo_pattern_add_color_stop_rgba(halo, 0.0, 1, 1, 1, 0.5);
    cairo_pattern_add_color_stop_rgba(halo, 1.0, 1, 1, 1, 0.0);
    cairo_set_source(cr, halo);
    cairo_paint(cr);
    cairo_pattern_destroy(halo);
    const double outer = c * 0.8, inner = c * 0.36;
    for (int i = 0; i < 10; ++i) {
        // Corners are 36 degrees apart and alternate between the two radii. At size 64, i = 0 is
        // the top point (32, 6.4) and i = 1 lies 11.52 from the centre.
        const double a = -kPi / 2 + kPi * i / 5;
        const double r = i % 2 ? inner : outer;
        if (i == 0)
            cairo_move_to(cr, c + r * std::cos(a), c + r * std::sin(a));
        else
            cairo_line_to(cr, c + r * std::cos(a), c + r * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    // Keeps the outline for the stroke below, whose round joins blunt the points.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, size / 32.0);
    cairo_stroke(cr);
}

// A splinter of ice: an angular sliver with a lighter facet down its middle.
void drawShard(void* context, int size) {
    auto* cr = static_cast<cairo_t*>(context);
    const double s = size;
    const double pts[][2] = {{0.50, 0.04}, {0.74, 0.34}, {0.64, 0.94}, {0.36, 0.80}, {0.28, 0.30}};
    cairo_move_to(cr, pts[0][0] * s, pts[0][1] * s);
    for (int i = 1; i < 5; ++i) cairo_line_to(cr, pts[i][0] * s, pts[i][1] * s);
    cairo_close_path(cr);
    cairo_pattern_t* body = cairo_pattern_create_linear(0.3 * s, 0, 0.75 * s, s);
    cairo_pattern_add_color_stop_rgba(body, 0.0, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(body, 1.0, 1, 1, 1, 0.55);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_set_line_width(cr, s / 40.0);
    cairo_stroke(cr);
    // Facet: a bright ridge from the tip to the lower edge.
    cairo_move_to(cr, pts[0][0] * s, pts[0][1] * s);
    // The ridge stops just inside the body: at x = 0.52 the lower edge lies at y = 0.88.
    cairo_line_to(cr, 0.52 * s, 0.86 * s);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, s / 28.0);
    cairo_stroke(cr);
}

}  // namespace

const std::vector<Texture>& textures() {
    static const std::vector<Texture> table = {
        {"particle_glow.png", "soft round light", drawGlow},
        {"particle_sparkle.png", "four-ray twinkle", drawSparkle},
        {"particle_star.png", "five-pointed star with halo", drawStar},
        {"particle_shard.png", "angular ice splinter", drawShard},
    };
    return table;
}

bool writeTexture(const Texture& t, const std::string& path) {
    // Cairo clears a new image surface to transparent, so the drawing functions need not erase it
    // first.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
    cairo_t* cr = cairo_create(surface);
    t.draw(cr, kSize);
    cairo_destroy(cr);
    // If the surface could not be created, drawing does nothing and this call returns the
    // surface's error, so one check covers both cases. The target folder must already exist.
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "particles: cannot write %s: %s\n", path.c_str(),
                     cairo_status_to_string(status));
        return false;
    }
    return true;
}

}  // namespace particles
