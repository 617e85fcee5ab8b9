// Nicknames travel in request paths; the server decodes exactly this encoding.
#include <gtest/gtest.h>

#include "online/ime.h"

TEST(URLEncode, TwoPasses) {
    const std::pair<std::string, std::string> cases[] = {
        {"a b/c", "a+b%2fc"},         {"plain", "plain"},
        {"x=1&y=2", "x%3d1%26y%3d2"}, {"100%", "100%25"},
        {"{|}~", "%7b%7c%7d%7e"},     {"\xe4\xb8\xad", "%e4%b8%ad"},  // 中
        {"tab\there", "tab%09here"},  {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(ime::URLEncode(in), out) << in;
}
