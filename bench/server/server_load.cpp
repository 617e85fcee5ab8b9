// Load driver for zorb-server: fills a database with players and friends, starts the real
// program on it, and has many keep-alive loopback clients send signed init requests as the
// game does. Prints requests per second and the latency percentiles, as text and as JSON.
//   server_load [--server PATH] [--players N] [--friends N] [--clients N] [--seconds S]
//               [--json FILE]
#include <httplib.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "GameStore.h"
#include "Signing.h"

namespace {

// The default program path is set by the build through a macro; main overwrites these fields from
// the command line before anything reads them.
struct Options {
    std::string server = ZORB_SERVER_PROGRAM;
    int players = 10000;
    int friends = 50;
    int clients = 100;
    double seconds = 10;
    std::string json;
};

// Fills the database before the server starts. False when the store or the file cannot be opened
// or the final commit fails.
bool seed(const std::string& path, const Options& o) {
    std::string error;
    {
        // The server's own schema, then rows straight into it in one transaction.
        std::unique_ptr<zs::GameStore> store = zs::GameStore::open(path, &error);
        if (!store) {
            std::fprintf(stderr, "server_load: %s\n", error.c_str());
            return false;
        }
    }
    // The store went out of scope with the block above, so its schema is in place and this
    // connection works on the file alone.
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return false;
    sqlite3_exec(db, "PRAGMA synchronous = OFF; BEGIN", nullptr, nullptr, nullptr);
    // Prepared once and run again for each row, which saves parsing the SQL for every insert.
    sqlite3_stmt *account, *device, *game, *pair;
    sqlite3_prepare_v2(db,
                       "INSERT INTO accounts (uid, username, headimg, invite, created) VALUES (?1, "
                       "?2, ?1 % 18, '1234', 0)",
                       -1, &account, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO devices (device, uid) VALUES (?2, ?1)", -1, &device,
                       nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO games (uid, game, best, newbag) VALUES (?1, 'g01', ?2, 2)",
                       -1, &game, nullptr);
    sqlite3_prepare_v2(db, "INSERT OR IGNORE INTO friends (uid, fuid, since) VALUES (?1, ?2, 0)",
                       -1, &pair, nullptr);
    // A fixed seed gives the same scores on each run with the same number of players.
    std::mt19937 rng(1);
    // The reset makes the statement ready for the next row. Bound values survive a reset, so each
    // row binds all its parameters anew.
    auto run = [](sqlite3_stmt* s) {
        sqlite3_step(s);
        sqlite3_reset(s);
    };
    for (int uid = 1; uid <= o.players; ++uid) {
        const std::string name = "player" + std::to_string(uid);
        // Clients ask for /init/bench-N, so this prefix and the numbering from 1 must match the
        // target they build.
        const std::string dev = "bench-" + std::to_string(uid);
        sqlite3_bind_int(account, 1, uid);
        // SQLITE_TRANSIENT makes SQLite take its own copy of the text.
        sqlite3_bind_text(account, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        run(account);
        sqlite3_bind_int(device, 1, uid);
        sqlite3_bind_text(device, 2, dev.c_str(), -1, SQLITE_TRANSIENT);
        run(device);
        sqlite3_bind_int(game, 1, uid);
        sqlite3_bind_int(game, 2, static_cast<int>(rng() % 3000000));
        run(game);
    }
    // Each player befriends the next `friends` / 2 players around a ring, both ways: every
    // player ends with exactly `friends` friends.
    for (int uid = 1; uid <= o.players; ++uid) {
        for (int k = 1; k <= o.friends / 2; ++k) {
            // Uids start at 1, so the ring is counted from 0 and shifted back: of 10000 players,
            // uid 9990 with k = 25 gets 15.
            const int other = (uid - 1 + k) % o.players + 1;
            // A friendship is two rows, one for each side.
            for (auto [a, b] : {std::pair{uid, other}, std::pair{other, uid}}) {
                sqlite3_bind_int(pair, 1, a);
                sqlite3_bind_int(pair, 2, b);
                run(pair);
            }
        }
    }
    // sqlite3_close refuses a connection that still has unfinalized statements, so these go first.
    for (sqlite3_stmt* s : {account, device, game, pair}) sqlite3_finalize(s);
    const bool ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

/// The machine's one-minute load average: the figures mean little on a machine that is busy.
double loadAverage() {
    // The first field of the file is the one-minute figure. Where the file cannot be read, v stays
    // 0.
    std::ifstream in("/proc/loadavg");
    double v = 0;
    in >> v;
    return v;
}

/// CPU seconds the process has used (user and system), from /proc.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The second field is the program's name in brackets and may itself hold spaces or brackets,
    // so counting starts after the last one. Skipping ") " leaves field 3 in front.
    const std::size_t close = text.rfind(')');
    // No bracket means there was nothing to read, as when the process has gone.
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string f;
    double utime = 0, stime = 0;
    // Fields 14 and 15 are user and system time in clock ticks: at 100 ticks a second, 250 and 50
    // make 3 seconds.
    for (int i = 3; i <= 15 && fields >> f; ++i) {
        if (i == 14) utime = std::atof(f.c_str());
        if (i == 15) stime = std::atof(f.c_str());
    }
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Picks by rank without a full sort, and leaves v reordered. Of 9 values, p 0.50 gives index 4,
// the fifth smallest.
double percentile(std::vector<double>& v, double p) {
    if (v.empty()) return 0;
    const std::size_t i =
        std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(i), v.end());
    return v[i];
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--server")
            o.server = v;
        else if (a == "--players")
            o.players = std::atoi(v.c_str());
        else if (a == "--friends")
            o.friends = std::atoi(v.c_str());
        else if (a == "--clients")
            o.clients = std::atoi(v.c_str());
        else if (a == "--seconds")
            o.seconds = std::atof(v.c_str());
        else if (a == "--json")
            o.json = v;
        else {
            std::fprintf(stderr, "server_load: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    // With fewer friends than players, steps of up to half the friends neither reach the player
    // itself nor make a pair twice: 5 players with 4 friends use steps 1 and 2.
    if (o.players < 2 || o.friends < 0 || o.friends >= o.players || o.clients < 1) return 2;
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
    char pattern[] = "/tmp/zorb-server-load-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const std::string dir = pattern;
    const std::string db = dir + "/load.db", portFile = dir + "/port";

    auto t0 = std::chrono::steady_clock::now();
    if (!seed(db, o)) return 1;
    const double seedSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("seeded %d players with %d friends each in %.1f s\n", o.players, o.friends,
                seedSeconds);

    // Forked while the program has no threads of its own yet; the child does nothing but become
    // the server.
    const pid_t pid = fork();
    if (pid == 0) {
        // Port 0 lets the system choose a free port, which the parent then learns from the port
        // file.
        execl(o.server.c_str(), o.server.c_str(), "--listen", "127.0.0.1:0", "--db", db.c_str(),
              "--port-file", portFile.c_str(), static_cast<char*>(nullptr));
        // Reached only when the program could not be run. _exit leaves the copied output buffer
        // alone; a normal exit could print the "seeded" line a second time.
        _exit(127);
    }
    int port = 0;
    // Up to 500 looks 10 ms apart, about 5 seconds. A file that is missing or still empty counts
    // as not ready.
    for (int i = 0; i < 500 && port == 0; ++i) {
        std::ifstream in(portFile);
        if (!(in >> port)) {
            port = 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    if (port == 0) {
        std::fprintf(stderr, "server_load: the server did not start\n");
        kill(pid, SIGKILL);
        return 1;
    }

    // The phases are steered by these flags: clients send from the start, keep results only while
    // measuring is set, and leave at stop.
    std::atomic<bool> measuring{false}, stop{false};
    std::atomic<int> connected{0};
    // Each client writes only to its own slot, so no lock slows the timing. Both outer vectors
    // have their full size before the first thread starts, and main reads them after the join.
    std::vector<std::vector<double>> latencies(static_cast<std::size_t>(o.clients));
    std::vector<long> errors(static_cast<std::size_t>(o.clients), 0);
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(o.clients));
    for (int c = 0; c < o.clients; ++c) {
        // c is captured by value because the loop changes it while the threads run.
        threads.emplace_back([&, c] {
            httplib::Client http("127.0.0.1", port);
            http.set_url_encode(false);
            http.set_keep_alive(true);
            std::mt19937 rng(static_cast<unsigned>(c) + 1);
            bool counted = false;
            while (!stop) {
                // Any of the seeded players, 1 to players, so the server answers for accounts all
                // over the table and not for one repeated row.
                const std::string target =
                    "/init/bench-" + std::to_string(1 + rng() % static_cast<unsigned>(o.players)) +
                    "/g01/android/1.0.0";
                const std::string ts = std::to_string(std::time(nullptr));
                httplib::Headers h{{"x-auth", zs::requestDigest(target, ts, "zorb-salt")},
                                   {"timestamp", ts}};
                const auto start = std::chrono::steady_clock::now();
                httplib::Result r = http.Get(target.c_str(), h);
                const double ms = std::chrono::duration<double, std::milli>(
                                      std::chrono::steady_clock::now() - start)
                                      .count();
                // Looked at after the reply: a request under way when measuring begins is counted,
                // one still open when it ends is not.
                if (!measuring) {
                    if (!counted) {
                        counted = true;
                        ++connected;
                    }
                    continue;
                }
                // A 200 without the "fsort" key is not the expected init answer. Errors are only
                // counted; their times stay out of the percentiles.
                if (!r || r->status != 200 || r->body.find("\"fsort\"") == std::string::npos)
                    ++errors[static_cast<std::size_t>(c)];
                else
                    latencies[static_cast<std::size_t>(c)].push_back(ms);
            }
        });
    }
    // Measured once every client has its connection and an answer: connecting is not what
    // a player does per request.
    for (int i = 0; i < 3000 && connected < o.clients; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The wait above ends after 30 seconds at the latest; this further second runs under load
    // before the first readings.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    // Both readings come before the flag is set, so reading /proc does not eat into the measured
    // time.
    const double loadBefore = loadAverage();
    const double cpuBefore = cpuSeconds(pid);
    measuring = true;
    t0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(o.seconds));
    measuring = false;
    // A sleep can last longer than asked, so the rate is worked out from the time that really
    // passed.
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double loadAfter = loadAverage();
    // Must be read while the server is alive, as its /proc entry goes with it.
    const double serverCpu = cpuSeconds(pid) - cpuBefore;
    stop = true;
    // Clients end before the server is stopped, so none of them runs into a closed port.
    for (std::thread& t : threads) t.join();
    kill(pid, SIGTERM);
    // Waits for the server to be gone before the directory with its database is removed.
    waitpid(pid, nullptr, 0);
    std::filesystem::remove_all(dir);

    std::vector<double> all;
    long failed = 0;
    for (std::size_t c = 0; c < latencies.size(); ++c) {
        all.insert(all.end(), latencies[c].begin(), latencies[c].end());
        failed += errors[c];
    }
    const double rate = static_cast<double>(all.size()) / wall;
    const double p50 = percentile(all, 0.50), p99 = percentile(all, 0.99),
                 p999 = percentile(all, 0.999);
    const double worst = all.empty() ? 0 : *std::max_element(all.begin(), all.end());
    // Microseconds of server CPU for each good reply: 5 seconds over 50000 replies is 100.
    const double cpuPerReply = all.empty() ? 0 : 1e6 * serverCpu / static_cast<double>(all.size());
    std::printf(
        "%d clients, %.1f s: %zu init replies (%ld failed), %.0f per second; latency p50 %.2f ms, "
        "p99 %.2f ms, p99.9 %.2f ms, max %.2f ms; server CPU %.0f us a reply; load average %.1f .. "
        "%.1f on %u cores\n",
        o.clients, wall, all.size(), failed, rate, p50, p99, p999, worst, cpuPerReply, loadBefore,
        loadAfter, std::thread::hardware_concurrency());
    if (!o.json.empty()) {
        std::ofstream out(o.json);
        out << "{\"players\":" << o.players << ",\"friends\":" << o.friends
            << ",\"clients\":" << o.clients << ",\"seconds\":" << wall
            << ",\"replies\":" << all.size() << ",\"failed\":" << failed
            << ",\"perSecond\":" << rate << ",\"p50Ms\":" << p50 << ",\"p99Ms\":" << p99
            << ",\"p999Ms\":" << p999 << ",\"maxMs\":" << worst
            << ",\"cores\":" << std::thread::hardware_concurrency()
            << ",\"loadBefore\":" << loadBefore << ",\"loadAfter\":" << loadAfter
            << ",\"serverCpuUsPerReply\":" << cpuPerReply << ",\"seedSeconds\":" << seedSeconds
            << "}\n";
    }
    return failed == 0 ? 0 : 1;
}
