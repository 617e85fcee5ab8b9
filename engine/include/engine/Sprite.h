// A node that shows a picture: a whole texture, a region of one, or a sprite frame from a sheet.
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/SpriteFrame.h"

namespace engine {

class Sprite : public Node {
  public:
    std::string getClassName() const override { return "Sprite"; }
    /// A sprite without a picture (draws nothing, size 0).
    static Sprite* create();
    /// Sprite of a picture resource, or, when no file has that name, of the sprite frame so
    /// named; null (logged) when there is neither.
    static Sprite* create(const std::string& file);
    /// Sprite of region `rect` (points) of a picture resource; null (logged) when missing.
    static Sprite* create(const std::string& file, const Rect& rect);
    /// Sprite of a named frame from the sprite frame cache; null (logged) when missing.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    /// Sprite of a frame; null without one.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// Sprite of a whole texture; null without one.
    static Sprite* createWithTexture(Texture* texture);
    /// Sprite of region `rect` (points) of a texture; null without one.
    static Sprite* createWithTexture(Texture* texture, const Rect& rect, bool rotated = false);

    Sprite();
    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithTexture(Texture* texture, const Rect& rect, bool rotated);

    /// Shows `frame`: its texture, region, turn and trim (null is ignored).
    void setDisplayFrame(SpriteFrame* frame);
    void setSpriteFrame(SpriteFrame* frame) { setDisplayFrame(frame); }
    /// Shows the named frame of the cache (logged and ignored when missing).
    void setDisplayFrameWithName(const std::string& name);
    void setSpriteFrame(const std::string& name) { setDisplayFrameWithName(name); }
    /// The frame shown now (null without a texture).
    SpriteFrame* displayFrame();
    SpriteFrame* getSpriteFrame() { return displayFrame(); }
    /// True when the sprite shows the same region of the same texture as `frame`.
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    /// Replaces the texture; a sprite that had none shows all of the new one.
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    /// Shows region `rect` (points) of the texture, untrimmed; the content size becomes its size.
    void setTextureRect(const Rect& rect);
    /// Shows region `rect` (points, size as shown), stored turned or not, in a picture of
    /// `untrimmedSize` points.
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    /// Region shown, in points.
    Rect getTextureRect() const;
    bool isTextureRectRotated() const { return rotated_; }

    /// Mirrors the picture left-right / top-bottom (the node's geometry is unchanged).
    void setFlipX(bool f) { assign(flipX_, f); }
    void setFlipY(bool f) { assign(flipY_, f); }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }
    void setFlippedX(bool f) { assign(flipX_, f); }
    void setFlippedY(bool f) { assign(flipY_, f); }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    /// Adds the picture onto what is below instead of blending it over.
    void setBlendAdditive(bool additive) {
        assign(blend_, additive ? BlendMode::Additive : BlendMode::Alpha);
    }
    bool isBlendAdditive() const { return blend_ == BlendMode::Additive; }
    void setBlendMode(BlendMode b) { assign(blend_, b); }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& r, const DrawState& s) override;
    bool hasContent() const override { return true; }

  protected:
    /// Sets region, turn, trim offset and untrimmed size, all in pixels.
    void setRegionInPixels(const Rect& rect, bool rotated, const Vec2& offset,
                           const Size& untrimmed);

    RefPtr<Texture> texture_;
    RefPtr<SpriteFrame> frame_;  // the frame shown, once asked for or given
    Rect rectPx_;                // region in the texture, size as shown
    bool rotated_ = false;
    Vec2 offsetPx_;     // centre of the region from the centre of the untrimmed picture, y up
    Size untrimmedPx_;  // content size in pixels
    bool flipX_ = false;
    bool flipY_ = false;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace engine
