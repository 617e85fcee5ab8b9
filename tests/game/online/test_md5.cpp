// Request signatures depend on a byte-exact MD5.
#include <gtest/gtest.h>

#include <string>

#include "online/MD5.h"

// The lengths matter as much as the text: 62 characters leave no room in one 64-byte block for the
// padding and length, and 80 run past the first block.
TEST(MD5, Rfc1321TestSuite) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : cases) EXPECT_EQ(getMD5(text), digest) << '"' << text << '"';
}

// Chunks of 63 bytes never line up with MD5's 64-byte blocks, so after k full chunks the partly
// filled block holds 64 - k bytes and each update splits at a new offset.
TEST(MD5, ChunkedInputMatchesOneShot) {
    std::string text(1000, 'x');
    for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 26);
    MD5 m;
    // Fifteen full chunks cover 945 bytes; the min cuts the last one to 55 so that it stops at the
    // end of the text.
    for (size_t i = 0; i < text.size(); i += 63)
        m.update(text.data() + i, std::min<size_t>(63, text.size() - i));
    EXPECT_EQ(m.hexdigest(), getMD5(text));
}
