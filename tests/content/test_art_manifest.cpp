// The generated pictures, checked the way the game meets them: every manifest picture is in the
// resource folder (a loose file, or a frame of its sprite sheet) as a PNG of the stated size, and
// every picture name the game's code and layout files ask for is one the manifest makes.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../../tools/art/Manifest.h"
#include "../../tools/art/SheetReader.h"

namespace {

namespace fs = std::filesystem;

const fs::path kResources = ZORB_RESOURCE_DIR;
const fs::path kSource = ZORB_SOURCE_DIR;
const fs::path kHd = kResources / "hd";

// Phones refuse textures above this edge length.
constexpr int kMaxTexture = 2048;

std::vector<art::ArtEntry> loadManifest() {
    std::string error;
    auto entries = art::readManifest((kSource / "tools/art/manifest.txt").string(), error);
    EXPECT_TRUE(entries.has_value()) << error;
    EXPECT_EQ(error, "");
    return entries.value_or(std::vector<art::ArtEntry>{});
}

struct Picture {
    int width = 0, height = 0;
};

std::optional<Picture> decodePng(const fs::path& path) {
    SDL_Surface* s = IMG_Load(path.string().c_str());
    if (!s) return std::nullopt;
    Picture p{s->w, s->h};
    SDL_FreeSurface(s);
    return p;
}

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Where a sheet's texture lands: beside its description, under the name the description gives.
fs::path sheetTexture(const std::string& sheet, const art::SheetInfo& info) {
    return kHd / fs::path(sheet).parent_path() / info.texture;
}

// --- picture names used by the game -------------------------------------------------------------

/// String literals ending in ".png" in a source or layout text.
std::vector<std::string> pngLiterals(const std::string& text) {
    static const std::regex literal(R"re("((?:[^"\\\n]|\\.)*\.png)")re");
    std::vector<std::string> names;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), literal);
         it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1].str());
    return names;
}

/// The names the game can find: manifest pictures (also under their file name alone, as the game
/// registers loose pictures by it), sheet textures, and hand-made pictures of Resources/hd.
class KnownNames {
  public:
    KnownNames(const std::vector<art::ArtEntry>& entries, const fs::path& handMade) {
        for (const auto& e : entries) {
            names_.insert(e.name);
            names_.insert(fs::path(e.name).filename().string());
            if (!e.sheet.empty()) names_.insert(e.sheet + ".png");
        }
        std::error_code ec;
        if (fs::is_directory(handMade, ec))
            for (const auto& f : fs::recursive_directory_iterator(handMade, ec))
                if (f.is_regular_file() && f.path().extension() == ".png")
                    names_.insert(fs::relative(f.path(), handMade).generic_string());
    }

    /// True when the name (or, for a printf pattern such as "fangkuai%d.png", some name it
    /// produces) is known.
    bool knows(std::string name) const {
        if (name.rfind("hd/", 0) == 0) name.erase(0, 3);
        if (name.find('%') == std::string::npos) return names_.count(name) > 0;
        const std::regex pattern(patternToRegex(name));
        return std::any_of(names_.begin(), names_.end(),
                           [&](const std::string& n) { return std::regex_match(n, pattern); });
    }

  private:
    static std::string patternToRegex(const std::string& pattern) {
        std::string re;
        for (size_t i = 0; i < pattern.size(); ++i) {
            const char c = pattern[i];
            if (c == '%') {
                size_t j = i + 1;
                while (j < pattern.size() &&
                       (std::isdigit(static_cast<unsigned char>(pattern[j])) || pattern[j] == '-'))
                    ++j;
                if (j < pattern.size() &&
                    (pattern[j] == 'd' || pattern[j] == 'i' || pattern[j] == 'u')) {
                    re += "[0-9]+";
                    i = j;
                    continue;
                }
                if (j < pattern.size() && pattern[j] == 's') {
                    re += ".+";
                    i = j;
                    continue;
                }
            }
            if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) re += '\\';
            re += c;
        }
        return re;
    }

    std::set<std::string> names_;
};

/// Picture names asked for by the game's code and layout files, with the file they appear in.
std::vector<std::pair<std::string, std::string>> namesUsedByGame() {
    std::vector<std::pair<std::string, std::string>> used;
    auto scan = [&](const fs::path& root, std::initializer_list<const char*> extensions) {
        std::error_code ec;
        if (!fs::is_directory(root, ec)) return;
        for (const auto& f : fs::recursive_directory_iterator(root, ec)) {
            if (!f.is_regular_file()) continue;
            const std::string ext = f.path().extension().string();
            if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) continue;
            for (const auto& name : pngLiterals(readText(f.path())))
                // A bare ".png" is the tail of a name built in code; the pieces before it are not
                // literals we can check.
                if (name != ".png")
                    used.emplace_back(name, fs::relative(f.path(), kSource).generic_string());
        }
    };
    scan(kSource / "Classes", {".cpp", ".h"});
    scan(kSource / "Resources", {".ccbi"});
    return used;
}

// --- the pictures themselves
// ----------------------------------------------------------------------

// Checks one picture; reports every fault it finds, so one run lists all broken pictures.
void checkPicture(const art::ArtEntry& e,
                  std::map<std::string, std::optional<art::SheetInfo>>& sheets) {
    SCOPED_TRACE(e.name + " (manifest line " + std::to_string(e.line) + ")");
    if (e.sheet.empty()) {
        const auto pic = decodePng(kHd / e.name);
        if (!pic) {
            ADD_FAILURE() << "not a readable PNG: " << (kHd / e.name);
            return;
        }
        EXPECT_EQ(pic->width, e.width);
        EXPECT_EQ(pic->height, e.height);
        return;
    }
    auto [it, fresh] = sheets.try_emplace(e.sheet);
    if (fresh) it->second = art::readSheet((kHd / (e.sheet + ".plist")).string());
    if (!it->second) {
        ADD_FAILURE() << "sheet description missing or malformed: " << e.sheet;
        return;
    }
    const auto frame = it->second->frames.find(e.name);
    if (frame == it->second->frames.end()) {
        ADD_FAILURE() << "no frame in sheet " << e.sheet;
        return;
    }
    const art::SheetFrame& f = frame->second;
    EXPECT_EQ(f.w, e.width);
    EXPECT_EQ(f.h, e.height);
    EXPECT_EQ(f.sourceW, e.width);
    EXPECT_EQ(f.sourceH, e.height);
    EXPECT_FALSE(f.rotated);
    EXPECT_TRUE(f.x >= 0 && f.y >= 0 && f.x + f.w <= it->second->width &&
                f.y + f.h <= it->second->height)
        << "frame outside its sheet";
}

TEST(ArtManifest, EveryPictureIsThereWithItsSize) {
    const auto entries = loadManifest();
    ASSERT_FALSE(entries.empty());
    std::map<std::string, std::optional<art::SheetInfo>> sheets;
    for (const auto& e : entries) checkPicture(e, sheets);
}

TEST(ArtManifest, SheetsAreLoadableAndFramesDoNotOverlap) {
    const auto entries = loadManifest();
    std::set<std::string> sheetNames;
    for (const auto& e : entries)
        if (!e.sheet.empty()) sheetNames.insert(e.sheet);
    ASSERT_FALSE(sheetNames.empty());
    for (const auto& sheet : sheetNames) {
        SCOPED_TRACE(sheet);
        const auto info = art::readSheet((kHd / (sheet + ".plist")).string());
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->texture, fs::path(sheet).filename().string() + ".png");
        const auto pic = decodePng(sheetTexture(sheet, *info));
        ASSERT_TRUE(pic.has_value()) << "texture does not decode";
        EXPECT_EQ(pic->width, info->width);
        EXPECT_EQ(pic->height, info->height);
        EXPECT_LE(std::max(pic->width, pic->height), kMaxTexture);
        std::vector<std::pair<std::string, art::SheetFrame>> frames(info->frames.begin(),
                                                                    info->frames.end());
        for (size_t i = 0; i < frames.size(); ++i)
            for (size_t j = i + 1; j < frames.size(); ++j) {
                const auto& a = frames[i].second;
                const auto& b = frames[j].second;
                const bool apart =
                    a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
                EXPECT_TRUE(apart) << frames[i].first << " overlaps " << frames[j].first;
            }
    }
}

TEST(ArtManifest, NamesAreUniqueAndNoLooseFileSitsOnASheetTexture) {
    const auto entries = loadManifest();
    std::set<std::string> names, textures, loose;
    for (const auto& e : entries) {
        EXPECT_TRUE(names.insert(e.name).second) << "listed twice: " << e.name;
        EXPECT_TRUE(e.name.size() > 4 && e.name.compare(e.name.size() - 4, 4, ".png") == 0)
            << e.name;
        if (e.sheet.empty())
            loose.insert(e.name);
        else
            textures.insert(e.sheet + ".png");
    }
    // A loose picture with a sheet texture's path would overwrite it (frame names may repeat a
    // texture's name, as "SuperPet1.png" does: frames are looked up in the sheet, never as files).
    for (const auto& t : textures) EXPECT_EQ(loose.count(t), 0u) << t;
}

// --- the names the game asks for ----------------------------------------------------------------

TEST(ArtManifest, NameMatchingAcceptsKnownNamesAndPatternsOnly) {
    // A small manifest shows what counts as known; a stale or misspelt name must be caught.
    std::string error;
    const auto entries = art::parseManifest(
        "fangkuai{0..2}.png 100x100 zhandou tile\n"
        "ccbResources/guang.png 256x256 - light\n",
        error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[2].name, "fangkuai2.png");
    EXPECT_EQ(entries[2].number, 2);
    const KnownNames known(entries, kSource / "no-such-folder");
    struct Case {
        const char* name;
        bool known;
    };
    const Case cases[] = {
        {"fangkuai1.png", true}, {"fangkuai%d.png", true},         {"fangkuai9.png", false},
        {"guang.png", true},     {"ccbResources/guang.png", true}, {"hd/fangkuai0.png", true},
        {"zhandou.png", true},   {"fangkuai%02d.png", true},       {"shuiguo%d.png", false},
        {"fangkuai.png", false}, {"Fangkuai1.png", false},
    };
    for (const auto& c : cases) EXPECT_EQ(known.knows(c.name), c.known) << c.name;

    const auto found =
        pngLiterals(R"(a = "fangkuai%d.png"; b = "hd/zidan\"x.png"; c = ".png"; "plain.jpg")");
    EXPECT_EQ(found, (std::vector<std::string>{"fangkuai%d.png", R"(hd/zidan\"x.png)", ".png"}));
}

TEST(ArtManifest, EveryPictureTheGameAsksForIsMade) {
    const auto entries = loadManifest();
    const KnownNames known(entries, kSource / "Resources" / "hd");
    for (const auto& [name, file] : namesUsedByGame())
        EXPECT_TRUE(known.knows(name))
            << file << " asks for \"" << name << "\", which tools/art/manifest.txt lacks";
}

}  // namespace

// A full-screen background with a see-through gap shows whatever lies under it (black on the
// phone): every pixel of a scene picture must be opaque.
TEST(ArtManifest, SceneBackgroundsHaveNoSeeThroughPixels) {
    int checked = 0;
    for (const art::ArtEntry& e : loadManifest()) {
        if (e.painter != "scene" || !e.sheet.empty()) continue;
        {
            const std::string& name = e.name;
            SDL_Surface* loaded = IMG_Load((kHd / name).string().c_str());
            ASSERT_NE(loaded, nullptr) << name;
            SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
            ASSERT_NE(s, nullptr);
            int holes = 0;
            for (int y = 0; y < s->h; ++y) {
                const auto* row = static_cast<const uint8_t*>(s->pixels) +
                                  static_cast<std::ptrdiff_t>(y) * s->pitch;
                for (int x = 0; x < s->w; ++x) holes += row[x * 4 + 3] != 255;
            }
            SDL_FreeSurface(s);
            EXPECT_EQ(holes, 0) << name;
            ++checked;
        }
    }
    EXPECT_GE(checked, 8);
}
