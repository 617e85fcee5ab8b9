// Text to pixels for labels. Every font name maps to one system font that covers Chinese (found
// through fontconfig, so no font file ships with the game); names containing "Bold" get the
// bold style. ZORB_FONT (environment) or the "fontPath" setting can point at another file.
#pragma once

#include <future>
#include <string>

#include "engine/Renderer.h"
#include "engine/Types.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

struct TextLayout {
    std::string fontName;
    float fontSize = 12;  // points
    Size dimensions;      // points; width 0 = no wrapping, height 0 = as tall as the text
    TextHAlignment hAlign = TextHAlignment::Center;
    TextVAlignment vAlign = TextVAlignment::Top;
};

/// The font file labels use: $ZORB_FONT, else the "fontPath" setting, else the system font
/// fontconfig matches for Chinese; empty when there is none.
std::string labelFontPath();

/// Starts finding the system font on a thread of its own (a program does it at launch, so the
/// first label does not wait for fontconfig); wait on the answer before the program ends.
/// Empty when $ZORB_FONT names the font.
std::future<void> findLabelFontAhead();

/// Renders UTF-8 `text` white on transparent at `scale` pixels per point into `out` (empty
/// text: a transparent image of the dimensions, or none); false (logged) without a font.
bool renderText(const std::string& text, const TextLayout& layout, float scale, Image& out);

/// Closes every font opened for labels (the program does it at exit; later labels reopen them).
void closeLabelFonts();

}  // namespace engine
