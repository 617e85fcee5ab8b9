#include "engine/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>
#include <setjmp.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace engine {

namespace {
float g_contentScale = 2.0f;
}

float contentScaleFactor() { return g_contentScale; }
void setContentScaleFactor(float s) { g_contentScale = s > 0 ? s : 1; }

Size Texture::getContentSize() const { return {width_ / g_contentScale, height_ / g_contentScale}; }

void Texture::setBackend(void* handle, int w, int h, void (*destroy)(void*)) {
    if (handle_ && destroy_) destroy_(handle_);
    handle_ = handle;
    width_ = w;
    height_ = h;
    destroy_ = destroy;
}

void Texture::takeBackendFrom(Texture& other) {
    if (&other == this) return;
    setBackend(other.handle_, other.width_, other.height_, other.destroy_);
    other.handle_ = nullptr;
    other.destroy_ = nullptr;
}

Texture::~Texture() {
    if (handle_ && destroy_) destroy_(handle_);
}

void Renderer::drawQuad(Texture* tex, const Rect& uv, const Size& size, const AffineTransform& t,
                        const Color4B& tint, bool flipX, bool flipY, BlendMode blend) {
    if (!tex || tex->getPixelsWide() == 0 || tex->getPixelsHigh() == 0) return;
    const float tw = static_cast<float>(tex->getPixelsWide());
    const float th = static_cast<float>(tex->getPixelsHigh());
    float u0 = uv.origin.x / tw, u1 = (uv.origin.x + uv.size.width) / tw;
    float vTop = uv.origin.y / th, vBottom = (uv.origin.y + uv.size.height) / th;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(vTop, vBottom);
    Vertex v[4];
    v[0] = {t.apply({0, 0}), u0, vBottom, tint};
    v[1] = {t.apply({size.width, 0}), u1, vBottom, tint};
    v[2] = {t.apply({0, size.height}), u0, vTop, tint};
    v[3] = {t.apply({size.width, size.height}), u1, vTop, tint};
    const int idx[6] = {0, 1, 2, 2, 1, 3};
    drawTriangles(tex, v, 4, idx, 6, blend);
}

void Renderer::fillRect(const Rect& rect, const AffineTransform& t, const Color4B& c) {
    Vertex v[4];
    v[0] = {t.apply({rect.getMinX(), rect.getMinY()}), 0, 0, c};
    v[1] = {t.apply({rect.getMaxX(), rect.getMinY()}), 0, 0, c};
    v[2] = {t.apply({rect.getMinX(), rect.getMaxY()}), 0, 0, c};
    v[3] = {t.apply({rect.getMaxX(), rect.getMaxY()}), 0, 0, c};
    const int idx[6] = {0, 1, 2, 2, 1, 3};
    drawTriangles(nullptr, v, 4, idx, 6, BlendMode::Alpha);
}

bool saveImage(const Image& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
        log("saveImage: empty image, %s not written", path.c_str());
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()),
                                                        image.width, image.height, 32,
                                                        image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        log("saveImage: %s", SDL_GetError());
        return false;
    }
    std::string lower = path;
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    const bool jpeg = lower.size() > 4 && (lower.ends_with(".jpg") || lower.ends_with(".jpeg"));
    int rc = jpeg ? IMG_SaveJPG(s, path.c_str(), 90) : IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        log("saveImage: cannot write %s: %s", path.c_str(), IMG_GetError());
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
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        *why = "loadImage: cannot read " + path + ": " + png.message;
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    const size_t bytes = PNG_IMAGE_SIZE(png);
    std::vector<uint8_t> pixels(bytes);
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        *why = "loadImage: cannot decode " + path + ": " + png.message;
        png_image_free(&png);
        return false;
    }
    out.width = static_cast<int>(png.width);
    out.height = static_cast<int>(png.height);
    out.rgba = std::move(pixels);
    return true;
}

struct PngReader {
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngReader() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (file) std::fclose(file);
    }
};

void pngError(png_structp png, png_const_charp message) {
    auto* why = static_cast<std::string*>(png_get_error_ptr(png));
    if (why) *why = message;
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

}  // namespace

namespace {

bool insidePicture(const PixelRect& p, long width, long height) {
    return p.x >= 0 && p.y >= 0 && p.w > 0 && p.h > 0 && p.x + p.w <= width && p.y + p.h <= height;
}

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

bool loadImageParts(const std::string& path, const std::vector<PixelRect>& parts,
                    std::vector<Image>& out, std::string* why) {
    out.clear();
    if (!isPngFile(path)) return loadWholeThenCut(path, parts, out, why);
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
    for (const PixelRect& p : parts) {
        if (!insidePicture(p, static_cast<long>(width), static_cast<long>(height))) {
            *why = "loadImage: a part lies outside " + path;
            return false;
        }
    }
    // Whatever the file's layout, rows arrive as 8-bit RGBA with straight alpha.
    png_set_expand(r.png);
    png_set_strip_16(r.png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(r.png);
    png_set_add_alpha(r.png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(r.png, r.info);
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
        lastRow = std::max(lastRow, parts[i].y + parts[i].h);
    }
    row.resize(static_cast<size_t>(width) * 4);
    // Rows below the last part are never decoded.
    for (int y = 0; y < lastRow; ++y) {
        png_read_row(r.png, row.data(), nullptr);
        for (size_t i = 0; i < parts.size(); ++i) {
            const PixelRect& p = parts[i];
            if (y < p.y || y >= p.y + p.h) continue;
            std::memcpy(made[i].rgba.data() + static_cast<size_t>(y - p.y) * p.w * 4,
                        row.data() + static_cast<size_t>(p.x) * 4, static_cast<size_t>(p.w) * 4);
        }
    }
    out = std::move(made);
    return true;
}

bool loadImage(const std::string& path, Image& out, std::string* why) {
    if (isPngFile(path)) return loadPng(path, out, why);
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        *why = "loadImage: cannot read " + path + ": " + IMG_GetError();
        return false;
    }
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
        const uint8_t* from = src + static_cast<size_t>(y) * rgba->pitch;
        out.rgba.insert(out.rgba.end(), from, from + row);
    }
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace engine
