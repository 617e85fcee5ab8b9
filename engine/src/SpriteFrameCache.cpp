#include "engine/SpriteFrameCache.h"

#include <tinyxml2.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

using tinyxml2::XMLElement;

/// The value element that follows `<key>name</key>` in a plist dict, or null.
const XMLElement* valueFor(const XMLElement* dict, const char* name) {
    // Accepting null here lets lookups be chained, as in the metadata search in load, without a
    // check at each level.
    if (!dict) return nullptr;
    for (const XMLElement* e = dict->FirstChildElement("key"); e;
         e = e->NextSiblingElement("key")) {
        const char* text = e->GetText();
        // In a plist dict keys and values are alternating siblings, so the value is the next
        // element; it is null if the key comes last. The first of duplicate keys wins.
        if (text && std::strcmp(text, name) == 0) return e->NextSiblingElement();
    }
    return nullptr;
}

const XMLElement* dictFor(const XMLElement* dict, const char* name) {
    const XMLElement* v = valueFor(dict, name);
    return v && std::strcmp(v->Name(), "dict") == 0 ? v : nullptr;
}

// An element without text gives null, the same as a missing key, so stringFor2 then tries the
// older name.
const char* stringFor(const XMLElement* dict, const char* name) {
    const XMLElement* v = valueFor(dict, name);
    return v && std::strcmp(v->Name(), "string") == 0 ? v->GetText() : nullptr;
}

/// Every number in a "{{x,y},{w,h}}" style string; false unless exactly `count` are found.
bool numbers(const char* text, int count, float* out) {
    if (!text) return false;
    int found = 0;
    const char* p = text;
    while (*p) {
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ' || *p == '\t' || *p == '\n') {
            ++p;
            continue;
        }
        char* end = nullptr;
        const float f = std::strtof(p, &end);
        // Rejects text that is not a number, one number too many (before it could be written past
        // the end of out) and infinities or NaN. For a count of 4, "{{2,4},{30,16}}" gives 2, 4,
        // 30, 16. After a failure out may be partly filled.
        if (end == p || found == count || !std::isfinite(f)) return false;
        out[found++] = f;
        p = end;
    }
    return found == count;
}

/// Looks a value up under the current key names, then the older ones.
const char* stringFor2(const XMLElement* dict, const char* name, const char* older) {
    const char* s = stringFor(dict, name);
    return s ? s : stringFor(dict, older);
}

// The older name is read only when the newer key is absent, so an explicit false under the newer
// one stands. Absent under both means false.
bool boolFor(const XMLElement* dict, const char* name, const char* older) {
    const XMLElement* v = valueFor(dict, name);
    if (!v) v = valueFor(dict, older);
    return v && std::strcmp(v->Name(), "true") == 0;
}

// A sheet this big (8 MiB decoded) is mostly frames the running screen does not show (the
// common UI sheet: a battle shows its pause button), so each of its frames is a picture of
// its own, decoded and let go as it is drawn or not.
constexpr float kSheetPixelsSplit = 2.0f * 1024 * 1024;
// So is a sheet of a few big pictures, 1 MiB decoded or more (a picture or a head of each
// pet, each pet's super form): a screen shows the few pets of a team, never the whole sheet.
constexpr float kFewPicturesSheetPixels = 256.0f * 1024;
constexpr int kFewPictures = 40;

// Keeps the slash, so a file name can be appended directly: "ui/icons.plist" gives "ui/", and a
// name without a folder gives an empty string.
std::string folderOf(const std::string& name) {
    const size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* cache = new SpriteFrameCache();  // outlives every scene
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return load(plist, nullptr, false);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& textureFile) {
    return load(plist, &textureFile, false);
}

namespace {

/// The top dict of a sheet description and its frames dict; false (logged) when unusable.
bool parseSheet(const std::string& plist, tinyxml2::XMLDocument& doc, const XMLElement*& top,
                const XMLElement*& framesDict) {
    // The caller supplies the document because the returned elements point into it; they are valid
    // only while it lives and only after a true result.
    const std::string path = resolveResourcePath(plist);
    if (path.empty()) {
        log("SpriteFrameCache: no sheet named %s", plist.c_str());
        return false;
    }
    const auto text = Files::readFile(path);
    if (!text || doc.Parse(text->data(), text->size()) != tinyxml2::XML_SUCCESS) {
        log("SpriteFrameCache: %s is not readable XML", plist.c_str());
        return false;
    }
    const XMLElement* root = doc.FirstChildElement("plist");
    top = root ? root->FirstChildElement("dict") : nullptr;
    framesDict = dictFor(top, "frames");
    if (!framesDict) {
        log("SpriteFrameCache: %s has no frames", plist.c_str());
        return false;
    }
    return true;
}

}  // namespace

// Reads the names in the sheet but neither its picture nor its frame descriptions, so a bad
// description shows up only when the sheet is made. When two sheets list the same name, the one
// added later gets it.
bool SpriteFrameCache::addSpriteFramesWhenUsed(const std::string& plist) {
    if (loadedSheets_.count(plist)) return true;
    tinyxml2::XMLDocument doc;
    const XMLElement *top = nullptr, *framesDict = nullptr;
    if (!parseSheet(plist, doc, top, framesDict)) return false;
    for (const XMLElement* key = framesDict->FirstChildElement("key"); key;
         key = key->NextSiblingElement("key")) {
        const char* name = key->GetText();
        // Lookups try a waiting name first: the sheet replaces a frame already held under it,
        // as loading it now would have.
        if (name) waiting_[name] = Waiting{plist, {}, std::nullopt};
    }
    return true;
}

// The rectangle is in pixels, as it goes to the texture overload of SpriteFrame::create. Its
// presence in the entry is what tells a single picture from a sheet.
void SpriteFrameCache::addImageFrameWhenUsed(const std::string& name, const std::string& file,
                                             const Rect& rect) {
    waiting_[name] = Waiting{{}, file, rect};
}

// Turns a waiting entry into a frame and tells whether the name is then held. False for a name
// that is not waiting, even if a frame exists, which is why callers look in frames_ as well.
bool SpriteFrameCache::makeWaiting(const std::string& name) const {
    auto it = waiting_.find(name);
    if (it == waiting_.end()) return false;
    // A copy, because the entry is erased below while its values are still needed.
    const Waiting w = it->second;
    if (w.rect) {
        // Erased before loading, so a picture that fails is not tried again on each lookup.
        waiting_.erase(it);
        Texture* tex = TextureCache::getInstance()->addImage(w.file);
        if (!tex) return false;
        if (SpriteFrame* frame = SpriteFrame::create(tex, *w.rect)) frames_[name] = frame;
        return frames_.count(name) != 0;
    }
    load(w.plist, nullptr, true);
    // A sheet that cannot be made is not tried again for each of its names.
    std::erase_if(waiting_, [&](const auto& e) { return e.second.plist == w.plist; });
    return frames_.count(name) != 0;
}

bool SpriteFrameCache::load(const std::string& plist, const std::string* textureFile,
                            bool onlyWaiting) const {
    if (loadedSheets_.count(plist)) return true;
    tinyxml2::XMLDocument doc;
    const XMLElement *top = nullptr, *framesDict = nullptr;
    if (!parseSheet(plist, doc, top, framesDict)) return false;

    std::string picture;
    if (textureFile) {
        picture = *textureFile;
    } else if (const char* named = stringFor(dictFor(top, "metadata"), "textureFileName")) {
        picture = folderOf(plist) + named;
    } else {
        picture =
            plist.ends_with(".plist") ? plist.substr(0, plist.size() - 6) + ".png" : plist + ".png";
    }
    Texture* tex = TextureCache::getInstance()->addImage(picture);
    if (!tex) {
        log("SpriteFrameCache: sheet %s has no picture %s", plist.c_str(), picture.c_str());
        return false;
    }
    const float texW = static_cast<float>(tex->getPixelsWide());
    const float texH = static_cast<float>(tex->getPixelsHigh());

    int pictures = 0;
    for (const XMLElement* key = framesDict->FirstChildElement("key"); key;
         key = key->NextSiblingElement("key"))
        ++pictures;
    const bool split = texW * texH >= kSheetPixelsSplit ||
                       (texW * texH >= kFewPicturesSheetPixels && pictures <= kFewPictures);

    std::vector<std::pair<std::string, RefPtr<SpriteFrame>>> parsed;
    for (const XMLElement* key = framesDict->FirstChildElement("key"); key;
         key = key->NextSiblingElement("key")) {
        const char* name = key->GetText();
        const XMLElement* d = key->NextSiblingElement();
        if (!name || !d || std::strcmp(d->Name(), "dict") != 0) {
            log("SpriteFrameCache: %s: a frame without a name or description", plist.c_str());
            continue;
        }
        float f[4], off[2] = {0, 0}, src[2] = {0, 0};
        if (!numbers(stringFor2(d, "frame", "textureRect"), 4, f)) {
            log("SpriteFrameCache: %s: frame %s has no usable rectangle", plist.c_str(), name);
            continue;
        }
        const bool rotated = boolFor(d, "rotated", "textureRotated");
        const char* offText = stringFor2(d, "offset", "spriteOffset");
        const char* srcText = stringFor2(d, "sourceSize", "spriteSourceSize");
        if ((offText && !numbers(offText, 2, off)) || (srcText && !numbers(srcText, 2, src))) {
            log("SpriteFrameCache: %s: frame %s has a malformed offset or size", plist.c_str(),
                name);
            continue;
        }
        // A turned region spans h x w pixels of the sheet.
        const float spanW = rotated ? f[3] : f[2], spanH = rotated ? f[2] : f[3];
        if (f[0] < 0 || f[1] < 0 || f[2] <= 0 || f[3] <= 0 || f[0] + spanW > texW ||
            f[1] + spanH > texH) {
            log("SpriteFrameCache: %s: frame %s lies outside its %gx%g picture", plist.c_str(),
                name, texW, texH);
            continue;
        }
        Texture* own = tex;
        Rect rect(f[0], f[1], f[2], f[3]);
        if (split) {
            const int x = static_cast<int>(std::floor(f[0])),
                      y = static_cast<int>(std::floor(f[1]));
            const int x1 = static_cast<int>(std::ceil(f[0] + spanW));
            const int y1 = static_cast<int>(std::ceil(f[1] + spanH));
            if (Texture* part =
                    TextureCache::getInstance()->addImageRegion(picture, x, y, x1 - x, y1 - y)) {
                own = part;
                rect.origin = Vec2(f[0] - static_cast<float>(x), f[1] - static_cast<float>(y));
            }
        }
        SpriteFrame* frame =
            SpriteFrame::create(own, rect, rotated, Vec2(off[0], off[1]), Size(src[0], src[1]));
        if (frame) parsed.emplace_back(name, frame);
    }
    for (auto& [name, frame] : parsed) {
        auto w = waiting_.find(name);
        // Made on first use, a sheet must not undo what was registered after it was named:
        // only the names still waiting for it are its own.
        if (onlyWaiting && (w == waiting_.end() || w->second.plist != plist)) continue;
        if (w != waiting_.end()) waiting_.erase(w);
        frames_[name] = frame;
    }
    loadedSheets_.insert(plist);
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) {
        log("SpriteFrameCache: no frame to register as %s", name.c_str());
        return;
    }
    // Drops a waiting entry, which would otherwise be made on the next lookup and replace this
    // frame.
    waiting_.erase(name);
    frames_[name] = frame;
}

// Not a cheap test: it may load a sheet or picture to find out whether the name can really be
// shown.
bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const {
    return makeWaiting(name) || frames_.count(name) != 0;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    // Both maps must forget the name, or a waiting entry would bring it back. The sheet stays
    // marked as loaded, so adding it again does not restore the frame.
    waiting_.erase(name);
    frames_.erase(name);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    // The result is ignored because the search below decides, and it also finds an older frame
    // when the waiting one could not be made.
    makeWaiting(name);
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        log("SpriteFrameCache: no frame named %s", name.c_str());
        return nullptr;
    }
    return it->second.get();
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    // Cleared along with the frames; a sheet still marked as loaded would report success when
    // added again without registering anything.
    loadedSheets_.clear();
    waiting_.clear();
}

}  // namespace engine
