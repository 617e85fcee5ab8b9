// How the save sits on disk: commits go to a write-ahead log while the game runs, a closed game
// leaves one plain database, and the log never outlives or strays from the file it belongs to.
#include <filesystem>

#include "DataFixture.h"

namespace {

using datatest::DataTest;
namespace fs = std::filesystem;

class SaveJournal : public DataTest {
  protected:
    static std::string bytesOf(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    bool sideFilesBeside(const std::string& path) const {
        return fs::exists(path + "-wal") || fs::exists(path + "-shm") ||
               fs::exists(path + "-journal");
    }
};

TEST_F(SaveJournal, AClosedGameLeavesOneConsistentFileWithTheLatestValues) {
    freshInstall();
    const std::string before = bytesOf(savePath());
    ASSERT_TRUE(profile()->setMyDate("GameGold", 321));
    ASSERT_TRUE(profile()->setMyDate("EXP", 45));
    ASSERT_TRUE(profile()->setMyQDDate("day4", 1));
    // A store lands in the log and leaves the file itself alone, yet any reader sees it at once.
    EXPECT_EQ(bytesOf(savePath()), before);
    EXPECT_EQ(saved1("pragma journal_mode"), "wal");
    EXPECT_EQ(saved1("select GameGold||'/'||EXP from MyDate"), "321/45");

    SQLEngine::sharedSQL()->closeAll();
    EXPECT_FALSE(sideFilesBeside(savePath()));
    // The file alone, copied where no log could help, holds every value.
    const std::string copy = root + "/copy.db";
    fs::copy_file(savePath(), copy);
    EXPECT_EQ(column(copy, "pragma integrity_check"), std::vector<std::string>{"ok"});
    EXPECT_EQ(column(copy, "select GameGold||'/'||EXP from MyDate"),
              std::vector<std::string>{"321/45"});
    EXPECT_EQ(column(copy, "select day4 from MyQDDate"), std::vector<std::string>{"1"});

    // The next run picks up where this one left off.
    profile()->resetProfile();
    ASSERT_EQ(SaveLoader::loadProfile(), SaveLoader::LoadResult::Loaded);
    EXPECT_EQ(profile()->GameGold, 321);
    EXPECT_EQ(profile()->EXP, 45);
}

TEST_F(SaveJournal, AMovedAsideSaveTakesItsSideFilesAlong) {
    fs::create_directories(writable);
    const std::string junk = "not a database";
    { std::ofstream(savePath(), std::ios::binary) << junk; }
    { std::ofstream(savePath() + "-wal", std::ios::binary) << "log of " << junk; }
    { std::ofstream(savePath() + "-shm", std::ios::binary) << "index of " << junk; }

    ASSERT_EQ(SaveLoader::loadProfile(), SaveLoader::LoadResult::FirstRun);
    ASSERT_TRUE(SaveLoader::firstRunSetup());
    const std::string aside = savePath() + ".corrupt-1";
    EXPECT_EQ(bytesOf(aside), junk);
    // The log may hold the player's last commits: it goes along untouched. The index beside it
    // is SQLite's own and rebuilt from the log, so only its place matters.
    EXPECT_EQ(bytesOf(aside + "-wal"), "log of " + junk);
    EXPECT_TRUE(fs::exists(aside + "-shm"));

    SQLEngine::sharedSQL()->closeAll();
    EXPECT_FALSE(sideFilesBeside(savePath()));
    EXPECT_EQ(saved1("pragma integrity_check"), "ok");
    EXPECT_EQ(saved1("select Life from MyDate"), "30");
}

TEST_F(SaveJournal, ASaveReplacedWhileTheGameRunsIsReadAsItIsNow) {
    freshInstall();
    ASSERT_TRUE(profile()->setMyDate("GameGold", 100));
    SQLEngine::sharedSQL()->closeAll();
    const std::string backup = root + "/backup.db";
    fs::copy_file(savePath(), backup);

    // The game runs on with unfolded stores in its log; then the save is restored from the copy.
    ASSERT_TRUE(profile()->setMyDate("GameGold", 999));
    ASSERT_TRUE(profile()->setMyDate("Diamond", 7));
    fs::rename(backup, savePath());

    profile()->resetProfile();
    ASSERT_EQ(SaveLoader::loadProfile(), SaveLoader::LoadResult::Loaded);
    EXPECT_EQ(profile()->GameGold, 100);
    EXPECT_EQ(profile()->Diamond, 0);
    ASSERT_TRUE(profile()->setMyDate("EXP", 5));
    SQLEngine::sharedSQL()->closeAll();
    EXPECT_FALSE(sideFilesBeside(savePath()));
    EXPECT_EQ(saved1("pragma integrity_check"), "ok");
    EXPECT_EQ(saved1("select GameGold||'/'||Diamond||'/'||EXP from MyDate"), "100/0/5");
}

}  // namespace
