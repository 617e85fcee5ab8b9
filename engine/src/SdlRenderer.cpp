#include "engine/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "SoftwareRaster.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"

namespace engine {

/// What a Texture made here points at: an SDL texture (wrapped renderer) or CPU pixels.
struct SdlRenderer::TextureBox {
    SdlRenderer* owner = nullptr;  // null once the renderer is gone
    SDL_Texture* sdl = nullptr;
    // CPU pixels, four bytes each: the decoded picture itself, moved in rather than copied.
    std::vector<uint8_t> bytes;
    uint32_t* pixels() { return reinterpret_cast<uint32_t*>(bytes.data()); }
    size_t count() const { return bytes.size() / 4; }
    int width = 0;
    int height = 0;
    bool target = false;
    bool opaque = false;  // every CPU pixel has full alpha
};

namespace {

// Longer batches are split so one call never carries an unbounded vertex array.
constexpr size_t kMaxBatchVertices = 1 << 16;

SDL_BlendMode sdlBlend(BlendMode b) {
    return b == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

/// True when d = b + c - a in position, texture position and colour.
bool isParallelogram(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                     const SDL_Vertex& d) {
    auto close = [](float got, float want, float tol) { return std::fabs(got - want) <= tol; };
    auto channel = [](int da, int db, int dc, int dd) { return dd == db + dc - da; };
    return close(d.position.x, b.position.x + c.position.x - a.position.x, 1e-3f) &&
           close(d.position.y, b.position.y + c.position.y - a.position.y, 1e-3f) &&
           close(d.tex_coord.x, b.tex_coord.x + c.tex_coord.x - a.tex_coord.x, 1e-6f) &&
           close(d.tex_coord.y, b.tex_coord.y + c.tex_coord.y - a.tex_coord.y, 1e-6f) &&
           channel(a.color.r, b.color.r, c.color.r, d.color.r) &&
           channel(a.color.g, b.color.g, c.color.g, d.color.g) &&
           channel(a.color.b, b.color.b, c.color.b, d.color.b) &&
           channel(a.color.a, b.color.a, c.color.a, d.color.a);
}

/// Swaps the first and third byte of an RGBA / BGRA pixel.
uint32_t swapRedBlue(uint32_t v) {
    return (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
}

/// The byte orders the CPU renderer draws in: 0 R, G, B, A; 1 B, G, R, A; -1 neither. The
/// fourth byte may be unused (a window's surface has no alpha).
int byteOrderOf(const SDL_Surface* s) {
    if (!s || !s->format || s->format->BytesPerPixel != 4) return -1;
    const SDL_PixelFormat& f = *s->format;
    if (f.Gmask != 0x0000FF00u || (f.Amask != 0 && f.Amask != 0xFF000000u)) return -1;
    if (f.Rmask == 0x000000FFu && f.Bmask == 0x00FF0000u) return 0;
    if (f.Rmask == 0x00FF0000u && f.Bmask == 0x000000FFu) return 1;
    return -1;
}

raster::Pixels pixelsOf(SdlRenderer::TextureBox& box) {
    return {box.pixels(), box.width, box.height, box.width, box.opaque};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : sdl_(renderer) {
    if (!sdl_) log("SdlRenderer: no SDL renderer given; nothing will be drawn");
}

std::unique_ptr<SdlRenderer> SdlRenderer::createSoftware(int w, int h) {
    if (w <= 0 || h <= 0) {
        log("SdlRenderer: bad off-screen size %d x %d", w, h);
        return nullptr;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        log("SdlRenderer: cannot make a %d x %d surface: %s", w, h, SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->surface_ = s;
    r->ownsSurface_ = true;
    return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForSurface(SDL_Surface* surface) {
    const int order = byteOrderOf(surface);
    if (order < 0) {
        log("SdlRenderer: cannot draw into a %s surface",
            surface && surface->format ? SDL_GetPixelFormatName(surface->format->format)
                                       : "missing");
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->swapRB_ = order == 1;
    r->surface_ = surface;
    return r;
}

bool SdlRenderer::setSurface(SDL_Surface* surface, int x, int y, int w, int h) {
    if (!surface_ || ownsSurface_ || byteOrderOf(surface) != (swapRB_ ? 1 : 0) || x < 0 || y < 0 ||
        w <= 0 || h <= 0 || x + w > surface->w || y + h > surface->h)
        return false;
    flush();
    resolveClear();
    surface_ = surface;
    view_ = {x, y, x + w, y + h};
    hasView_ = true;
    if (!targetBox_) applyClip();
    return true;
}

void SdlRenderer::setViewport(int x, int y, int w, int h) {
    if (!sdl_ || w <= 0 || h <= 0) return;
    flush();
    view_ = {x, y, x + w, y + h};
    hasView_ = true;
    if (!targetBox_) {
        const SDL_Rect r{x, y, w, h};
        SDL_RenderSetViewport(sdl_, &r);
        applyClip();
    }
}
SdlRenderer::~SdlRenderer() {
    TextureCache* cache = TextureCache::getInstance();
    if (cache->getRenderer() == this) cache->setRenderer(nullptr);
    target_.reset();
    targetBox_ = nullptr;
    batchTexture_ = nullptr;
    for (TextureBox* box : live_) {
        freeBackend(*box);
        box->owner = nullptr;
    }
    live_.clear();
    if (surface_ && ownsSurface_) SDL_FreeSurface(surface_);
}

int SdlRenderer::mainWidth() const {
    if (hasView_) return view_.x1 - view_.x0;
    if (surface_) return surface_->w;
    int w = 0, h = 0;
    if (sdl_) SDL_GetRendererOutputSize(sdl_, &w, &h);
    return w;
}

int SdlRenderer::mainHeight() const {
    if (hasView_) return view_.y1 - view_.y0;
    if (surface_) return surface_->h;
    int w = 0, h = 0;
    if (sdl_) SDL_GetRendererOutputSize(sdl_, &w, &h);
    return h;
}

uint32_t* SdlRenderer::mainRow(int y) const {
    const int x0 = hasView_ ? view_.x0 : 0, y0 = hasView_ ? view_.y0 : 0;
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) +
                                       static_cast<size_t>(y + y0) * surface_->pitch) +
           x0;
}

int SdlRenderer::outputWidth() const { return targetBox_ ? targetBox_->width : mainWidth(); }
int SdlRenderer::outputHeight() const { return targetBox_ ? targetBox_->height : mainHeight(); }

// Textures ----------------------------------------------------------------------------------

void SdlRenderer::destroyTextureBox(void* p) {
    auto* box = static_cast<TextureBox*>(p);
    if (box->owner) box->owner->forget(box);
    delete box;
}

void SdlRenderer::forget(TextureBox* box) {
    if (batchTexture_ == box) flush();
    live_.erase(box);
    freeBackend(*box);
}

void SdlRenderer::freeBackend(TextureBox& box) {
    if (box.sdl) SDL_DestroyTexture(box.sdl);
    box.sdl = nullptr;
    box.bytes = {};
}

RefPtr<Texture> SdlRenderer::wrap(TextureBox* box) {
    box->owner = this;
    live_.insert(box);
    auto* t = new Texture();
    t->setBackend(box, box->width, box->height, &SdlRenderer::destroyTextureBox);
    RefPtr<Texture> held(t);
    t->release();  // the RefPtr holds the only reference
    return held;
}

RefPtr<Texture> SdlRenderer::createTexture(const Image& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
        log("SdlRenderer: empty or short image, no texture");
        return nullptr;
    }
    auto* box = new TextureBox();
    box->width = image.width;
    box->height = image.height;
    if (surface_) {
        const size_t n = static_cast<size_t>(image.width) * image.height * 4;
        box->bytes.assign(image.rgba.begin(), image.rgba.begin() + static_cast<std::ptrdiff_t>(n));
        toOwnOrder(*box);
    } else if (sdl_) {
        box->sdl = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                     image.width, image.height);
        if (!box->sdl || SDL_UpdateTexture(box->sdl, nullptr, image.rgba.data(), image.width * 4)) {
            log("SdlRenderer: cannot make a %d x %d texture: %s", image.width, image.height,
                SDL_GetError());
            freeBackend(*box);
            delete box;
            return nullptr;
        }
        SDL_SetTextureBlendMode(box->sdl, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(box->sdl, SDL_ScaleModeLinear);
    } else {
        delete box;
        return nullptr;
    }
    return wrap(box);
}

void SdlRenderer::toOwnOrder(TextureBox& box) const {
    uint32_t* p = box.pixels();
    const size_t n = box.count();
    uint32_t alpha = 0xFF000000u;
    for (size_t i = 0; i < n; ++i) alpha &= p[i];
    box.opaque = n > 0 && alpha == 0xFF000000u;
    if (!swapRB_) return;
    for (size_t i = 0; i < n; ++i) p[i] = swapRedBlue(p[i]);
}

RefPtr<Texture> SdlRenderer::createTexture(Image&& image) {
    // Off-screen and window surfaces keep the decoded bytes as the texture: no second copy.
    if (!surface_ || image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
        return createTexture(static_cast<const Image&>(image));
    auto* box = new TextureBox();
    box->width = image.width;
    box->height = image.height;
    box->bytes = std::move(image.rgba);
    image = Image{};
    toOwnOrder(*box);
    return wrap(box);
}

RefPtr<Texture> SdlRenderer::createRenderTarget(int w, int h) {
    if (w <= 0 || h <= 0) {
        log("SdlRenderer: bad render target size %d x %d", w, h);
        return nullptr;
    }
    auto* box = new TextureBox();
    box->width = w;
    box->height = h;
    box->target = true;
    if (surface_) {
        box->bytes.assign(static_cast<size_t>(w) * h * 4, 0);
    } else if (sdl_) {
        box->sdl = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!box->sdl) {
            log("SdlRenderer: cannot make a %d x %d render target: %s", w, h, SDL_GetError());
            delete box;
            return nullptr;
        }
        SDL_SetTextureBlendMode(box->sdl, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(box->sdl, SDL_ScaleModeLinear);
        // A new target holds whatever the driver left there: start it transparent.
        flush();
        SDL_SetRenderTarget(sdl_, box->sdl);
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
        SDL_RenderClear(sdl_);
        bindOutput();
    } else {
        delete box;
        return nullptr;
    }
    return wrap(box);
}

bool SdlRenderer::ownsTexture(const Texture* tex) const {
    if (!tex || !tex->handle()) return false;
    // The set lookup keeps a texture made by another renderer from being read as ours.
    auto* box = static_cast<TextureBox*>(tex->handle());
    return live_.count(box) != 0 && (box->sdl || !box->bytes.empty());
}

void SdlRenderer::setRenderTarget(Texture* target, const Size& design) {
    flush();
    TextureBox* box = nullptr;
    if (target) {
        if (!ownsTexture(target) || !static_cast<TextureBox*>(target->handle())->target) {
            log("SdlRenderer: texture is not a render target of this renderer");
            return;
        }
        box = static_cast<TextureBox*>(target->handle());
    }
    if (box && !targetBox_) {
        mainDesign_ = design_;
        mainClips_ = clips_;
    }
    if (box) {
        target_ = target;
        targetBox_ = box;
        design_ = design.width > 0 && design.height > 0
                      ? design
                      : Size(box->width / contentScaleFactor(), box->height / contentScaleFactor());
        clips_.clear();
    } else if (targetBox_) {
        target_.reset();
        targetBox_ = nullptr;
        design_ = mainDesign_;
        clips_ = mainClips_;
    }
    bindOutput();
    applyClip();
}

void SdlRenderer::bindOutput() {
    if (!sdl_) return;
    SDL_SetRenderTarget(sdl_, targetBox_ ? targetBox_->sdl : nullptr);
    // Setting a target resets the viewport to the whole of it; the window keeps its own.
    if (!targetBox_ && hasView_) {
        const SDL_Rect r{view_.x0, view_.y0, view_.x1 - view_.x0, view_.y1 - view_.y0};
        SDL_RenderSetViewport(sdl_, &r);
    }
}

// Clip --------------------------------------------------------------------------------------

void SdlRenderer::pushClip(const Rect& r) {
    flush();
    const float sx = outputWidth() / design_.width, sy = outputHeight() / design_.height;
    const float h = static_cast<float>(outputHeight());
    PixelRect p{static_cast<int>(std::lround(r.getMinX() * sx)),
                static_cast<int>(std::lround(h - r.getMaxY() * sy)),
                static_cast<int>(std::lround(r.getMaxX() * sx)),
                static_cast<int>(std::lround(h - r.getMinY() * sy))};
    if (!clips_.empty()) {
        const PixelRect& top = clips_.back();
        p = {std::max(p.x0, top.x0), std::max(p.y0, top.y0), std::min(p.x1, top.x1),
             std::min(p.y1, top.y1)};
    }
    clips_.push_back(p);
    applyClip();
}

void SdlRenderer::popClip() {
    if (clips_.empty()) {
        log("SdlRenderer: popClip without pushClip");
        return;
    }
    flush();
    clips_.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    clipEmpty_ = !clips_.empty() &&
                 (clips_.back().x0 >= clips_.back().x1 || clips_.back().y0 >= clips_.back().y1);
    if (!sdl_) return;
    if (clips_.empty() || clipEmpty_) {
        SDL_RenderSetClipRect(sdl_, nullptr);
        return;
    }
    const PixelRect& p = clips_.back();
    SDL_Rect rect{p.x0, p.y0, p.x1 - p.x0, p.y1 - p.y0};
    SDL_RenderSetClipRect(sdl_, &rect);
}

// Drawing -----------------------------------------------------------------------------------

void SdlRenderer::clear(const Color4B& c) {
    flush();
    if (surface_) {
        TextureBox* t = targetBox_;
        uint32_t word = static_cast<uint32_t>(c.r) | (static_cast<uint32_t>(c.g) << 8) |
                        (static_cast<uint32_t>(c.b) << 16) | (static_cast<uint32_t>(c.a) << 24);
        if (swapRB_) word = swapRedBlue(word);
        if (t) {
            std::fill(t->pixels(), t->pixels() + t->count(), word);
        } else {
            // Put off: a frame that starts with an opaque picture over the whole output (a
            // scene's background) never needs it.
            pendingClear_ = word;
        }
    } else if (sdl_) {
        SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
        SDL_RenderClear(sdl_);
    }
}

void SdlRenderer::resolveClear() {
    if (!pendingClear_ || !surface_) return;
    const uint32_t word = *pendingClear_;
    pendingClear_.reset();
    const int w = mainWidth(), h = mainHeight();
    for (int y = 0; y < h; ++y) {
        uint32_t* row = mainRow(y);
        std::fill(row, row + w, word);
    }
}

bool SdlRenderer::batchCoversOutput() const {
    if (!batchTexture_ || !batchTexture_->opaque || batchBlend_ != BlendMode::Alpha ||
        batchIndices_.size() < 6)
        return false;
    const float w = static_cast<float>(outputWidth()), h = static_cast<float>(outputHeight());
    if (!clips_.empty()) {
        const PixelRect& c = clips_.back();
        if (c.x0 > 0 || c.y0 > 0 || c.x1 < w || c.y1 < h) return false;
    }
    const int* q = batchIndices_.data();
    if (q[3] != q[2] || q[4] != q[1]) return false;
    const SDL_Vertex* v[4] = {&batchVertices_[q[0]], &batchVertices_[q[1]], &batchVertices_[q[2]],
                              &batchVertices_[q[5]]};
    if (!isParallelogram(*v[0], *v[1], *v[2], *v[3])) return false;
    float x0 = v[0]->position.x, x1 = x0, y0 = v[0]->position.y, y1 = y0;
    for (const SDL_Vertex* p : v) {
        if (p->color.a != 255) return false;
        x0 = std::min(x0, p->position.x);
        x1 = std::max(x1, p->position.x);
        y0 = std::min(y0, p->position.y);
        y1 = std::max(y1, p->position.y);
    }
    // Upright: every corner on the bounding box's sides, so the shape is the box itself.
    for (const SDL_Vertex* p : v)
        if ((p->position.x != x0 && p->position.x != x1) ||
            (p->position.y != y0 && p->position.y != y1))
            return false;
    return x0 <= 0 && y0 <= 0 && x1 >= w && y1 >= h;
}

void SdlRenderer::drawTriangles(Texture* tex, const Vertex* v, int count, const int* indices,
                                int indexCount, BlendMode blend) {
    if (!v || count <= 0 || !indices || indexCount < 3 || clipEmpty_) return;
    if (!sdl_ && !surface_) return;
    TextureBox* box = nullptr;
    if (tex) {
        tex->markDrawn(pass_);
        // A cached picture known only by its size is decoded on its first draw; put off, the
        // frame is drawn again once the pictures it wanted are decoded.
        if (!tex->handle() &&
            TextureCache::getInstance()->realize(tex, this) == TextureCache::Realized::Later)
            return;
        if (!ownsTexture(tex)) {
            if (!warnedForeign_) log("SdlRenderer: skipping a texture this renderer did not make");
            warnedForeign_ = true;
            ++skippedDraws_;
            return;
        }
        box = static_cast<TextureBox*>(tex->handle());
    }
    if (box != batchTexture_ || blend != batchBlend_ ||
        batchVertices_.size() + count > kMaxBatchVertices)
        flush();
    batchTexture_ = box;
    batchBlend_ = blend;

    const float outW = static_cast<float>(outputWidth()), outH = static_cast<float>(outputHeight());
    const float sx = outW / design_.width, sy = outH / design_.height;
    const int base = static_cast<int>(batchVertices_.size());
    for (int i = 0; i < count; ++i) {
        SDL_Vertex sv;
        sv.position = {v[i].pos.x * sx, outH - v[i].pos.y * sy};
        sv.color = {v[i].color.r, v[i].color.g, v[i].color.b, v[i].color.a};
        sv.tex_coord = {v[i].u, v[i].v};
        batchVertices_.push_back(sv);
    }
    for (int i = 0; i + 2 < indexCount; i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        batchIndices_.push_back(base + a);
        batchIndices_.push_back(base + b);
        batchIndices_.push_back(base + c);
    }
}

void SdlRenderer::flush() {
    if (batchIndices_.empty()) {
        batchVertices_.clear();
        return;
    }
    submit();
    ++drawCalls;
    batchVertices_.clear();
    batchIndices_.clear();
}

void SdlRenderer::submit() {
    if (sdl_) {
        SDL_Texture* t = batchTexture_ ? batchTexture_->sdl : nullptr;
        if (t)
            SDL_SetTextureBlendMode(t, sdlBlend(batchBlend_));
        else
            SDL_SetRenderDrawBlendMode(sdl_, sdlBlend(batchBlend_));
        if (SDL_RenderGeometry(sdl_, t, batchVertices_.data(),
                               static_cast<int>(batchVertices_.size()), batchIndices_.data(),
                               static_cast<int>(batchIndices_.size())) != 0)
            log("SdlRenderer: draw failed: %s", SDL_GetError());
        return;
    }
    if (!targetBox_ && pendingClear_) {
        if (batchCoversOutput())
            pendingClear_.reset();
        else
            resolveClear();
    }
    raster::Pixels out;
    if (targetBox_) {
        out = pixelsOf(*targetBox_);
    } else {
        out = {mainRow(0), mainWidth(), mainHeight(), surface_->pitch / 4};
    }
    raster::ClipBox clip{0, 0, out.width, out.height};
    if (!clips_.empty())
        clip = {clips_.back().x0, clips_.back().y0, clips_.back().x1, clips_.back().y1};
    raster::Pixels texPixels;
    const raster::Pixels* tex = nullptr;
    float tw = 0, th = 0;
    if (batchTexture_) {
        texPixels = pixelsOf(*batchTexture_);
        tex = &texPixels;
        tw = static_cast<float>(batchTexture_->width);
        th = static_cast<float>(batchTexture_->height);
    }
    auto corner = [&](int i) {
        const SDL_Vertex& s = batchVertices_[static_cast<size_t>(i)];
        // In B, G, R, A order the colour is swapped like the pixels, so blends stay the same.
        const uint8_t r = swapRB_ ? s.color.b : s.color.r, b = swapRB_ ? s.color.r : s.color.b;
        return raster::Corner{
            s.position.x, s.position.y, s.tex_coord.x * tw, s.tex_coord.y * th, r, s.color.g, b,
            s.color.a};
    };
    const bool additive = batchBlend_ == BlendMode::Additive;
    const std::vector<int>& idx = batchIndices_;
    for (size_t i = 0; i + 2 < idx.size();) {
        // Sprites arrive as triangle pairs (a, b, c) (c, b, d); a pair that makes a
        // parallelogram is filled as one shape, halving the per-row work.
        if (i + 5 < idx.size() && idx[i + 3] == idx[i + 2] && idx[i + 4] == idx[i + 1] &&
            isParallelogram(batchVertices_[idx[i]], batchVertices_[idx[i + 1]],
                            batchVertices_[idx[i + 2]], batchVertices_[idx[i + 5]])) {
            raster::fillParallelogram(out, clip, tex, corner(idx[i]), corner(idx[i + 1]),
                                      corner(idx[i + 5]), corner(idx[i + 2]), additive);
            i += 6;
            continue;
        }
        raster::fillTriangle(out, clip, tex, corner(idx[i]), corner(idx[i + 1]), corner(idx[i + 2]),
                             additive);
        i += 3;
    }
}

void SdlRenderer::present() {
    flush();
    resolveClear();
    if (sdl_) SDL_RenderPresent(sdl_);
}

bool SdlRenderer::readPixels(Image& out) {
    flush();
    if (!targetBox_) resolveClear();
    const int w = outputWidth(), h = outputHeight();
    if (w <= 0 || h <= 0) return false;
    out.width = w;
    out.height = h;
    out.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    if (surface_) {
        if (targetBox_) {
            std::memcpy(out.rgba.data(), targetBox_->bytes.data(), out.rgba.size());
        } else {
            for (int y = 0; y < h; ++y)
                std::memcpy(out.rgba.data() + static_cast<size_t>(y) * w * 4, mainRow(y),
                            static_cast<size_t>(w) * 4);
        }
        if (swapRB_) {
            auto* p = reinterpret_cast<uint32_t*>(out.rgba.data());
            for (size_t i = 0; i < out.rgba.size() / 4; ++i) p[i] = swapRedBlue(p[i]);
        }
        return true;
    }
    if (!sdl_) return false;
    if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) != 0) {
        log("SdlRenderer: cannot read pixels: %s", SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
