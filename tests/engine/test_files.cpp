/*
 * Checks how engine::Files turns resource names into paths, reads bytes back and writes files,
 * using real files in a temporary directory. The fixture sets two resource roots, art before gen,
 * and one search path, hd, then fills them with files whose text mostly tells which copy was
 * picked. Lookup and resource tests depend on that layout. Plain reading and atomic writing are
 * static calls that take full paths and ignore it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace {

namespace fs = std::filesystem;
using engine::Files;

class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The order matters to the expected results: a name is tried in art/hd, art, gen/hd, then
        // gen. For example, both.png sits in the first three and must come from art/hd, while
        // rootOverHd.png sits in art and gen/hd and must come from art.
        files.setResourceRoots({dir / "art", dir / "gen"});
        files.setSearchPaths({"hd"});
        dir.write("art/hd/both.png", "art-hd");
        dir.write("art/both.png", "art");
        dir.write("gen/hd/both.png", "gen-hd");
        dir.write("art/rootOverHd.png", "art");
        dir.write("gen/hd/rootOverHd.png", "gen-hd");
        dir.write("gen/onlyGen.png", "gen");
        dir.write("gen/hd/ui/panel.ccbi", "panel");
        dir.write("gen/ui/panel.ccbi", "panel-sd");
        // A directory in the place tried first, so a lookup that tested only for existence would
        // stop here and never reach gen/folder.png.
        fs::create_directories(dir / "art/hd/folder.png");
        dir.write("gen/folder.png", "gen-file");
        // Sits next to the roots, so "../outside.txt" joined to either of them names a real file
        // and its refusal cannot be put down to a missing one.
        dir.write("outside.txt", "secret");
    }

    TempDir dir;
    Files files;
};

TEST_F(FilesTest, LookupTriesEachRootsSearchPathsThenTheRoot) {
    struct Case {
        const char* name;
        std::string expect;
    };
    const std::vector<Case> cases = {
        {"both.png", dir / "art/hd/both.png"},
        // The first root wins even over a search path of a later root.
        {"rootOverHd.png", dir / "art/rootOverHd.png"},
        {"onlyGen.png", dir / "gen/onlyGen.png"},
        {"ui/panel.ccbi", dir / "gen/hd/ui/panel.ccbi"},
        // A folder is not a resource: the search goes on to a real file.
        {"folder.png", dir / "gen/folder.png"},
        {"missing.png", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(files.fullPathFor(c.name), c.expect);
        EXPECT_EQ(files.exists(c.name), !c.expect.empty());
    }
}

TEST_F(FilesTest, NamesClimbingOutOfTheRootsAreRefusedAndLogged) {
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& l) { lines.push_back(l); });
    // Joined to art, each name leads to an existing file, and the last one even ends inside art
    // again. It is refused all the same: climbing out is what counts, not where the path ends.
    for (const char* name : {"../outside.txt", "hd/../../outside.txt", "../art/both.png"}) {
        SCOPED_TRACE(name);
        lines.clear();
        EXPECT_EQ(files.fullPathFor(name), "");
        EXPECT_FALSE(files.readResourceText(name));
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines.front().find(name), std::string::npos);
    }
    engine::setLogSink(nullptr);
    // Dots inside a name are not a climb.
    dir.write("gen/a..b.png", "dots");
    EXPECT_EQ(files.fullPathFor("a..b.png"), dir / "gen/a..b.png");
}

TEST_F(FilesTest, AbsolutePathsAreTakenAsTheyAreWhenTheFileExists) {
    EXPECT_EQ(files.fullPathFor(dir / "outside.txt"), dir / "outside.txt");
    EXPECT_EQ(files.fullPathFor(dir / "nothing.txt"), "");
}

TEST_F(FilesTest, ResourcesReadBackByteForByte) {
    // The explicit length of 8 keeps the zero bytes; without it the string would stop at the first
    // one and be empty. The "\r\n" would show up any newline translation.
    const std::string bytes("\x00\x01\xff\r\n\x00zz", 8);
    dir.write("gen/blob.bin", bytes);
    auto data = files.readResource("blob.bin");
    ASSERT_TRUE(data);
    EXPECT_EQ(std::string(data->begin(), data->end()), bytes);
    EXPECT_EQ(files.readResourceText("blob.bin"), bytes);
    EXPECT_EQ(files.readResourceText("both.png"), "art-hd");
    EXPECT_FALSE(files.readResource("missing.png"));
    EXPECT_FALSE(Files::readFile(dir / "art"));  // a directory
    EXPECT_FALSE(Files::readFile(dir / "nothing"));
    // An empty file is a successful read of "", distinct from the failed reads above, which hold
    // no value.
    EXPECT_EQ(Files::readFile(dir.write("empty", "")), "");
}

TEST_F(FilesTest, WritableDirIsCreatedAndJoinedWithoutDoubleSlashes) {
    files.setWritableDir(dir / "save/deep/er/");
    EXPECT_EQ(files.writableDir(), dir / "save/deep/er");
    EXPECT_TRUE(fs::is_directory(files.writableDir()));
    EXPECT_EQ(files.writablePath("MyZorb.db"), dir / "save/deep/er/MyZorb.db");
    EXPECT_EQ(files.writablePath(dir / "abs"), dir / "abs");
}

TEST_F(FilesTest, WriteFileAtomicReplacesTheFileAsAWhole) {
    // Synced or not, a reader never sees a file half old, half new.
    for (Files::Durability d : {Files::Durability::Synced, Files::Durability::Replaceable}) {
        SCOPED_TRACE(d == Files::Durability::Synced ? "synced" : "replaceable");
        const std::string path = dir / "save.json";
        // The second round finds both names left by the first, and link() fails if its new name
        // already exists.
        fs::remove(path);
        fs::remove(dir / "old-link");
        ASSERT_TRUE(Files::writeFileAtomic(path, "old", d));
        // A second name for the old file: an in-place rewrite would change it too, a rename
        // cannot.
        ASSERT_EQ(::link(path.c_str(), (dir / "old-link").c_str()), 0);

        ASSERT_TRUE(Files::writeFileAtomic(path, "new and longer", d));
        EXPECT_EQ(Files::readFile(path), "new and longer");
        EXPECT_EQ(Files::readFile(dir / "old-link"), "old");
        EXPECT_FALSE(fs::exists(path + ".tmp"));

        // A missing parent directory makes the write fail and is not created, unlike in
        // setWritableDir.
        EXPECT_FALSE(Files::writeFileAtomic(dir / "no/such/dir/f", "x", d));
        EXPECT_FALSE(fs::exists(dir / "no"));
        EXPECT_FALSE(Files::writeFileAtomic("", "x", d));
    }
}

}  // namespace
