/*
 * Converts and checks text from outside: URL coding, query strings, HTML escaping, integers and
 * UTF-8. The functions keep no state, and the parsers return nothing for malformed input rather
 * than a partial result. The nickname and password checks build on isCleanUtf8, which limits code
 * points, not bytes.
 */
#include "Text.h"

#include <cctype>

namespace zs {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> urlDecode(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Both digits must be present: "%4" at the end is refused.
            if (i + 2 >= s.size()) return std::nullopt;
            const int hi = hexValue(s[i + 1]);
            const int lo = hexValue(s[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            // "%41" gives 4 * 16 + 1 = 65, the letter A. A decoded zero byte is refused because it
            // would end the text early wherever it is used as a C string.
            const char decoded = static_cast<char>(hi * 16 + lo);
            if (decoded == '\0') return std::nullopt;
            out += decoded;
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::string urlEncode(std::string_view s) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (const char ch : s) {
        // isalnum is undefined for negative values, which a signed char has from 0x80 up.
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += ch;
        } else {
            // A space becomes "%20", not '+', and a multi-byte character is encoded byte by byte.
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Names and values are not decoded here, so an encoded '&' or '=' cannot split a pair. Order and
// duplicates are kept, empty parts are dropped, and only the first '=' separates: "a&&b=c=d" gives
// ("a", "") and ("b", "c=d").
std::vector<std::pair<std::string, std::string>> splitQuery(std::string_view query) {
    std::vector<std::pair<std::string, std::string>> pairs;
    std::size_t start = 0;
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string_view::npos) end = query.size();
        const std::string_view part = query.substr(start, end - start);
        if (!part.empty()) {
            const std::size_t eq = part.find('=');
            if (eq == std::string_view::npos)
                pairs.emplace_back(std::string(part), std::string());
            else
                pairs.emplace_back(std::string(part.substr(0, eq)),
                                   std::string(part.substr(eq + 1)));
        }
        // After the last part this lies one past the size, which ends the loop.
        start = end + 1;
    }
    return pairs;
}

std::string escapeHtml(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (const char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::optional<int64_t> parseInt(std::string_view s) {
    std::size_t i = 0;
    bool negative = false;
    if (!s.empty() && s[0] == '-') {
        negative = true;
        i = 1;
    }
    const std::size_t digits = s.size() - i;
    // Eighteen digits stay below 10^18, which int64_t holds, so the sum below cannot overflow.
    // Leading zeros count towards the limit.
    if (digits == 0 || digits > 18) return std::nullopt;
    int64_t v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        v = v * 10 + (s[i] - '0');
    }
    return negative ? -v : v;
}

// An empty string passes, so callers that need some text test for that themselves.
bool isCleanUtf8(std::string_view s, std::size_t maxChars) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t len = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            len = 1;
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused before its bytes are read.
        if (i + len > s.size()) return false;
        for (std::size_t k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            // Each following byte adds six bits: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are not text.
        static const uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        // The minimum depends on the length: C0 80 decodes to 0, below the 0x80 that two bytes
        // must reach.
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        // Control characters are refused, tabs and line breaks included.
        if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) return false;
        i += len;
        if (++chars > maxChars) return false;
    }
    return true;
}

bool validNickname(std::string_view s) {
    if (s.empty() || !isCleanUtf8(s, 12)) return false;
    // A name made only of spaces is refused; spaces around other characters are allowed.
    return s.find_first_not_of(' ') != std::string_view::npos;
}

bool validPassword(std::string_view s) { return !s.empty() && isCleanUtf8(s, 10); }

bool validToken(std::string_view s) {
    if (s.empty() || s.size() > 64) return false;
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (!std::isalnum(c) && c != '-' && c != '_' && c != '.' && c != ':') return false;
    }
    return true;
}

bool validHead(int64_t head) { return head >= 0 && head <= 17; }

}  // namespace zs
