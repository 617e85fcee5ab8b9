// Digit atlases: glyphs in one row, each in a cell of fixed size, for the game's number labels.
// The manifest gives the whole strip's size; the glyph cell is its width divided by the glyph
// count.
#include <algorithm>
#include <map>
#include <sstream>

#include "Painters.h"

namespace art {

namespace {

struct DigitStyle {
    Color top, bottom, rim;
};

DigitStyle styleFor(const std::string& name) {
    static const std::map<std::string, DigitStyle> styles = {
        {"money", {hex(0xFFFFFF), hex(0xFFF1C9), hex(0x7A3E12)}},
        {"level", {hex(0xFFF59D), hex(0xFFB300), hex(0x6D3A00)}},
        {"score", {hex(0xFFFDE7), hex(0xFF9800), hex(0x5A2C82)}},
        {"button", {hex(0xFFFFFF), hex(0xE8F5E9), hex(0x1B6B2A)}},
        {"result", {hex(0xFFF8E1), hex(0xFF7A1A), hex(0x7A2E00)}},
        {"small", {hex(0xFFFFFF), hex(0xFFFFFF), hex(0x4A2A5A)}},
        {"reward", {hex(0xFFFDE7), hex(0xFFC61A), hex(0xB71C1C)}},
        {"best", {hex(0xFFFFFF), hex(0xFFC1DD), hex(0xAD1457)}},
        {"timer", {hex(0xFFFFFF), hex(0xFF6F61), hex(0x8E1B1B)}},
    };
    const auto it = styles.find(name);
    return it == styles.end() ? styles.at("money") : it->second;
}

void digitStrip(cairo_t* cr, const ArtEntry& e) {
    std::istringstream in(e.arg);
    std::string style, glyphs;
    in >> style >> glyphs;
    if (glyphs.empty()) glyphs = "0123456789";
    const DigitStyle s = styleFor(style);
    const double gw = double(e.width) / glyphs.size(), gh = e.height;
    const double rim = std::max(1.4, gh * 0.085);

    // Size the face so the widest and tallest glyph fit its cell inside the rim.
    cairo_select_font_face(cr, boldFamily().c_str(), CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 100);
    double maxW = 1, maxH = 1;
    for (char c : glyphs) {
        const char text[2] = {c, 0};
        cairo_text_extents_t ext;
        cairo_text_extents(cr, text, &ext);
        if (c != ':') maxW = std::max(maxW, ext.width);
        maxH = std::max(maxH, ext.height);
    }
    const double size = 100 * std::min((gw * 0.94 - 2 * rim) / maxW, (gh - 2 * rim - 1) / maxH);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t zero;
    cairo_text_extents(cr, "0", &zero);

    for (size_t i = 0; i < glyphs.size(); ++i) {
        const char text[2] = {glyphs[i], 0};
        cairo_text_extents_t ext;
        cairo_text_extents(cr, text, &ext);
        const double x0 = i * gw;
        // Every glyph sits on the same baseline as "0", centred in its cell.
        const double baseline = (gh + zero.height) / 2;
        cairo_new_path(cr);
        cairo_move_to(cr, x0 + (gw - ext.width) / 2 - ext.x_bearing, baseline);
        cairo_text_path(cr, text);
        setColor(cr, s.rim);
        cairo_set_line_width(cr, rim * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, baseline - zero.height, 0, baseline);
        cairo_pattern_add_color_stop_rgba(g, 0, s.top.r, s.top.g, s.top.b, 1);
        cairo_pattern_add_color_stop_rgba(g, 1, s.bottom.r, s.bottom.g, s.bottom.b, 1);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

}  // namespace

void addDigitPainters(PainterTable& t) { t["digits"] = digitStrip; }

}  // namespace art
