// Plain text helpers of the game server: URL decoding, HTML escaping, strict number parsing and
// the checks every value from a request goes through before it reaches the store.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zs {

/// Percent-decodes `s`; a '+' stands for a space (the game encodes spaces that way). Empty
/// optional for a broken escape ("%", "%4", "%zz") or a decoded NUL byte.
std::optional<std::string> urlDecode(std::string_view s);

/// Percent-encodes every byte outside A-Z a-z 0-9 - _ . ~ (for links the server writes).
std::string urlEncode(std::string_view s);

/// The raw `key=value` pairs of a query string, in order, still encoded.
std::vector<std::pair<std::string, std::string>> splitQuery(std::string_view query);

/// Text safe inside HTML element content and double-quoted attributes.
std::string escapeHtml(std::string_view s);

/// A decimal integer made of an optional '-' and 1..18 digits, nothing else.
std::optional<int64_t> parseInt(std::string_view s);

/// Valid UTF-8 without control characters; `maxChars` counts code points.
bool isCleanUtf8(std::string_view s, std::size_t maxChars);

/// A nickname: 1..12 characters of clean UTF-8, not only spaces.
bool validNickname(std::string_view s);
/// A password: 1..10 characters of clean UTF-8.
bool validPassword(std::string_view s);
/// A device id, game id, platform name or client version: 1..64 of A-Z a-z 0-9 - _ . :
bool validToken(std::string_view s);
/// A head picture number 0..17.
bool validHead(int64_t head);

}  // namespace zs
