// Percent-encoding of one value that goes into a URL path or query.
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Every byte outside the unreserved set of RFC 3986 (letters, digits, "-", ".", "_", "~")
/// as "%" and two lowercase hex digits: the result is safe in any path segment or query value,
/// whatever the text holds (slashes, spaces, line feeds, quotes, UTF-8).
std::string percentEncode(std::string_view text);

/// The inverse of `percentEncode` (and of any percent-encoding): "%" and two hex digits become
/// that byte, "+" stays "+"; a "%" not followed by two hex digits is kept as it is.
std::string percentDecode(std::string_view text);

}  // namespace engine
