// A region of a texture that a sprite shows: where it sits in the sheet (possibly turned),
// and how the trimmed region sits in the picture it was cut from.
#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Types.h"

namespace engine {

class SpriteFrame : public Ref {
  public:
    /// Frame over `rectInPixels` of `texture` (top-left origin; the size as shown, so a region
    /// stored turned 90 degrees clockwise spans h x w pixels of the sheet). `offsetInPixels`
    /// moves the region's centre from the original picture's centre (y up); an empty
    /// `originalSizeInPixels` means the region is the whole picture. Null without a texture.
    static SpriteFrame* create(Texture* texture, const Rect& rectInPixels, bool rotated = false,
                               const Vec2& offsetInPixels = {},
                               const Size& originalSizeInPixels = {});
    /// Frame over `rect` (points; an empty rect = the whole picture) of a picture resource;
    /// null (logged) when the picture is missing.
    static SpriteFrame* create(const std::string& file, const Rect& rect = {});

    Texture* getTexture() const { return texture_.get(); }
    /// Region in the sheet, pixels, size as shown.
    const Rect& getRectInPixels() const { return rect_; }
    /// Region size and position in points.
    Rect getRect() const;
    /// True when the region is stored turned 90 degrees clockwise.
    bool isRotated() const { return rotated_; }
    const Vec2& getOffsetInPixels() const { return offset_; }
    Vec2 getOffset() const;
    /// Size of the untrimmed picture.
    const Size& getOriginalSizeInPixels() const { return originalSize_; }
    Size getOriginalSize() const;
    /// True when both frames show the same region of the same texture.
    bool sameRegion(const SpriteFrame& other) const;

    bool init(Texture* texture, const Rect& rectInPixels, bool rotated, const Vec2& offset,
              const Size& originalSize);

  private:
    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace engine
