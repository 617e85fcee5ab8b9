// Sheets and pictures named now and read on the first use of one of their frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderHelpers.h"
#include "TempDir.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace {

using namespace engine;
using namespace testpix;

// Builds a minimal plist sheet in which each name gets the same unrotated 4 x 4 pixel frame at the
// picture's corner. The picture is named only in the metadata, so a sheet can point to one that
// does not exist, as a test below needs.
std::string sheetText(const std::vector<std::string>& names, const std::string& picture) {
    std::string frames;
    for (const std::string& n : names)
        frames += "<key>" + n +
                  "</key><dict><key>frame</key><string>{{0,0},{4,4}}</string><key>offset</key>"
                  "<string>{0,0}</string><key>rotated</key><false/><key>sourceSize</key>"
                  "<string>{4,4}</string></dict>";
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
           "</dict><key>metadata</key><dict><key>textureFileName</key><string>" + picture +
           "</string></dict></dict></plist>";
}

class FramesWhenUsedTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Director::getInstance()->reset();
        setContentScaleFactor(2);  // sizes below are in points, half the pixels
        previousFiles = services().files;
        files.setResourceRoots({dir.path()});
        services().files = &files;
        TextureCache::getInstance()->removeAllTextures();
        cache->removeSpriteFrames();
    }
    void TearDown() override {
        // The sink goes first: a test may have left one that writes into its own local vector,
        // which is gone by now, and the steps below could still log.
        setLogSink(nullptr);
        TextureCache::getInstance()->removeAllTextures();
        cache->removeSpriteFrames();
        Director::getInstance()->reset();
        services().files = previousFiles;
    }
    // A sheet `name`.plist whose frames all come from its own 8 x 8 picture `name`.png.
    void writeSheet(const std::string& name, const std::vector<std::string>& frames) {
        ASSERT_TRUE(saveImage(solid(8, 8, kRed), dir / (name + ".png")));
        dir.write(name + ".plist", sheetText(frames, name + ".png"));
    }
    // Looks only among textures already loaded, so null means the picture has not been read yet;
    // asking does not load it.
    Texture* picture(const std::string& name) {
        return TextureCache::getInstance()->textureForKey(name + ".png");
    }
    // Asking by name counts as a use, so this reads a waiting sheet. A frame that cannot be found
    // gives null.
    Texture* frameTexture(const std::string& frame) {
        SpriteFrame* f = cache->getSpriteFrameByName(frame);
        return f ? f->getTexture() : nullptr;
    }

    TempDir dir;
    Files files;
    Files* previousFiles = nullptr;
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
};

TEST_F(FramesWhenUsedTest, ASheetIsReadOnTheFirstUseOfAnyOfItsFrames) {
    writeSheet("icons", {"a.png", "b.png"});
    // Succeeds once the sheet's names are known; the two counts below show that neither the
    // picture nor the frames are in the caches yet.
    ASSERT_TRUE(cache->addSpriteFramesWhenUsed("icons.plist"));
    EXPECT_EQ(TextureCache::getInstance()->size(), 0u);  // the picture waits
    EXPECT_EQ(cache->size(), 0u);

    // Any way of asking finds it: by frame, by the cache's check, or a sprite made by name.
    Sprite* s = Sprite::create("b.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getTexture(), picture("icons"));
    // 4 x 4 pixels at a scale factor of 2 are 2 x 2 points.
    EXPECT_EQ(s->getContentSize(), Size(2, 2));
    EXPECT_EQ(cache->size(), 2u);  // the whole sheet came with it
    EXPECT_TRUE(cache->hasSpriteFrame("a.png"));
    EXPECT_EQ(TextureCache::getInstance()->size(), 1u);
    EXPECT_FALSE(cache->hasSpriteFrame("c.png"));

    // A whole picture registered as a frame waits the same way.
    ASSERT_TRUE(saveImage(solid(6, 4, kBlue), dir / "box.png"));
    // The rectangle is given in pixels: 6 x 4 here reads back as 3 x 2 points below.
    cache->addImageFrameWhenUsed("boxframe.png", "box.png", Rect(0, 0, 6, 4));
    EXPECT_EQ(picture("box"), nullptr);
    SpriteFrame* box = cache->getSpriteFrameByName("boxframe.png");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getTexture(), picture("box"));
    EXPECT_EQ(box->getRect(), Rect(0, 0, 3, 2));
}

TEST_F(FramesWhenUsedTest, TheLastRegistrationOfANameWinsAsIfReadAtOnce) {
    writeSheet("first", {"shared.png", "firstonly.png"});
    writeSheet("second", {"shared.png", "secondonly.png"});
    ASSERT_TRUE(saveImage(solid(4, 4, kGreen), dir / "loose.png"));
    struct Case {
        const char* what;
        std::function<void()> registerAll;
        std::string winner;  // picture whose frame "shared.png" shows; "loose" for the loose one
    };
    auto addLoose = [&] {
        cache->addSpriteFrame(SpriteFrame::create("loose.png", Rect(0, 0, 4, 4)), "shared.png");
    };
    const std::vector<Case> cases = {
        {"a frame set after the sheet was named",
         [&] {
             cache->addSpriteFramesWhenUsed("first.plist");
             addLoose();
         },
         "loose"},
        {"a frame held before the sheet was named",
         [&] {
             addLoose();
             cache->addSpriteFramesWhenUsed("first.plist");
         },
         "first"},
        {"two waiting sheets",
         [&] {
             cache->addSpriteFramesWhenUsed("first.plist");
             cache->addSpriteFramesWhenUsed("second.plist");
         },
         "second"},
        {"a sheet read at once after a waiting one",
         [&] {
             cache->addSpriteFramesWhenUsed("first.plist");
             cache->addSpriteFramesWithFile("second.plist");
         },
         "second"},
        {"a waiting sheet after one read at once",
         [&] {
             cache->addSpriteFramesWithFile("first.plist");
             cache->addSpriteFramesWhenUsed("second.plist");
         },
         "second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cache->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        c.registerAll();
        // Reading the first sheet through its other frame must not undo what came later.
        ASSERT_NE(frameTexture("firstonly.png"), nullptr);
        Texture* shown = frameTexture("shared.png");
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown, picture(c.winner));
    }
}

TEST_F(FramesWhenUsedTest, BrokenOrForgottenWaitingFramesAreGone) {
    std::vector<std::string> lines;
    setLogSink([&](const std::string& l) { lines.push_back(l); });
    EXPECT_FALSE(cache->addSpriteFramesWhenUsed("absent.plist"));
    dir.write("broken.plist", "<plist><dict>");
    EXPECT_FALSE(cache->addSpriteFramesWhenUsed("broken.plist"));

    // Its names are read, but its picture is missing: found as nothing, and tried once only.
    dir.write("nopicture.plist", sheetText({"x.png", "y.png"}, "nowhere.png"));
    // The missing picture is no reason to fail here, because it is looked for only on first use.
    ASSERT_TRUE(cache->addSpriteFramesWhenUsed("nopicture.plist"));
    lines.clear();
    EXPECT_FALSE(cache->hasSpriteFrame("x.png"));
    // The count must stay the same below, which shows that neither the other frame nor a second
    // ask tries the picture again.
    const std::size_t afterFirst = lines.size();
    EXPECT_GT(afterFirst, 0u);
    EXPECT_FALSE(cache->hasSpriteFrame("y.png"));
    EXPECT_FALSE(cache->hasSpriteFrame("x.png"));
    EXPECT_EQ(lines.size(), afterFirst);
    cache->addImageFrameWhenUsed("lost.png", "nowhere.png", Rect(0, 0, 1, 1));
    EXPECT_EQ(cache->getSpriteFrameByName("lost.png"), nullptr);

    writeSheet("icons", {"a.png", "b.png"});
    ASSERT_TRUE(cache->addSpriteFramesWhenUsed("icons.plist"));
    // Removing a name that still waits forgets that name alone: b.png can still bring the sheet
    // in.
    cache->removeSpriteFrameByName("a.png");
    EXPECT_FALSE(cache->hasSpriteFrame("a.png"));
    EXPECT_TRUE(cache->hasSpriteFrame("b.png"));
    ASSERT_TRUE(cache->addSpriteFramesWhenUsed("icons.plist"));  // read already: nothing waits
    // The picture is loaded already but this frame still waits; clearing the cache must drop
    // waiting entries as well as held ones.
    cache->addImageFrameWhenUsed("later.png", "icons.png", Rect(0, 0, 2, 2));
    cache->removeSpriteFrames();
    EXPECT_FALSE(cache->hasSpriteFrame("later.png"));
    EXPECT_EQ(TextureCache::getInstance()->textureForKey("icons.png"), picture("icons"));
}

// A sheet of two megapixels or more, or a smaller one of a few big pictures: each frame is a
// picture of its own, decoded from the sheet's rows when drawn, so a screen that shows one
// small frame never holds the whole sheet.
class BigSheetTest : public FramesWhenUsedTest {
  protected:
    int kW = 2048, kH = 1024;

    // "first" in the sheet's top left corner, "last" in its bottom right one, "turned" stored
    // turned clockwise; each 4 x 4 frame shows quarters red, green (top), blue, white (bottom).
    // `filler` more frames along the top row.
    void writeBigSheet(int filler = 0) {
        Image sheet = solid(kW, kH, kClear);
        auto place = [&](int x, int y) {
            fill(sheet, x, y, 2, 2, kRed);
            fill(sheet, x + 2, y, 2, 2, kGreen);
            fill(sheet, x, y + 2, 2, 2, kBlue);
            fill(sheet, x + 2, y + 2, 2, 2, kWhite);
        };
        place(0, 0);
        place(kW - 4, kH - 4);
        // Turned clockwise: the picture's top row is the stored region's right column.
        fill(sheet, 500, 300, 2, 2, kBlue);
        fill(sheet, 502, 300, 2, 2, kRed);
        fill(sheet, 500, 302, 2, 2, kWhite);
        fill(sheet, 502, 302, 2, 2, kGreen);
        ASSERT_TRUE(saveImage(sheet, dir / "big.png"));
        auto frame = [](const std::string& name, const std::string& rect, bool turned) {
            return "<key>" + name + "</key><dict><key>frame</key><string>" + rect +
                   "</string><key>offset</key><string>{0,0}</string><key>rotated</key>" +
                   (turned ? "<true/>" : "<false/>") +
                   "<key>sourceSize</key><string>{4,4}</string></dict>";
        };
        std::string more;
        for (int i = 0; i < filler; ++i)
            more += frame("filler" + std::to_string(i) + ".png",
                          "{{" + std::to_string(8 + 4 * i) + ",0},{4,4}}", false);
        const std::string last =
            "{{" + std::to_string(kW - 4) + "," + std::to_string(kH - 4) + "},{4,4}}";
        dir.write("big.plist",
                  "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" +
                      frame("first.png", "{{0,0},{4,4}}", false) + frame("last.png", last, false) +
                      frame("turned.png", "{{500,300},{4,4}}", true) + more +
                      "</dict><key>metadata</key><dict><key>textureFileName</key>"
                      "<string>big.png</string></dict></dict></plist>");
    }

    // Draws `frame` as a 2 x 2 point sprite centred on (8, 8) and checks its four quarters.
    void expectQuartersDrawn(const std::string& frame, bool together) {
        TestOutput out(true, 64, 96);
        ASSERT_NE(out.get(), nullptr);
        out->setDesignSize({32, 48});
        out->clear(kBlack);
        TextureCache* textures = TextureCache::getInstance();
        textures->setRenderer(out.get());
        RefPtr<Sprite> sprite(Sprite::create(frame));
        ASSERT_NE(sprite.get(), nullptr);
        sprite->setPosition(8, 8);
        textures->setDecodeLater(together);
        sprite->visit(*out, DrawState{});
        textures->setDecodeLater(false);
        if (together) {
            EXPECT_EQ(textures->decodeWanted(), 1);
            sprite->visit(*out, DrawState{});
        }
        const Image shown = out.read();
        EXPECT_TRUE(pixelIs(shown, 15, 79, kRed)) << frame;
        EXPECT_TRUE(pixelIs(shown, 17, 79, kGreen)) << frame;
        EXPECT_TRUE(pixelIs(shown, 15, 81, kBlue)) << frame;
        EXPECT_TRUE(pixelIs(shown, 17, 81, kWhite)) << frame;
        // Only what was drawn was decoded: neither the whole sheet nor its other frames.
        Texture* whole = textures->textureForKey("big.png");
        ASSERT_NE(whole, nullptr);
        EXPECT_EQ(whole->handle(), nullptr);
        for (const char* other : {"first.png", "last.png", "turned.png"}) {
            if (other == frame) continue;
            EXPECT_EQ(frameTexture(other)->handle(), nullptr) << other;
        }
        textures->setRenderer(nullptr);
    }
};

TEST_F(BigSheetTest, EachFrameIsItsOwnPictureDrawnAsFromTheSheet) {
    writeBigSheet();
    ASSERT_TRUE(cache->addSpriteFramesWhenUsed("big.plist"));
    Texture* first = frameTexture("first.png");
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, picture("big"));
    EXPECT_EQ(first->getPixelsWide(), 4);
    EXPECT_EQ(first->getPixelsHigh(), 4);
    for (bool together : {false, true})
        for (const char* frame : {"first.png", "last.png", "turned.png"}) {
            SCOPED_TRACE(together ? "decoded with the frame's other pictures" : "decoded at once");
            expectQuartersDrawn(frame, together);
        }
}

// Below two megapixels a sheet stays whole unless it holds only a few pictures; a sheet too
// small to matter stays whole however few pictures it has.
TEST_F(BigSheetTest, ASmallerSheetIsSplitOnlyWhenItHoldsAFewBigPictures) {
    struct Case {
        int w, h, filler;
        bool split;
    };
    const Case cases[] = {
        {1024, 512, 0, true},    // half a megapixel, three pictures
        {1024, 512, 37, true},   // forty pictures
        {1024, 512, 38, false},  // forty-one: a sheet of many small pictures
        {512, 512, 0, true},     // a quarter of a megapixel, 1 MiB decoded
        {512, 400, 0, false},    // less
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) + " with " +
                     std::to_string(3 + c.filler) + " pictures");
        cache->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        kW = c.w;
        kH = c.h;
        writeBigSheet(c.filler);
        ASSERT_TRUE(cache->addSpriteFramesWhenUsed("big.plist"));
        Texture* first = frameTexture("first.png");
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first != picture("big"), c.split);
        if (c.split) expectQuartersDrawn("last.png", true);
    }
}

}  // namespace
