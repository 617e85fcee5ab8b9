// Pictures made in memory and pixel checks for the drawing tests.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/Renderer.h"
#include "engine/SdlRenderer.h"

namespace testpix {

using engine::Color4B;
using engine::Image;

/// A w x h picture of one colour.
inline Image solid(int w, int h, Color4B c) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        img.rgba[i] = c.r;
        img.rgba[i + 1] = c.g;
        img.rgba[i + 2] = c.b;
        img.rgba[i + 3] = c.a;
    }
    return img;
}

/// Sets one pixel (x from the left, y from the top).
inline void put(Image& img, int x, int y, Color4B c) {
    uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

/// Fills the rectangle [x, x+w) x [y, y+h) (top-left origin).
inline void fill(Image& img, int x, int y, int w, int h, Color4B c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) put(img, i, j, c);
}

/// A w x h picture whose four quarters have the given colours.
inline Image quarters(int w, int h, Color4B tl, Color4B tr, Color4B bl, Color4B br) {
    Image img = solid(w, h, tl);
    fill(img, w / 2, 0, w - w / 2, h / 2, tr);
    fill(img, 0, h / 2, w / 2, h - h / 2, bl);
    fill(img, w / 2, h / 2, w - w / 2, h - h / 2, br);
    return img;
}

inline std::string show(Color4B c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

/// Pixel (x, y) of `img` is within `tolerance` of `want` on every channel.
inline ::testing::AssertionResult pixelIs(const Image& img, int x, int y, Color4B want,
                                          int tolerance = 0) {
    if (x < 0 || y < 0 || x >= img.width || y >= img.height)
        return ::testing::AssertionFailure()
               << "pixel " << x << "," << y << " is outside " << img.width << "x" << img.height;
    const Color4B got = img.at(x, y);
    const bool ok = std::abs(got.r - want.r) <= tolerance &&
                    std::abs(got.g - want.g) <= tolerance &&
                    std::abs(got.b - want.b) <= tolerance && std::abs(got.a - want.a) <= tolerance;
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << show(got)
                                         << ", want " << show(want) << " +-" << tolerance;
}

/// Number of pixels with any alpha.
inline int visiblePixels(const Image& img) {
    int n = 0;
    for (size_t i = 3; i < img.rgba.size(); i += 4) n += img.rgba[i] != 0;
    return n;
}

/// A w x h renderer of either kind: the CPU one, or SDL's own software renderer wrapped the way a
/// window's renderer is (so the SDL_RenderGeometry path runs without a display).
class TestOutput {
  public:
    TestOutput(bool cpu, int w, int h) {
        if (cpu) {
            r_ = engine::SdlRenderer::createSoftware(w, h);
            return;
        }
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
        if (sdl_) r_ = std::make_unique<engine::SdlRenderer>(sdl_);
    }
    ~TestOutput() { destroy(); }
    TestOutput(const TestOutput&) = delete;
    TestOutput& operator=(const TestOutput&) = delete;

    engine::SdlRenderer* get() const { return r_.get(); }
    engine::SdlRenderer* operator->() const { return r_.get(); }
    engine::SdlRenderer& operator*() const { return *r_; }
    /// Tears the renderer down before the test ends.
    void destroy() {
        r_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
        sdl_ = nullptr;
        surface_ = nullptr;
    }
    /// The output as it is now.
    Image read() const {
        Image img;
        r_->readPixels(img);
        return img;
    }

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<engine::SdlRenderer> r_;
};

inline std::string backendName(const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "Cpu" : "SdlGeometry";
}

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kClear{0, 0, 0, 0};

}  // namespace testpix
