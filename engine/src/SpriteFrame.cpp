/*
 * Describes one picture inside a texture: its rectangle, rotation, trim offset and untrimmed size.
 * The values are stored in pixels by init, which both create functions reach, and the plain
 * getters divide by the content scale factor to answer in points. Nothing here changes the values
 * after init.
 */
#include "engine/SpriteFrame.h"

#include "engine/Log.h"
#include "engine/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rectInPixels, bool rotated,
                                 const Vec2& offsetInPixels, const Size& originalSizeInPixels) {
    return createWith<SpriteFrame>(&SpriteFrame::init, texture, rectInPixels, rotated,
                                   offsetInPixels, originalSizeInPixels);
}

// The rectangle is in points, unlike the texture overload. A zero or negative width or height
// selects the whole picture, whose size is already in pixels and is not scaled.
SpriteFrame* SpriteFrame::create(const std::string& file, const Rect& rect) {
    Texture* tex = TextureCache::getInstance()->addImage(file);
    if (!tex) return nullptr;
    const float s = contentScaleFactor();
    Rect px =
        rect.size.width > 0 && rect.size.height > 0
            ? Rect(rect.origin.x * s, rect.origin.y * s, rect.size.width * s, rect.size.height * s)
            : Rect(0, 0, static_cast<float>(tex->getPixelsWide()),
                   static_cast<float>(tex->getPixelsHigh()));
    return create(tex, px);
}

bool SpriteFrame::init(Texture* texture, const Rect& rectInPixels, bool rotated, const Vec2& offset,
                       const Size& originalSize) {
    if (!texture) {
        log("SpriteFrame: no texture");
        return false;
    }
    texture_ = texture;
    rect_ = rectInPixels;
    rotated_ = rotated;
    offset_ = offset;
    // Without a full untrimmed size the frame counts as untrimmed, so users can rely on the
    // original size being that of the rectangle.
    originalSize_ =
        originalSize.width > 0 && originalSize.height > 0 ? originalSize : rectInPixels.size;
    return true;
}

// For a rotated frame the width and height remain those of the upright picture, not of the area it
// covers in the sheet.
Rect SpriteFrame::getRect() const {
    const float s = contentScaleFactor();
    return {rect_.origin.x / s, rect_.origin.y / s, rect_.size.width / s, rect_.size.height / s};
}

Vec2 SpriteFrame::getOffset() const {
    const float s = contentScaleFactor();
    return {offset_.x / s, offset_.y / s};
}

Size SpriteFrame::getOriginalSize() const {
    const float s = contentScaleFactor();
    return {originalSize_.width / s, originalSize_.height / s};
}

// Ignores offset and original size: two frames may cut out the same texels yet place them
// differently.
bool SpriteFrame::sameRegion(const SpriteFrame& other) const {
    return texture_ == other.texture_ && rect_ == other.rect_ && rotated_ == other.rotated_;
}

}  // namespace engine
