#include <gtest/gtest.h>

#include "Signing.h"

using namespace zs;

TEST(Md5, MatchesTheRfcVectors) {
    EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(
        md5Hex("12345678901234567890123456789012345678901234567890123456789012345678901234567890"),
        "57edf4a22be3c955ac49da2e2107b67a");
}

TEST(Md5, DigestIsOverTextThenTimestampThenSalt) {
    // md5 of "/getTime1700000000zorb-salt", worked out apart from this code.
    EXPECT_EQ(requestDigest("/getTime", "1700000000", "zorb-salt"),
              "7daf52d80580f4aaaebe21a10ad3d2c3");
    EXPECT_NE(requestDigest("/getTime", "1700000000", "zorb-salt"),
              requestDigest("/getTime", "1700000001", "zorb-salt"));
}

TEST(CheckSignature, RefusesMissingWrongAndStaleSignatures) {
    const int64_t now = 1700000000;
    const std::string text = "/init/dev/g01/android/1.0.0";
    auto digestAt = [&](int64_t ts) { return requestDigest(text, std::to_string(ts), "salt"); };
    struct Case {
        std::string xauth, ts;
        SignatureResult want;
    };
    const Case cases[] = {
        {digestAt(now), std::to_string(now), SignatureResult::Ok},
        {digestAt(now - 600), std::to_string(now - 600), SignatureResult::Ok},
        {digestAt(now + 600), std::to_string(now + 600), SignatureResult::Ok},
        {digestAt(now - 601), std::to_string(now - 601), SignatureResult::Stale},
        {digestAt(now + 601), std::to_string(now + 601), SignatureResult::Stale},
        {"", std::to_string(now), SignatureResult::Missing},
        {digestAt(now), "", SignatureResult::Missing},
        {digestAt(now), "17e8", SignatureResult::BadTimestamp},
        {digestAt(now), "-5", SignatureResult::BadTimestamp},
        {digestAt(now), std::to_string(now + 1),
         SignatureResult::BadDigest},  // ts not the signed one
        {requestDigest(text, std::to_string(now), "other"), std::to_string(now),
         SignatureResult::BadDigest},
        {digestAt(now).substr(0, 31), std::to_string(now), SignatureResult::BadDigest},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkSignature(c.xauth, c.ts, {text}, "salt", now), c.want)
            << c.xauth << " " << c.ts;
}

TEST(CheckSignature, AcceptsAnyOfTheTextsItMayCover) {
    const std::string ts = "1700000000";
    const std::string digest = requestDigest("/init/dev/g01/android/1.0.0", ts, "salt");
    EXPECT_EQ(checkSignature(digest, ts, {"/addFriend/1/23456/g01", "/init/dev/g01/android/1.0.0"},
                             "salt", 1700000000),
              SignatureResult::Ok);
    EXPECT_EQ(checkSignature(digest, ts, {"/addFriend/1/23456/g01"}, "salt", 1700000000),
              SignatureResult::BadDigest);
}
