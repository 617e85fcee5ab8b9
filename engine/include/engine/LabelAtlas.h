// A label drawn from a picture of glyphs (digits, mostly): glyphs of equal size laid out in rows,
// the first one showing `startChar`, the next one the character after it, and so on.
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"

namespace engine {

class LabelAtlas : public Node {
  public:
    std::string getClassName() const override { return "LabelAtlas"; }
    /// A label of `text` with glyphs of `glyphWidth` x `glyphHeight` points from picture
    /// resource `atlasFile` (hd art: pixels = points x content scale); null (logged) when the
    /// picture is missing or smaller than one glyph.
    static LabelAtlas* create(const std::string& text, const std::string& atlasFile,
                              float glyphWidth, float glyphHeight, int startChar);
    LabelAtlas();
    bool initWithString(const std::string& text, const std::string& atlasFile, float glyphWidth,
                        float glyphHeight, int startChar);

    /// Shows `text`; characters the picture has no glyph for are left out (logged once).
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    Texture* getTexture() const { return texture_.get(); }

    void draw(Renderer& r, const DrawState& s) override;
    bool hasContent() const override { return true; }

  private:
    void layout();

    RefPtr<Texture> texture_;
    std::string text_;
    std::vector<int> glyphs_;  // glyph index per shown character
    float glyphW_ = 0, glyphH_ = 0;
    int startChar_ = 0;
    int columns_ = 0, rows_ = 0;
    bool warned_ = false;
};

}  // namespace engine
