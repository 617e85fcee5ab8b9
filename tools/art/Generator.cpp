/*
 * Turns a list of art entries into PNG files and packed sheets with plist descriptions. Each entry
 * is first loaded from the overrides folder or drawn by its painter into memory, and entries
 * without a sheet are written out at once. The others are then grouped by sheet, packed onto
 * shelves, copied into one large picture and written with a plist of their positions. Both passes
 * run on worker threads that share the list of pictures, a success flag and a locked log; the
 * first must finish before the second reads the pictures.
 */
#include "Generator.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "Painters.h"

namespace fs = std::filesystem;

namespace art {

namespace {

// Worker threads log at the same time; the lock keeps their lines apart.
std::mutex logMutex;

void logLine(const std::string& text) {
    std::lock_guard<std::mutex> lock(logMutex);
    std::fprintf(stderr, "zorb_art: %s\n", text.c_str());
}

// Owns one cairo surface and releases it at the end of its life. Use it in place: two copies would
// release the same surface twice.
struct Surface {
    cairo_surface_t* s = nullptr;
    ~Surface() {
        if (s) cairo_surface_destroy(s);
    }
};

bool writePng(cairo_surface_t* surface, const fs::path& path) {
    std::error_code ec;
    // The error is not checked here, because a missing folder makes the write below fail and be
    // logged.
    fs::create_directories(path.parent_path(), ec);
    // Write beside and rename, so an interrupted build never leaves a truncated picture.
    const fs::path tmp = path.string() + ".tmp";
    if (cairo_surface_write_to_png(surface, tmp.c_str()) != CAIRO_STATUS_SUCCESS) {
        logLine("cannot write " + tmp.string());
        return false;
    }
    fs::rename(tmp, path, ec);
    if (ec) logLine("cannot rename to " + path.string() + ": " + ec.message());
    return !ec;
}

bool writeText(const fs::path& path, const std::string& text) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    const fs::path tmp = path.string() + ".tmp";
    {
        // The inner block closes the stream before the rename, so the file is not moved while
        // still open.
        std::ofstream out(tmp, std::ios::binary);
        out << text;
        if (!out) {
            logLine("cannot write " + tmp.string());
            return false;
        }
    }
    fs::rename(tmp, path, ec);
    return !ec;
}

// Returns a surface the caller must destroy, or null if there is no usable file, in which case the
// entry is painted instead.
cairo_surface_t* loadOverride(const std::string& dir, const ArtEntry& e) {
    if (dir.empty()) return nullptr;
    const fs::path path = fs::path(dir) / e.name;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return nullptr;
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    // Cairo reports a failed load through the status of the returned surface, not by a null
    // pointer.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        logLine("ignoring unreadable override " + path.string());
        cairo_surface_destroy(s);
        return nullptr;
    }
    // A wrong size is only logged, and the picture is still used.
    if (cairo_image_surface_get_width(s) != e.width ||
        cairo_image_surface_get_height(s) != e.height)
        logLine("override " + path.string() + " is not " + std::to_string(e.width) + "x" +
                std::to_string(e.height));
    return s;
}

cairo_surface_t* paint(const PainterTable& painters, const ArtEntry& e) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, e.width, e.height);
    cairo_t* cr = cairo_create(s);
    const auto it = painters.find(e.painter);
    if (it == painters.end()) {
        // A new image surface starts transparent, so an unknown painter yields an empty picture of
        // the right size and the run continues.
        logLine("line " + std::to_string(e.line) + ": no painter '" + e.painter + "' for " +
                e.name);
    } else {
        it->second(cr, e);
    }
    // A cairo context keeps its first error and ignores later drawing, so one check at the end
    // covers the whole painter.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        logLine(e.name + ": " + cairo_status_to_string(cairo_status(cr)));
    cairo_destroy(cr);
    cairo_surface_flush(s);
    return s;
}

// Calls fn once for each index below count and returns when all calls are done. Calls overlap, so
// fn may write only to data of its own index or to atomic or locked data.
template <typename Fn>
void parallelFor(size_t count, int threads, Fn fn) {
    std::atomic<size_t> next{0};
    auto work = [&] {
        // Each increment hands out a different index, so fast threads simply take more of the
        // work.
        for (size_t i = next++; i < count; i = next++) fn(i);
    };
    std::vector<std::thread> pool;
    // Counting starts at 1 because the calling thread works too; with one thread no others are
    // created.
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& th : pool) th.join();
}

}  // namespace

namespace {

// Places frames (already ordered) on shelves of the given width; returns the height used.
int shelve(const std::vector<ArtEntry>& entries, std::vector<PackedFrame>& frames, int padding,
           int width) {
    int x = 0, y = 0, shelf = 0;
    for (auto& f : frames) {
        const ArtEntry& e = entries[f.entry];
        // With width 64 and padding 2, two frames 30 wide take x 0 and 32; a third, 10 wide, would
        // start at 64 and opens a new shelf. Testing x > 0 avoids an empty shelf before a frame
        // that is too wide.
        if (x > 0 && x + e.width > width) {
            x = 0;
            y += shelf + padding;
            shelf = 0;
        }
        f.x = x;
        f.y = y;
        x += e.width + padding;
        shelf = std::max(shelf, e.height);
    }
    return y + shelf;
}

}  // namespace

// Sorts frames, fills in their positions and returns the chosen size through width and height.
void packShelves(const std::vector<ArtEntry>& entries, std::vector<PackedFrame>& frames,
                 int padding, int& width, int& height) {
    // Tallest first keeps shelves tight; ties by name so the layout never depends on manifest order
    // quirks.
    std::sort(frames.begin(), frames.end(), [&](const PackedFrame& a, const PackedFrame& b) {
        const ArtEntry& ea = entries[a.entry];
        const ArtEntry& eb = entries[b.entry];
        if (ea.height != eb.height) return ea.height > eb.height;
        return ea.name < eb.name;
    });
    int widest = 1;
    for (const auto& f : frames) widest = std::max(widest, entries[f.entry].width);
    // Try power-of-two widths: the shortest longest side wins (phones limit the edge), then the
    // least area.
    width = 0;
    height = 0;
    // Widths above 2048 are tried only while nothing has fitted: a frame 3000 wide ends up in a
    // sheet of 4096.
    for (int w = 64; w <= 2048 || width == 0; w *= 2) {
        if (w < widest) continue;
        const int h = shelve(entries, frames, padding, w);
        // Pairs compare the longer side first and the area second, so 256x300 beats 512x200. On a
        // tie the narrower sheet, tried first, stays.
        const auto key = std::pair{std::max(w, h), long(w) * h};
        if (width == 0 || key < std::pair{std::max(width, height), long(width) * height}) {
            width = w;
            height = h;
        }
    }
    // Each trial overwrote the positions, so the winning width is laid out once more.
    shelve(entries, frames, padding, width);
}

std::string sheetPlist(const std::vector<ArtEntry>& entries, const std::vector<PackedFrame>& frames,
                       const std::string& textureFile, int width, int height) {
    // Sorts a copy, which leaves the caller's order alone.
    std::vector<PackedFrame> byName = frames;
    std::sort(byName.begin(), byName.end(), [&](const PackedFrame& a, const PackedFrame& b) {
        return entries[a.entry].name < entries[b.entry].name;
    });
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n <key>frames</key>\n <dict>\n";
    for (const auto& f : byName) {
        const ArtEntry& e = entries[f.entry];
        // Frames are stored whole and upright, so the offset is zero and the source size equals
        // the frame size.
        o << "  <key>" << e.name << "</key>\n  <dict>\n"
          << "   <key>frame</key><string>{{" << f.x << "," << f.y << "},{" << e.width << ","
          << e.height << "}}</string>\n"
          << "   <key>offset</key><string>{0,0}</string>\n"
          << "   <key>rotated</key><false/>\n"
          << "   <key>sourceSize</key><string>{" << e.width << "," << e.height << "}</string>\n"
          << "  </dict>\n";
    }
    o << " </dict>\n <key>metadata</key>\n <dict>\n  <key>format</key><integer>2</integer>\n"
      << "  <key>textureFileName</key><string>" << textureFile << "</string>\n"
      << "  <key>size</key><string>{" << width << "," << height
      << "}</string>\n </dict>\n</dict>\n</plist>\n";
    return o.str();
}

// Returns false if any file could not be written, but still carries on with the rest.
bool generate(const std::vector<ArtEntry>& entries, const GenerateOptions& options) {
    const PainterTable painters = allPainters();
    const fs::path hd = fs::path(options.resourceDir) / "hd";
    int threads = options.threads > 0 ? options.threads : int(std::thread::hardware_concurrency());
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into one
    // thread.
    threads = std::clamp(threads, 1, 8);

    // Sized once up front, so each thread fills its own slot and no element ever moves.
    std::vector<Surface> pictures(entries.size());
    std::atomic<bool> ok{true};
    parallelFor(entries.size(), threads, [&](size_t i) {
        const ArtEntry& e = entries[i];
        cairo_surface_t* s = loadOverride(options.overridesDir, e);
        pictures[i].s = s ? s : paint(painters, e);
        if (e.sheet.empty() && !writePng(pictures[i].s, hd / e.name)) ok = false;
    });

    std::map<std::string, std::vector<PackedFrame>> sheets;
    for (size_t i = 0; i < entries.size(); ++i)
        if (!entries[i].sheet.empty()) sheets[entries[i].sheet].push_back({i, 0, 0});
    // parallelFor needs jobs by index, which a map cannot give.
    std::vector<std::pair<std::string, std::vector<PackedFrame>>> jobs(sheets.begin(),
                                                                       sheets.end());
    parallelFor(jobs.size(), threads, [&](size_t j) {
        auto& [sheet, frames] = jobs[j];
        int w = 0, h = 0;
        packShelves(entries, frames, 2, w, h);
        Surface atlas;
        atlas.s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(atlas.s);
        // SOURCE replaces the pixels, alpha included, instead of blending them.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        for (const auto& f : frames) {
            const ArtEntry& e = entries[f.entry];
            cairo_set_source_surface(cr, pictures[f.entry].s, f.x, f.y);
            // The rectangle limits the copy to the entry's size, so a larger override cannot spill
            // into neighbouring frames.
            cairo_rectangle(cr, f.x, f.y, e.width, e.height);
            cairo_fill(cr);
        }
        cairo_destroy(cr);
        const fs::path base = hd / sheet;
        // The plist names only the file: sheet "ui/icons" is written to hd/ui/icons.png and listed
        // as "icons.png".
        const std::string texture = base.filename().string() + ".png";
        if (!writePng(atlas.s, base.string() + ".png") ||
            !writeText(base.string() + ".plist", sheetPlist(entries, frames, texture, w, h)))
            ok = false;
        if (w > 2048 || h > 2048) logLine("sheet " + sheet + " is larger than 2048 pixels");
    });
    return ok;
}

}  // namespace art
