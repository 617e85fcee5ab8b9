// Load driver for several zorb-server processes on one database: N simulated players, spread
// over the servers' ports, register (every second nickname wanted by two players), make
// friends, then send gifts, asks, score syncs, snapshot uploads and inits until the time or
// the request budget is spent. Prints requests per second, latency percentiles and what the
// players saw (gifts accepted, stamina received), as text and as JSON, for the audit.
//   player_load --ports P1,P2,... [--players N] [--seconds S] [--requests R] [--salt SALT]
//               [--json FILE]
#include <httplib.h>
#include <json/json.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Signing.h"

namespace {

using Clock = std::chrono::steady_clock;

// Each Player keeps a reference to this one object, so main fills it before it builds the first
// player and keeps it until the last thread has ended.
struct Options {
    std::vector<int> ports;
    int players = 200;
    double seconds = 10;
    long requests = 200000;
    std::string salt = "zorb-salt";
    std::string json;
};

// Sums over all players. Each player counts for itself and adds its figures in report(), so the
// mutex is not touched while requests are being timed.
struct Totals {
    std::mutex mutex;
    std::vector<double> latencyMs;
    long failed = 0, giftsAccepted = 0, staminaReceived = 0, namesWon = 0;
    std::map<int, long> byStatus;
};

/// The reply as JSON; null when it is none (a failed request, a plain-text answer).
Json::Value parse(const std::string& body) {
    // An empty body does not parse either, so the "" that get() returns on failure becomes null
    // here, and null has no "success" equal to "1".
    Json::Value v;
    Json::CharReaderBuilder b;
    std::string errs;
    std::unique_ptr<Json::CharReader> reader(b.newCharReader());
    if (!reader->parse(body.data(), body.data() + body.size(), &v, &errs)) return Json::Value();
    return v;
}

// One simulated player with its own connection, random numbers and counters. Each phase runs a
// player on a single thread, so its own fields need no lock; only the budget is shared while
// playing.
class Player {
  public:
    // The seed depends on the index alone, so players draw different sequences and a player draws
    // the same one in each run.
    Player(int index, int port, const Options& o, Totals& totals, std::atomic<long>& budget)
        : index_(index),
          http_("127.0.0.1", port),
          o_(o),
          totals_(totals),
          budget_(budget),
          rng_(static_cast<unsigned>(index) * 7919u + 1) {
        // The target must go out exactly as it was signed. The client's own encoding would also
        // turn the %7b of the snapshot upload into %257b.
        http_.set_url_encode(false);
        http_.set_keep_alive(true);
        http_.set_read_timeout(30);
    }

    /// Status and body; measured unless `setup`.
    std::pair<int, std::string> get(const std::string& target) {
        // The same text goes into the digest and into the header; taking the time twice could give
        // two different seconds and a digest that does not match.
        const std::string ts = std::to_string(std::time(nullptr));
        httplib::Headers h{{"x-auth", zs::requestDigest(target, ts, o_.salt)}, {"timestamp", ts}};
        const Clock::time_point t0 = Clock::now();
        httplib::Result r = http_.Get(target.c_str(), h);
        // Timed before the status is looked at, so failed requests have an entry too. Setup
        // requests are timed like the rest and dropped later by forgetSetup().
        latency_.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        if (!r || r->status != 200) {
            ++failed_;
            // Without a result there is no status to read, so r is tested first and -1 stands in.
            ++byStatus_[r ? r->status : -1];
            return {r ? r->status : -1, ""};
        }
        return {r->status, r->body};
    }

    // Serves both as the first start and as one of the moves in play(). Each good reply renews the
    // ids and adds its stamina to the running sum.
    void init() {
        const Json::Value v =
            parse(get("/init/load-" + std::to_string(index_) + "/g01/android/1.0.0").second);
        // A failed init leaves the player as it was: with uid 0 every later request would be
        // refused as malformed, and a failed first start would pass for an account.
        if (!v.isObject() || v["user"]["uid"].asInt64() <= 0) return;
        uid_ = std::to_string(v["user"]["uid"].asInt64());
        // The friend request names a player by uid and invite code joined: uid 42 with code 1234
        // gives 421234.
        number_ = uid_ + v["user"]["yaoqing"].asString();
        ug_ = std::to_string(v["ug"]["id"].asInt64());
        received_ += v["ug"]["power"].asInt64();
    }
    /// The first start, tried until it is answered: without an account the player has
    /// nothing to send.
    bool start() {
        // At most 20 tries, one straight after the other. A filled uid_ is the sign of success, as
        // init() sets it only from a valid reply.
        for (int i = 0; i < 20 && uid_.empty(); ++i) init();
        return !uid_.empty();
    }
    void registerName() {
        // Two players want each nickname.
        std::ostringstream target;
        // Integer division pairs the players: 6 and 7 both ask for p3.
        target << "/userinfo?u.uid=" << uid_ << "&u.username=p" << index_ / 2
               << "&u.headimg=1&u.passwd=pw12&u.sex=f";
        if (get(target.str()).second == "1") ++namesWon_;
    }
    void befriend(const std::string& number) { get("/addFriend/" + uid_ + "/" + number + "/g01"); }
    // Must be given a non-empty list before play(), which takes a remainder by its size.
    void setFriends(std::vector<std::string> uids) { friends_ = std::move(uids); }
    const std::string& number() const { return number_; }
    const std::string& uid() const { return uid_; }

    void play(Clock::time_point until) {
        // The clock is tested first, so a player out of time takes nothing from the budget.
        // fetch_sub gives the value before the subtraction: with 2 left, two turns see 2 and 1 and
        // go on, the third sees 0 and stops.
        while (Clock::now() < until && budget_.fetch_sub(1) > 0) {
            const std::string& f = friends_[rng_() % friends_.size()];
            // Out of six equal chances, gifts get two and the other four kinds of request one
            // each.
            switch (rng_() % 6) {
                case 0:
                case 1:
                    if (parse(get("/give_power/" + uid_ + "/g01/" + f).second)["success"] == "1")
                        ++gifts_;
                    break;
                case 2:
                    get("/ajax_get_power/" + uid_ + "/g01/" + f);
                    break;
                case 3:
                    get("/syncusergame?ug.id=" + ug_ +
                        "&ug.scroe=" + std::to_string(rng_() % 5000));
                    break;
                case 4:
                    get("/updateJson/" + uid_ + "/g01/%7b%22Life%22%3a" +
                        std::to_string(rng_() % 9) + "%7d");
                    break;
                default:
                    init();
            }
        }
        // This request is outside the budget, so a run can send one more per player than
        // --requests says.
        init();  // the last stamina waiting is collected too
    }

    void report() {
        std::lock_guard<std::mutex> lock(totals_.mutex);
        totals_.latencyMs.insert(totals_.latencyMs.end(), latency_.begin(), latency_.end());
        totals_.failed += failed_;
        for (const auto& [status, n] : byStatus_) totals_.byStatus[status] += n;
        totals_.giftsAccepted += gifts_;
        totals_.staminaReceived += received_;
        totals_.namesWon += namesWon_;
    }
    // Drops only timings and failures. Names won and stamina received during setup stay, since
    // names are registered only there.
    void forgetSetup() {
        latency_.clear();
        failed_ = 0;
        byStatus_.clear();
    }

  private:
    int index_;
    httplib::Client http_;
    const Options& o_;
    Totals& totals_;
    std::atomic<long>& budget_;
    std::mt19937 rng_;
    // Ids are kept as text because they are only pasted into targets; an empty uid_ means no
    // account yet.
    std::string uid_, number_, ug_;
    std::vector<std::string> friends_;
    std::vector<double> latency_;
    long failed_ = 0, gifts_ = 0, received_ = 0, namesWon_ = 0;
    std::map<int, long> byStatus_;  // -1: no answer in time
};

// Reorders v, which later calls can bear because the values stay the same. For 200 values and p
// 0.50, k is 100, the 101st smallest; the min keeps p = 1 inside the vector.
double percentile(std::vector<double>& v, double p) {
    if (v.empty()) return 0;
    const std::size_t k = std::min(v.size() - 1, static_cast<std::size_t>(p * v.size()));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
    return v[k];
}

// One thread per player, all joined before it returns. Each call is thus a barrier: the next phase
// can read what other players stored in the last one without a lock.
template <class F>
void inParallel(std::vector<std::unique_ptr<Player>>& players, F f) {
    std::vector<std::thread> t;
    for (std::size_t i = 0; i < players.size(); ++i) t.emplace_back([&, i] { f(i, *players[i]); });
    for (std::thread& x : t) x.join();
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--ports") {
            std::stringstream s(v);
            std::string p;
            while (std::getline(s, p, ',')) o.ports.push_back(std::stoi(p));
        } else if (a == "--players") {
            // With 20 or more, twelve steps round the ring never lead back to the player itself.
            o.players = std::max(20, std::stoi(v));
        } else if (a == "--seconds") {
            o.seconds = std::stod(v);
        } else if (a == "--requests") {
            o.requests = std::stol(v);
        } else if (a == "--salt") {
            o.salt = v;
        } else if (a == "--json") {
            o.json = v;
        } else {
            std::fprintf(stderr, "player_load: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    // Players are dealt to ports by a remainder, which needs at least one port.
    if (o.ports.empty()) {
        std::fprintf(stderr, "player_load: --ports P1,P2,... is needed\n");
        return 2;
    }
    Totals totals;
    std::atomic<long> budget{o.requests};
    std::vector<std::unique_ptr<Player>> players;
    players.reserve(static_cast<std::size_t>(std::max(o.players, 0)));
    for (int i = 0; i < o.players; ++i)
        players.push_back(
            std::make_unique<Player>(i, o.ports[i % o.ports.size()], o, totals, budget));

    std::atomic<int> unstarted{0};
    inParallel(players, [&](std::size_t, Player& p) {
        if (!p.start()) {
            ++unstarted;
            return;
        }
        p.registerName();
    });
    // One player without an account ends the run, since others would ask for its empty number and
    // send gifts to its empty uid.
    if (unstarted > 0) {
        std::fprintf(stderr, "player_load: %d players never got an account\n", unstarted.load());
        return 1;
    }
    // Each player asks the next twelve to be friends: 24 friends each, more than ten gifts a
    // day could reach.
    inParallel(players, [&](std::size_t i, Player& p) {
        // The remainder closes the ring: of 200 players, number 195 asks 196 to 199 and then 0 to
        // 7.
        for (int k = 1; k <= 12; ++k) p.befriend(players[(i + k) % players.size()]->number());
    });
    // Lists both the twelve this player asked and the twelve who asked it, then clears the setup
    // figures before timing begins.
    inParallel(players, [&](std::size_t i, Player& p) {
        std::vector<std::string> f;
        const std::size_t n = players.size();
        for (std::size_t k = 1; k <= 12; ++k) {
            f.push_back(players[(i + k) % n]->uid());
            // n is added before k is taken away because the index is unsigned: player 0 with k = 3
            // of 200 gives 197.
            f.push_back(players[(i + n - k) % n]->uid());
        }
        p.setFriends(std::move(f));
        p.forgetSetup();
    });

    const Clock::time_point start = Clock::now();
    // Going through milliseconds keeps fractions: 2.5 seconds become 2500 ms.
    const Clock::time_point until =
        start + std::chrono::milliseconds(static_cast<long>(o.seconds * 1000));
    inParallel(players, [&](std::size_t, Player& p) { p.play(until); });
    // The real length, closing init() calls included; shorter than asked when the budget runs out
    // first.
    const double secs = std::chrono::duration<double>(Clock::now() - start).count();
    for (auto& p : players) p->report();

    const std::size_t replies = totals.latencyMs.size();
    const double rps = replies / secs;
    const double p50 = percentile(totals.latencyMs, 0.50), p99 = percentile(totals.latencyMs, 0.99);
    std::string statuses;
    // Builds the inside of a JSON object. The map is sorted, so -1 comes first: "no
    // answer":1,"503":2.
    for (const auto& [status, n] : totals.byStatus)
        statuses += (statuses.empty() ? "\"" : ",\"") +
                    (status < 0 ? std::string("no answer") : std::to_string(status)) +
                    "\":" + std::to_string(n);
    std::printf(
        "player_load: %d players on %zu servers, %zu requests in %.1f s (%ld failed): "
        "%.0f/s, p50 %.2f ms, p99 %.2f ms; gifts accepted %ld, stamina received %ld, "
        "nicknames won %ld\n",
        o.players, o.ports.size(), replies, secs, totals.failed, rps, p50, p99,
        totals.giftsAccepted, totals.staminaReceived, totals.namesWon);
    if (!o.json.empty()) {
        std::ofstream out(o.json);
        out << "{\"players\":" << o.players << ",\"servers\":" << o.ports.size()
            << ",\"requests\":" << replies << ",\"seconds\":" << secs
            << ",\"failed\":" << totals.failed << ",\"perSecond\":" << rps << ",\"p50Ms\":" << p50
            << ",\"p99Ms\":" << p99 << ",\"giftsAccepted\":" << totals.giftsAccepted
            << ",\"staminaReceived\":" << totals.staminaReceived
            << ",\"namesWon\":" << totals.namesWon << ",\"failedByStatus\":{" << statuses << "}}\n";
    }
    // A single failed request after setup makes the exit code 1, so a script can tell.
    return totals.failed == 0 ? 0 : 1;
}
