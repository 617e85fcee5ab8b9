#include "PasswordHash.h"

#include <sodium.h>

namespace zs {

namespace {
// Argon2id at 19 MiB and two passes: a login costs tens of milliseconds, and a few dozen at
// once still fit in memory.
constexpr unsigned long long kOps = 2;
constexpr std::size_t kMem = 19u * 1024u * 1024u;
}  // namespace

bool initPasswordHashing() { return sodium_init() >= 0; }

std::string hashPassword(const std::string& password) {
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), kOps, kMem) != 0) return {};
    return out;
}

bool verifyPassword(const std::string& hash, const std::string& password) {
    if (hash.empty()) return false;
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

void spendVerifyTime(const std::string& password) {
    static const std::string dummy = hashPassword("not-a-password");
    (void)verifyPassword(dummy, password);
}

}  // namespace zs
