// The renderer over SDL2. A window draws through the SDL_Renderer its program made
// (SDL_RenderGeometry, accelerated); headless runs draw on the CPU into an RGBA surface,
// which needs no display and no video subsystem.
//
// Drawing is queued: consecutive triangles with the same texture and blend mode go out as one
// draw call, so a frame of sprites from one sheet costs one call. Anything that changes the
// output (clip, target, clear, read-back, present) sends the queue first.
//
// The CPU renderer keeps what a frame of its main output drew (from its clear to the present or
// read-back) and compares it with the frame before: only the pixels under the draws that
// changed are drawn again, over what the output already shows. A frame of a battle changes in
// a few places (fighters, flying stars, numbers), so most of its pixels cost nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Vertex;

namespace engine {

namespace raster {
struct Pixels;
}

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

    /// Sends the queued triangles to the output now, and finishes the frame being drawn.
    void flush();
    /// Whether the CPU renderer draws again only what changed since the last frame (default) or
    /// the whole of every frame.
    void setRedrawChangedOnly(bool on);
    /// Pixel rectangle of the main output (x, y from its top left, width, height).
    struct Area {
        int x, y, w, h;
    };
    /// The parts of the main output the last finished frame drew again, disjoint; the whole
    /// output when it drew everything. Empty when nothing had changed.
    const std::vector<Area>& lastRedrawn() const { return redrawn_; }
    /// Pixels the CPU renderer's main output has drawn again since the start (what was really
    /// filled, as against the frames' area).
    double pixelsRedrawn() const { return pixelsRedrawn_; }
    /// The wrapped SDL renderer (null for the off-screen one).
    SDL_Renderer* sdlRenderer() const { return sdl_; }
    /// The surface the off-screen renderer draws into (null for a wrapped one).
    SDL_Surface* surface() const { return surface_; }
    /// True for the CPU renderer (off-screen or into a window's surface).
    bool isSoftware() const { return surface_ != nullptr; }
    /// True when the CPU renderer keeps its pixels as B, G, R, A bytes (most windows).
    bool swapsRedAndBlue() const { return swapRB_; }
    /// How many of the frame's first draws the CPU renderer keeps composited, unchanged from
    /// frame to frame, so that drawing a part again starts from them (0: none kept).
    size_t keptDraws() const { return underCount_; }
    /// Draws skipped because their texture was not made here (a fault of the caller).
    int skippedDraws() const { return skippedDraws_; }

    struct TextureBox;  // backend picture behind a Texture handle

  private:
    struct PixelRect {
        int x0, y0, x1, y1;
        bool operator==(const PixelRect&) const = default;
    };
    /// One drawTriangles call on the main output, kept for comparing frames and drawing again.
    struct Record {
        uint64_t texture;  // the picture's id and version: a changed picture is a changed draw
        uint64_t version;
        TextureBox* box;  // valid for the frame being drawn only
        BlendMode blend;
        PixelRect clip;
        PixelRect bounds;  // pixels it may touch, within its clip
        uint32_t vertex, vertices, index, indices;
    };
    struct Frame {
        std::vector<Record> records;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;  // relative to their record's first vertex
        uint32_t clear = 0;
        void reset();
    };
    bool sameDraw(const Record& a, const Frame& fa, const Record& b, const Frame& fb) const;
    void record();
    void finishFrame();
    void breakFrame();
    void redraw(const std::vector<PixelRect>& areas);
    void keepUnder(size_t lead);
    void dropUnder();
    void touch(TextureBox& box);
    void mainPixels(raster::Pixels& out) const;
    void rasterise(const raster::Pixels& out, const PixelRect& clip, TextureBox* box,
                   BlendMode blend, const SDL_Vertex* vertices, const int* indices,
                   size_t indexCount);
    bool coversOutput(TextureBox* box, BlendMode blend, const PixelRect& clip,
                      const SDL_Vertex* vertices, const int* indices, size_t indexCount) const;
    void flushBatch();
    SdlRenderer() = default;
    static void destroyTextureBox(void* box);
    RefPtr<Texture> wrap(TextureBox* box);
    void forget(TextureBox* box);
    void freeBackend(TextureBox& box);
    void toOwnOrder(TextureBox& box) const;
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
    std::vector<std::pair<uint32_t, uint32_t>> batchCalls_;  // each call's first vertex, index
    bool warnedForeign_ = false;

    bool changedOnly_ = true;
    bool recording_ = false;   // a frame of the main output is being kept, not drawn yet
    bool shownValid_ = false;  // the output shows `shown_` exactly
    const void* shownPixels_ = nullptr;
    PixelRect shownView_{0, 0, 0, 0};
    uint64_t frameNumber_ = 0;
    Frame frame_, shown_;
    std::vector<Area> redrawn_;
    double pixelsRedrawn_ = 0;
    // The first `underCount_` draws of the frame composited over its clear, kept while they
    // stay the same from frame to frame: a redrawn part copies them instead of drawing them.
    std::vector<uint32_t> under_;
    size_t underCount_ = 0;
    size_t lastLead_ = 0;  // draws the last two frames began with alike
    int underIdle_ = 0;    // frames since the kept pixels were last of use
};

}  // namespace engine
