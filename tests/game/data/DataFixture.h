// A fresh player-data world per test: its own writable folder, stored settings, fixed clock,
// silent audio and a recording HTTP client, with the profile, the snapshot and the database
// wrapper back at their start state.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/ProfileSnapshot.h"
#include "data/SQLEngine.h"
#include "data/SaveLoader.h"
#include "data/UserContent.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Files.h"
#include "engine/Http.h"
#include "engine/Services.h"
#include "engine/Settings.h"

namespace datatest {

// Records requests and lets the test answer them.
class RecordingHttp : public engine::Http {
  public:
    void send(engine::HttpRequest request) override {
        sent_.push_back({request.tag, request.url});
        requests.push_back(std::move(request));
    }
    void poll() override {}
    int pending() const override { return static_cast<int>(requests.size()); }
    void cancelAll() override { requests.clear(); }

    /// Answers request `i` through its completion callback.
    void reply(size_t i, bool ok, const std::string& body) {
        engine::HttpResponse r;
        r.tag = requests.at(i).tag;
        r.url = requests.at(i).url;
        r.succeeded = ok;
        r.statusCode = ok ? 200 : 0;
        r.body = body;
        if (!ok) r.error = "refused";
        requests.at(i).onComplete(r);
    }

    std::vector<engine::HttpRequest> requests;
};

class DataTest : public ::testing::Test {
  protected:
    // Noon UTC of Monday 1 March 2021: far from midnight in every time zone.
    static constexpr int64_t kStart = 1614600000;

    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zorb-data-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        writable = root + "/writable";
        resources = root + "/resources";
        std::filesystem::create_directories(resources);

        saved = engine::services();
        clock = std::make_unique<engine::ManualClock>(kStart);
        settings = std::make_unique<engine::Settings>(root + "/settings.json");
        files = std::make_unique<engine::Files>();
        files->setWritableDir(writable);
        useBuiltCreatures();
        audio = std::make_unique<engine::SilentAudio>();
        http = std::make_unique<RecordingHttp>();
        auto& s = engine::services();
        s.clock = clock.get();
        s.settings = settings.get();
        s.files = files.get();
        s.audio = audio.get();
        s.http = http.get();

        SQLEngine::sharedSQL()->closeAll();
        ProfileSnapshot::clear();
        UserContent::usercontent()->resetProfile();
        UserContent::usercontent()->uploadRequest = nullptr;
        UserContent::usercontent()->staminaChanged = nullptr;
        ProfileSnapshot::onProfileAdopted = nullptr;
        UserContent::isStart = false;
        UserContent::jsonType = 1;
    }

    void TearDown() override {
        SQLEngine::sharedSQL()->closeAll();
        engine::services() = saved;
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    /// The creature table the build made from the readable source.
    void useBuiltCreatures() { files->setResourceRoots({ZORB_RESOURCE_DIR}); }
    /// A resource folder of this test only (empty until the test writes to it).
    void useOwnResources() { files->setResourceRoots({resources}); }

    UserContent* profile() { return UserContent::usercontent(); }
    std::string savePath() const { return writable + "/MyZorb.db"; }

    /// Runs one statement on a file directly, bypassing the game's wrapper.
    static void execOn(const std::string& path, const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK)
            << (err ? err : "") << " in " << sql;
        sqlite3_free(err);
        sqlite3_close(db);
    }
    /// First column of every row of a query, as text.
    static std::vector<std::string> column(const std::string& path, const std::string& sql) {
        std::vector<std::string> out;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return out;
        }
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW) {
                const unsigned char* t = sqlite3_column_text(st, 0);
                out.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
            }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }
    std::string saved1(const std::string& sql) const {
        auto v = column(savePath(), sql);
        return v.empty() ? std::string("<none>") : v.front();
    }

    /// A fresh install, as the start button and the one-shot set-up make it.
    void freshInstall() {
        ASSERT_EQ(SaveLoader::loadProfile(), SaveLoader::LoadResult::FirstRun);
        ASSERT_TRUE(SaveLoader::firstRunSetup());
    }

    std::string root, writable, resources;
    engine::Services saved;
    std::unique_ptr<engine::ManualClock> clock;
    std::unique_ptr<engine::Settings> settings;
    std::unique_ptr<engine::Files> files;
    std::unique_ptr<engine::SilentAudio> audio;
    std::unique_ptr<RecordingHttp> http;
};

}  // namespace datatest
