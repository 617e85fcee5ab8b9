/*
 * Turns textured quads and plain rectangles into triangle lists for drawTriangles, and moves RGBA
 * pictures between memory and image files. Textures own a backend handle together with the
 * function that destroys it, and report their size in points through one shared content scale. A
 * PictureWriter takes a picture in bands, in the order open, writeRows until the height is
 * reached, then finish; if it is destroyed before that, the partial file is removed. Reading
 * chooses the decoder by the file's first bytes, whereas writing chooses by the name's ending.
 * Errors in libjpeg and libpng's row-level calls come back by longjmp, which decides where buffers
 * and cleanup objects are declared.
 */
#include "engine/Renderer.h"

#include <SDL.h>
#include <png.h>
#include <setjmp.h>
#include <stdio.h>
// libjpeg's header uses FILE without declaring it.
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "SharedLibrary.h"
#include "engine/Log.h"

namespace engine {

namespace {
// Pixels per point, shared by all textures. The setter keeps it above zero, because sizes are
// divided by it.
float g_contentScale = 2.0f;
}

float contentScaleFactor() { return g_contentScale; }
// Zero, a negative value and NaN all fail the test and become 1.
void setContentScaleFactor(float s) { g_contentScale = s > 0 ? s : 1; }

// Computed on each call, so a change of scale shows at once in existing textures: 100 x 50 pixels
// are 50 x 25 points at scale 2, and 100 x 50 points at scale 1.
Size Texture::getContentSize() const { return {width_ / g_contentScale, height_ / g_contentScale}; }

// Takes ownership of the handle. The one already held is destroyed first, so passing the same
// handle again would leave the texture with a dead one. A null destroy means that nothing is
// released here.
void Texture::setBackend(void* handle, int w, int h, void (*destroy)(void*)) {
    if (handle_ && destroy_) destroy_(handle_);
    handle_ = handle;
    width_ = w;
    height_ = h;
    destroy_ = destroy;
}

// Moves the backend over without recreating it; what this texture held before is destroyed.
// Without the check for itself, setBackend would destroy the very handle being moved.
void Texture::takeBackendFrom(Texture& other) {
    if (&other == this) return;
    setBackend(other.handle_, other.width_, other.height_, other.destroy_);
    // Two owners would destroy the handle twice, so the other texture gives it up. Its width and
    // height stay as they were.
    other.handle_ = nullptr;
    other.destroy_ = nullptr;
}

Texture::~Texture() {
    if (handle_ && destroy_) destroy_(handle_);
}

// The uv rectangle is in texture pixels counted from the top, while the quad's own y grows
// upwards, so the corners at y = 0 get vBottom. In a 64 x 32 texture the rectangle at (16, 8)
// sized 32 x 16 gives u from 0.25 to 0.75 and v from 0.25 to 0.75.
void Renderer::drawQuad(Texture* tex, const Rect& uv, const Size& size, const AffineTransform& t,
                        const Color4B& tint, bool flipX, bool flipY, BlendMode blend) {
    // An empty texture would make the divisions below divide by zero.
    if (!tex || tex->getPixelsWide() == 0 || tex->getPixelsHigh() == 0) return;
    const float tw = static_cast<float>(tex->getPixelsWide());
    const float th = static_cast<float>(tex->getPixelsHigh());
    float u0 = uv.origin.x / tw, u1 = (uv.origin.x + uv.size.width) / tw;
    float vTop = uv.origin.y / th, vBottom = (uv.origin.y + uv.size.height) / th;
    // Flipping exchanges texture coordinates and leaves the corners alone, so the quad covers the
    // same place and keeps its winding.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(vTop, vBottom);
    Vertex v[4];
    v[0] = {t.apply({0, 0}), u0, vBottom, tint};
    v[1] = {t.apply({size.width, 0}), u1, vBottom, tint};
    v[2] = {t.apply({0, size.height}), u0, vTop, tint};
    v[3] = {t.apply({size.width, size.height}), u1, vTop, tint};
    // Both triangles share the diagonal between corners 1 and 2 and run the same way round.
    const int idx[6] = {0, 1, 2, 2, 1, 3};
    drawTriangles(tex, v, 4, idx, 6, blend);
}

// A null texture stands for plain colour, so the texture coordinates are left at 0. The corners
// follow the same order as in drawQuad, which lets the same six indices serve.
void Renderer::fillRect(const Rect& rect, const AffineTransform& t, const Color4B& c) {
    Vertex v[4];
    v[0] = {t.apply({rect.getMinX(), rect.getMinY()}), 0, 0, c};
    v[1] = {t.apply({rect.getMaxX(), rect.getMinY()}), 0, 0, c};
    v[2] = {t.apply({rect.getMinX(), rect.getMaxY()}), 0, 0, c};
    v[3] = {t.apply({rect.getMaxX(), rect.getMaxY()}), 0, 0, c};
    const int idx[6] = {0, 1, 2, 2, 1, 3};
    drawTriangles(nullptr, v, 4, idx, 6, BlendMode::Alpha);
}

namespace {

// Compares a lowered copy, so "A.JPG" counts as JPEG. Any other ending, or none, makes
// PictureWriter write a PNG.
bool isJpegName(const std::string& path) {
    std::string lower = path;
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    return lower.ends_with(".jpg") || lower.ends_with(".jpeg");
}

// mgr has to stay the first member: libjpeg hands back a pointer to it, and jpegFailed casts that
// pointer to the whole struct.
struct JpegFailure {
    jpeg_error_mgr mgr;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Stands in for libjpeg's own error_exit, which would end the program. The text is formatted
// before the jump, so the code that lands at setjmp can report it.
void jpegFailed(j_common_ptr c) {
    auto* f = reinterpret_cast<JpegFailure*>(c->err);
    f->mgr.format_message(c, f->message);
    std::longjmp(f->jump, 1);
}

// The error pointer is State::pngWhy, and the 200 here must match that array's size. libpng
// requires an error handler not to return, hence the jump.
void pngWriteFailed(png_structp png, png_const_charp message) {
    auto* why = static_cast<char*>(png_get_error_ptr(png));
    std::snprintf(why, 200, "%s", message);
    png_longjmp(png, 1);
}

// Does nothing, so a warning neither stops the picture nor gets printed by libpng's default
// handler.
void pngWriteWarning(png_structp, png_const_charp) {}

}  // namespace

// Lives on the heap at a fixed address, because libjpeg and libpng keep pointers to jpgFailure and
// pngWhy inside it. `written` counts the rows accepted so far and must equal height before finish.
// Once `failed` is set it is not cleared, and later calls are refused.
struct PictureWriter::State {
    std::string path;
    FILE* file = nullptr;
    int width = 0, height = 0, written = 0;
    bool jpeg = false, failed = false;
    jpeg_compress_struct jpg{};
    JpegFailure jpgFailure{};
    bool jpgMade = false;
    png_structp png = nullptr;
    png_infop pngInfo = nullptr;
    char pngWhy[200] = {};
};

namespace {

// Each libjpeg and libpng call that can fail jumps back to its own caller here: these
// functions hold nothing with a destructor.
bool jpegStart(PictureWriter::State& s) {
    // The error manager must be in place before jpeg_create_compress, which can already fail
    // through it.
    s.jpg.err = jpeg_std_error(&s.jpgFailure.mgr);
    s.jpgFailure.mgr.error_exit = jpegFailed;
    if (setjmp(s.jpgFailure.jump)) return false;
    jpeg_create_compress(&s.jpg);
    // Set as soon as the object exists, so the destructor frees it even if a later call here jumps
    // out.
    s.jpgMade = true;
    jpeg_stdio_dest(&s.jpg, s.file);
    s.jpg.image_width = static_cast<JDIMENSION>(s.width);
    s.jpg.image_height = static_cast<JDIMENSION>(s.height);
    // Component count and colour space come before jpeg_set_defaults, which derives its settings
    // from the colour space. JCS_EXT_RGBA is a libjpeg-turbo extension that takes four-byte pixels
    // directly; JPEG stores no alpha, so that byte is dropped.
    s.jpg.input_components = 4;
    s.jpg.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&s.jpg);
    jpeg_set_quality(&s.jpg, 90, TRUE);
    jpeg_start_compress(&s.jpg, TRUE);
    return true;
}

bool jpegRows(PictureWriter::State& s, const uint8_t* rgba, int rows) {
    // Armed again in every wrapper: the buffer filled by jpegStart refers to a call that has
    // returned, and jumping there would be undefined.
    if (setjmp(s.jpgFailure.jump)) return false;
    for (int y = 0; y < rows; ++y) {
        // Rows are packed without padding: at 640 pixels wide, row 2 starts at byte 5120. The cast
        // only satisfies libjpeg's non-const type, as compression just reads the row.
        JSAMPROW row = const_cast<JSAMPROW>(rgba + static_cast<size_t>(y) * s.width * 4);
        jpeg_write_scanlines(&s.jpg, &row, 1);
    }
    return true;
}

bool jpegFinish(PictureWriter::State& s) {
    if (setjmp(s.jpgFailure.jump)) return false;
    jpeg_finish_compress(&s.jpg);
    return true;
}

bool pngStart(PictureWriter::State& s) {
    s.png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, s.pngWhy, pngWriteFailed, pngWriteWarning);
    if (s.png) s.pngInfo = png_create_info_struct(s.png);
    // Covers failure of either allocation. A struct made without its info is still freed by the
    // destructor.
    if (!s.png || !s.pngInfo) {
        std::snprintf(s.pngWhy, sizeof s.pngWhy, "out of memory");
        return false;
    }
    // The jump buffer is inside the png struct, so it can be armed only once that struct exists.
    if (setjmp(png_jmpbuf(s.png))) return false;
    png_init_io(s.png, s.file);
    png_set_IHDR(s.png, s.pngInfo, static_cast<png_uint_32>(s.width),
                 static_cast<png_uint_32>(s.height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(s.png, s.pngInfo);
    return true;
}

bool pngRows(PictureWriter::State& s, const uint8_t* rgba, int rows) {
    if (setjmp(png_jmpbuf(s.png))) return false;
    for (int y = 0; y < rows; ++y)
        png_write_row(s.png, rgba + static_cast<size_t>(y) * s.width * 4);
    return true;
}

bool pngFinish(PictureWriter::State& s) {
    if (setjmp(png_jmpbuf(s.png))) return false;
    png_write_end(s.png, nullptr);
    return true;
}

}  // namespace

PictureWriter::PictureWriter() = default;

// The file pointer tells the outcome: finish sets it to null, so a completed picture stays on
// disk. The codec objects are freed whether or not the picture was finished.
PictureWriter::~PictureWriter() {
    if (!s_) return;
    if (s_->jpgMade) jpeg_destroy_compress(&s_->jpg);
    if (s_->png) png_destroy_write_struct(&s_->png, s_->pngInfo ? &s_->pngInfo : nullptr);
    if (s_->file) {
        // Still open: never finished, so no picture that looks whole but is not is left.
        std::fclose(s_->file);
        std::remove(s_->path.c_str());
    }
}

// A writer serves one picture. A refused size leaves s_ empty, so open may be tried again, but
// after a failure further down s_ is set and another attempt is turned away.
bool PictureWriter::open(const std::string& path, int width, int height) {
    if (s_) {
        error_ = "a picture is already being written";
        return false;
    }
    // The shift binds tighter than the comparison, so sides up to and including 32768 pass.
    if (width <= 0 || height <= 0 || width > 1 << 15 || height > 1 << 15) {
        error_ = "bad picture size " + std::to_string(width) + " x " + std::to_string(height);
        return false;
    }
    s_ = std::make_unique<State>();
    State& s = *s_;
    s.path = path;
    s.width = width;
    s.height = height;
    s.jpeg = isJpegName(path);
    // An existing file of that name is emptied here, before any pixel has been encoded.
    s.file = std::fopen(path.c_str(), "wb");
    if (!s.file) {
        error_ = "cannot create " + path;
        s.failed = true;
        return false;
    }
    if (s.jpeg ? jpegStart(s) : pngStart(s)) return true;
    error_ = "cannot write " + path + ": " + (s.jpeg ? s.jpgFailure.message : s.pngWhy);
    s.failed = true;
    return false;
}

// Takes the next rows from the top down; rgba must hold rows * width * 4 bytes. A picture 960 high
// sent in bands of 120 needs eight calls. Zero rows is accepted and changes nothing.
bool PictureWriter::writeRows(const uint8_t* rgba, int rows) {
    if (!s_ || s_->failed || !s_->file) return false;
    State& s = *s_;
    // Checked before encoding, so surplus rows never reach the codec. Asking for too many spoils
    // the whole picture, not just this call.
    if (rows < 0 || s.written + rows > s.height) {
        error_ = "more rows than " + s.path + " has";
        s.failed = true;
        return false;
    }
    if (!(s.jpeg ? jpegRows(s, rgba, rows) : pngRows(s, rgba, rows))) {
        error_ = "cannot write " + s.path + ": " + (s.jpeg ? s.jpgFailure.message : s.pngWhy);
        s.failed = true;
        return false;
    }
    s.written += rows;
    return true;
}

bool PictureWriter::finish() {
    if (!s_ || s_->failed || !s_->file) return false;
    State& s = *s_;
    // A picture that is short of rows fails here; its file is left open so that the destructor
    // closes and removes it.
    if (s.written != s.height) {
        error_ = s.path + ": " + std::to_string(s.height - s.written) + " rows missing";
        s.failed = true;
        return false;
    }
    if (!(s.jpeg ? jpegFinish(s) : pngFinish(s))) {
        error_ = "cannot write " + s.path + ": " + (s.jpeg ? s.jpgFailure.message : s.pngWhy);
        s.failed = true;
        return false;
    }
    // Encoded bytes may still sit in the stdio buffer, so a full disk may show up only at the
    // flush or the close. Both results are needed before the picture counts as written.
    const bool flushed = std::fflush(s.file) == 0 && !std::ferror(s.file);
    const bool closed = std::fclose(s.file) == 0;
    // The stream is gone even if fclose failed, so it must not be closed again. The destructor
    // will then skip its removal, which is why the failure branch below removes the file itself.
    s.file = nullptr;
    if (!flushed || !closed) {
        error_ = "cannot write " + s.path;
        std::remove(s.path.c_str());
        s.failed = true;
        return false;
    }
    return true;
}

bool saveImage(const Image& image, const std::string& path) {
    // Refuses a buffer shorter than its stated size, since the rows are read straight from it: 10
    // x 10 pixels need 400 bytes. A longer buffer is accepted and its tail ignored.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
        log("saveImage: empty image, %s not written", path.c_str());
        return false;
    }
    // Row by row from the picture itself: no converted copy of it is made.
    PictureWriter w;
    if (!w.open(path, image.width, image.height) || !w.writeRows(image.rgba.data(), image.height) ||
        !w.finish()) {
        log("saveImage: %s", w.error().c_str());
        return false;
    }
    return true;
}

bool loadImage(const std::string& path, Image& out) {
    std::string why;
    if (loadImage(path, out, &why)) return true;
    log("%s", why.c_str());
    return false;
}

namespace {

// Goes by the eight signature bytes, not the name. A file that is missing or shorter than that
// gives false, so the caller moves on to its next way of reading.
bool isPngFile(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char head[8];
    const bool png = std::fread(head, 1, sizeof head, f) == sizeof head &&
                     png_sig_cmp(head, 0, sizeof head) == 0;
    std::fclose(f);
    return png;
}

// Straight into the picture's own buffer, in its final byte order: going through an SDL
// surface held the decoded pixels two or three times over while a picture was converted and
// copied, and a scene's first frame decodes several pictures at once, so those copies set the
// program's peak memory.
bool loadPng(const std::string& path, Image& out, std::string* why) {
    png_image png;
    // libpng's simplified API needs the struct zeroed and the version set before the first call.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        *why = "loadImage: cannot read " + path + ": " + png.message;
        return false;
    }
    // The requested format must be set before PNG_IMAGE_SIZE, which then gives width * height * 4
    // bytes; libpng converts other layouts to it.
    png.format = PNG_FORMAT_RGBA;
    const size_t bytes = PNG_IMAGE_SIZE(png);
    std::vector<uint8_t> pixels(bytes);
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        *why = "loadImage: cannot decode " + path + ": " + png.message;
        png_image_free(&png);
        return false;
    }
    // Filled in only after decoding succeeded, so a failed load leaves the caller's image as it
    // was.
    out.width = static_cast<int>(png.width);
    out.height = static_cast<int>(png.height);
    out.rgba = std::move(pixels);
    return true;
}

// Frees whatever had been made by the time the reader goes out of scope, so each early return in
// loadImageParts needs no cleanup of its own.
struct PngReader {
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngReader() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (file) std::fclose(file);
    }
};

// Copies the message into the caller's string before jumping, because the text may not outlive the
// failing call.
void pngError(png_structp png, png_const_charp message) {
    auto* why = static_cast<std::string*>(png_get_error_ptr(png));
    if (why) *why = message;
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

}  // namespace

namespace {

// Right and bottom edges are exclusive: in a picture 64 wide, x = 32 with w = 32 fits and x = 33
// does not. Empty parts are refused too.
bool insidePicture(const PixelRect& p, long width, long height) {
    return p.x >= 0 && p.y >= 0 && p.w > 0 && p.h > 0 && p.x + p.w <= width && p.y + p.h <= height;
}

// The costlier way, for files whose rows cannot be taken one by one: the entire picture is
// decoded, then each part is copied out. Parts are gathered in `made`, so one bad rectangle yields
// no partial result.
bool loadWholeThenCut(const std::string& path, const std::vector<PixelRect>& parts,
                      std::vector<Image>& out, std::string* why) {
    Image whole;
    if (!loadImage(path, whole, why)) return false;
    std::vector<Image> made;
    for (const PixelRect& p : parts) {
        if (!insidePicture(p, whole.width, whole.height)) {
            *why = "loadImage: a part lies outside " + path;
            return false;
        }
        Image part;
        part.width = p.w;
        part.height = p.h;
        part.rgba.resize(static_cast<size_t>(p.w) * p.h * 4);
        // Source and target rows differ in length, so each is copied by itself. For a part at (10,
        // 5) in a picture 100 wide, its row 2 comes from byte ((5 + 2) * 100 + 10) * 4 = 2840.
        for (int y = 0; y < p.h; ++y)
            std::memcpy(
                part.rgba.data() + static_cast<size_t>(y) * p.w * 4,
                whole.rgba.data() + ((static_cast<size_t>(p.y) + y) * whole.width + p.x) * 4,
                static_cast<size_t>(p.w) * 4);
        made.push_back(std::move(part));
    }
    out = std::move(made);
    return true;
}

}  // namespace

// Cuts several rectangles out of one picture in a single pass, holding one decoded row at a time
// besides the results. Images come back in the order of `parts`, which may overlap or repeat.
// `out` is emptied first and stays empty on failure; `why` must not be null, as failures write to
// it.
bool loadImageParts(const std::string& path, const std::vector<PixelRect>& parts,
                    std::vector<Image>& out, std::string* why) {
    out.clear();
    if (!isPngFile(path)) return loadWholeThenCut(path, parts, out, why);
    // Declared before the reader so that it outlives the png struct, which keeps a pointer to it.
    std::string pngWhy;
    PngReader r;
    r.file = std::fopen(path.c_str(), "rb");
    if (!r.file) {
        *why = "loadImage: cannot read " + path;
        return false;
    }
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &pngWhy, pngError, pngWarning);
    if (r.png) r.info = png_create_info_struct(r.png);
    if (!r.png || !r.info) {
        *why = "loadImage: no memory to read " + path;
        return false;
    }
    std::vector<Image> made;
    std::vector<uint8_t> row;
    // libpng reports a broken file by jumping back here; nothing below owns memory that the
    // jump would skip freeing (vectors are declared above).
    if (setjmp(png_jmpbuf(r.png))) {
        *why = "loadImage: cannot decode " + path + ": " + pngWhy;
        return false;
    }
    png_init_io(r.png, r.file);
    png_read_info(r.png, r.info);
    const png_uint_32 width = png_get_image_width(r.png, r.info);
    const png_uint_32 height = png_get_image_height(r.png, r.info);
    const int colour = png_get_color_type(r.png, r.info);
    if (png_get_interlace_type(r.png, r.info) != PNG_INTERLACE_NONE)
        return loadWholeThenCut(path, parts, out, why);  // its rows come in several passes
    // Every rectangle is checked before any buffer is made; the copies in the row loop rely on
    // this for their bounds.
    for (const PixelRect& p : parts) {
        if (!insidePicture(p, static_cast<long>(width), static_cast<long>(height))) {
            *why = "loadImage: a part lies outside " + path;
            return false;
        }
    }
    // Whatever the file's layout, rows arrive as 8-bit RGBA with straight alpha.
    png_set_expand(r.png);
    // Each 16-bit channel is cut to its high byte.
    png_set_strip_16(r.png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(r.png);
    // Adds opaque alpha to rows that lack it; alpha already in the file, or expanded from its
    // transparency data, is kept.
    png_set_add_alpha(r.png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(r.png, r.info);
    // png_read_row writes this many bytes into `row`, so a different layout would overrun the
    // buffer or misplace pixels. The value reflects the conversions only after
    // png_read_update_info.
    if (png_get_rowbytes(r.png, r.info) != static_cast<size_t>(width) * 4) {
        *why = "loadImage: unexpected row layout in " + path;
        return false;
    }
    made.resize(parts.size());
    int lastRow = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        made[i].width = parts[i].w;
        made[i].height = parts[i].h;
        made[i].rgba.resize(static_cast<size_t>(parts[i].w) * parts[i].h * 4);
        // With parts covering rows 0 to 63 and 100 to 131, lastRow becomes 132. Without parts it
        // stays 0 and no row is read.
        lastRow = std::max(lastRow, parts[i].y + parts[i].h);
    }
    row.resize(static_cast<size_t>(width) * 4);
    // Rows below the last part are never decoded.
    for (int y = 0; y < lastRow; ++y) {
        // Rows come strictly in order, so those between two parts are decoded as well and simply
        // not copied.
        png_read_row(r.png, row.data(), nullptr);
        for (size_t i = 0; i < parts.size(); ++i) {
            const PixelRect& p = parts[i];
            // One row may serve several parts. For a part with y = 100, row 103 of the picture
            // becomes its row 3.
            if (y < p.y || y >= p.y + p.h) continue;
            std::memcpy(made[i].rgba.data() + static_cast<size_t>(y - p.y) * p.w * 4,
                        row.data() + static_cast<size_t>(p.x) * 4, static_cast<size_t>(p.w) * 4);
        }
    }
    out = std::move(made);
    return true;
}

namespace {

// Looks for the JPEG start marker followed by the first byte of the next marker, whatever the file
// is called.
bool isJpegFile(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char head[3];
    const bool jpeg = std::fread(head, 1, sizeof head, f) == sizeof head && head[0] == 0xFF &&
                      head[1] == 0xD8 && head[2] == 0xFF;
    std::fclose(f);
    return jpeg;
}

// `made` records that the decompressor exists, so the destructor does not destroy one that was
// never created, as when the file cannot be opened.
struct JpegReader {
    FILE* file = nullptr;
    jpeg_decompress_struct jpg{};
    JpegFailure failure{};
    bool made = false;
    ~JpegReader() {
        if (made) jpeg_destroy_decompress(&jpg);
        if (file) std::fclose(file);
    }
};

// Holds nothing with a destructor: libjpeg jumps back here on a broken file.
bool jpegDecode(JpegReader& r, uint8_t* (*grow)(void*, size_t), void* into, int& w, int& h) {
    r.jpg.err = jpeg_std_error(&r.failure.mgr);
    r.failure.mgr.error_exit = jpegFailed;
    if (setjmp(r.failure.jump)) return false;
    jpeg_create_decompress(&r.jpg);
    r.made = true;
    jpeg_stdio_src(&r.jpg, r.file);
    jpeg_read_header(&r.jpg, TRUE);
    // Has to come after the header is read, which sets a default colour space, and before
    // decompression starts, which fixes it.
    r.jpg.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&r.jpg);
    w = static_cast<int>(r.jpg.output_width);
    h = static_cast<int>(r.jpg.output_height);
    if (w > 1 << 15 || h > 1 << 15) {
        // Put where libjpeg's own messages go, so loadJpeg reports both kinds of failure alike.
        std::snprintf(r.failure.message, sizeof r.failure.message, "%d x %d is too big", w, h);
        return false;
    }
    // 640 x 480 pixels ask for 1228800 bytes.
    uint8_t* pixels = grow(into, static_cast<size_t>(w) * h * 4);
    while (r.jpg.output_scanline < r.jpg.output_height) {
        // output_scanline is advanced by jpeg_read_scanlines, so the target row follows the
        // decoder without a counter of its own.
        JSAMPROW row = pixels + static_cast<size_t>(r.jpg.output_scanline) * w * 4;
        jpeg_read_scanlines(&r.jpg, &row, 1);
    }
    jpeg_finish_decompress(&r.jpg);
    return true;
}

// Like PNGs, straight into the picture's buffer in its final byte order.
bool loadJpeg(const std::string& path, Image& out, std::string* why) {
    JpegReader r;
    r.file = std::fopen(path.c_str(), "rb");
    if (!r.file) {
        *why = "loadImage: cannot read " + path;
        return false;
    }
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    auto grow = [](void* v, size_t bytes) {
        auto* p = static_cast<std::vector<uint8_t>*>(v);
        p->resize(bytes);
        return p->data();
    };
    if (!jpegDecode(r, grow, &pixels, w, h)) {
        *why = "loadImage: cannot decode " + path + ": " + r.failure.message;
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba = std::move(pixels);
    return true;
}

// SDL_image reads the other formats, and with TIFF, WebP and their codecs it is some ten
// libraries the game's own pictures (PNG, and JPEG) never need: loaded on the first such file.
using ImgLoad = SDL_Surface* (*)(const char*);
ImgLoad sdlImageLoad() {
    // The lookup runs once and its result is kept, a failed one included: if the library is
    // absent, later calls return null without searching again.
    static const ImgLoad load = []() -> ImgLoad {
        ImgLoad found = nullptr;
        void* lib = shared::openFirst({"libSDL2_image-2.0.so.0", "libSDL2_image.so"});
        return lib && shared::bind(lib, "IMG_Load", found) ? found : nullptr;
    }();
    return load;
}

}  // namespace

// The content decides, so a PNG named ".jpg" still loads as PNG. A missing file matches neither
// signature and ends up in the SDL_image branch, which reports it. `why` must not be null.
bool loadImage(const std::string& path, Image& out, std::string* why) {
    if (isPngFile(path)) return loadPng(path, out, why);
    if (isJpegFile(path)) return loadJpeg(path, out, why);
    const ImgLoad imgLoad = sdlImageLoad();
    if (!imgLoad) {
        *why = "loadImage: cannot read " + path + ": no reader for its format";
        return false;
    }
    SDL_Surface* loaded = imgLoad(path.c_str());
    if (!loaded) {
        *why = "loadImage: cannot read " + path + ": " + SDL_GetError();
        return false;
    }
    // RGBA32 names the byte order in memory, red first on every machine, which is the order Image
    // uses.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        *why = "loadImage: cannot convert " + path + ": " + SDL_GetError();
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    out.rgba.clear();
    out.rgba.reserve(row * rgba->h);  // filled by the copy, not zeroed first
    for (int y = 0; y < rgba->h; ++y) {
        // A surface row may be padded, so the source steps by pitch while the copy takes just
        // width * 4 bytes.
        const uint8_t* from = src + static_cast<size_t>(y) * rgba->pitch;
        out.rgba.insert(out.rgba.end(), from, from + row);
    }
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace engine
