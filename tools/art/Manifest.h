// The picture manifest: every picture the game may ask for, its pixel size, its sheet and its
// painter. Header-only so the generator and the content tests read the manifest the same way.
#pragma once

#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace art {

/// One picture of the manifest, after numbered families are expanded.
struct ArtEntry {
    std::string
        name;  ///< frame or file name below hd/, e.g. "fangkuai5.png", "ccbResources/guang.png"
    int width = 0;      ///< pixels
    int height = 0;     ///< pixels
    std::string sheet;  ///< sheet name below hd/ ("zhandou", "ccbResources/UItongyong"); empty for
                        ///< a loose file
    std::string painter;  ///< which drawing routine makes it
    std::string arg;      ///< painter argument (variant), may be empty
    int number = -1;      ///< the family number for names written with {a..b}, else -1
    int line = 0;         ///< manifest line, for messages
};

/// Splits "pre{a..b}post" into its parts; false when the name holds no range.
inline bool splitRange(const std::string& pattern, std::string& pre, int& from, int& to,
                       std::string& post) {
    const auto open = pattern.find('{');
    const auto close = pattern.find('}');
    if (open == std::string::npos || close == std::string::npos || close < open) return false;
    const std::string range = pattern.substr(open + 1, close - open - 1);
    const auto dots = range.find("..");
    if (dots == std::string::npos) return false;
    const char* begin = range.data();
    const char* mid = begin + dots;
    const char* end = begin + range.size();
    if (std::from_chars(begin, mid, from).ptr != mid ||
        std::from_chars(mid + 2, end, to).ptr != end)
        return false;
    pre = pattern.substr(0, open);
    post = pattern.substr(close + 1);
    return from <= to;
}

/// Parses manifest text. Each line: name size sheet painter [arg...]; '#' starts a comment; "-" =
/// no sheet. A name may hold one {a..b} range, which expands into one entry per number. Errors go
/// to `error`.
inline std::vector<ArtEntry> parseManifest(const std::string& text, std::string& error) {
    std::vector<ArtEntry> entries;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (const auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream fields(raw);
        std::string name, size, sheet, painter;
        if (!(fields >> name)) continue;
        if (!(fields >> size >> sheet >> painter)) {
            error += "line " + std::to_string(lineNo) + ": expected name size sheet painter\n";
            continue;
        }
        std::string arg, word;
        while (fields >> word) arg += (arg.empty() ? "" : " ") + word;
        int w = 0, h = 0;
        char x = 0;
        std::istringstream sz(size);
        if (!(sz >> w >> x >> h) || x != 'x' || w <= 0 || h <= 0) {
            error += "line " + std::to_string(lineNo) + ": bad size '" + size + "'\n";
            continue;
        }
        ArtEntry base;
        base.width = w;
        base.height = h;
        base.sheet = sheet == "-" ? "" : sheet;
        base.painter = painter;
        base.arg = arg;
        base.line = lineNo;
        std::string pre, post;
        int from = 0, to = 0;
        if (name.find('{') != std::string::npos) {
            if (!splitRange(name, pre, from, to, post)) {
                error += "line " + std::to_string(lineNo) + ": bad range in '" + name + "'\n";
                continue;
            }
            for (int n = from; n <= to; ++n) {
                ArtEntry e = base;
                e.name = pre + std::to_string(n) + post;
                e.number = n;
                entries.push_back(e);
            }
        } else {
            base.name = name;
            entries.push_back(base);
        }
    }
    return entries;
}

/// Reads and parses a manifest file; nullopt (with `error` set) when it cannot be read.
inline std::optional<std::vector<ArtEntry>> readManifest(const std::string& path,
                                                         std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return parseManifest(text.str(), error);
}

}  // namespace art
