#include "engine/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <future>
#include <map>
#include <tuple>

#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Settings.h"

namespace engine {

namespace {

struct SystemFont {
    std::string path;
    int index = 0;
    std::string warning;  // for the log, which only the main thread writes
};

// Parsing fontconfig's configuration and matching takes tens of milliseconds, so the program
// starts it on a thread of its own at launch (findLabelFontAhead); the first label waits for
// that answer instead of finding it again.
const SystemFont& systemFont() {
    static const SystemFont found = [] {
        SystemFont f;
        if (!FcInit()) {
            f.warning = "Font: fontconfig is not available";
            return f;
        }
        FcPattern* pattern = FcPatternCreate();
        FcLangSet* langs = FcLangSetCreate();
        FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("zh-cn"));
        FcPatternAddLangSet(pattern, FC_LANG, langs);
        FcLangSetDestroy(langs);
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcPatternDestroy(pattern);
        if (!match) {
            f.warning = "Font: fontconfig matched no font";
            FcFini();
            return f;
        }
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
            f.path = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(match, FC_INDEX, 0, &f.index);
        FcLangSet* has = nullptr;
        if (FcPatternGetLangSet(match, FC_LANG, 0, &has) != FcResultMatch ||
            FcLangSetHasLang(has, reinterpret_cast<const FcChar8*>("zh-cn")) == FcLangDifferentLang)
            f.warning =
                "Font: " + f.path + " has no Chinese; install fonts-wqy-microhei or set ZORB_FONT";
        FcPatternDestroy(match);
        FcFini();  // the answer is kept; fontconfig's own tables are not needed again
        return f;
    }();
    return found;
}

const SystemFont& systemFontLogged() {
    const SystemFont& f = systemFont();
    static bool logged = false;
    if (!logged && !f.warning.empty()) log("%s", f.warning.c_str());
    logged = true;
    return f;
}

/// The file and face index to open.
SystemFont chosenFont() {
    if (const char* env = std::getenv("ZORB_FONT"); env && *env) return {env, 0, {}};
    if (Settings* s = services().settings) {
        std::string p = s->getString("fontPath");
        if (!p.empty()) return {p, 0, {}};
    }
    return systemFontLogged();
}

bool containsBold(const std::string& name) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    return lower.find("bold") != std::string::npos;
}

/// Opened fonts by file, face and boldness, each at the pixel size it was last asked for; kept
/// until closeLabelFonts. One face per file, resized as labels ask, rather than one per size:
/// a face of the Chinese system font holds about 200 KiB of its tables, and the game's labels
/// come in some twenty sizes, while a label renders its text once per change.
using FontKey = std::tuple<std::string, int, bool>;
struct OpenFont {
    TTF_Font* font = nullptr;
    int pixels = 0;
};
struct OpenFonts {
    std::map<FontKey, OpenFont> fonts;
    // Whatever is still open at exit is closed too, so leak checks see no font.
    ~OpenFonts() {
        for (auto& [key, open] : fonts) TTF_CloseFont(open.font);
    }
};
std::map<FontKey, OpenFont>& openFonts() {
    static OpenFonts open;
    return open.fonts;
}

TTF_Font* openFont(const SystemFont& file, int pixels, bool bold) {
    auto& fonts = openFonts();
    static std::map<std::string, bool> failed;  // files already reported as unopenable
    const FontKey key{file.path, file.index, bold};
    if (auto it = fonts.find(key); it != fonts.end()) {
        OpenFont& open = it->second;
        if (open.pixels != pixels) {
            if (TTF_SetFontSize(open.font, pixels) != 0) {
                log("Font: cannot size %s to %d pixels: %s", file.path.c_str(), pixels,
                    TTF_GetError());
                return nullptr;
            }
            open.pixels = pixels;
        }
        return open.font;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log("Font: SDL_ttf cannot start: %s", TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), pixels, file.index);
    if (!font) {
        if (!failed[file.path]) log("Font: cannot open %s: %s", file.path.c_str(), TTF_GetError());
        failed[file.path] = true;
        return nullptr;
    }
    if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    fonts[key] = {font, pixels};
    return font;
}

int wrappedAlign(TextHAlignment h) {
    switch (h) {
        case TextHAlignment::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextHAlignment::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextHAlignment::Center:
            break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

std::string labelFontPath() { return chosenFont().path; }

std::future<void> findLabelFontAhead() {
    if (const char* env = std::getenv("ZORB_FONT"); env && *env) return {};
    return std::async(std::launch::async, [] { systemFont(); });
}

void closeLabelFonts() {
    for (auto& [key, open] : openFonts()) TTF_CloseFont(open.font);
    openFonts().clear();
    if (TTF_WasInit()) TTF_Quit();
}

bool renderText(const std::string& text, const TextLayout& layout, float scale, Image& out) {
    out = Image{};
    const SystemFont file = chosenFont();
    if (file.path.empty()) {
        log("Font: no font for labels");
        return false;
    }
    // Sizes are rounded to whole pixels, at least 1: size 13 at scale 1.5 is 19.5 and opens at 20.
    const int pixels = std::max(1, static_cast<int>(std::lround(layout.fontSize * scale)));
    TTF_Font* font = openFont(file, pixels, containsBold(layout.fontName));
    if (!font) return false;

    // A box side of 0 leaves that side to the text.
    const int boxW = std::max(0, static_cast<int>(std::lround(layout.dimensions.width * scale)));
    const int boxH = std::max(0, static_cast<int>(std::lround(layout.dimensions.height * scale)));
    SDL_Surface* rgba = nullptr;
    if (!text.empty()) {
        TTF_SetFontWrappedAlign(font, wrappedAlign(layout.hAlign));
        // A wrap width of 0 breaks lines only at newlines.
        SDL_Surface* drawn = TTF_RenderUTF8_Blended_Wrapped(
            font, text.c_str(), {255, 255, 255, 255}, static_cast<Uint32>(boxW));
        if (!drawn) {
            log("Font: cannot render \"%s\": %s", text.c_str(), TTF_GetError());
            return false;
        }
        // RGBA32 fixes the byte order to R, G, B, A on any machine, as the four-byte copies below
        // need.
        rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(drawn);
        if (!rgba) {
            log("Font: cannot convert text pixels: %s", SDL_GetError());
            return false;
        }
    }
    const int textW = rgba ? rgba->w : 0, textH = rgba ? rgba->h : 0;
    // A fixed side wins over the text's own: a box of 200 by 0 around text of 180 by 40 gives an
    // image of 200 by 40.
    out.width = boxW > 0 ? boxW : textW;
    out.height = boxH > 0 ? boxH : (boxW > 0 && !rgba ? 0 : textH);
    // Nothing to show is a success with an empty image, not an error.
    if (out.width <= 0 || out.height <= 0) {
        out = Image{};
        if (rgba) SDL_FreeSurface(rgba);
        return true;
    }
    // Starts fully transparent, so the area around the text, or a whole box without text, stays
    // clear.
    out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
    if (!rgba) return true;

    // Place the text block in the box; text larger than the box is cut off.
    int x = 0, y = 0;
    if (layout.hAlign == TextHAlignment::Center)
        x = (out.width - textW) / 2;
    else if (layout.hAlign == TextHAlignment::Right)
        x = out.width - textW;
    if (layout.vAlign == TextVAlignment::Center)
        y = (out.height - textH) / 2;
    else if (layout.vAlign == TextVAlignment::Bottom)
        y = out.height - textH;
    for (int row = 0; row < textH; ++row) {
        const int oy = y + row;
        if (oy < 0 || oy >= out.height) continue;
        // Rows are found by pitch, since a surface may pad its rows beyond width times 4.
        const auto* src =
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch;
        // Clips the row to the image. Text 140 wide centred in 100 has x = -20, so columns 20 to
        // 119 are copied, starting at the left edge.
        const int from = std::max(0, -x), to = std::min(textW, out.width - x);
        if (from >= to) continue;
        std::memcpy(out.rgba.data() + (static_cast<size_t>(oy) * out.width + x + from) * 4,
                    src + static_cast<size_t>(from) * 4, static_cast<size_t>(to - from) * 4);
    }
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace engine
