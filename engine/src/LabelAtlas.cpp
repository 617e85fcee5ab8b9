/*
 * Draws one row of text from a texture laid out as a grid of equal glyph cells, where a cell's
 * index is the character's code point minus the start character. Initialisation works out the
 * grid, then the text is decoded from UTF-8 into cell indices, which are kept together with the
 * matching content size. Drawing turns the kept indices into a single batch of textured quads, so
 * text is decoded only when it changes, not per frame.
 */
#include "engine/LabelAtlas.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

/// The code points of UTF-8 text (a broken sequence counts as one unusable character).
std::vector<int> codePoints(const std::string& s) {
    std::vector<int> out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The top bits of the lead byte give the sequence length; a stray continuation byte
        // matches no pattern and gets 0.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // A bad or cut-off sequence consumes one byte, so the loop still advances and decoding
        // resumes at the next byte.
        if (len == 0 || i + len > s.size()) {
            out.push_back(-1);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits, 0x1F for two bytes: C3 A9 gives 3, then 3 *
        // 64 + 41 = 233.
        int cp = len == 1 ? c : c & (0x7F >> len);
        for (int k = 1; k < len; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

}  // namespace

LabelAtlas::LabelAtlas() { anchor_ = {0, 0}; }

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& atlasFile,
                               float glyphWidth, float glyphHeight, int startChar) {
    return createWith<LabelAtlas>(&LabelAtlas::initWithString, text, atlasFile, glyphWidth,
                                  glyphHeight, startChar);
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& atlasFile,
                                float glyphWidth, float glyphHeight, int startChar) {
    Texture* tex = TextureCache::getInstance()->addImage(atlasFile);
    if (!tex) return false;
    const float scale = contentScaleFactor();
    if (glyphWidth <= 0 || glyphHeight <= 0) {
        log("LabelAtlas: %s: bad glyph size %g x %g", atlasFile.c_str(), glyphWidth, glyphHeight);
        return false;
    }
    // The glyph size is scaled to pixels first: 256 pixels with a glyph width of 16 at scale 2
    // make 8 columns. The small addend keeps a quotient just under a whole number from losing a
    // column.
    columns_ = static_cast<int>(std::floor(tex->getPixelsWide() / (glyphWidth * scale) + 1e-4f));
    rows_ = static_cast<int>(std::floor(tex->getPixelsHigh() / (glyphHeight * scale) + 1e-4f));
    if (columns_ <= 0 || rows_ <= 0) {
        log("LabelAtlas: %s is smaller than one %g x %g glyph", atlasFile.c_str(), glyphWidth,
            glyphHeight);
        return false;
    }
    texture_ = tex;
    glyphW_ = glyphWidth;
    glyphH_ = glyphHeight;
    startChar_ = startChar;
    text_ = text;
    layout();
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layout();
}

void LabelAtlas::layout() {
    markChanged();
    glyphs_.clear();
    const int count = columns_ * rows_;
    for (int cp : codePoints(text_)) {
        const int g = cp - startChar_;
        // A character outside the grid is dropped without leaving a gap, and warned_ limits the
        // log to one line per label.
        if (cp < 0 || g < 0 || g >= count) {
            if (!warned_) log("LabelAtlas: no glyph for character %d in \"%s\"", cp, text_.c_str());
            warned_ = true;
            continue;
        }
        glyphs_.push_back(g);
    }
    setContentSize({glyphW_ * static_cast<float>(glyphs_.size()), glyphH_});
}

void LabelAtlas::draw(Renderer& r, const DrawState& s) {
    if (!texture_ || glyphs_.empty()) return;
    const float tw = static_cast<float>(texture_->getPixelsWide());
    const float th = static_cast<float>(texture_->getPixelsHigh());
    const float scale = contentScaleFactor();
    const float gw = glyphW_ * scale / tw, gh = glyphH_ * scale / th;  // one glyph in 0..1 units
    const Color4B tint(s.color, s.opacity);
    std::vector<Vertex> v;
    std::vector<int> idx;
    v.reserve(glyphs_.size() * 4);
    idx.reserve(glyphs_.size() * 6);
    for (size_t i = 0; i < glyphs_.size(); ++i) {
        // With 8 columns, index 10 is column 2 of row 1.
        const float u0 = static_cast<float>(glyphs_[i] % columns_) * gw;
        // NOLINTNEXTLINE(bugprone-integer-division): the glyph's row, a whole number
        const float v0 = static_cast<float>(glyphs_[i] / columns_) * gh;
        const float x0 = glyphW_ * static_cast<float>(i), x1 = x0 + glyphW_;
        const int base = static_cast<int>(v.size());
        // Rows count towards larger v, so the y = 0 edge takes v0 + gh.
        v.push_back({s.transform.apply({x0, 0}), u0, v0 + gh, tint});
        v.push_back({s.transform.apply({x1, 0}), u0 + gw, v0 + gh, tint});
        v.push_back({s.transform.apply({x0, glyphH_}), u0, v0, tint});
        v.push_back({s.transform.apply({x1, glyphH_}), u0 + gw, v0, tint});
        for (int k : {0, 1, 2, 2, 1, 3}) idx.push_back(base + k);
    }
    r.drawTriangles(texture_.get(), v.data(), static_cast<int>(v.size()), idx.data(),
                    static_cast<int>(idx.size()), BlendMode::Alpha);
}

}  // namespace engine
