// Request signatures: "x-auth" is the MD5 of the signed text, the "timestamp" and the salt.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zs {

/// MD5 (RFC 1321) of `bytes` as 32 lowercase hexadecimal characters.
std::string md5Hex(const std::string& bytes);

/// The "x-auth" value the game sends for `signedText` at `timestamp` with `salt`.
std::string requestDigest(const std::string& signedText, const std::string& timestamp,
                          const std::string& salt);

enum class SignatureResult { Ok, Missing, BadTimestamp, Stale, BadDigest };

/// How far a request's timestamp may be from the server's clock, in seconds.
inline constexpr int64_t kMaxClockSkewSeconds = 600;

/// Checks a request's two signature headers against each text it may have signed.
SignatureResult checkSignature(const std::string& xauth, const std::string& timestamp,
                               const std::vector<std::string>& signedTexts, const std::string& salt,
                               int64_t nowSeconds);

const char* describe(SignatureResult r);

}  // namespace zs
