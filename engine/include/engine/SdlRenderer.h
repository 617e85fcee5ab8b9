// The renderer over SDL2. A window draws through the SDL_Renderer its program made
// (SDL_RenderGeometry, accelerated); headless runs draw on the CPU into an RGBA surface,
// which needs no display and no video subsystem.
//
// Drawing is queued: consecutive triangles with the same texture and blend mode go out as one
// draw call, so a frame of sprites from one sheet costs one call. Anything that changes the
// output (clip, target, clear, read-back, present) sends the queue first.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "engine/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Vertex;

namespace engine {

class SdlRenderer : public Renderer {
  public:
    /// Draws through `renderer`, which stays the caller's (destroy this object before it).
    explicit SdlRenderer(SDL_Renderer* renderer);
    /// Off-screen renderer drawing into a w x h RGBA surface; null when it cannot be made.
    static std::unique_ptr<SdlRenderer> createSoftware(int w, int h);
    /// CPU renderer drawing straight into `surface` (a window's, which stays the caller's), in
    /// the surface's own byte order: 32-bit RGBA or BGRA layouts only, else null.
    static std::unique_ptr<SdlRenderer> createForSurface(SDL_Surface* surface);
    /// Points the CPU renderer at another surface of the same byte order (a resized window's)
    /// and draws into the `w` x `h` pixels at `x`, `y` of it; false (nothing changed) when the
    /// surface does not fit.
    bool setSurface(SDL_Surface* surface, int x, int y, int w, int h);
    /// Limits the wrapped renderer's main output to the `w` x `h` pixels at `x`, `y` (from the
    /// top left): the design size is laid onto them, so no second scaling pass is needed.
    void setViewport(int x, int y, int w, int h);
    /// Frees every texture this renderer made (textures still held elsewhere keep their size only).
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    int outputWidth() const override;
    int outputHeight() const override;
    RefPtr<Texture> createTexture(const Image& image) override;
    RefPtr<Texture> createTexture(Image&& image) override;
    RefPtr<Texture> createRenderTarget(int w, int h) override;
    void setRenderTarget(Texture* target, const Size& design) override;
    bool ownsTexture(const Texture* tex) const override;
    void clear(const Color4B& c) override;
    void drawTriangles(Texture* tex, const Vertex* v, int count, const int* indices, int indexCount,
                       BlendMode blend) override;
    void pushClip(const Rect& r) override;
    void popClip() override;
    void present() override;
    bool readPixels(Image& out) override;

    /// Sends the queued triangles to the output now.
    void flush();
    /// The wrapped SDL renderer (null for the off-screen one).
    SDL_Renderer* sdlRenderer() const { return sdl_; }
    /// The surface the off-screen renderer draws into (null for a wrapped one).
    SDL_Surface* surface() const { return surface_; }
    /// True for the CPU renderer (off-screen or into a window's surface).
    bool isSoftware() const { return surface_ != nullptr; }
    /// True when the CPU renderer keeps its pixels as B, G, R, A bytes (most windows).
    bool swapsRedAndBlue() const { return swapRB_; }
    /// Draws skipped because their texture was not made here (a fault of the caller).
    int skippedDraws() const { return skippedDraws_; }

    struct TextureBox;  // backend picture behind a Texture handle

  private:
    struct PixelRect {
        int x0, y0, x1, y1;
    };
    SdlRenderer() = default;
    static void destroyTextureBox(void* box);
    RefPtr<Texture> wrap(TextureBox* box);
    void forget(TextureBox* box);
    void freeBackend(TextureBox& box);
    void toOwnOrder(TextureBox& box) const;
    void resolveClear();
    bool batchCoversOutput() const;
    void bindOutput();
    void applyClip();
    void submit();
    int mainWidth() const;
    int mainHeight() const;
    uint32_t* mainRow(int y) const;

    SDL_Renderer* sdl_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // the CPU renderer's output
    bool ownsSurface_ = false;
    bool swapRB_ = false;         // pixels and textures kept as B, G, R, A
    PixelRect view_{0, 0, 0, 0};  // the main output inside surface_ (software) or the window
    bool hasView_ = false;
    int skippedDraws_ = 0;
    std::optional<uint32_t> pendingClear_;  // the main output's clear, not yet done
    std::unordered_set<TextureBox*> live_;

    RefPtr<Texture> target_;
    TextureBox* targetBox_ = nullptr;
    Size mainDesign_;
    std::vector<PixelRect> clips_;
    std::vector<PixelRect> mainClips_;
    bool clipEmpty_ = false;

    TextureBox* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Alpha;
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    bool warnedForeign_ = false;
};

}  // namespace engine
