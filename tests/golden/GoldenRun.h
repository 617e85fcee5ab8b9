// One headless run of the real program, in-process, reduced to text that depends on the game's
// rules alone: every board the battles showed, what each battle came to, the stored profile and
// every table and setting the run saved. Integers and strings only, so Debug, Release and the
// sanitizer build give the same text.
#pragma once

#include <json/json.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "Runner.h"
#include "TempDir.h"
#include "app/AppDelegate.h"
#include "autoplay/AutoPlayer.h"
#include "autoplay/DevTeam.h"
#include "battle/GameLayer.h"
#include "board/GameBox.h"
#include "board/GameTile.h"

namespace golden {

/// FNV-1a, 64 bits: the same on every build and machine.
class Digest {
  public:
    void add(const std::string& text) {
        for (unsigned char c : text) {
            h_ ^= c;
            h_ *= 0x100000001b3ULL;
        }
        h_ ^= 0xff;  // a separator, so "ab"+"c" and "a"+"bc" differ
        h_ *= 0x100000001b3ULL;
    }
    std::string hex() const {
        char s[17];
        std::snprintf(s, sizeof s, "%016llx", static_cast<unsigned long long>(h_));
        return s;
    }

  private:
    uint64_t h_ = 0xcbf29ce484222325ULL;
};

/// The boards one battle layer showed, each distinct state once, in order.
struct BoardSequence {
    Digest digest;
    int states = 0;
    std::string last;
};

/// What a run is started with.
struct RunPlan {
    uint64_t seed = 1;
    std::vector<int> team;
    int battles = 0;     // the bot's battles; 0: no bot
    std::string script;  // --script
    std::string record;  // --record
    int64_t clock = GameHarness::kDefaultEpoch;
};

struct RunResult {
    int exitCode = -1;
    Json::Value report;
    std::vector<BoardSequence> boards;
    std::string text;  // everything above and the saved files, as the golden text
};

/// JSON as text with sorted keys; a real becomes thousandths, so a value that differs only in
/// its last bits between builds cannot change the text.
inline void canonical(const Json::Value& v, std::string& out) {
    switch (v.type()) {
        case Json::nullValue:
            out += "null";
            break;
        case Json::intValue:
            out += std::to_string(v.asInt64());
            break;
        case Json::uintValue:
            out += std::to_string(v.asUInt64());
            break;
        case Json::realValue:
            out += std::to_string(std::llround(v.asDouble() * 1000)) + "e-3";
            break;
        case Json::stringValue:
            out += '"' + v.asString() + '"';
            break;
        case Json::booleanValue:
            out += v.asBool() ? "true" : "false";
            break;
        case Json::arrayValue:
            out += '[';
            for (const Json::Value& item : v) {
                canonical(item, out);
                out += ',';
            }
            out += ']';
            break;
        case Json::objectValue:
            out += '{';
            for (const std::string& key : v.getMemberNames()) {
                out += key + ':';
                canonical(v[key], out);
                out += ',';
            }
            out += '}';
            break;
    }
}

inline std::string digestOf(const Json::Value& v) {
    std::string text;
    canonical(v, text);
    Digest d;
    d.add(text);
    return d.hex();
}

/// Every table of a save, every row in key order, every column as SQLite prints it.
inline std::string databaseDigest(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return "unreadable";
    }
    Digest d;
    auto each = [db](const std::string& sql, auto&& row) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return false;
        while (sqlite3_step(st) == SQLITE_ROW) row(st);
        sqlite3_finalize(st);
        return true;
    };
    std::vector<std::string> tables;
    each("select name, sql from sqlite_master where type = 'table' order by name",
         [&](sqlite3_stmt* st) {
             tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
             d.add(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
         });
    for (const std::string& table : tables) {
        d.add(table);
        const bool ok =
            each("select * from \"" + table + "\" order by rowid", [&](sqlite3_stmt* st) {
                std::string row;
                for (int i = 0; i < sqlite3_column_count(st); ++i) {
                    const unsigned char* t = sqlite3_column_text(st, i);
                    row += t ? reinterpret_cast<const char*>(t) : "NULL";
                    row += '|';
                }
                d.add(row);
            });
        if (!ok) d.add("unordered table");
    }
    sqlite3_close(db);
    return d.hex();
}

inline Json::Value readJson(const std::string& path) {
    std::ifstream in(path);
    Json::Value v;
    Json::CharReaderBuilder b;
    std::string errors;
    if (!Json::parseFromStream(b, in, &v, &errors)) return Json::Value();
    return v;
}

/// What a player sees on the board, cell by cell, bottom row first: kind and carried prop.
inline std::string boardState() {
    std::string s;
    for (const auto& row : GameBox::content)
        for (const auto& tile : row) {
            s += std::to_string(tile ? tile->value : -99);
            s += tile && tile->propsType ? "/" + std::to_string(tile->propsType) : "";
            s += ' ';
        }
    return s;
}

/// The program's autopilot as desktop/main.cpp makes it, plus a look at the board after every
/// game step; a new battle layer starts a new sequence.
inline desktop::AutopilotFactory watchedAutopilot(int battles, std::vector<BoardSequence>& boards) {
    return [battles, &boards](const desktop::TouchFunnel& funnel, uint64_t seed) {
        std::shared_ptr<AutoPlayer> bot;
        if (battles > 0) {
            bot = std::make_shared<AutoPlayer>(battles, seed);
            bot->setTouchSink({funnel.down, funnel.move, funnel.up, funnel.back});
        }
        auto layer = std::make_shared<const GameLayer*>(nullptr);
        desktop::Autopilot a;
        a.step = [bot, layer, &boards] {
            const GameLayer* now = GameLayer::GameLayerInstance;
            if (now && now != *layer) boards.emplace_back();
            *layer = now;
            if (now && !GameBox::content.empty()) {
                BoardSequence& seq = boards.back();
                std::string state = boardState();
                if (state != seq.last) {
                    seq.digest.add(state);
                    ++seq.states;
                    seq.last = std::move(state);
                }
            }
            DevTeam::applyWhenLoaded();
            if (bot) bot->step();
        };
        if (bot) a.done = [bot] { return bot->done(); };
        return a;
    };
}

/// Nothing of an earlier run in this process may reach the next one.
inline void resetProcessState() {
    engine::Director::getInstance()->reset();
    SQLEngine::sharedSQL()->closeAll();
    UserContent::usercontent()->resetProfile();
    LinkNewwork::link()->reset();
    ProfileSnapshot::clear();
    engine::clearReportSections();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::AnimationCache::getInstance()->removeAllAnimations();
    DevTeam::request({});
}

/// The saved files of a run: each database's tables and the stored settings.
inline std::string savedFiles(const std::string& dataDir) {
    std::string out;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const std::string path = dataDir + "/" + name;
        if (name.ends_with(".db"))
            out += "save " + name + " " + databaseDigest(path) + "\n";
        else if (name.ends_with(".json"))
            out += "settings " + name + " " + digestOf(readJson(path)) + "\n";
        else
            out += "file " + name + "\n";
    }
    return out;
}

/// Plays `plan` in a fresh data directory under `dir`.
inline RunResult play(const RunPlan& plan, const TempDir& dir) {
    RunResult result;
    resetProcessState();
    const std::string data = dir / "data";
    std::filesystem::create_directories(data);
    desktop::Options o;
    o.headless = true;
    o.seed = plan.seed;
    o.clockEpoch = plan.clock;
    o.dataDir = data;
    o.resourcesDir = ZORB_RESOURCE_DIR;
    o.report = dir / "report.json";
    o.autoplay = plan.battles;
    o.team = plan.team;
    o.script = plan.script;
    o.record = plan.record;
    DevTeam::request(plan.team);
    {
        desktop::Runner runner(
            o, [] { return std::make_unique<AppDelegate>(); },
            watchedAutopilot(plan.battles, result.boards));
        result.exitCode = runner.run();
    }
    resetProcessState();
    result.report = readJson(o.report);
    const Json::Value& r = result.report;

    std::ostringstream t;
    t << "exit " << result.exitCode << "\n";
    t << "end scene " << r["scene"].asString() << " frames " << r["frames"].asInt64() << " panels";
    for (const Json::Value& p : r["panels"]) t << " " << p.asString();
    t << "\n";
    int n = 0;
    for (const Json::Value& b : r["autoplay"]["battles"]) {
        t << "battle " << ++n << " " << b["outcome"].asString() << " score " << b["score"].asInt()
          << " felled " << b["monstersFelled"].asInt() << " carrots " << b["carrots"].asInt()
          << " tutorial " << b["tutorial"].asBool() << " revived " << b["revived"].asBool()
          << " frames " << std::llround(b["gameSeconds"].asDouble() * 60) << "\n";
    }
    n = 0;
    for (const BoardSequence& b : result.boards)
        t << "boards " << ++n << " states " << b.states << " digest " << b.digest.hex() << "\n";
    t << "profile " << digestOf(r["profile"]) << "\n";
    t << "hub " << digestOf(r["hub"]) << "\n";
    t << savedFiles(data);
    result.text = t.str();
    return result;
}

}  // namespace golden
