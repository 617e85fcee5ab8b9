#include "Screen.h"

#include <SDL.h>

#include <algorithm>

#include "engine/Director.h"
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

class OffscreenScreen : public Screen {
  public:
    explicit OffscreenScreen(std::unique_ptr<engine::SdlRenderer> r) : r_(std::move(r)) {}

    engine::Renderer& renderer() override { return *r_; }

    void draw() override {
        // Pictures are uploaded only once one is wanted: update-only runs never pay for them.
        engine::TextureCache* cache = engine::TextureCache::getInstance();
        if (cache->getRenderer() != r_.get()) cache->setRenderer(r_.get());
        engine::Director::getInstance()->drawScene(*r_);
    }

    bool capture(engine::Image& out) override {
        draw();
        return r_->readPixels(out);
    }

  private:
    std::unique_ptr<engine::SdlRenderer> r_;
};

// The scene is drawn into a frame-sized target, which is then shown undistorted in whatever
// size the window has: the frame stays the game's screen, and screenshots are frame-sized.
class WindowScreen : public Screen {
  public:
    WindowScreen(SDL_Window* w, SDL_Renderer* sdl, int frameW, int frameH)
        : window_(w), sdl_(sdl), frameW_(frameW), frameH_(frameH) {
        r_ = std::make_unique<engine::SdlRenderer>(sdl_);
        target_ = r_->createRenderTarget(frameW, frameH);
        engine::TextureCache::getInstance()->setRenderer(r_.get());
    }

    ~WindowScreen() override {
        target_.reset();
        r_.reset();  // before the SDL renderer its textures live in
        SDL_DestroyRenderer(sdl_);
        SDL_DestroyWindow(window_);
    }

    bool ok() const { return target_ != nullptr; }
    engine::Renderer& renderer() override { return *r_; }
    SDL_Window* window() const override { return window_; }

    void draw() override {
        drawFrame();
        r_->setRenderTarget(nullptr, {});
        const engine::Size design = engine::Director::getInstance()->getWinSize();
        r_->setDesignSize(design);
        r_->clear({0, 0, 0, 255});
        const float outW = static_cast<float>(r_->outputWidth());
        const float outH = static_cast<float>(r_->outputHeight());
        const Letterbox box =
            fitFrame(outW, outH, static_cast<float>(frameW_), static_cast<float>(frameH_));
        // The main output maps the design size onto the whole window; express the box in it.
        const float px = design.width / outW, py = design.height / outH;
        engine::AffineTransform t;
        t.tx = box.x * px;
        t.ty = (outH - box.y - box.h) * py;
        r_->drawQuad(target_.get(),
                     {0, 0, static_cast<float>(frameW_), static_cast<float>(frameH_)},
                     {box.w * px, box.h * py}, t, {255, 255, 255, 255});
        r_->present();
    }

    bool capture(engine::Image& out) override {
        drawFrame();
        const bool got = r_->readPixels(out);
        r_->setRenderTarget(nullptr, {});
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

  private:
    void drawFrame() {
        engine::Director* d = engine::Director::getInstance();
        r_->setRenderTarget(target_.get(), d->getWinSize());
        d->drawScene(*r_);
    }

    SDL_Window* window_;
    SDL_Renderer* sdl_;
    int frameW_, frameH_;
    std::unique_ptr<engine::SdlRenderer> r_;
    engine::RefPtr<engine::Texture> target_;
};

}  // namespace

std::unique_ptr<Screen> Screen::createOffscreen(int w, int h) {
    auto r = engine::SdlRenderer::createSoftware(w, h);
    if (!r) return nullptr;
    return std::make_unique<OffscreenScreen>(std::move(r));
}

std::unique_ptr<Screen> Screen::createWindow(const std::string& title, int w, int h) {
    // A frame taller than the desktop (960 pixels on a laptop) starts scaled down to fit;
    // the frame itself, and so the game's screen, stays the same.
    int winW = w, winH = h;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        const double fit = std::min({1.0, usable.w * 0.95 / w, usable.h * 0.9 / h});
        winW = std::max(1, static_cast<int>(w * fit));
        winH = std::max(1, static_cast<int>(h * fit));
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* win = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, winW, winH, SDL_WINDOW_RESIZABLE);
    if (!win) return nullptr;
    // SDL's software renderer draws into the window's surface, which SDL would otherwise
    // show through an OpenGL renderer of its own: on a display without a GPU that set-up
    // alone (Mesa's software OpenGL) held the first frame back by about 100 ms, and it gains
    // nothing over handing the pixels to the display directly. A value in the environment
    // still wins over this one.
    const auto plainSurface = [] { SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"); };
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver && SDL_strcasecmp(driver, "software") == 0) plainSurface();
    SDL_Renderer* sdl = SDL_CreateRenderer(
        win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!sdl) {
        // No GPU (a virtual display, a remote session): SDL's own software renderer still works.
        engine::log("zorb: no accelerated renderer (%s); drawing in software", SDL_GetError());
        plainSurface();
        sdl = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!sdl) {
        SDL_DestroyWindow(win);
        return nullptr;
    }
    auto screen = std::make_unique<WindowScreen>(win, sdl, w, h);
    if (!screen->ok()) {
        engine::log("zorb: the window renderer cannot draw into textures");
        return nullptr;
    }
    return screen;
}

}  // namespace desktop
