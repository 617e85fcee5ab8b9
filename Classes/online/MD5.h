// MD5 message digest (RFC 1321), used to sign game-server requests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class MD5 {
  public:
    MD5();
    /// Feeds more bytes.
    void update(const void* data, std::size_t length);
    /// Finishes and returns the digest as 32 lowercase hexadecimal characters.
    std::string hexdigest();

  private:
    void transform(const uint8_t block[64]);
    uint32_t state_[4];
    uint64_t bitCount_ = 0;
    uint8_t buffer_[64];
    bool finished_ = false;
    std::string hex_;
};

/// MD5 of `length` bytes as 32 lowercase hexadecimal characters.
std::string getMD5(const void* data, std::size_t length);
/// MD5 of a string.
inline std::string getMD5(const std::string& s) { return getMD5(s.data(), s.size()); }
