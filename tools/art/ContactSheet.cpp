// One overview picture of all generated art, for reviewing the look at a glance.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

#include "Draw.h"
#include "Generator.h"
#include "SheetReader.h"

namespace fs = std::filesystem;

namespace art {

namespace {

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Returns null both for a missing file and for one that cannot be decoded, so callers need just
// one test. Cairo reports a failure with a non-null error surface, which has to be destroyed here.
SurfacePtr loadPng(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return {nullptr, cairo_surface_destroy};
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return {nullptr, cairo_surface_destroy};
    }
    return {s, cairo_surface_destroy};
}

// One cached sheet. The frame list may load while the texture does not, so both are tested before
// use.
struct LoadedSheet {
    std::optional<SheetInfo> info;
    SurfacePtr texture{nullptr, cairo_surface_destroy};
};

// Squares of 10 pixels that reveal transparent areas. The clip trims the last row and column when
// the size is no multiple of 10.
void checker(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int i = 0; i * 10 < w; ++i)
        for (int j = 0; j * 10 < h; ++j) {
            const bool dark = (i + j) % 2;
            cairo_set_source_rgb(cr, dark ? 0.80 : 0.90, dark ? 0.80 : 0.90, dark ? 0.84 : 0.93);
            cairo_rectangle(cr, x + i * 10, y + j * 10, 10, 10);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

}  // namespace

// An empty filter takes all entries. Otherwise an entry is shown if its sheet equals the filter,
// or its name contains it; a leading '^' asks for a name prefix instead. Missing pictures are
// marked and counted but do not make the result false: that tells whether the PNG was written.
bool writeContactSheet(const std::vector<ArtEntry>& entries, const std::string& resourceDir,
                       const std::string& outPng, const std::string& filter, double zoom,
                       const std::map<std::string, std::string>& captions) {
    std::vector<const ArtEntry*> shown;
    for (const auto& e : entries)
        if (filter.empty() || e.sheet == filter ||
            (filter[0] == '^' ? e.name.rfind(filter.substr(1), 0) == 0
                              : e.name.find(filter) != std::string::npos))
            shown.push_back(&e);
    const fs::path hd = fs::path(resourceDir) / "hd";
    zoom = std::clamp(zoom, 0.5, 8.0);
    const int picH = int(148 * zoom), cellW = int(170 * zoom), cellH = picH + 28;
    // The lower bound of 1 keeps the divisions below valid when nothing matches. With 25 pictures
    // at zoom 1 there are 12 columns and (25 + 11) / 12 = 3 rows.
    const int columns = std::clamp(int(shown.size()), 1, zoom > 1 ? 8 : 12);
    const int rows = std::max(1, int((shown.size() + columns - 1) / columns));
    cairo_surface_t* out =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, columns * cellW, rows * cellH);
    cairo_t* cr = cairo_create(out);
    cairo_set_source_rgb(cr, 0.27, 0.25, 0.33);
    cairo_paint(cr);

    std::map<std::string, LoadedSheet> sheets;
    int missing = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        const ArtEntry& e = *shown[i];
        const double x = double(i % columns) * cellW;
        const double y = double(i / columns) * cellH;  // NOLINT(bugprone-integer-division): the row
        checker(cr, x + 4, y + 4, cellW - 8, picH);

        SurfacePtr loose{nullptr, cairo_surface_destroy};
        cairo_surface_t* source = nullptr;
        double sx = 0, sy = 0, sw = e.width, sh = e.height;
        if (e.sheet.empty()) {
            loose = loadPng(hd / e.name);
            source = loose.get();
            if (source) {
                sw = cairo_image_surface_get_width(source);
                sh = cairo_image_surface_get_height(source);
            }
        } else {
            // Entries of the same sheet share one loaded texture.
            auto& sheet = sheets[e.sheet];
            if (!sheet.info) {
                sheet.info = readSheet((hd / (e.sheet + ".plist")).string());
                if (sheet.info)
                    sheet.texture =
                        loadPng(hd / fs::path(e.sheet).parent_path() / sheet.info->texture);
            }
            if (sheet.info && sheet.texture) {
                auto it = sheet.info->frames.find(e.name);
                if (it != sheet.info->frames.end()) {
                    source = sheet.texture.get();
                    sx = it->second.x, sy = it->second.y, sw = it->second.w, sh = it->second.h;
                }
            }
        }
        if (source) {
            // Fits the picture into the cell but never enlarges it beyond `zoom`. At zoom 1 a 200
            // x 200 picture gets min(0.79, 0.7, 1) = 0.7, and a 40 x 40 one stays at 1.
            const double scale = std::min({(cellW - 12.0) / sw, (picH - 8.0) / sh, zoom});
            cairo_save(cr);
            cairo_translate(cr, x + (cellW - sw * scale) / 2, y + 4 + (picH - sh * scale) / 2);
            cairo_scale(cr, scale, scale);
            // The clip is the size of the frame, and the negative offset below moves the frame's
            // corner to the origin, so its neighbours on the sheet stay hidden.
            cairo_rectangle(cr, 0, 0, sw, sh);
            cairo_clip(cr);
            cairo_set_source_surface(cr, source, -sx, -sy);
            // The filter belongs to the source pattern, so it has to be set after the source.
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
        } else {
            ++missing;
            cairo_set_source_rgb(cr, 0.9, 0.1, 0.1);
            cairo_set_line_width(cr, 4);
            cairo_move_to(cr, x + 20, y + 20);
            cairo_line_to(cr, x + cellW - 20, y + picH - 16);
            cairo_move_to(cr, x + cellW - 20, y + 20);
            cairo_line_to(cr, x + 20, y + picH - 16);
            cairo_stroke(cr);
        }
        std::string label = fs::path(e.name).filename().string();
        const auto caption = captions.find(e.name);
        // Captions are the game's own texts, mostly Chinese: the CJK face the game ships with.
        cairo_select_font_face(cr,
                               caption == captions.end() ? "DejaVu Sans" : "WenQuanYi Micro Hei",
                               CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        if (caption != captions.end()) label = caption->second;
        double size = 11;
        cairo_text_extents_t ext;
        // Tries 11, 10.5 and so on until the label fits. `size` is lowered after measuring, so the
        // smallest font used is 6.5 and a longer label then runs over its cell.
        do {
            cairo_set_font_size(cr, size);
            cairo_text_extents(cr, label.c_str(), &ext);
            size -= 0.5;
        } while (ext.x_advance > cellW - 6 && size > 6);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_move_to(cr, x + (cellW - ext.x_advance) / 2, y + picH + 18);
        cairo_show_text(cr, label.c_str());
    }
    cairo_destroy(cr);
    // The surface is written before it is released; its context is already gone by then.
    const bool ok = cairo_surface_write_to_png(out, outPng.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(out);
    std::fprintf(stderr, "zorb_art: contact sheet %s: %zu pictures, %d missing\n", outPng.c_str(),
                 shown.size(), missing);
    return ok;
}

}  // namespace art
