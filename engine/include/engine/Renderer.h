// The small drawing interface the scene graph draws through. Positions are design points
// (origin bottom left); the renderer maps them onto its pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

/// A picture in the renderer's memory. Size in pixels.
class Texture : public Ref {
  public:
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    /// Size in design points (pixels divided by the content scale).
    Size getContentSize() const;
    /// Backend handle.
    void* handle() const { return handle_; }
    /// Set by the backend that made the texture (a null handle keeps only the size).
    void setBackend(void* handle, int w, int h, void (*destroy)(void*));
    /// Moves `other`'s backend picture into this texture (which keeps its identity for the
    /// sprites holding it); `other` is left empty.
    void takeBackendFrom(Texture& other);
    ~Texture() override;
    const std::string& path() const { return path_; }
    void setPath(const std::string& p) { path_ = p; }
    /// The renderer's pass in which this texture was last drawn (0: never).
    uint64_t lastDrawnPass() const { return lastDrawn_; }
    void markDrawn(uint64_t pass) { lastDrawn_ = pass; }

  private:
    void* handle_ = nullptr;
    int width_ = 0, height_ = 0;
    void (*destroy_)(void*) = nullptr;
    std::string path_;
    uint64_t lastDrawn_ = 0;
};

struct Vertex {
    Vec2 pos;            // design points
    float u = 0, v = 0;  // texture coordinates 0..1 (top left = 0,0)
    Color4B color;
};

enum class BlendMode { Alpha, Additive };

/// Pixel picture in memory, RGBA8 rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    /// Colour of one pixel (x from the left, y from the top).
    Color4B at(int x, int y) const {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

class Renderer {
  public:
    virtual ~Renderer() = default;
    /// Design size the scene is laid out in; it is stretched to the whole output (exact fit).
    void setDesignSize(const Size& s) { design_ = s; }
    const Size& designSize() const { return design_; }
    /// Pixels of the current output (window, surface or render target).
    virtual int outputWidth() const = 0;
    virtual int outputHeight() const = 0;

    /// Makes a texture from RGBA pixels; null when the backend cannot.
    virtual RefPtr<Texture> createTexture(const Image& image) = 0;
    /// The same from a picture no longer needed: a CPU backend keeps its bytes (`image` is left
    /// empty), so the picture is held once.
    virtual RefPtr<Texture> createTexture(Image&& image) {
        return createTexture(static_cast<const Image&>(image));
    }
    /// Makes a texture that can be drawn into.
    virtual RefPtr<Texture> createRenderTarget(int w, int h) = 0;
    /// True when `tex` holds a picture this renderer can draw.
    virtual bool ownsTexture(const Texture* tex) const { return tex && tex->handle(); }
    /// Redirects drawing into `target` laid out at `design` points (null = back to the output).
    virtual void setRenderTarget(Texture* target, const Size& design) = 0;

    /// Clears the output (or render target).
    virtual void clear(const Color4B& c) = 0;
    /// Draws textured (or, with a null texture, coloured) triangles.
    virtual void drawTriangles(Texture* tex, const Vertex* v, int count, const int* indices,
                               int indexCount, BlendMode blend) = 0;
    /// Intersects the clip with an axis-aligned rectangle in design points (stacked).
    virtual void pushClip(const Rect& r) = 0;
    virtual void popClip() = 0;
    /// Shows what was drawn (windows); nothing for off-screen outputs.
    virtual void present() = 0;
    /// Reads back the output (or render target) as RGBA.
    virtual bool readPixels(Image& out) = 0;

    /// Draws `size` points of texture region `uv` (pixels, top-left origin) through `t`.
    void drawQuad(Texture* tex, const Rect& uvPixels, const Size& size, const AffineTransform& t,
                  const Color4B& tint, bool flipX = false, bool flipY = false,
                  BlendMode blend = BlendMode::Alpha);
    /// Fills `rect` (node space) through `t`.
    void fillRect(const Rect& rect, const AffineTransform& t, const Color4B& c);

    /// Number of draw calls since the counter was reset.
    int drawCalls = 0;
    /// Starts a drawing pass: textures drawn from now on are marked with its number.
    uint64_t beginPass() { return ++pass_; }
    uint64_t pass() const { return pass_; }

  protected:
    Size design_{320, 480};
    uint64_t pass_ = 1;
};

/// Content scale: pixels of a picture per design point (2 for the game's "hd" art).
float contentScaleFactor();
void setContentScaleFactor(float s);

/// Writes an image as PNG or JPEG (by the file's extension); false on failure.
bool saveImage(const Image& image, const std::string& path);

/// Writes a PNG or JPEG (by the file's extension) from RGBA rows handed over top first, so a
/// picture can be written while only some of its rows exist. A file not finished is removed.
class PictureWriter {
  public:
    PictureWriter();
    ~PictureWriter();
    PictureWriter(const PictureWriter&) = delete;
    PictureWriter& operator=(const PictureWriter&) = delete;

    /// Creates the file for a `width` x `height` picture; false (see `error`) on failure.
    bool open(const std::string& path, int width, int height);
    /// Appends `rows` rows of `width` x 4 bytes each; false once anything failed or when more
    /// rows come than the picture has.
    bool writeRows(const uint8_t* rgba, int rows);
    /// Completes the file; false when rows are missing or it could not be written.
    bool finish();
    const std::string& error() const { return error_; }

    struct State;

  private:
    std::unique_ptr<State> s_;
    std::string error_;
};
/// Reads a picture file (PNG, JPEG, ...) as RGBA; false (logged) when missing or unreadable.
bool loadImage(const std::string& path, Image& out);
/// The same without logging (for decoder threads): the reason goes into `why`.
bool loadImage(const std::string& path, Image& out, std::string* why);
/// A rectangle of a picture, in whole pixels from its top left.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};
/// Reads only `parts` of the PNG picture at `path`, one picture each, in order: its rows are
/// decoded one at a time, so the whole picture is never held. False (with `why`) when the file
/// cannot be read or a part is not inside it.
bool loadImageParts(const std::string& path, const std::vector<PixelRect>& parts,
                    std::vector<Image>& out, std::string* why);

}  // namespace engine
