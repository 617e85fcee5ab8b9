/*
 * Shows one rectangular region of a texture as a tinted quad that can be flipped. The factories
 * and init methods obtain a texture or sprite frame; they and the later setters pass any new
 * region through setRegionInPixels, which stores it in pixels and derives the content size in
 * points. draw turns the stored region into four vertices and hands the renderer two triangles.
 * frame_ only caches a description of that region, so setTexture and setTextureRect drop it and
 * displayFrame rebuilds it on demand.
 */
#include "engine/Sprite.h"

#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

// Converts a caller's rectangle from points to texture pixels. At a content scale of 2, a 10 x 20
// rectangle at (5, 5) becomes 20 x 40 at (10, 10).
Rect toPixels(const Rect& r) {
    const float s = contentScaleFactor();
    return {r.origin.x * s, r.origin.y * s, r.size.width * s, r.size.height * s};
}

Rect wholeTexture(const Texture* t) {
    return {0, 0, static_cast<float>(t->getPixelsWide()), static_cast<float>(t->getPixelsHigh())};
}

}  // namespace

Sprite::Sprite() { anchor_ = {0.5f, 0.5f}; }

Sprite* Sprite::create() { return createAndInit<Sprite>(); }

// The hasSpriteFrame query can itself load a sheet that was waiting for its first use, so this
// call may register frames before any sprite is made.
Sprite* Sprite::create(const std::string& file) {
    // Content often names a frame of a loaded sheet where a file would go, and a sheet's own
    // picture can carry the same name as one of its frames ("PetIDNumber1.png"): a registered
    // frame means what the caller wants to show.
    if (SpriteFrameCache::getInstance()->hasSpriteFrame(file))
        return createWithSpriteFrameName(file);
    if (resolveResourcePath(file).empty()) {
        log("Sprite: no picture or frame named %s", file.c_str());
        return nullptr;
    }
    return createWith<Sprite>(&Sprite::initWithFile, file);
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    Texture* t = TextureCache::getInstance()->addImage(file);
    if (!t) return nullptr;
    return createWithTexture(t, rect);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return f ? createWithSpriteFrame(f) : nullptr;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createWith<Sprite>(&Sprite::initWithSpriteFrame, frame);
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    if (!texture) return nullptr;
    Sprite* sprite = create();
    // A fresh sprite has no texture yet, so setTexture takes the whole picture as its region.
    sprite->setTexture(texture);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect, bool rotated) {
    return createWith<Sprite>(&Sprite::initWithTexture, texture, rect, rotated);
}

bool Sprite::init() {
    // The empty region gives a zero content size, and draw skips the sprite until it has a texture
    // and a region.
    setRegionInPixels({}, false, {}, {});
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    Texture* t = TextureCache::getInstance()->addImage(file);
    if (!t) return false;
    texture_ = t;
    setRegionInPixels(wholeTexture(t), false, {}, {});
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite: no frame");
        return false;
    }
    setDisplayFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect, bool rotated) {
    if (!texture) {
        log("Sprite: no texture");
        return false;
    }
    texture_ = texture;
    setRegionInPixels(toPixels(rect), rotated, {}, {});
    return true;
}

void Sprite::setRegionInPixels(const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& untrimmed) {
    // Without a positive untrimmed width and height the region counts as untrimmed, so the content
    // box is exactly the rectangle's size.
    const Size shown = untrimmed.width > 0 && untrimmed.height > 0 ? untrimmed : rect.size;
    // Compared before the fields are overwritten, so setting the same region again does not mark
    // the sprite changed.
    if (!(rectPx_ == rect && rotated_ == rotated && offsetPx_ == offset && untrimmedPx_ == shown))
        markChanged();
    rectPx_ = rect;
    rotated_ = rotated;
    offsetPx_ = offset;
    untrimmedPx_ = shown;
    const float s = contentScaleFactor();
    setContentSize({untrimmedPx_.width / s, untrimmedPx_.height / s});
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    RefPtr<SpriteFrame> keep(frame);  // the frame may be the one this sprite holds
    // setRegionInPixels does not look at the texture, so a frame with the same rectangle on
    // another sheet has to be noticed here, before texture_ is replaced.
    if (texture_.get() != frame->getTexture()) markChanged();
    texture_ = frame->getTexture();
    setRegionInPixels(frame->getRectInPixels(), frame->isRotated(), frame->getOffsetInPixels(),
                      frame->getOriginalSizeInPixels());
    frame_ = frame;
}

void Sprite::setDisplayFrameWithName(const std::string& name) {
    setDisplayFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

SpriteFrame* Sprite::displayFrame() {
    if (!texture_) return nullptr;
    // The held frame is reused while it still matches; otherwise one is built from the stored
    // pixel values and kept, so repeated calls return the same object.
    if (!frame_ || !isFrameDisplayed(frame_.get()))
        frame_ = SpriteFrame::create(texture_.get(), rectPx_, rotated_, offsetPx_, untrimmedPx_);
    return frame_.get();
}

// Only texture, rectangle and rotation are compared: frames that differ just in offset or
// untrimmed size count as the same.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame && texture_.get() == frame->getTexture() && rectPx_ == frame->getRectInPixels() &&
           rotated_ == frame->isRotated();
}

void Sprite::setTexture(Texture* texture) {
    // Must be read before texture_ is assigned, since it decides below whether the region is
    // reset.
    const bool hadNone = !texture_;
    if (texture_.get() != texture) markChanged();
    texture_ = texture;
    frame_.reset();
    // Replacing one texture with another keeps the current region, so a sprite showing part of a
    // sheet shows the same part of the new one. Only a sprite with no texture or an empty region
    // takes the whole picture.
    if (texture && (hadNone || rectPx_.size.width <= 0))
        setRegionInPixels(wholeTexture(texture), false, {}, {});
}

void Sprite::setTextureRect(const Rect& rect) {
    frame_.reset();
    setRegionInPixels(toPixels(rect), false, {}, {});
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    // The held frame describes the previous rectangle and must not outlive it.
    frame_.reset();
    const float s = contentScaleFactor();
    setRegionInPixels(toPixels(rect), rotated, {},
                      {untrimmedSize.width * s, untrimmedSize.height * s});
}

Rect Sprite::getTextureRect() const {
    const float s = contentScaleFactor();
    return {rectPx_.origin.x / s, rectPx_.origin.y / s, rectPx_.size.width / s,
            rectPx_.size.height / s};
}

void Sprite::draw(Renderer& r, const DrawState& s) {
    if (!texture_ || rectPx_.size.width <= 0 || rectPx_.size.height <= 0) return;
    const float tw = static_cast<float>(texture_->getPixelsWide());
    const float th = static_cast<float>(texture_->getPixelsHigh());
    if (tw <= 0 || th <= 0) return;
    const float scale = contentScaleFactor();

    // Where the (possibly trimmed) region sits inside the content box, in points; a flip
    // mirrors that place too.
    const float w = rectPx_.size.width / scale, h = rectPx_.size.height / scale;
    // The offset is measured between the centres of the trimmed region and the untrimmed picture.
    // With a 100-pixel untrimmed width, a 60-pixel region, offset 5 and scale 2, x is ((100 - 60)
    // / 2 + 5) / 2 = 12.5 points; flipped in a 50-point box it becomes 50 - 12.5 - 30 = 7.5.
    float x = ((untrimmedPx_.width - rectPx_.size.width) / 2 + offsetPx_.x) / scale;
    float y = ((untrimmedPx_.height - rectPx_.size.height) / 2 + offsetPx_.y) / scale;
    if (flipX_) x = contentSize_.width - x - w;
    if (flipY_) y = contentSize_.height - y - h;

    // Corners in drawing order bottom-left, bottom-right, top-left, top-right, with their place
    // in the picture as shown (0..1 from its left and from its top).
    const float cornerX[4] = {0, 1, 0, 1};
    const float cornerTop[4] = {1, 1, 0, 0};
    const Color4B tint(s.color, s.opacity);
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        // A flip changes only which texel a corner samples; the corner positions and their order
        // stay as they are.
        const float fx = flipX_ ? 1 - cornerX[i] : cornerX[i];
        const float fy = flipY_ ? 1 - cornerTop[i] : cornerTop[i];
        float px, py;  // texel position in the sheet
        if (rotated_) {
            // Stored turned clockwise: the picture's top row is the region's right column.
            px = rectPx_.origin.x + (1 - fy) * rectPx_.size.height;
            // The rectangle's size is that of the upright picture, so its height runs along the
            // sheet's x axis here. For a 30 x 50 region at (10, 20), the picture's top-left corner
            // samples (60, 20) and its top-right corner (60, 50).
            py = rectPx_.origin.y + fx * rectPx_.size.width;
        } else {
            px = rectPx_.origin.x + fx * rectPx_.size.width;
            py = rectPx_.origin.y + fy * rectPx_.size.height;
        }
        // Positions grow upwards while cornerTop is measured from the top, hence the 1 -
        // cornerTop.
        v[i].pos = s.transform.apply({x + cornerX[i] * w, y + (1 - cornerTop[i]) * h});
        v[i].u = px / tw;
        v[i].v = py / th;
        v[i].color = tint;
    }
    // The triangles share the diagonal from bottom-right to top-left, vertices 1 and 2.
    const int idx[6] = {0, 1, 2, 2, 1, 3};
    r.drawTriangles(texture_.get(), v, 4, idx, 6, blend_);
}

}  // namespace engine
