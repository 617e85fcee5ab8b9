#include "PasswordHash.h"

#include <sodium.h>

#include <semaphore>

namespace zs {

namespace {
// Argon2id at 19 MiB and two passes: a login costs tens of milliseconds, and a few dozen at
// once still fit in memory.
constexpr unsigned long long kOps = 2;
constexpr std::size_t kMem = std::size_t{19} * 1024 * 1024;

// Each hash holds its 19 MiB while it runs; log-ins need no signature, so a flood of them
// must not take a worker's worth of that memory each. The rest wait their turn.
std::counting_semaphore<8> hashSlots(8);

class HashSlot {
  public:
    HashSlot() { hashSlots.acquire(); }
    ~HashSlot() { hashSlots.release(); }
    HashSlot(const HashSlot&) = delete;
    HashSlot& operator=(const HashSlot&) = delete;
};
}  // namespace

bool initPasswordHashing() { return sodium_init() >= 0; }

std::string hashPassword(const std::string& password) {
    char out[crypto_pwhash_STRBYTES];
    HashSlot slot;
    if (crypto_pwhash_str(out, password.data(), password.size(), kOps, kMem) != 0) return {};
    return out;
}

bool verifyPassword(const std::string& hash, const std::string& password) {
    if (hash.empty()) return false;
    HashSlot slot;
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

void spendVerifyTime(const std::string& password) {
    static const std::string dummy = hashPassword("not-a-password");
    (void)verifyPassword(dummy, password);
}

}  // namespace zs
