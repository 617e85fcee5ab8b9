// Reads a sprite-sheet description (.plist, format 2) back: frame rectangles and the texture name.
// Header-only so the contact sheet and the content tests share it.
#pragma once

#include <tinyxml2.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>

namespace art {

// The two source sizes stay 0 when the sheet doesn't give them, so 0 means not stated.
struct SheetFrame {
    int x = 0, y = 0, w = 0, h = 0;
    int sourceW = 0, sourceH = 0;
    bool rotated = false;
};

// Frames are keyed by name, so they are walked in name order, not file order.
struct SheetInfo {
    std::map<std::string, SheetFrame> frames;
    std::string texture;
    int width = 0, height = 0;
};

namespace detail {
// A plist dict holds keys and values as alternating siblings, so the value is the element right
// after its key. A null dict gives null, which lets lookups be chained.
inline const tinyxml2::XMLElement* valueFor(const tinyxml2::XMLElement* dict, const char* key) {
    for (auto* k = dict ? dict->FirstChildElement("key") : nullptr; k;
         k = k->NextSiblingElement("key"))
        if (k->GetText() && std::string(k->GetText()) == key) return k->NextSiblingElement();
    return nullptr;
}
inline std::string textOf(const tinyxml2::XMLElement* e) {
    // Missing or empty elements become an empty string, so the sscanf calls fail to match instead
    // of reading null.
    return e && e->GetText() ? e->GetText() : "";
}
}  // namespace detail

/// Parses a sheet description; nullopt when the file is missing or not a sheet.
inline std::optional<SheetInfo> readSheet(const std::string& path) {
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) return std::nullopt;
    const auto* plist = doc.FirstChildElement("plist");
    const auto* root = plist ? plist->FirstChildElement("dict") : nullptr;
    const auto* frames = detail::valueFor(root, "frames");
    const auto* meta = detail::valueFor(root, "metadata");
    if (!frames || !meta) return std::nullopt;
    SheetInfo info;
    info.texture = detail::textOf(detail::valueFor(meta, "textureFileName"));
    // The size is required, for example "{1024,512}", while a missing texture name just stays
    // empty.
    if (std::sscanf(detail::textOf(detail::valueFor(meta, "size")).c_str(), "{%d,%d}", &info.width,
                    &info.height) != 2)
        return std::nullopt;
    for (auto* k = frames->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
        const auto* d = k->NextSiblingElement();
        // One malformed frame entry rejects the whole sheet.
        if (!d || std::string(d->Name()) != "dict" || !k->GetText()) return std::nullopt;
        SheetFrame f;
        if (std::sscanf(detail::textOf(detail::valueFor(d, "frame")).c_str(), "{{%d,%d},{%d,%d}}",
                        &f.x, &f.y, &f.w, &f.h) != 4)
            return std::nullopt;
        // The result is ignored on purpose of the defaults: this field is optional.
        std::sscanf(detail::textOf(detail::valueFor(d, "sourceSize")).c_str(), "{%d,%d}",
                    &f.sourceW, &f.sourceH);
        const auto* rot = detail::valueFor(d, "rotated");
        // In a plist a boolean is the element's own name, not its text.
        f.rotated = rot && std::string(rot->Name()) == "true";
        // If a name occurs twice, the later frame replaces the earlier one.
        info.frames[k->GetText()] = f;
    }
    return info;
}

}  // namespace art
