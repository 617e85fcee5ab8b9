// Passwords are kept only as salted Argon2id hashes (libsodium).
#pragma once

#include <string>

namespace zs {

/// Initialises libsodium; false if it cannot run on this machine.
bool initPasswordHashing();
/// A self-describing hash of `password` (salt and cost inside), empty on failure.
std::string hashPassword(const std::string& password);
/// True when `password` matches `hash`.
bool verifyPassword(const std::string& hash, const std::string& password);
/// Spends the time of one verification, so a missing account answers as slowly as a wrong
/// password does.
void spendVerifyTime(const std::string& password);

}  // namespace zs
