/*
 * Computes request digests with OpenSSL's MD5 and compares them with the one a request carries.
 * checkSignature tests presence, timestamp and length first, and only then hashes each candidate
 * text until one matches.
 */
#include "Signing.h"

#include <openssl/evp.h>
#include <sodium.h>

#include "Text.h"

namespace zs {

std::string md5Hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    // A failure gives an empty string, which checkSignature rules out by its length test.
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_md5(), nullptr) != 1) return {};
    static const char* kHex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < len; ++i) {
        // High half first: the byte 0xAF becomes "af".
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

std::string requestDigest(const std::string& signedText, const std::string& timestamp,
                          const std::string& salt) {
    return md5Hex(signedText + timestamp + salt);
}

SignatureResult checkSignature(const std::string& xauth, const std::string& timestamp,
                               const std::vector<std::string>& signedTexts, const std::string& salt,
                               int64_t nowSeconds) {
    if (xauth.empty() || timestamp.empty()) return SignatureResult::Missing;
    const std::optional<int64_t> ts = parseInt(timestamp);
    // The test for '-' also refuses "-0", which parses as 0.
    if (!ts || *ts < 0 || timestamp[0] == '-') return SignatureResult::BadTimestamp;
    const int64_t skew = *ts - nowSeconds;
    if (skew > kMaxClockSkewSeconds || skew < -kMaxClockSkewSeconds) return SignatureResult::Stale;
    // Both lengths must be 32 before sodium_memcmp reads that many bytes from each. The comparison
    // is exact, so uppercase digits do not match.
    if (xauth.size() != 32) return SignatureResult::BadDigest;
    for (const std::string& text : signedTexts) {
        // Hashes the timestamp as it was sent, not the parsed number, so leading zeros count.
        const std::string want = requestDigest(text, timestamp, salt);
        // Constant time, so the digest cannot be guessed a character at a time.
        if (want.size() == 32 && sodium_memcmp(want.data(), xauth.data(), 32) == 0)
            return SignatureResult::Ok;
    }
    return SignatureResult::BadDigest;
}

const char* describe(SignatureResult r) {
    switch (r) {
        case SignatureResult::Ok:
            return "ok";
        case SignatureResult::Missing:
            return "signature missing";
        case SignatureResult::BadTimestamp:
            return "timestamp malformed";
        case SignatureResult::Stale:
            return "timestamp too far from the server clock";
        case SignatureResult::BadDigest:
            return "digest wrong";
    }
    return "?";
}

}  // namespace zs
