// A text label in the system font (UTF-8, Chinese included). The text is rendered at the
// content scale so it stays crisp on hd screens; the content size is in points. The pixels are
// made again only when the text, font, size, box or alignment change, and the texture is made
// in whichever renderer draws the label, so a label measures right with no renderer at all.
#pragma once

#include <string>

#include "engine/Font.h"
#include "engine/Sprite.h"

namespace engine {

class LabelTTF : public Sprite {
  public:
    std::string getClassName() const override { return "LabelTTF"; }
    /// An empty label ("Arial", 12 points).
    static LabelTTF* create();
    /// A label of `text` in `fontName` at `fontSize` points, wrapped inside `dimensions` (points;
    /// zero width = one line per text line) and aligned in it.
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions = {},
                            TextHAlignment hAlign = TextHAlignment::Center,
                            TextVAlignment vAlign = TextVAlignment::Top);

    bool init() override;
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return layout_.fontName; }
    void setFontSize(float size);
    float getFontSize() const { return layout_.fontSize; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return layout_.dimensions; }
    void setHorizontalAlignment(TextHAlignment a);
    TextHAlignment getHorizontalAlignment() const { return layout_.hAlign; }
    void setVerticalAlignment(TextVAlignment a);
    TextVAlignment getVerticalAlignment() const { return layout_.vAlign; }

    void draw(Renderer& r, const DrawState& s) override;

  private:
    void refresh();

    std::string text_;
    TextLayout layout_;
    Image pixels_;
};

}  // namespace engine
