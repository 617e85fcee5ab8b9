/*
 * Checks how command-line arguments become a ServerOptions and how loadSalt then picks the salt. A
 * refused parse gives an empty optional and fills the caller's error string. The salt test sets
 * saltFile directly and passes the environment value as an argument, so it needs no process state.
 */
#include <gtest/gtest.h>

#include "ServerOptions.h"
#include "TempDir.h"

using namespace zs;

TEST(ServerOptions, DefaultsAndEveryOption) {
    std::string error;
    std::optional<ServerOptions> o = parseServerOptions({}, &error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->host, "127.0.0.1");
    EXPECT_EQ(o->port, 8642);
    EXPECT_FALSE(o->clockEpoch);

    o = parseServerOptions({"--listen", "0.0.0.0:0", "--db", "d.db", "--salt-file", "s", "--log",
                            "l", "--clock", "1700000000", "--port-file", "p"},
                           &error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->host, "0.0.0.0");
    EXPECT_EQ(o->port, 0);
    EXPECT_EQ(o->db, "d.db");
    EXPECT_EQ(o->saltFile, "s");
    EXPECT_EQ(o->logFile, "l");
    EXPECT_EQ(o->clockEpoch, 1700000000);
    EXPECT_EQ(o->portFile, "p");

    o = parseServerOptions({"--listen", "[::1]:9000"}, &error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->host, "::1");
    EXPECT_EQ(o->port, 9000);
}

TEST(ServerOptions, RefusesWhatItCannotUse) {
    // Covers a missing colon, a port above 65535, an empty host, a clock that is not a number or
    // is negative, a missing or empty value, and an unknown option.
    const std::vector<std::vector<std::string>> bad = {
        {"--listen", "8642"}, {"--listen", "host:99999"},
        {"--listen", ":80"},  {"--clock", "soon"},
        {"--clock", "-1"},    {"--db"},
        {"--db", ""},         {"--port", "1"},
    };
    for (const auto& args : bad) {
        // Fresh for each case, so a message left by an earlier refusal cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(parseServerOptions(args, &error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(ServerSalt, FileThenEnvironmentThenDefault) {
    TempDir dir;
    ServerOptions o;
    std::string error;
    EXPECT_EQ(loadSalt(o, nullptr, &error), std::string(kDefaultSalt));
    EXPECT_EQ(loadSalt(o, "", &error), std::string(kDefaultSalt));
    EXPECT_EQ(loadSalt(o, "env-salt1", &error), std::string("env-salt1"));
    // The file wins over the environment, and only its first line counts, without the CRLF.
    o.saltFile = dir.write("salt", "file-salt\r\nsecond line\n");
    EXPECT_EQ(loadSalt(o, "env-salt1", &error), std::string("file-salt"));

    o.saltFile = dir.write("bad", "has space\n");
    // An unusable file is an error, with no fallback to the default salt.
    EXPECT_FALSE(loadSalt(o, nullptr, &error));
    EXPECT_EQ(error.find("has space"), std::string::npos) << "the salt must never be echoed";
    o.saltFile = dir / "missing";
    EXPECT_FALSE(loadSalt(o, nullptr, &error));
}
