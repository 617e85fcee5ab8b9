#include "Screen.h"

#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/SdlRenderer.h"
#include "engine/TextureCache.h"

namespace desktop {

Letterbox fitFrame(float outW, float outH, float frameW, float frameH) {
    if (outW <= 0 || outH <= 0 || frameW <= 0 || frameH <= 0) return {0, 0, outW, outH};
    const float scale = std::min(outW / frameW, outH / frameH);
    Letterbox box;
    box.w = frameW * scale;
    box.h = frameH * scale;
    box.x = (outW - box.w) / 2;
    box.y = (outH - box.h) / 2;
    return box;
}

namespace {

/// Within a scene, a big picture (a closed panel's sheet or background) no frame has drawn for
/// this many passes, about three seconds of frames at 60 a second, is let go too: the hub's
/// panels open one after another, and each kept its sheets until the scene changed. Small
/// pictures stay, as do pictures drawn now and then (a frame that rests draws no pass).
constexpr uint64_t kIdlePasses = 180;
constexpr int64_t kIdlePixels = int64_t{256} * 256;

/// Draws the running scene; pictures it shows for the first time are decoded side by side
/// and the frame drawn again with them. The first frame of another scene also lets go of the
/// pictures it does not show (the last scene's backgrounds and sheets): they are decoded again
/// if they come back, and memory holds about one scene's pictures rather than every scene's.
void drawDecodingTogether(engine::Renderer& r) {
    engine::Director* d = engine::Director::getInstance();
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    static const engine::Scene* lastScene = nullptr;
    const bool newScene = d->getRunningScene() != lastScene;
    const bool hadScene = lastScene != nullptr;
    lastScene = d->getRunningScene();
    const uint64_t pass = r.beginPass();
    cache->setDecodeLater(true);
    d->drawScene(r);
    cache->setDecodeLater(false);
    if (&r == cache->getRenderer()) {
        if (newScene)
            cache->dropUndrawnSince(pass);
        else if (pass > kIdlePasses && pass % 30 == 0)
            cache->dropUndrawnSince(pass - kIdlePasses, kIdlePixels);
    }
    if (cache->decodeWanted() > 0) {
        r.beginPass();
        d->drawScene(r);
    }
    // The last scene's nodes and pictures are gone: the heap's pages they freed go back to the
    // system instead of staying resident until the heap happens to shrink from its top. The
    // first scene has nothing to give back, and its frame is the launch's first.
    if (newScene && hadScene) malloc_trim(0);
}

class OffscreenScreen : public Screen {
  public:
    explicit OffscreenScreen(std::unique_ptr<engine::SdlRenderer> r) : r_(std::move(r)) {}

    engine::Renderer& renderer() override { return *r_; }

    void draw() override {
        // Pictures are uploaded only once one is wanted: update-only runs never pay for them.
        engine::TextureCache* cache = engine::TextureCache::getInstance();
        if (cache->getRenderer() != r_.get()) cache->setRenderer(r_.get());
        drawDecodingTogether(*r_);
    }

    bool capture(engine::Image& out) override {
        draw();
        return r_->readPixels(out);
    }

    double drawnPixels() const override {
        return static_cast<double>(r_->outputWidth()) * r_->outputHeight();
    }

  private:
    std::unique_ptr<engine::SdlRenderer> r_;
};

/// The letterbox of the frame in a window of `w` x `h` pixels, in whole pixels.
SDL_Rect frameBox(int w, int h, int frameW, int frameH) {
    const Letterbox b = fitFrame(static_cast<float>(w), static_cast<float>(h),
                                 static_cast<float>(frameW), static_cast<float>(frameH));
    SDL_Rect r{static_cast<int>(std::lround(b.x)), static_cast<int>(std::lround(b.y)),
               static_cast<int>(std::lround(b.w)), static_cast<int>(std::lround(b.h))};
    r.w = std::clamp(r.w, 1, std::max(1, w - r.x));
    r.h = std::clamp(r.h, 1, std::max(1, h - r.y));
    return r;
}

// What both window kinds share: the frame's place in the window, and screenshots drawn into a
// frame-sized target (made on the first one), so pictures do not depend on the window's size.
class WindowBase : public Screen {
  public:
    WindowBase(SDL_Window* w, int frameW, int frameH)
        : window_(w), frameW_(frameW), frameH_(frameH) {}

    engine::Renderer& renderer() override { return *r_; }
    SDL_Window* window() const override { return window_; }
    double drawnPixels() const override { return drawnPixels_; }

    bool capture(engine::Image& out) override {
        engine::Director* d = engine::Director::getInstance();
        if (!shot_) shot_ = r_->createRenderTarget(frameW_, frameH_);
        if (!shot_) return false;
        r_->setRenderTarget(shot_.get(), d->getWinSize());
        drawDecodingTogether(*r_);
        const bool got = r_->readPixels(out);
        r_->setRenderTarget(nullptr, {});
        // The window's own picture is drawn again on the next pass.
        d->markDirty();
        return got;
    }

    engine::Vec2 windowToFrame(float x, float y) const override {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        const Letterbox box = fitFrame(static_cast<float>(w), static_cast<float>(h),
                                       static_cast<float>(frameW_), static_cast<float>(frameH_));
        if (box.w <= 0 || box.h <= 0) return {x, y};
        return {(x - box.x) * static_cast<float>(frameW_) / box.w,
                (y - box.y) * static_cast<float>(frameH_) / box.h};
    }
    engine::Vec2 frameToWindow(float x, float y) const override {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        const Letterbox box = fitFrame(static_cast<float>(w), static_cast<float>(h),
                                       static_cast<float>(frameW_), static_cast<float>(frameH_));
        if (frameW_ <= 0 || frameH_ <= 0) return {x, y};
        return {box.x + x * box.w / static_cast<float>(frameW_),
                box.y + y * box.h / static_cast<float>(frameH_)};
    }

  protected:
    SDL_Window* window_;
    int frameW_, frameH_;
    std::unique_ptr<engine::SdlRenderer> r_;
    engine::RefPtr<engine::Texture> shot_;
    double drawnPixels_ = 0;
};

// Our rasteriser drawing straight into the window's surface at the window's size, in the
// surface's byte order: no texture upload, no second scaling pass, no OpenGL set-up. A surface
// of another layout gets a staging surface that is converted into it.
class SoftwareWindow : public WindowBase {
  public:
    SoftwareWindow(SDL_Window* w, int frameW, int frameH) : WindowBase(w, frameW, frameH) {
        SDL_Surface* out = SDL_GetWindowSurface(window_);
        if (!out) return;
        r_ = engine::SdlRenderer::createForSurface(out);
        if (!r_) {
            staging_ =
                SDL_CreateRGBSurfaceWithFormat(0, out->w, out->h, 32, SDL_PIXELFORMAT_RGBA32);
            if (staging_) r_ = engine::SdlRenderer::createForSurface(staging_);
        }
        if (r_) engine::TextureCache::getInstance()->setRenderer(r_.get());
        SDL_AddEventWatch(&SoftwareWindow::watch, this);
    }

    ~SoftwareWindow() override {
        SDL_DelEventWatch(&SoftwareWindow::watch, this);
        shot_.reset();
        r_.reset();
        if (staging_) SDL_FreeSurface(staging_);
        SDL_DestroyWindow(window_);
    }

    bool ok() const { return r_ != nullptr; }

    void draw() override {
        SDL_Surface* out = SDL_GetWindowSurface(window_);  // remade by SDL after a resize
        if (!out) return;
        if (staging_ && (staging_->w != out->w || staging_->h != out->h)) {
            SDL_Surface* bigger =
                SDL_CreateRGBSurfaceWithFormat(0, out->w, out->h, 32, SDL_PIXELFORMAT_RGBA32);
            if (!bigger) return;
            SDL_FreeSurface(staging_);
            staging_ = bigger;
            surface_ = nullptr;
        }
        SDL_Surface* into = staging_ ? staging_ : out;
        const SDL_Rect box = frameBox(into->w, into->h, frameW_, frameH_);
        const bool fresh = into != surface_ || !SDL_RectEquals(&box, &box_);
        if (fresh) {
            // The bars around the frame are never drawn over: black them once.
            SDL_FillRect(into, nullptr, SDL_MapRGB(into->format, 0, 0, 0));
            if (!r_->setSurface(into, box.x, box.y, box.w, box.h)) return;
            surface_ = into;
            box_ = box;
        }
        const double before = r_->pixelsRedrawn();
        drawDecodingTogether(*r_);
        r_->present();  // sends the last triangles; the window's surface is shown below
        redrawnPixels_ = r_->pixelsRedrawn() - before;
        if (staging_) SDL_BlitSurface(staging_, nullptr, out, nullptr);
        // Only the parts drawn again go to the display; the rest of the window still shows
        // them. A new surface (its bars just blacked) goes whole.
        const std::vector<engine::SdlRenderer::Area>& parts = r_->lastRedrawn();
        const bool whole = fresh || exposed_;
        exposed_ = false;
        if (staging_ || whole || parts.empty() || parts.size() > 16) {
            if (whole || !parts.empty()) SDL_UpdateWindowSurface(window_);
        } else {
            rects_.clear();
            for (const engine::SdlRenderer::Area& a : parts)
                rects_.push_back({box_.x + a.x, box_.y + a.y, a.w, a.h});
            SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
        }
        drawnPixels_ = static_cast<double>(out->w) * out->h;
    }

  private:
    // The display may have lost what it showed of the window (covered, or shown again).
    static int watch(void* self, SDL_Event* ev) {
        auto* me = static_cast<SoftwareWindow*>(self);
        if (ev->type == SDL_WINDOWEVENT && ev->window.event == SDL_WINDOWEVENT_EXPOSED &&
            ev->window.windowID == SDL_GetWindowID(me->window_))
            me->exposed_ = true;
        return 0;
    }

    double redrawnPixels() const override { return redrawnPixels_; }

    bool exposed_ = true;
    double redrawnPixels_ = 0;
    SDL_Surface* staging_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // what the renderer draws into now
    SDL_Rect box_{0, 0, 0, 0};
    std::vector<SDL_Rect> rects_;
};

// SDL's accelerated renderer, drawing the scene straight into the window's back buffer
// through a viewport the size of the frame's place in it.
class AcceleratedWindow : public WindowBase {
  public:
    AcceleratedWindow(SDL_Window* w, SDL_Renderer* sdl, int frameW, int frameH)
        : WindowBase(w, frameW, frameH), sdl_(sdl) {
        r_ = std::make_unique<engine::SdlRenderer>(sdl_);
        engine::TextureCache::getInstance()->setRenderer(r_.get());
    }

    ~AcceleratedWindow() override {
        shot_.reset();
        r_.reset();  // before the SDL renderer its textures live in
        SDL_DestroyRenderer(sdl_);
        SDL_DestroyWindow(window_);
    }

    const char* rendererName() const override { return "accelerated"; }

    void draw() override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdl_, &w, &h);
        if (w <= 0 || h <= 0) return;
        const SDL_Rect box = frameBox(w, h, frameW_, frameH_);
        r_->setViewport(box.x, box.y, box.w, box.h);
        // Clearing fills the whole window, bars included, whatever the viewport.
        drawDecodingTogether(*r_);
        r_->present();
        drawnPixels_ = static_cast<double>(w) * h;
    }

  private:
    SDL_Renderer* sdl_;
};

/// The name OpenGL gives its renderer, when `sdl` draws through OpenGL; empty otherwise.
std::string glRendererOf(SDL_Renderer* sdl) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(sdl, &info) != 0 || !info.name) return {};
    const std::string name = info.name;
    if (name.rfind("opengl", 0) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : std::string();
}

/// Why OpenGL on this machine would run on the CPU, without starting it (which costs ~100 ms
/// with Mesa's software rasteriser); empty when there may be a graphics device.
std::string noGraphicsDevice() {
    const char* forced = SDL_getenv("LIBGL_ALWAYS_SOFTWARE");
    if (forced && *forced && SDL_strcmp(forced, "0") != 0) return "LIBGL_ALWAYS_SOFTWARE is set";
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool linuxDisplay =
        driver && (SDL_strcmp(driver, "x11") == 0 || SDL_strcmp(driver, "wayland") == 0);
    std::error_code ec;
    if (linuxDisplay && !std::filesystem::exists("/dev/dri", ec))
        return "no graphics device (/dev/dri)";
    return {};
}

SDL_Window* openWindow(const std::string& title, int winW, int winH) {
    return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, winW,
                            winH, SDL_WINDOW_RESIZABLE);
}

std::unique_ptr<Screen> softwareWindow(const std::string& title, int winW, int winH, int w, int h,
                                       SDL_Window* win = nullptr) {
    // The pixels go to the display as they are, not through an OpenGL renderer SDL would
    // otherwise put behind the window's surface.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!win) win = openWindow(title, winW, winH);
    if (!win) return nullptr;
    auto screen = std::make_unique<SoftwareWindow>(win, w, h);
    if (!screen->ok()) {
        engine::log("zorb: the window has no surface to draw into: %s", SDL_GetError());
        return nullptr;
    }
    return screen;
}

}  // namespace

bool isSoftwareGlRenderer(const std::string& glRenderer) {
    std::string lower = glRenderer;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe"})
        if (lower.find(cpu) != std::string::npos) return true;
    return false;
}

std::unique_ptr<Screen> Screen::createOffscreen(int w, int h) {
    auto r = engine::SdlRenderer::createSoftware(w, h);
    if (!r) return nullptr;
    return std::make_unique<OffscreenScreen>(std::move(r));
}

std::unique_ptr<Screen> Screen::createWindow(const std::string& title, int w, int h,
                                             RendererChoice choice) {
    // A frame taller than the desktop (960 pixels on a laptop) starts scaled down to fit;
    // the frame itself, and so the game's screen, stays the same.
    int winW = w, winH = h;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        const double fit = std::min({1.0, usable.w * 0.95 / w, usable.h * 0.9 / h});
        winW = std::max(1, static_cast<int>(w * fit));
        winH = std::max(1, static_cast<int>(h * fit));
    }
    if (choice == RendererChoice::Software) {
        engine::log("zorb: drawing with the software renderer (--renderer software)");
        return softwareWindow(title, winW, winH, w, h);
    }
    if (choice == RendererChoice::Auto) {
        if (const std::string why = noGraphicsDevice(); !why.empty()) {
            engine::log("zorb: %s: drawing with the software renderer", why.c_str());
            return softwareWindow(title, winW, winH, w, h);
        }
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* win = openWindow(title, winW, winH);
    if (!win) return nullptr;
    SDL_Renderer* sdl = SDL_CreateRenderer(
        win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!sdl) {
        engine::log("zorb: no accelerated renderer (%s): drawing with the software renderer",
                    SDL_GetError());
        return softwareWindow(title, winW, winH, w, h, win);
    }
    if (choice == RendererChoice::Auto) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(sdl, &info);
        const std::string gl = glRendererOf(sdl);
        const bool sdlSoftware = info.name && SDL_strcmp(info.name, "software") == 0;
        if (sdlSoftware || isSoftwareGlRenderer(gl)) {
            engine::log(
                "zorb: the accelerated renderer runs on the CPU (%s): drawing with the "
                "software renderer",
                sdlSoftware ? "SDL's software renderer" : gl.c_str());
            SDL_DestroyRenderer(sdl);
            // A window that had OpenGL behind it does not give a plain surface: start anew.
            SDL_DestroyWindow(win);
            return softwareWindow(title, winW, winH, w, h);
        }
    }
    engine::log("zorb: drawing with the accelerated renderer%s",
                choice == RendererChoice::Accelerated ? " (--renderer accelerated)" : "");
    return std::make_unique<AcceleratedWindow>(win, sdl, w, h);
}

}  // namespace desktop
