// The zorb-server program itself: its HTTP answers, its stop, and what survives a kill.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <json/json.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <random>

#include "ServerProcess.h"
#include "TempDir.h"

namespace {

// Extraction throws on malformed JSON instead of returning a null value. On a writer thread that
// would end the whole test program, so the writers check the status before they parse.
Json::Value parse(const std::string& body) {
    Json::Value v;
    std::istringstream in(body);
    in >> v;
    return v;
}

/// Writes `bytes` to the server on a fresh connection and reads whatever comes back.
std::string rawExchange(int port, const std::string& bytes) {
    // A failed connection yields an empty reply, the same as a server that closes without
    // answering; callers cannot tell the two apart.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string reply;
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
        (void)!write(fd, bytes.data(), bytes.size());
        // Closing the sending side tells the server that no more bytes will come, so it need not
        // wait for the rest of a cut-off request.
        shutdown(fd, SHUT_WR);
        // The five seconds limit each read, not the whole exchange. On a timeout read returns -1,
        // the loop ends, and what has arrived so far is returned.
        timeval tv{5, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        char buf[4096];
        ssize_t n;
        while ((n = read(fd, buf, sizeof buf)) > 0) reply.append(buf, static_cast<std::size_t>(n));
    }
    close(fd);
    return reply;
}

}  // namespace

TEST(ServerProgram, PlaysTheProtocolOverHttpAndStopsCleanlyOnSigterm) {
    TempDir dir;
    const std::string salt = "Pr0c-salt";
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before the server starts and reads it.
    std::ofstream(dir / "salt") << salt << "\n";
    ServerProcess server(dir.path(),
                         {"--db", dir / "s.db", "--salt-file", dir / "salt", "--log", dir / "log"});
    ASSERT_GT(server.port(), 0) << server.output();
    GameClient game(server.port(), salt);

    auto [status, body] = game.get("/init/dev-1/g01/android/1.0.0");
    ASSERT_EQ(status, 200) << body;
    const Json::Value first = parse(body);
    const std::string uid = std::to_string(first["user"]["uid"].asInt64());
    EXPECT_EQ(game.get("/init/dev-1/g01/android/1.0.0", false).first, 403);
    // The name is form-encoded: the escapes and the plus sign stand for "萌 x". The password's
    // ampersand is sent as %26 because a bare one would end the parameter.
    EXPECT_EQ(game.get("/userinfo?u.uid=" + uid +
                       "&u.username=%e8%90%8c+x&u.headimg=2&u.passwd=Hush%26Hush&u.sex=m")
                  .second,
              "1");
    // Logging in from dev-2 ties that device to the account made on dev-1, which the next check
    // shows by getting the same uid back.
    EXPECT_EQ(game.get("/do_login/%e8%90%8c+x/Hush%26Hush/dev-2/g01/android/1.0.0", false).second,
              "1");
    EXPECT_EQ(parse(game.get("/init/dev-2/g01/android/1.0.0").second)["user"]["uid"].asString(),
              uid);
    EXPECT_EQ(game.get("/getTime", false).first, 200);
    EXPECT_EQ(game.get("/nowhere", false).first, 404);
    EXPECT_EQ(game.get("/Hush%26Hush/x", false).first, 404);  // not a route: logged as "?"
    httplib::Client post("127.0.0.1", server.port());
    auto p = post.Post("/init/dev-1/g01/android/1.0.0", "x", "text/plain");
    ASSERT_TRUE(p);
    EXPECT_GE(p->status, 400);
    EXPECT_EQ(game.get("/init/" + std::string(9000, 'a') + "/g01/android/1.0.0").first, 414);

    // Zero means an orderly exit; death by a signal shows up as the negative signal number, as in
    // the SIGKILL test below.
    EXPECT_EQ(server.stop(SIGTERM), 0);
    // Nothing secret on the way out: not the salt, not the password, not the device ids.
    const std::string seen = server.output() + ServerProcess::read(dir / "log");
    for (const char* secret : {"Pr0c-salt", "Hush", "dev-1", "dev-2", "%e8"})
        EXPECT_EQ(seen.find(secret), std::string::npos) << secret << " in:\n" << seen;
    // Proves that the log was written at all, without which the searches for secrets would pass on
    // an empty file. It also shows the form of an entry: the route's name and the status, without
    // the path's contents.
    EXPECT_NE(ServerProcess::read(dir / "log").find("do_login 200"), std::string::npos);

    // Restarted on the same file, with its clock set: the clock starts where it was told to.
    ServerProcess again(
        dir.path(), {"--db", dir / "s.db", "--salt-file", dir / "salt", "--clock", "1700000000"});
    ASSERT_GT(again.port(), 0);
    // --clock takes seconds and /getTime answers in milliseconds, so 1700000000 becomes
    // 1700000000000. The clock runs on from there, hence a window of ten minutes instead of an
    // exact value.
    const long long ms = std::stoll(GameClient(again.port(), salt).get("/getTime", false).second);
    EXPECT_GE(ms, 1700000000000LL);
    EXPECT_LT(ms, 1700000000000LL + 600000);
    EXPECT_EQ(GameClient(again.port(), salt).get("/init/dev-2/g01/android/1.0.0").first, 403)
        << "signed at the real time, far from the server's clock";
    EXPECT_EQ(again.stop(SIGINT), 0);
    // And once more on the real clock: the account written before the first stop is there.
    ServerProcess third(dir.path(), {"--db", dir / "s.db", "--salt-file", dir / "salt"});
    ASSERT_GT(third.port(), 0);
    GameClient game2(third.port(), salt);
    EXPECT_EQ(
        parse(game2.get("/init/dev-2/g01/android/1.0.0").second)["user"]["username"].asString(),
        "萌 x");
}

TEST(ServerProgram, KilledMidRunLosesNoAnsweredWrite) {
    TempDir dir;
    ServerProcess server(dir.path(), {"--db", dir / "s.db"});
    ASSERT_GT(server.port(), 0) << server.output();
    // Writers keep going while the server is killed; every write it answered must be there.
    std::atomic<bool> go{true};
    // Each writer touches only its own slot here and in stoppedBy, and the main thread reads them
    // after the joins, so no lock is needed. progress is atomic because the main thread polls it
    // while the writers run.
    std::vector<std::vector<int>> answered(4);
    std::vector<std::atomic<int>> progress(4);
    std::vector<int> stoppedBy(4, 0);
    std::vector<std::thread> writers;
    writers.reserve(4);
    for (int w = 0; w < 4; ++w) {
        // w is captured by value because the loop changes it; the rest is captured by reference
        // and outlives the threads, which are joined in this test.
        writers.emplace_back([&, w] {
            // The server was started without --salt-file, so requests are signed with the salt it
            // then uses.
            GameClient game(server.port(), "zorb-salt");
            const std::string device = "/init/writer-" + std::to_string(w) + "/g01/android/1.0.0";
            auto [status, body] = game.get(device);
            stoppedBy[w] = status;
            if (status != 200) return;
            const std::string ugid = std::to_string(parse(body)["ug"]["id"].asInt64());
            for (int score = 1; go && score < 100000; ++score) {
                const int s =
                    game.get("/syncusergame?ug.id=" + ugid + "&ug.scroe=" + std::to_string(score))
                        .first;
                stoppedBy[w] = s;
                // A request cut off by the kill does not come back as 200, so its score is never
                // recorded. Only answered writes enter the list, in rising order, which makes
                // back() the highest of them.
                if (s != 200) break;
                answered[w].push_back(score);
                ++progress[w];
            }
        });
    }
    // Until every writer has had some writes answered (bounded, so a fault cannot hang).
    for (int i = 0; i < 60000; ++i) {
        bool all = true;
        for (auto& p : progress) all = all && p >= 30;
        if (all) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(server.stop(SIGKILL), -SIGKILL);
    // Cleared only after the kill, so that the writers are still sending when it strikes.
    go = false;
    for (std::thread& t : writers) t.join();

    ServerProcess again(dir.path(), {"--db", dir / "s.db"});
    ASSERT_GT(again.port(), 0) << again.output();
    GameClient game(again.port(), "zorb-salt");
    for (int w = 0; w < 4; ++w) {
        ASSERT_GE(answered[w].size(), 30u)
            << "writer " << w << " stopped by status " << stoppedBy[w];
        const Json::Value v =
            parse(game.get("/init/writer-" + std::to_string(w) + "/g01/android/1.0.0").second);
        // Not an equality, because the server may have stored a score and died before answering.
        // With 41 as the last answered score, finding 42 is fine and finding 40 is a lost write. A
        // writer has no friends, so the first entry is its own.
        EXPECT_GE(v["fsort"][0]["scroe"].asInt(), answered[w].back()) << "writer " << w;
    }
}

TEST(ServerProgram, GarbageOnTheWireNeverTakesItDown) {
    TempDir dir;
    ServerProcess server(dir.path(), {"--db", dir / "s.db"});
    ASSERT_GT(server.port(), 0) << server.output();
    // With a fixed seed, and plain remainders instead of library distributions, each run sends the
    // same bytes, so a failure can be repeated.
    std::mt19937 rng(20261231);
    // The single zero byte is built with a count because a "\0" literal would convert to an empty
    // string.
    const std::string pieces[] = {"GET ",
                                  "/init/",
                                  "%",
                                  "%zz",
                                  "\r\n",
                                  "\n",
                                  " HTTP/1.1",
                                  "Host: x\r\n",
                                  "Content-Length: 99999999999\r\n",
                                  "Transfer-Encoding: chunked\r\n",
                                  "x-auth:",
                                  "timestamp:99999999999999999999",
                                  std::string(1, '\0'),
                                  "\xff\xfe",
                                  "?a=b&a=c",
                                  std::string(3000, 'A'),
                                  "/../../etc/passwd",
                                  "HEAD ",
                                  "\r\n\r\n"};
    for (int i = 0; i < 150; ++i) {
        std::string bytes;
        // Between 1 and 12 pieces are joined, and about one request in three also gets 20 random
        // bytes at its end.
        const int n = 1 + static_cast<int>(rng() % 12);
        for (int k = 0; k < n; ++k) bytes += pieces[rng() % std::size(pieces)];
        if (rng() % 3 == 0) {
            for (int k = 0; k < 20; ++k) bytes += static_cast<char>(rng());
        }
        // The reply is ignored, since many answers are acceptable. What counts is that the same
        // process still serves requests, creates a player and exits with 0 afterwards.
        rawExchange(server.port(), bytes);
    }
    GameClient game(server.port(), "zorb-salt");
    EXPECT_EQ(game.get("/getTime", false).first, 200);
    EXPECT_EQ(game.get("/init/after/g01/android/1.0.0").first, 200);
    EXPECT_EQ(server.stop(SIGTERM), 0);
}

TEST(ServerProgram, RefusesBadOptionsAndAnUnusableSalt) {
    TempDir dir;
    struct Case {
        std::vector<std::string> args;
        // Text that must appear in the program's output, so that each start is refused for the
        // expected reason and not for some other one.
        const char* why;
    };
    // The first line is empty, and an empty salt has to stop the program instead of making it fall
    // back to the default.
    std::ofstream(dir / "bad-salt") << "\n";
    for (const Case& c : {Case{{"--bogus"}, "unknown option"}, Case{{"--clock", "x"}, "--clock"},
                          Case{{"--salt-file", dir / "bad-salt"}, "salt"},
                          Case{{"--salt-file", dir / "none"}, "salt"}}) {
        std::vector<std::string> args = c.args;
        // Each case gets a usable database path, which leaves its own argument as the only thing
        // to refuse.
        args.insert(args.end(), {"--db", dir / "x.db"});
        ServerProcess server(dir.path(), args);
        // Port 0 means the server never came up, and the exit status must be 2.
        EXPECT_EQ(server.port(), 0) << c.why;
        EXPECT_EQ(server.waitExit(), 2) << c.why;
        EXPECT_NE(server.output().find(c.why), std::string::npos) << server.output();
    }
}
