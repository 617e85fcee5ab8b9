/*
 * Turns a string and its font, size and alignment options into pixels and shows them through
 * Sprite's drawing. A setter that sees a real change stores it and calls refresh, which renders
 * the text at once into pixels_ and drops the old texture. The texture is built from those pixels
 * at the next draw, so changing three properties in a row renders the text three times but uploads
 * it once.
 */
#include "engine/LabelTTF.h"

namespace engine {

LabelTTF* LabelTTF::create() { return createAndInit<LabelTTF>(); }

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    return createWith<LabelTTF>(&LabelTTF::initWithString, text, fontName, fontSize, dimensions,
                                hAlign, vAlign);
}

bool LabelTTF::init() {
    return initWithString("", "Arial", 12, {}, TextHAlignment::Center, TextVAlignment::Top);
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlignment hAlign,
                              TextVAlignment vAlign) {
    text_ = text;
    layout_.fontName = fontName;
    layout_.fontSize = fontSize;
    layout_.dimensions = dimensions;
    layout_.hAlign = hAlign;
    layout_.vAlign = vAlign;
    refresh();
    return true;  // a label without a font is still a node, just an empty one
}

void LabelTTF::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    refresh();
}

void LabelTTF::setFontName(const std::string& name) {
    if (name == layout_.fontName) return;
    layout_.fontName = name;
    refresh();
}

void LabelTTF::setFontSize(float size) {
    if (size == layout_.fontSize) return;
    layout_.fontSize = size;
    refresh();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    if (dimensions == layout_.dimensions) return;
    layout_.dimensions = dimensions;
    refresh();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment a) {
    if (a == layout_.hAlign) return;
    layout_.hAlign = a;
    refresh();
}

void LabelTTF::setVerticalAlignment(TextVAlignment a) {
    if (a == layout_.vAlign) return;
    layout_.vAlign = a;
    refresh();
}

void LabelTTF::refresh() {
    // A failed render gives an empty image instead of the old text. Its zero size then sets an
    // empty region below and makes draw return early.
    if (!renderText(text_, layout_, contentScaleFactor(), pixels_)) pixels_ = Image{};
    markChanged();  // new pixels, even when their size stays
    texture_.reset();
    frame_.reset();
    setRegionInPixels({0, 0, static_cast<float>(pixels_.width), static_cast<float>(pixels_.height)},
                      false, {}, {});
}

void LabelTTF::draw(Renderer& r, const DrawState& s) {
    if (pixels_.width <= 0 || pixels_.height <= 0) return;
    // The upload waits until here because refresh has no renderer at hand. It also happens again
    // when the renderer passed in does not own the texture held.
    if (!r.ownsTexture(texture_.get())) texture_ = r.createTexture(pixels_);
    Sprite::draw(r, s);
}

}  // namespace engine
