// Sprite sheets, named frames, the texture cache and sprites made from them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RenderHelpers.h"
#include "TempDir.h"
#include "engine/AnimationCache.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Layer.h"
#include "engine/Services.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace {

using namespace engine;
using namespace testpix;

constexpr Color4B kYellow{255, 255, 0, 255};

// One frame's entry in the property list. The values are passed on as text, unchecked, so a test
// can put in a broken rectangle or offset just as easily as a good one.
std::string frameEntry(const std::string& name, const std::string& rect, bool rotated,
                       const std::string& offset, const std::string& source) {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect +
           "</string><key>offset</key><string>" + offset + "</string><key>rotated</key>" +
           (rotated ? "<true/>" : "<false/>") + "<key>sourceSize</key><string>" + source +
           "</string></dict>";
}

// Wraps the entries in a complete list. Without a picture name the metadata is left out
// altogether, which forces the loader to work the name out from the list's own.
std::string plist(const std::string& frames, const std::string& picture = "") {
    std::string meta = picture.empty() ? ""
                                       : "<key>metadata</key><dict><key>format</key><integer>2"
                                         "</integer><key>textureFileName</key><string>" +
                                             picture + "</string></dict>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
           "<key>frames</key><dict>" +
           frames + "</dict>" + meta + "</dict></plist>";
}

// Gives each test its own resource folder and empty caches. The caches and services are shared by
// the whole process, so everything changed in SetUp has to be put back in TearDown.
class SpriteFrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Director::getInstance()->reset();
        // Two picture pixels to a point from here on: a 4 x 4 pixel region measures 2 x 2 points.
        setContentScaleFactor(2);
        // Kept for TearDown. The files member dies with the fixture, and services must not go on
        // pointing to it.
        previousFiles = services().files;
        files.setResourceRoots({dir.path()});
        // Tests write to "hd/sheet.plist" but ask for "sheet.plist"; this search path joins the
        // two.
        files.setSearchPaths({"hd"});
        services().files = &files;
        // An entry of the same name left by an earlier test would otherwise be found instead of
        // this test's file.
        TextureCache::getInstance()->removeAllTextures();
        SpriteFrameCache::getInstance()->removeSpriteFrames();
    }
    void TearDown() override {
        // The renderers are locals of the test bodies and are gone by now, so the cache is told to
        // let go of its renderer before the textures are cleared.
        TextureCache::getInstance()->setRenderer(nullptr);
        TextureCache::getInstance()->removeAllTextures();
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        Director::getInstance()->reset();
        services().files = previousFiles;
    }
    // Makes the folders in the name first, since the temporary directory starts without them.
    void writePicture(const std::string& name, const Image& img) {
        std::filesystem::create_directories(std::filesystem::path(dir / name).parent_path());
        ASSERT_TRUE(saveImage(img, dir / name));
    }

    // A 16 x 8 sheet: "Plain.png" red 4x4 at (0,0); "Trim.png" green 4x4 at (0,4) cut from a
    // 12 x 4 picture, 2 pixels right of centre; "Turned.png" 6 x 4 stored turned clockwise at
    // (8,0), its quarters red / blue over green / white.
    // The picture goes beside the list: named by `meta`, else the list's name ending in .png.
    void writeSheet(const std::string& plistName = "hd/sheet.plist", const std::string& meta = "") {
        Image sheet = solid(16, 8, kClear);
        fill(sheet, 0, 0, 4, 4, kRed);
        fill(sheet, 0, 4, 4, 4, kGreen);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) {
                // The colours are worked out for the upright picture, 6 wide and 4 high, with y
                // counted from its top.
                const Color4B c = x < 3 ? (y < 2 ? kRed : kGreen) : (y < 2 ? kBlue : kWhite);
                // Upright (x, y) goes to sheet pixel (11 - y, x): the top left corner lands on
                // (11, 0) and the top right on (11, 5). In the sheet the region is therefore 4
                // wide and 6 high, while its list entry gives the upright {6,4}.
                put(sheet, 8 + 3 - y, x, c);  // the picture's top row is the region's right column
            }
        // With no slash in the name, find_last_of returns npos, and adding 1 wraps it to 0, which
        // gives an empty folder.
        const std::string folder = plistName.substr(0, plistName.find_last_of('/') + 1);
        // 6 is the length of ".plist": "hd/sheet.plist" becomes "hd/sheet", and the picture
        // "hd/sheet.png".
        const std::string stem = plistName.substr(0, plistName.size() - 6);
        writePicture(meta.empty() ? stem + ".png" : folder + meta, sheet);
        const std::string frames =
            frameEntry("Plain.png", "{{0,0},{4,4}}", false, "{0,0}", "{4,4}") +
            frameEntry("Trim.png", "{{0,4},{4,4}}", false, "{2,0}", "{12,4}") +
            frameEntry("Turned.png", "{{8,0},{6,4}}", true, "{0,0}", "{6,4}");
        dir.write(plistName, plist(frames, meta));
    }

    TempDir dir;
    Files files;
    Files* previousFiles = nullptr;
};

TEST_F(SpriteFrameTest, SheetFramesDrawTrimmedTurnedAndFlipped) {
    writeSheet();
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));
    auto out = SdlRenderer::createSoftware(48, 16);
    // 24 x 8 points on 48 x 16 pixels, so one picture pixel covers exactly one output pixel and
    // the colours can be compared without blending.
    out->setDesignSize({24, 8});
    out->clear(kBlack);
    TextureCache::getInstance()->setRenderer(out.get());

    // The colours expected on screen at the four corners of the sprite, for one pair of flips.
    struct Case {
        bool flipX, flipY;
        Color4B tl, tr, bl, br;
    };
    // Flips apply to the upright picture. Since it is stored turned, a flip along the sheet's axes
    // instead would swap top and bottom where left and right are meant.
    const Case cases[] = {
        {false, false, kRed, kBlue, kGreen, kWhite},
        {true, false, kBlue, kRed, kWhite, kGreen},
        {false, true, kGreen, kWhite, kRed, kBlue},
        {true, true, kWhite, kGreen, kBlue, kRed},
    };
    RefPtr<Node> root(Node::create());
    for (int i = 0; i < 4; ++i) {
        Sprite* s = Sprite::createWithSpriteFrameName("Turned.png");
        ASSERT_NE(s, nullptr);
        // The upright size: 6 x 4 pixels are 3 x 2 points, not 2 x 3 as the region lies in the
        // sheet.
        EXPECT_EQ(s->getContentSize(), Size(3, 2));
        s->setAnchorPoint({0, 0});
        s->setPosition(static_cast<float>(i) * 6, 0);
        s->setFlipX(cases[i].flipX);
        s->setFlipY(cases[i].flipY);
        root->addChild(s);
    }
    Sprite* trim = Sprite::createWithSpriteFrameName("Trim.png");
    ASSERT_NE(trim, nullptr);
    // A trimmed frame measures as the 12 x 4 picture it was cut from, not as its 4 x 4 region, so
    // layout is the same as with the untrimmed picture.
    EXPECT_EQ(trim->getContentSize(), Size(6, 2));
    trim->setAnchorPoint({0, 0});
    trim->setPosition(0, 4);
    root->addChild(trim);
    root->visit(*out, DrawState{});

    Image img;
    ASSERT_TRUE(out->readPixels(img));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("flipX " + std::to_string(cases[i].flipX) + " flipY " +
                     std::to_string(cases[i].flipY));
        const int x0 = i * 12;  // 6 points per sprite slot
        // Pixels are read from the top, so a sprite 4 pixels high at the bottom covers rows
        // 12..15. Columns 1 and 4 lie in its left and right halves, and rows 12 and 15 in its
        // upper and lower halves.
        EXPECT_TRUE(pixelIs(img, x0 + 1, 12, cases[i].tl));
        EXPECT_TRUE(pixelIs(img, x0 + 4, 12, cases[i].tr));
        EXPECT_TRUE(pixelIs(img, x0 + 1, 15, cases[i].bl));
        EXPECT_TRUE(pixelIs(img, x0 + 4, 15, cases[i].br));
    }
    // The trimmed 4 pixels sit 6 pixels in from the left of their 12-pixel picture.
    EXPECT_TRUE(pixelIs(img, 5, 5, kBlack));
    // The centre of 12 pixels is 6, and the offset moves it to 8, so the 4 green pixels fill
    // columns 6..9. Columns 5 and 10 are checked to be bare.
    EXPECT_TRUE(pixelIs(img, 6, 5, kGreen));
    EXPECT_TRUE(pixelIs(img, 9, 6, kGreen));
    EXPECT_TRUE(pixelIs(img, 10, 5, kBlack));
}

TEST_F(SpriteFrameTest, SheetPictureFromMetadataOrBesideTheList) {
    writeSheet("hd/ui/named.plist", "art.png");
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/named.plist"));
    SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName("Plain.png");
    ASSERT_NE(f, nullptr);
    // The picture named in the metadata is looked for in the list's own folder. The cache key
    // keeps that folder but not the search path "hd".
    EXPECT_EQ(f->getTexture(), TextureCache::getInstance()->textureForKey("ui/art.png"));
    EXPECT_EQ(f->getRect(), Rect(0, 0, 2, 2));

    // Both sheets have a frame called "Plain.png", so the first must go before the second lookup
    // proves anything.
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    writeSheet();
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("Plain.png")->getTexture(),
              TextureCache::getInstance()->textureForKey("sheet.png"));
}

// Two degrees of damage: a list that cannot be used at all is refused, while one bad frame is
// dropped and its neighbours stay.
TEST_F(SpriteFrameTest, MalformedSheetsAreRefusedOrSkipFrames) {
    writePicture("hd/pic.png", solid(16, 8, kRed));
    const std::string good = frameEntry("Good.png", "{{0,0},{4,4}}", false, "{0,0}", "{4,4}");
    // loads is the expected result of the call and also tells whether "Good.png" must be there
    // afterwards. "Bad.png" must be missing in every case.
    struct Case {
        const char* what;
        std::string text;
        bool loads;
    };
    // The picture is 16 x 8. A region at x 14 that is 4 wide would end at 18, outside it. The 10 x
    // 4 frame would fit upright, but turned it needs 10 pixels of height and only 8 exist, so the
    // check has to swap the sides of a turned frame first.
    const std::vector<Case> cases = {
        {"empty file", "", false},
        {"not XML", "<plist><dict><key>frames", false},
        {"no frames", "<plist version=\"1.0\"><dict><key>metadata</key><dict/></dict></plist>",
         false},
        {"picture missing", plist(good, "nowhere.png"), false},
        {"short rectangle",
         plist(good + frameEntry("Bad.png", "{{0,0},{4}}", false, "{0,0}", "{4,4}"), "pic.png"),
         true},
        {"words in rectangle",
         plist(good + frameEntry("Bad.png", "{{a,b},{c,d}}", false, "{0,0}", "{4,4}"), "pic.png"),
         true},
        {"outside the picture",
         plist(good + frameEntry("Bad.png", "{{14,0},{4,4}}", false, "{0,0}", "{4,4}"), "pic.png"),
         true},
        {"turned outside",
         plist(good + frameEntry("Bad.png", "{{0,0},{10,4}}", true, "{0,0}", "{10,4}"), "pic.png"),
         true},
        {"not a number",
         plist(good + frameEntry("Bad.png", "{{0,0},{nan,4}}", false, "{0,0}", "{4,4}"), "pic.png"),
         true},
        {"no rectangle",
         plist(good + "<key>Bad.png</key><dict><key>rotated</key><false/></dict>", "pic.png"),
         true},
        {"bad offset",
         plist(good + frameEntry("Bad.png", "{{0,0},{4,4}}", false, "{x}", "{4,4}"), "pic.png"),
         true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        // A new name for each case, so that nothing remembered from an earlier list can answer for
        // this one.
        const std::string name = "bad" + std::to_string(n++) + ".plist";
        dir.write("hd/" + name, c.text);
        EXPECT_EQ(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(name), c.loads);
        EXPECT_EQ(SpriteFrameCache::getInstance()->hasSpriteFrame("Good.png"), c.loads);
        EXPECT_FALSE(SpriteFrameCache::getInstance()->hasSpriteFrame("Bad.png"));
    }
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("absent.plist"));
}

TEST_F(SpriteFrameTest, LooseNamedFramesAndMissingNames) {
    // Lies outside "hd" and is still found from the resource root. Its 20 x 10 pixels make 10 x 5
    // points.
    writePicture("ccbResources/UIkuang0M.png", solid(20, 10, kRed));
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    frames->addSpriteFrame(SpriteFrame::create("ccbResources/UIkuang0M.png", Rect(0, 0, 10, 5)),
                           "UIkuang0M.png");
    // The name is no file, so it is taken as the frame's name.
    Sprite* byFrame = Sprite::create("UIkuang0M.png");
    ASSERT_NE(byFrame, nullptr);
    EXPECT_EQ(byFrame->getContentSize(), Size(10, 5));
    Sprite* byFile = Sprite::create("ccbResources/UIkuang0M.png");
    ASSERT_NE(byFile, nullptr);
    // Whether reached through the frame or through the file, the picture is loaded once and
    // shared.
    EXPECT_EQ(byFile->getTexture(), byFrame->getTexture());
    // A sheet's picture may share its name with one of its frames: the frame wins.
    writePicture("Sheet1.png", solid(20, 10, kRed));
    // The frame is smaller than the picture, 4 x 3 against 10 x 5 points, so the sprite's size
    // tells which of the two was chosen.
    frames->addSpriteFrame(SpriteFrame::create("Sheet1.png", Rect(0, 0, 4, 3)), "Sheet1.png");
    Sprite* clash = Sprite::create("Sheet1.png");
    ASSERT_NE(clash, nullptr);
    EXPECT_EQ(clash->getContentSize(), Size(4, 3));

    // Each way of asking for a missing picture or frame returns null, so callers can test the
    // pointer and never get a blank sprite.
    EXPECT_EQ(Sprite::create("missing.png"), nullptr);
    EXPECT_EQ(Sprite::create("missing.png", Rect(0, 0, 1, 1)), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("missing.png"), nullptr);
    EXPECT_EQ(frames->getSpriteFrameByName("missing.png"), nullptr);
    EXPECT_EQ(SpriteFrame::create("missing.png"), nullptr);
    // A null frame is not stored, so hasSpriteFrame does not report a name with nothing behind it.
    frames->addSpriteFrame(nullptr, "null.png");
    EXPECT_FALSE(frames->hasSpriteFrame("null.png"));

    // A sprite made without a picture is valid: it has no size and no frame, and is anchored at
    // its centre as usual.
    Sprite* empty = Sprite::create();
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    EXPECT_EQ(empty->displayFrame(), nullptr);
    EXPECT_EQ(empty->getClassName(), "Sprite");
    EXPECT_EQ(empty->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(SpriteFrameTest, DisplayFrameSwitchesPictureAndSize) {
    writeSheet();
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));
    SpriteFrame* plain = SpriteFrameCache::getInstance()->getSpriteFrameByName("Plain.png");
    SpriteFrame* turned = SpriteFrameCache::getInstance()->getSpriteFrameByName("Turned.png");
    Sprite* s = Sprite::createWithSpriteFrame(plain);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isFrameDisplayed(plain));
    EXPECT_EQ(s->getContentSize(), Size(2, 2));

    // Changing the frame replaces region, size and turn together. If one of them lagged behind,
    // the new picture would be drawn stretched or on its side.
    s->setDisplayFrame(turned);
    EXPECT_TRUE(s->isFrameDisplayed(turned));
    EXPECT_FALSE(s->isFrameDisplayed(plain));
    EXPECT_EQ(s->getContentSize(), Size(3, 2));
    EXPECT_TRUE(s->isTextureRectRotated());

    // A region set by hand is reported as a frame of its own.
    s->setTextureRect({0, 2, 2, 2});
    EXPECT_FALSE(s->isFrameDisplayed(turned));
    SpriteFrame* now = s->displayFrame();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->getRectInPixels(), Rect(0, 4, 4, 4));
    EXPECT_EQ(s->getContentSize(), Size(2, 2));
    EXPECT_TRUE(s->isFrameDisplayed(now));
}

// Pictures are decoded on their first draw only, in whichever renderer the cache has then.
TEST_F(SpriteFrameTest, TexturesMeasureWithoutARendererAndAppearWithOne) {
    writePicture("hd/pic.png", solid(8, 6, kYellow));
    TextureCache* cache = TextureCache::getInstance();
    Texture* t = cache->addImage("pic.png");
    ASSERT_NE(t, nullptr);
    // A second request returns the same object, so every user of a picture shares one texture.
    EXPECT_EQ(cache->addImage("pic.png"), t);
    // The size is known while there is no renderer at all, so layout does not have to wait for
    // pixels: 8 x 6 pixels are 4 x 3 points.
    EXPECT_EQ(t->getContentSize(), Size(4, 3));
    EXPECT_EQ(cache->addImage("nothing.png"), nullptr);
    RefPtr<Sprite> s(Sprite::create("pic.png"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getContentSize(), Size(4, 3));
    // Anchored at its centre, the sprite covers columns 4..11 and rows 5..10 of the 16 x 16
    // output. Pixel (8, 8) is inside it, (2, 8) is not.
    s->setPosition(4, 4);

    auto out = SdlRenderer::createSoftware(16, 16);
    out->setDesignSize({8, 8});
    out->clear(kBlack);
    s->visit(*out, DrawState{});  // no pixels yet: nothing drawn, nothing broken
    Image before;
    ASSERT_TRUE(out->readPixels(before));
    EXPECT_TRUE(pixelIs(before, 8, 8, kBlack));

    cache->setRenderer(out.get());
    EXPECT_EQ(cache->textureForKey("pic.png"), t);  // the same texture, now with pixels
    // A second picture that is loaded but never put in a sprite. It shows that drawing, and not
    // the arrival of a renderer, is what decodes.
    writePicture("hd/unshown.png", solid(4, 4, kRed));
    Texture* unshown = cache->addImage("unshown.png");
    ASSERT_NE(unshown, nullptr);
    EXPECT_EQ(t->handle(), nullptr);  // not decoded before it is drawn
    s->visit(*out, DrawState{});
    EXPECT_NE(t->handle(), nullptr);
    EXPECT_EQ(unshown->handle(), nullptr);  // never drawn: never decoded
    EXPECT_EQ(unshown->getContentSize(), Size(2, 2));
    Image img;
    ASSERT_TRUE(out->readPixels(img));
    EXPECT_TRUE(pixelIs(img, 8, 8, kYellow));
    EXPECT_TRUE(pixelIs(img, 2, 8, kBlack));

    // Another renderer: the picture comes back in it on its next draw.
    auto other = SdlRenderer::createSoftware(16, 16);
    other->setDesignSize({8, 8});
    other->clear(kBlack);
    // An SDL texture belongs to the renderer that made it, so the pixels have to be made afresh
    // for this one. The sprite keeps its Texture object throughout.
    cache->setRenderer(other.get());
    s->visit(*other, DrawState{});
    ASSERT_TRUE(other->readPixels(img));
    EXPECT_TRUE(pixelIs(img, 8, 8, kYellow));
    EXPECT_EQ(other->skippedDraws(), 0);
}

// A frame drawn with decoding put off draws nothing new and notes what it wanted; those pictures
// are decoded together (a broken one is given up, not retried), and the next draw shows them.
TEST_F(SpriteFrameTest, PicturesWantedByOneFrameAreDecodedTogether) {
    writePicture("hd/left.png", solid(4, 4, kRed));
    writePicture("hd/right.png", solid(4, 4, kBlue));
    TextureCache* cache = TextureCache::getInstance();
    auto out = SdlRenderer::createSoftware(16, 8);
    out->setDesignSize({8, 4});
    cache->setRenderer(out.get());
    RefPtr<Node> root(Node::create());
    for (const char* name : {"left.png", "right.png"}) {
        Sprite* s = Sprite::create(name);
        ASSERT_NE(s, nullptr);
        // In an output of 8 x 4 points the centres at x 2 and 6 are pixel columns 4 and 12, the
        // ones read below.
        s->setPosition(name[0] == 'l' ? 2 : 6, 2);
        root->addChild(s);
    }
    // A header that gives the size, then nothing a decoder can read.
    const unsigned char header[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                      'I',  'H', 'D', 'R', 0,    0,    0,    4,    0, 0, 0, 4};
    // The length is given because the header holds zero bytes, and the string would otherwise stop
    // at the first of them.
    dir.write("hd/broken.png", std::string(reinterpret_cast<const char*>(header), 24) + "junk");
    Sprite* broken = Sprite::create("broken.png");
    // A readable size is enough to make the sprite. That the rest is broken comes out only when it
    // is decoded.
    ASSERT_NE(broken, nullptr);
    root->addChild(broken);

    out->clear(kBlack);
    // Switched on around the drawing alone: visit notes the pictures it lacks, and decodeWanted
    // then works through the notes.
    cache->setDecodeLater(true);
    root->visit(*out, DrawState{});
    cache->setDecodeLater(false);
    Image img;
    ASSERT_TRUE(out->readPixels(img));
    EXPECT_TRUE(pixelIs(img, 4, 4, kBlack));
    EXPECT_EQ(out->skippedDraws(), 0);  // waiting pictures are not faults
    // Three pictures were wanted. The result counts the two that could be decoded.
    EXPECT_EQ(cache->decodeWanted(), 2);
    EXPECT_EQ(cache->decodeWanted(), 0);  // nothing noted twice

    out->clear(kBlack);
    root->visit(*out, DrawState{});
    ASSERT_TRUE(out->readPixels(img));
    EXPECT_TRUE(pixelIs(img, 4, 4, kRed));
    EXPECT_TRUE(pixelIs(img, 12, 4, kBlue));
    cache->setDecodeLater(true);
    root->visit(*out, DrawState{});
    cache->setDecodeLater(false);
    EXPECT_EQ(cache->decodeWanted(), 0);  // the broken picture is not tried on every frame

    // A pass that shows only the left picture lets the right one go; it comes back when drawn.
    Node* right = root->getChildren()[1];
    right->setVisible(false);
    // Marks the start of a pass. Whatever is drawn after it keeps its pixels when dropUndrawnSince
    // is given the same number.
    const uint64_t pass = out->beginPass();
    root->visit(*out, DrawState{});
    // The one picture let go is the right one. The broken one has no pixels to give up.
    EXPECT_EQ(cache->dropUndrawnSince(pass), 1);
    // Only the pixels go. The texture stays in the cache under its name, so the sprite's hold on
    // it remains good.
    EXPECT_EQ(cache->textureForKey("right.png")->handle(), nullptr);
    EXPECT_NE(cache->textureForKey("left.png")->handle(), nullptr);
    right->setVisible(true);
    out->clear(kBlack);
    // Decoding is no longer put off, so this draw brings the pixels back by itself, without a call
    // to decodeWanted.
    root->visit(*out, DrawState{});
    ASSERT_TRUE(out->readPixels(img));
    EXPECT_TRUE(pixelIs(img, 12, 4, kBlue));
}

// Adds a running scene with one sprite and four frames, each with a texture of its own, so that
// the frame on show can be told for certain.
class AnimateTest : public SpriteFrameTest {
  protected:
    void SetUp() override {
        // googletest calls only the most derived SetUp, so the base fixture has to be set up by
        // hand, and first, because it empties the caches filled here.
        SpriteFrameTest::SetUp();
        for (int i = 0; i < 4; ++i) {
            // Made in memory and stored under a name of its own, so no file is needed.
            Texture* t = TextureCache::getInstance()->addImage(solid(2 + i, 2, kRed),
                                                               "frame" + std::to_string(i));
            frames.emplace_back(SpriteFrame::create(t, Rect(0, 0, 2.0f + i, 2)));
        }
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        sprite =
            Sprite::createWithSpriteFrame(frames[3].get());  // frame 3 is the one it starts with
        scene->addChild(sprite);
    }
    /// Index of the frame the sprite shows, -1 for none of them.
    int shown() const {
        for (int i = 0; i < 4; ++i)
            if (sprite->isFrameDisplayed(frames[i].get())) return i;
        return -1;
    }
    // Plays frames 0, 1 and 2 for 0.1 s each. Frame 3 is left out on purpose: seeing it again can
    // only mean that the original was restored.
    Animation* threeFrames(unsigned loops, bool restore) {
        Animation* a = Animation::createWithSpriteFrames(
            {frames[0].get(), frames[1].get(), frames[2].get()}, 0.1f, loops);
        a->setRestoreOriginalFrame(restore);
        return a;
    }

    // These frames are in no cache, so the fixture holds the references that keep them alive
    // between tests of the sprite.
    std::vector<RefPtr<SpriteFrame>> frames;
    Scene* scene = nullptr;
    Sprite* sprite = nullptr;
};

TEST_F(AnimateTest, FramesFollowTheClockLoopAndRestore) {
    struct Case {
        const char* what;
        unsigned loops;
        bool restore;
        bool reversed;
        std::vector<int> afterEachStep;  // steps of 0.05 s first, then 0.1 s
    };
    // Samples fall at 0.05, 0.15, 0.25 s and so on. With two loops, 0.35 s is back at frame 0, and
    // 0.65 s is past the end at 0.6, so frame 3 returns. Without restoring, the last frame played
    // stays: 2 forwards, 0 backwards.
    const Case cases[] = {
        {"two loops, restored", 2, true, false, {0, 1, 2, 0, 1, 2, 3}},
        {"one loop, kept", 1, false, false, {0, 1, 2, 2, 2}},
        {"backwards", 1, false, true, {2, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sprite->setDisplayFrame(frames[3].get());
        Animate* forward = Animate::create(threeFrames(c.loops, c.restore));
        EXPECT_FLOAT_EQ(forward->getDuration(), 0.3f * static_cast<float>(c.loops));
        sprite->runAction(c.reversed ? forward->reverse() : forward);
        for (size_t i = 0; i < c.afterEachStep.size(); ++i) {
            // The short first step puts every later sample in the middle of a frame, where
            // rounding of the summed times cannot tip it into the next one.
            Director::getInstance()->step(i == 0 ? 0.05f : 0.1f);
            EXPECT_EQ(shown(), c.afterEachStep[i]) << "after step " << i;
        }
        // A finished action must remove itself, or it would run on into the next case.
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 0);
    }
}

TEST_F(AnimateTest, StoppedEarlyRestoresAndCacheFindsByName) {
    Animation* anim = threeFrames(1, true);
    AnimationCache::getInstance()->addAnimation(anim, "walk");
    EXPECT_EQ(AnimationCache::getInstance()->animationByName("walk"), anim);
    EXPECT_EQ(AnimationCache::getInstance()->animationByName("run"), nullptr);
    EXPECT_EQ(Animate::create(nullptr), nullptr);

    Action* a =
        sprite->runAction(Animate::create(AnimationCache::getInstance()->animationByName("walk")));
    Director::getInstance()->step(0.15f);
    EXPECT_EQ(shown(), 1);
    // Stopped halfway, at 0.15 of 0.3 s. Restoring has to happen on a stop as well as at the
    // natural end.
    sprite->stopAction(a);
    EXPECT_EQ(shown(), 3);

    // A node that is no sprite has no frame to change; the action simply runs out.
    Node* plain = Node::create();
    scene->addChild(plain);
    plain->runAction(Animate::create(anim));
    for (int i = 0; i < 5; ++i) Director::getInstance()->step(0.1f);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0);
    // The base TearDown empties only the texture and frame caches, so the animation added here is
    // cleared by the test itself.
    AnimationCache::getInstance()->removeAllAnimations();
}

}  // namespace
