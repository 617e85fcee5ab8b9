#include <gtest/gtest.h>

#include "Text.h"

using namespace zs;

TEST(UrlDecode, DecodesWhatTheGameEncodesAndRefusesBrokenEscapes) {
    struct Case {
        const char* in;
        std::optional<std::string> out;
    };
    const Case cases[] = {
        {"a+b%2fc", "a b/c"},
        {"%e8%90%8c%E7%8F%A0", "萌珠"},
        {"%7b%22a%22%3a1%7d", "{\"a\":1}"},
        {"%2b", "+"},
        {"plain", "plain"},
        {"", ""},
        {"%", std::nullopt},
        {"ab%4", std::nullopt},
        {"%zz", std::nullopt},
        {"%00", std::nullopt},  // a NUL would cut the value short further down
    };
    for (const Case& c : cases) EXPECT_EQ(urlDecode(c.in), c.out) << c.in;
}

TEST(SplitQuery, KeepsOrderEmptyValuesAndSkipsEmptyParts) {
    const auto q = splitQuery("ug.id=3&&ug.scroe=&fid=7&x");
    ASSERT_EQ(q.size(), 4u);
    EXPECT_EQ(q[0], std::make_pair(std::string("ug.id"), std::string("3")));
    EXPECT_EQ(q[1], std::make_pair(std::string("ug.scroe"), std::string()));
    EXPECT_EQ(q[3], std::make_pair(std::string("x"), std::string()));
}

TEST(EscapeHtml, EscapesEveryCharacterThatOpensMarkupOrAnAttribute) {
    EXPECT_EQ(escapeHtml("<b onclick=\"x\">Tom & 'Jerry'</b>"),
              "&lt;b onclick=&quot;x&quot;&gt;Tom &amp; &#39;Jerry&#39;&lt;/b&gt;");
    EXPECT_EQ(escapeHtml("萌珠"), "萌珠");
}

TEST(ParseInt, TakesOnlyPlainDecimals) {
    EXPECT_EQ(parseInt("0"), 0);
    EXPECT_EQ(parseInt("-17"), -17);
    EXPECT_EQ(parseInt("123456789012345678"), 123456789012345678);
    for (const char* bad : {"", "-", "+1", " 1", "1 ", "0x10", "1e3", "1234567890123456789"})
        EXPECT_FALSE(parseInt(bad)) << bad;
}

TEST(Validation, NicknamesPasswordsAndTokens) {
    struct Case {
        std::string text;
        bool nickname, password, token;
    };
    const Case cases[] = {
        {"Tom", true, true, true},
        {"萌珠萌珠萌珠萌珠萌珠萌珠", true, false, false},     // 12 characters, 36 bytes
        {"萌珠萌珠萌珠萌珠萌珠萌珠萌", false, false, false},  // 13
        {"a b/c", true, true, false},
        {"", false, false, false},
        {"   ", false, true, false},
        {"tab\there", false, false, false},
        {"\xC0\xAF", false, false, false},      // overlong '/'
        {"\xED\xA0\x80", false, false, false},  // a surrogate
        {"\xE8\x90", false, false, false},      // cut short
        {"12345678-android", false, false, true},
        {std::string(65, 'a'), false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(validNickname(c.text), c.nickname) << c.text;
        EXPECT_EQ(validPassword(c.text), c.password) << c.text;
        EXPECT_EQ(validToken(c.text), c.token) << c.text;
    }
    EXPECT_TRUE(validHead(0));
    EXPECT_TRUE(validHead(17));
    EXPECT_FALSE(validHead(18));
    EXPECT_FALSE(validHead(-1));
}
