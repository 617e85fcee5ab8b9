#include "engine/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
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
    uint64_t id = nextId();
    uint64_t version = 0;  // counts the times it was drawn into
    uint64_t frame = 0;    // the last frame of the main output that drew it
    static uint64_t nextId() {
        static std::atomic<uint64_t> last{0};
        return ++last;
    }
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
    // Texture coordinates are fractions of the texture, hence the tighter tolerance: 1e-6 of a
    // 1000-texel side is 0.001 texel.
    auto close = [](float got, float want, float tol) { return std::fabs(got - want) <= tol; };
    // Worked in int, so the sum may leave the byte range: 200 + 100 - 20 = 280 matches no channel
    // value and the pair stays two triangles.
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

// The SDL renderer is borrowed: the destructor frees the textures made with it but not the
// renderer itself, which must therefore outlive this object.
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
    flushBatch();
    finishFrame();
    surface_ = surface;
    view_ = {x, y, x + w, y + h};
    hasView_ = true;
    shownValid_ = false;  // the caller may have painted the new surface
    if (!targetBox_) applyClip();
    return true;
}

void SdlRenderer::setViewport(int x, int y, int w, int h) {
    if (!sdl_ || w <= 0 || h <= 0) return;
    flushBatch();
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
    // wrap() registers this function with the Texture, so the box belongs to the Texture; live_
    // holds only a plain pointer to it.
    auto* box = static_cast<TextureBox*>(p);
    if (box->owner) box->owner->forget(box);
    delete box;
}

void SdlRenderer::forget(TextureBox* box) {
    if (batchTexture_ == box) flushBatch();
    // A draw kept for this frame still needs its pixels.
    if (recording_ && box->frame == frameNumber_) breakFrame();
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
        flushBatch();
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
    flushBatch();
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
    flushBatch();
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
    flushBatch();
    clips_.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    clipEmpty_ = !clips_.empty() &&
                 (clips_.back().x0 >= clips_.back().x1 || clips_.back().y0 >= clips_.back().y1);
    if (!sdl_) return;
    // An empty clip switches SDL clipping off; drawTriangles then rejects everything by
    // clipEmpty_.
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
    flushBatch();
    if (surface_) {
        TextureBox* t = targetBox_;
        uint32_t word = static_cast<uint32_t>(c.r) | (static_cast<uint32_t>(c.g) << 8) |
                        (static_cast<uint32_t>(c.b) << 16) | (static_cast<uint32_t>(c.a) << 24);
        if (swapRB_) word = swapRedBlue(word);
        if (t) {
            touch(*t);
            std::fill(t->pixels(), t->pixels() + t->count(), word);
        } else {
            // A clear of the main output starts a frame: the one before is done. The frame is
            // kept and drawn when it is done, so a frame that starts with an opaque picture
            // over the whole output (a scene's background) never pays for the clear.
            finishFrame();
            frame_.reset();
            frame_.clear = word;
            ++frameNumber_;
            recording_ = true;
        }
    } else if (sdl_) {
        SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
        SDL_RenderClear(sdl_);
    }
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
        flushBatch();
    batchTexture_ = box;
    batchBlend_ = blend;

    const float outW = static_cast<float>(outputWidth()), outH = static_cast<float>(outputHeight());
    const float sx = outW / design_.width, sy = outH / design_.height;
    const int base = static_cast<int>(batchVertices_.size());
    batchCalls_.emplace_back(static_cast<uint32_t>(base),
                             static_cast<uint32_t>(batchIndices_.size()));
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

void SdlRenderer::flushBatch() {
    if (batchIndices_.empty()) {
        batchVertices_.clear();
        batchCalls_.clear();
        return;
    }
    if (recording_ && !targetBox_)
        record();
    else
        submit();
    ++drawCalls;
    batchVertices_.clear();
    batchIndices_.clear();
    batchCalls_.clear();
}

void SdlRenderer::flush() {
    flushBatch();
    finishFrame();
}

void SdlRenderer::setRedrawChangedOnly(bool on) {
    if (on == changedOnly_) return;
    flush();
    changedOnly_ = on;
    shownValid_ = false;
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
    raster::Pixels out;
    if (targetBox_) {
        touch(*targetBox_);
        out = pixelsOf(*targetBox_);
    } else {
        shownValid_ = false;  // drawn outside a kept frame
        mainPixels(out);
    }
    PixelRect clip{0, 0, out.width, out.height};
    if (!clips_.empty()) clip = clips_.back();
    rasterise(out, clip, batchTexture_, batchBlend_, batchVertices_.data(), batchIndices_.data(),
              batchIndices_.size());
}

void SdlRenderer::mainPixels(raster::Pixels& out) const {
    out = {mainRow(0), mainWidth(), mainHeight(), surface_->pitch / 4};
}

void SdlRenderer::rasterise(const raster::Pixels& out, const PixelRect& clipRect, TextureBox* box,
                            BlendMode blend, const SDL_Vertex* vertices, const int* idx,
                            size_t indexCount) {
    const raster::ClipBox clip{clipRect.x0, clipRect.y0, clipRect.x1, clipRect.y1};
    raster::Pixels texPixels;
    const raster::Pixels* tex = nullptr;
    float tw = 0, th = 0;
    if (box) {
        texPixels = pixelsOf(*box);
        tex = &texPixels;
        tw = static_cast<float>(box->width);
        th = static_cast<float>(box->height);
    }
    auto corner = [&](int i) {
        const SDL_Vertex& s = vertices[i];
        // In B, G, R, A order the colour is swapped like the pixels, so blends stay the same.
        const uint8_t r = swapRB_ ? s.color.b : s.color.r, b = swapRB_ ? s.color.r : s.color.b;
        return raster::Corner{
            s.position.x, s.position.y, s.tex_coord.x * tw, s.tex_coord.y * th, r, s.color.g, b,
            s.color.a};
    };
    const bool additive = blend == BlendMode::Additive;
    for (size_t i = 0; i + 2 < indexCount;) {
        // Sprites arrive as triangle pairs (a, b, c) (c, b, d); a pair that makes a
        // parallelogram is filled as one shape, halving the per-row work.
        if (i + 5 < indexCount && idx[i + 3] == idx[i + 2] && idx[i + 4] == idx[i + 1] &&
            isParallelogram(vertices[idx[i]], vertices[idx[i + 1]], vertices[idx[i + 2]],
                            vertices[idx[i + 5]])) {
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

// Frames kept and compared -------------------------------------------------------------------

namespace {

bool isEmpty(int x0, int y0, int x1, int y1) { return x0 >= x1 || y0 >= y1; }

}  // namespace

void SdlRenderer::Frame::reset() {
    records.clear();
    vertices.clear();
    indices.clear();
}

void SdlRenderer::touch(TextureBox& box) {
    // A picture this frame already drew is about to change: what was kept of the frame must be
    // drawn with the picture as it is now.
    if (recording_ && box.frame == frameNumber_) breakFrame();
    ++box.version;
}

void SdlRenderer::record() {
    const int w = mainWidth(), h = mainHeight();
    PixelRect clip{0, 0, w, h};
    if (!clips_.empty()) {
        const PixelRect& c = clips_.back();
        clip = {std::max(c.x0, 0), std::max(c.y0, 0), std::min(c.x1, w), std::min(c.y1, h)};
    }
    if (isEmpty(clip.x0, clip.y0, clip.x1, clip.y1)) return;
    for (size_t k = 0; k < batchCalls_.size(); ++k) {
        const uint32_t v0 = batchCalls_[k].first, i0 = batchCalls_[k].second;
        const uint32_t v1 = k + 1 < batchCalls_.size()
                                ? batchCalls_[k + 1].first
                                : static_cast<uint32_t>(batchVertices_.size());
        const uint32_t i1 = k + 1 < batchCalls_.size()
                                ? batchCalls_[k + 1].second
                                : static_cast<uint32_t>(batchIndices_.size());
        if (i1 <= i0) continue;
        // The pixels whose centres the triangles may hold: a box around their corners.
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (uint32_t i = i0; i < i1; ++i) {
            const SDL_FPoint& p = batchVertices_[static_cast<size_t>(batchIndices_[i])].position;
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        if (x0 > x1) continue;
        auto lo = [](float f, int limit) {
            return static_cast<int>(std::clamp(std::floor(f), -1.0f, limit + 1.0f));
        };
        auto hi = [](float f, int limit) {
            return static_cast<int>(std::clamp(std::ceil(f), -1.0f, limit + 1.0f));
        };
        const PixelRect bounds{std::max(clip.x0, lo(x0, w)), std::max(clip.y0, lo(y0, h)),
                               std::min(clip.x1, hi(x1, w)), std::min(clip.y1, hi(y1, h))};
        if (isEmpty(bounds.x0, bounds.y0, bounds.x1, bounds.y1)) continue;
        Record r{};
        r.box = batchTexture_;
        r.texture = batchTexture_ ? batchTexture_->id : 0;
        r.version = batchTexture_ ? batchTexture_->version : 0;
        if (batchTexture_) batchTexture_->frame = frameNumber_;
        r.blend = batchBlend_;
        r.clip = clip;
        r.bounds = bounds;
        r.vertex = static_cast<uint32_t>(frame_.vertices.size());
        r.vertices = v1 - v0;
        r.index = static_cast<uint32_t>(frame_.indices.size());
        r.indices = i1 - i0;
        frame_.vertices.insert(frame_.vertices.end(), batchVertices_.begin() + v0,
                               batchVertices_.begin() + v1);
        for (uint32_t i = i0; i < i1; ++i)
            frame_.indices.push_back(batchIndices_[i] - static_cast<int>(v0));
        frame_.records.push_back(r);
    }
}

bool SdlRenderer::sameDraw(const Record& a, const Frame& fa, const Record& b,
                           const Frame& fb) const {
    if (a.texture != b.texture || a.version != b.version || a.blend != b.blend ||
        !(a.clip == b.clip) || a.vertices != b.vertices || a.indices != b.indices)
        return false;
    return std::memcmp(&fa.vertices[a.vertex], &fb.vertices[b.vertex],
                       sizeof(SDL_Vertex) * a.vertices) == 0 &&
           std::memcmp(&fa.indices[a.index], &fb.indices[b.index], sizeof(int) * a.indices) == 0;
}

bool SdlRenderer::coversOutput(TextureBox* box, BlendMode blend, const PixelRect& clip,
                               const SDL_Vertex* vertices, const int* q, size_t indexCount) const {
    if (!box || !box->opaque || blend != BlendMode::Alpha || indexCount < 6) return false;
    const float w = static_cast<float>(mainWidth()), h = static_cast<float>(mainHeight());
    if (clip.x0 > 0 || clip.y0 > 0 || clip.x1 < w || clip.y1 < h) return false;
    if (q[3] != q[2] || q[4] != q[1]) return false;
    const SDL_Vertex* v[4] = {&vertices[q[0]], &vertices[q[1]], &vertices[q[2]], &vertices[q[5]]};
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

namespace {

/// Changed pixels, kept as a grid of small tiles (a box marks every tile it touches) and
/// handed out as disjoint rectangles: rows of neighbouring tiles, joined with the rows below
/// that span the same columns. Boxes scattered over the screen then stay small, where joining
/// the boxes themselves would snowball into one box over all of them.
class ChangedTiles {
  public:
    static constexpr int kSide = 32;  // pixels

    ChangedTiles(int w, int h)
        : w_(w),
          h_(h),
          cols_((w + kSide - 1) / kSide),
          rows_((h + kSide - 1) / kSide),
          marked_(static_cast<size_t>(cols_) * rows_, 0) {}

    template <typename Rect>
    void mark(const Rect& r) {
        const int c0 = std::max(r.x0, 0) / kSide, r0 = std::max(r.y0, 0) / kSide;
        const int c1 = std::min((r.x1 + kSide - 1) / kSide, cols_);
        const int r1 = std::min((r.y1 + kSide - 1) / kSide, rows_);
        for (int y = r0; y < r1; ++y)
            for (int x = c0; x < c1; ++x) {
                uint8_t& t = marked_[static_cast<size_t>(y) * cols_ + x];
                count_ += t == 0;
                t = 1;
            }
    }

    /// Share of all tiles marked.
    double share() const {
        return marked_.empty() ? 0 : static_cast<double>(count_) / marked_.size();
    }

    template <typename Rect>
    std::vector<Rect> rects() const {
        std::vector<Rect> out;
        std::vector<size_t> open;  // rectangles that ended on the row above, by index in `out`
        std::vector<size_t> next;
        for (int y = 0; y < rows_; ++y) {
            next.clear();
            for (int x = 0; x < cols_;) {
                if (!marked_[static_cast<size_t>(y) * cols_ + x]) {
                    ++x;
                    continue;
                }
                int e = x;
                while (e < cols_ && marked_[static_cast<size_t>(y) * cols_ + e]) ++e;
                const int px0 = x * kSide, px1 = std::min(e * kSide, w_);
                const int py0 = y * kSide, py1 = std::min((y + 1) * kSide, h_);
                size_t grown = out.size();
                for (size_t k : open)
                    if (out[k].x0 == px0 && out[k].x1 == px1 && out[k].y1 == py0) grown = k;
                if (grown < out.size()) {
                    out[grown].y1 = py1;
                } else {
                    out.push_back(Rect{px0, py0, px1, py1});
                }
                next.push_back(grown);
                x = e;
            }
            open.swap(next);
        }
        return out;
    }

  private:
    int w_, h_, cols_, rows_;
    std::vector<uint8_t> marked_;
    size_t count_ = 0;
};

}  // namespace

void SdlRenderer::finishFrame() {
    if (!recording_) return;
    flushBatch();
    recording_ = false;
    const int w = mainWidth(), h = mainHeight();
    const PixelRect whole{0, 0, w, h};
    const PixelRect view = hasView_ ? view_ : whole;
    std::vector<PixelRect> areas;
    ChangedTiles tiles(w, h);
    const bool all = !changedOnly_ || !shownValid_ || shownPixels_ != surface_->pixels ||
                     !(shownView_ == view) || shown_.clear != frame_.clear;
    if (all) {
        dropUnder();
        areas.push_back(whole);
    } else {
        // The two lists of draws are lined up in order: draws equal in both are matched, and
        // after a mismatch the next few draws on either side are tried for the one that puts
        // them back in step (a draw added or taken away). Draws left unmatched mark their
        // pixels in both frames; a pixel no unmatched draw touches sees the same draws in the
        // same order in both frames, so it is left as it is.
        constexpr size_t kLookAhead = 8;
        const std::vector<Record>& a = shown_.records;
        const std::vector<Record>& b = frame_.records;
        const size_t n = a.size(), m = b.size();
        size_t lead = 0;
        while (lead < n && lead < m && sameDraw(a[lead], shown_, b[lead], frame_)) ++lead;
        keepUnder(lead);
        size_t i = lead, j = lead;
        while (i < n && j < m) {
            if (sameDraw(a[i], shown_, b[j], frame_)) {
                ++i;
                ++j;
                continue;
            }
            size_t skipOld = 0, skipNew = 0;
            for (size_t d = 1; d <= kLookAhead && !skipOld && !skipNew; ++d) {
                if (j + d < m && sameDraw(a[i], shown_, b[j + d], frame_))
                    skipNew = d;
                else if (i + d < n && sameDraw(a[i + d], shown_, b[j], frame_))
                    skipOld = d;
            }
            if (!skipOld && !skipNew) skipOld = skipNew = 1;  // a draw that changed
            for (size_t k = 0; k < skipOld; ++k) tiles.mark(a[i + k].bounds);
            for (size_t k = 0; k < skipNew; ++k) tiles.mark(b[j + k].bounds);
            i += skipOld;
            j += skipNew;
        }
        for (; i < n; ++i) tiles.mark(a[i].bounds);
        for (; j < m; ++j) tiles.mark(b[j].bounds);
        // Past most of the output, one pass over the whole is cheaper than many boxes.
        if (tiles.share() > 0.75)
            areas.assign(1, whole);
        else
            areas = tiles.rects<PixelRect>();
    }
    redraw(areas);
    // The kept pixels stay allocated a while unused: a scene that comes back to a still
    // background soon would otherwise pay for the memory's first touch each time.
    if (underCount_ > 0)
        underIdle_ = 0;
    else if (!under_.empty() && ++underIdle_ > 120)
        std::vector<uint32_t>().swap(under_);
    std::swap(frame_, shown_);
    frame_.reset();
    shownValid_ = true;
    shownPixels_ = surface_->pixels;
    shownView_ = view;
}

void SdlRenderer::breakFrame() {
    // What was kept is drawn whole; the rest of the frame draws as it comes, and the next
    // frame has nothing to compare with.
    recording_ = false;
    shownValid_ = false;
    dropUnder();
    redraw({PixelRect{0, 0, mainWidth(), mainHeight()}});
    frame_.reset();
}

void SdlRenderer::dropUnder() {
    underCount_ = 0;
    lastLead_ = 0;
}

void SdlRenderer::keepUnder(size_t lead) {
    // Only draws that began the last two frames alike are kept: a draw that changes every
    // other frame would have the pixels composited again and again for nothing.
    const size_t stable = std::min(lead, lastLead_);
    lastLead_ = lead;
    if (lead < underCount_) underCount_ = 0;
    // One opaque background alone is no cheaper kept than drawn.
    if (stable < 2 || stable <= underCount_) return;
    const int w = mainWidth(), h = mainHeight();
    const size_t size = static_cast<size_t>(w) * h;
    if (underCount_ == 0) {
        under_.resize(size);
        std::fill(under_.begin(), under_.end(), frame_.clear);
    }
    const raster::Pixels out{under_.data(), w, h, w};
    for (size_t k = underCount_; k < stable; ++k) {
        const Record& r = frame_.records[k];
        rasterise(out, r.clip, r.box, r.blend, &frame_.vertices[r.vertex], &frame_.indices[r.index],
                  r.indices);
    }
    underCount_ = stable;
}

void SdlRenderer::redraw(const std::vector<PixelRect>& areas) {
    redrawn_.clear();
    if (!surface_) return;
    raster::Pixels out;
    mainPixels(out);
    const std::vector<Record>& rs = frame_.records;
    // A frame that starts with an opaque picture over the whole output (a scene's background)
    // needs no clear.
    const bool covered = !rs.empty() && coversOutput(rs[0].box, rs[0].blend, rs[0].clip,
                                                     &frame_.vertices[rs[0].vertex],
                                                     &frame_.indices[rs[0].index], rs[0].indices);
    for (const PixelRect& area : areas) {
        const PixelRect a{std::max(area.x0, 0), std::max(area.y0, 0), std::min(area.x1, out.width),
                          std::min(area.y1, out.height)};
        if (isEmpty(a.x0, a.y0, a.x1, a.y1)) continue;
        redrawn_.push_back({a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0});
        pixelsRedrawn_ += static_cast<double>(a.x1 - a.x0) * (a.y1 - a.y0);
        if (underCount_ > 0) {
            for (int y = a.y0; y < a.y1; ++y)
                std::copy(under_.data() + static_cast<size_t>(y) * out.width + a.x0,
                          under_.data() + static_cast<size_t>(y) * out.width + a.x1,
                          out.data + static_cast<size_t>(y) * out.stride + a.x0);
        } else if (!covered) {
            for (int y = a.y0; y < a.y1; ++y) {
                uint32_t* row = out.data + static_cast<size_t>(y) * out.stride;
                std::fill(row + a.x0, row + a.x1, frame_.clear);
            }
        }
        for (size_t k = underCount_; k < rs.size(); ++k) {
            const Record& r = rs[k];
            const PixelRect c{std::max(r.bounds.x0, a.x0), std::max(r.bounds.y0, a.y0),
                              std::min(r.bounds.x1, a.x1), std::min(r.bounds.y1, a.y1)};
            if (isEmpty(c.x0, c.y0, c.x1, c.y1)) continue;
            const PixelRect clip{std::max(r.clip.x0, a.x0), std::max(r.clip.y0, a.y0),
                                 std::min(r.clip.x1, a.x1), std::min(r.clip.y1, a.y1)};
            rasterise(out, clip, r.box, r.blend, &frame_.vertices[r.vertex],
                      &frame_.indices[r.index], r.indices);
        }
    }
}

void SdlRenderer::present() {
    flushBatch();
    finishFrame();
    if (sdl_) SDL_RenderPresent(sdl_);
}

bool SdlRenderer::readPixels(Image& out) {
    flushBatch();
    if (!targetBox_) finishFrame();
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
