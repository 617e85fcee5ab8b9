#include "engine/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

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

}  // namespace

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
