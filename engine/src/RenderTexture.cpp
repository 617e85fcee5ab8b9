#include "engine/RenderTexture.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"

namespace engine {

RenderTexture* RenderTexture::create(float w, float h) {
    return createWith<RenderTexture>(&RenderTexture::initWithSize, w, h);
}

bool RenderTexture::initWithSize(float w, float h) {
    // The canvas is sized in whole pixels: 100 x 50 points at scale 2 give 200 x 100, while a side
    // of 0.2 points rounds to 0 and is refused.
    const float s = contentScaleFactor();
    pixelsW_ = static_cast<int>(std::lround(w * s));
    pixelsH_ = static_cast<int>(std::lround(h * s));
    if (pixelsW_ <= 0 || pixelsH_ <= 0) {
        log("RenderTexture: bad size %g x %g", w, h);
        return false;
    }
    setContentSize({w, h});
    sprite_ = Sprite::create();
    sprite_->setAnchorPoint({0, 0});
    addChild(sprite_);
    return true;
}

bool RenderTexture::ensureTexture(Renderer& r) {
    // A canvas that belongs to another renderer is replaced, not copied, so its old pixels are
    // gone and the sprite must be pointed at the new texture.
    if (r.ownsTexture(texture_.get())) return true;
    texture_ = r.createRenderTarget(pixelsW_, pixelsH_);
    if (!texture_) {
        log("RenderTexture: the renderer cannot make a %d x %d canvas", pixelsW_, pixelsH_);
        return false;
    }
    sprite_->setTexture(texture_.get());
    return true;
}

bool RenderTexture::begin(Renderer& r) {
    if (!ensureTexture(r)) return false;
    r.setRenderTarget(texture_.get(), contentSize_);
    drawing_ = &r;
    return true;
}

bool RenderTexture::beginWithClear(Renderer& r, const Color4B& c) {
    if (!begin(r)) return false;
    r.clear(c);
    return true;
}

void RenderTexture::end() {
    if (!drawing_) return;
    drawing_->setRenderTarget(nullptr, {});
    drawing_ = nullptr;
    // The canvas has new pixels, so the sprite showing it does too.
    markChanged();
}

bool RenderTexture::renderNode(Renderer& r, Node* node, const Color4B& clear) {
    return renderNodeAt(r, node, clear, DrawState{});
}

bool RenderTexture::renderNodeAt(Renderer& r, Node* node, const Color4B& clear,
                                 const DrawState& place) {
    if (!beginWithClear(r, clear)) return false;
    TextureCache* cache = TextureCache::getInstance();
    if (node && !cache->decodeLater()) {
        // The pictures the node shows for the first time are read together (the frames of a
        // split sheet in one read of it), then the node is drawn again with them.
        cache->setDecodeLater(true);
        node->visit(r, place);
        cache->setDecodeLater(false);
        if (cache->decodeWanted() > 0) {
            r.clear(clear);
            node->visit(r, place);
        }
    } else if (node) {
        node->visit(r, place);
    }
    end();
    return true;
}

bool RenderTexture::readImage(Renderer& r, Image& out) {
    if (!r.ownsTexture(texture_.get())) {
        log("RenderTexture: nothing drawn into the canvas yet");
        return false;
    }
    // During an open pass on r the canvas is already the target and must stay so for the drawing
    // that follows; otherwise it is bound just for the read.
    const bool wasDrawing = drawing_ == &r;
    if (!wasDrawing) r.setRenderTarget(texture_.get(), contentSize_);
    const bool ok = r.readPixels(out);
    if (!wasDrawing) r.setRenderTarget(nullptr, {});
    return ok;
}

bool RenderTexture::saveToFile(Renderer& r, const std::string& path) {
    Image img;
    return readImage(r, img) && saveImage(img, path);
}

bool RenderTexture::saveToFile(const std::string& path) {
    Renderer* r = TextureCache::getInstance()->getRenderer();
    if (!r) {
        log("RenderTexture: no renderer to read %s from", path.c_str());
        return false;
    }
    return saveToFile(*r, path);
}

namespace {

// A band of the full width: 300 KiB at 640 pixels, against 2.4 MiB for a whole 640 x 960
// canvas and as much again for the pixels read back from it.
constexpr int kBandRows = 120;

}  // namespace

bool saveNodePicture(Renderer& r, Node* node, float w, float h, const std::string& path,
                     const Color4B& clear) {
    const float s = contentScaleFactor();
    const int pixelsW = static_cast<int>(std::lround(w * s));
    const int pixelsH = static_cast<int>(std::lround(h * s));
    if (pixelsW <= 0 || pixelsH <= 0) {
        log("saveNodePicture: bad size %g x %g for %s", w, h, path.c_str());
        return false;
    }
    const int band = std::min(kBandRows, pixelsH);
    RefPtr<RenderTexture> canvas(RenderTexture::create(w, static_cast<float>(band) / s));
    if (!canvas) return false;
    PictureWriter out;
    if (!out.open(path, pixelsW, pixelsH)) {
        log("saveNodePicture: %s", out.error().c_str());
        return false;
    }
    Image rows;
    for (int top = 0; top < pixelsH; top += band) {
        // The canvas shows design points [0, band / s] upwards; the node moves down so that
        // the picture's rows from `top` fall on it, top row first.
        DrawState place;
        place.transform.ty = static_cast<float>(top + band) / s - h;
        if (!canvas->renderNodeAt(r, node, clear, place) || !canvas->readImage(r, rows) ||
            rows.width != pixelsW || rows.height != band) {
            log("saveNodePicture: %s could not be drawn", path.c_str());
            return false;
        }
        if (!out.writeRows(rows.rgba.data(), std::min(band, pixelsH - top))) {
            log("saveNodePicture: %s", out.error().c_str());
            return false;
        }
    }
    if (!out.finish()) {
        log("saveNodePicture: %s", out.error().c_str());
        return false;
    }
    return true;
}

bool saveScreenshot(Renderer& r, const std::string& path) {
    Director::getInstance()->drawScene(r);
    Image img;
    if (!r.readPixels(img)) {
        log("saveScreenshot: cannot read the frame");
        return false;
    }
    return saveImage(img, path);
}

}  // namespace engine
