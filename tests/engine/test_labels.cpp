// Text labels in the system font and digit labels from a glyph picture.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "RenderHelpers.h"
#include "TempDir.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Services.h"
#include "engine/Settings.h"
#include "engine/TextureCache.h"

namespace {

using namespace engine;
using namespace testpix;

// Draws labels with a software renderer and judges them by the pixels read back. The fixture puts
// its own Files and Settings into the global services and takes ZORB_FONT out of the environment,
// then puts the earlier state back in TearDown. The output is 200 x 100 pixels for a design of 100
// x 50 points, so a point is two pixels; points count upwards from the bottom, rows of the picture
// downwards from the top. A test builds a label, has `drawn` render it alone and examines its
// size, ink or texture. The digit tests add a glyph picture to the same setup.
class LabelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Director::getInstance()->reset();
        setContentScaleFactor(2);
        // The value is copied before unsetenv, which may end the life of the pointer. An empty
        // optional means the variable was not set at all.
        if (const char* v = getenv("ZORB_FONT")) oldFont = v;
        unsetenv("ZORB_FONT");
        previousFiles = services().files;
        previousSettings = services().settings;
        files.setResourceRoots({dir.path()});
        files.setSearchPaths({"hd"});
        services().files = &files;
        services().settings = &settings;
        TextureCache::getInstance()->removeAllTextures();
        out = SdlRenderer::createSoftware(200, 100);
        out->setDesignSize({100, 50});
        out->clear(kClear);
        TextureCache::getInstance()->setRenderer(out.get());
    }
    void TearDown() override {
        out.reset();
        TextureCache::getInstance()->removeAllTextures();
        Director::getInstance()->reset();
        // The services hold bare pointers to members of this fixture, so they must point elsewhere
        // before it is destroyed.
        services().files = previousFiles;
        services().settings = previousSettings;
        if (oldFont)
            setenv("ZORB_FONT", oldFont->c_str(), 1);
        else
            unsetenv("ZORB_FONT");
    }
    /// Draws `n` alone onto a cleared output and reads it back.
    Image drawn(Node* n) {
        out->clear(kClear);
        // Visiting the node directly with a fresh state needs no scene.
        n->visit(*out, DrawState{});
        Image img;
        out->readPixels(img);
        return img;
    }
    /// Leftmost and rightmost columns, top and bottom rows with any visible pixel.
    struct Extent {
        // Start values beyond the picture let the first visible pixel replace them; a blank
        // picture keeps right and bottom at -1.
        int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
    };
    static Extent extentOf(const Image& img) {
        Extent e;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (img.at(x, y).a) {
                    // Bounds are inclusive: a single pixel at column 5 gives left = right = 5.
                    e.left = std::min(e.left, x);
                    e.right = std::max(e.right, x);
                    e.top = std::min(e.top, y);
                    e.bottom = std::max(e.bottom, y);
                }
        return e;
    }

    // Must stay above `settings`, whose path is made from it: members are initialised in the order
    // they are declared.
    TempDir dir;
    Files files;
    Settings settings{dir / "settings.json"};
    Files* previousFiles = nullptr;
    Settings* previousSettings = nullptr;
    std::optional<std::string> oldFont;
    std::unique_ptr<SdlRenderer> out;
};

TEST_F(LabelTest, ChineseTextMeasuresAndDrawsInItsTint) {
    LabelTTF* label = LabelTTF::create("你好，世界", "Arial", 16);
    ASSERT_NE(label, nullptr);
    const Size size = label->getContentSize();
    // Five glyphs of about 16 points come to 80; 64 leaves room for narrower ones.
    EXPECT_GT(size.width, 16 * 4);  // five wide glyphs
    EXPECT_GE(size.height, 16);
    EXPECT_LE(size.height, 32);
    EXPECT_EQ(label->getClassName(), "LabelTTF");

    label->setColor({255, 0, 0});
    label->setPosition(50, 25);
    const Image img = drawn(label);
    EXPECT_GT(visiblePixels(img), 200);
    int offTint = 0;
    for (size_t i = 0; i < img.rgba.size(); i += 4)
        if (img.rgba[i + 3] && (img.rgba[i + 1] || img.rgba[i + 2])) ++offTint;
    EXPECT_EQ(offTint, 0) << "white text tinted red keeps no green or blue";
    // Crisp: drawn at two pixels per point, the text spans about its size in pixels.
    const Extent e = extentOf(img);
    // The fifth left over allows for the blank margins of the outer glyphs: a width of 80 points
    // needs ink over more than 128 pixels.
    EXPECT_GT(e.right - e.left, static_cast<int>(size.width * 2 * 0.8f));
}

TEST_F(LabelTest, RendersAgainOnlyWhenTheTextOrFontChanges) {
    LabelTTF* label = LabelTTF::create("12", "Arial", 12);
    label->setPosition(50, 25);
    const Size two = label->getContentSize();
    // Drawing comes before each look at the texture, so that a label which renders late has done
    // so by then.
    drawn(label);
    RefPtr<Texture> first(label->getTexture());  // held, so a new texture cannot reuse its address
    ASSERT_TRUE(first);
    label->setString("12");
    drawn(label);
    EXPECT_EQ(label->getTexture(), first.get());

    label->setString("1234");
    // Measured before the next draw: the size must follow the text at once. Twice the digits
    // should be near twice as wide.
    EXPECT_GT(label->getContentSize().width, two.width * 1.5f);
    drawn(label);
    EXPECT_NE(label->getTexture(), first.get());
    EXPECT_EQ(label->getString(), "1234");

    const float height12 = label->getContentSize().height;
    label->setFontSize(24);
    EXPECT_GT(label->getContentSize().height, height12 * 1.6f);
    EXPECT_FLOAT_EQ(label->getFontSize(), 24);

    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_EQ(visiblePixels(drawn(label)), 0);
}

TEST_F(LabelTest, WrapsAndAlignsInsideItsBox) {
    // A height of 0 leaves the box free to grow downwards while its width stays 40.
    LabelTTF* wrapped = LabelTTF::create("一二三四五六七八九十", "Arial", 10, {40, 0});
    EXPECT_FLOAT_EQ(wrapped->getContentSize().width, 40);
    EXPECT_GE(wrapped->getContentSize().height, 20)
        << "ten glyphs of 10 points need two lines in 40";

    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        bool left, right, top, bottom;  // which thirds the ink may reach
    };
    const Case cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, true, false, true, false},
        {TextHAlignment::Right, TextVAlignment::Bottom, false, true, false, true},
        {TextHAlignment::Center, TextVAlignment::Center, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.h));
        // A 60 x 30 point box, anchored at the output's bottom left: 120 x 60 pixels.
        LabelTTF* l = LabelTTF::create("8", "Arial", 10, {60, 30}, c.h, c.v);
        EXPECT_EQ(l->getContentSize(), Size(60, 30));
        l->setAnchorPoint({0, 0});
        const Extent e = extentOf(drawn(l));
        // A blank picture would fail all four tests below and so pass for the centred case; this
        // line rules that out.
        ASSERT_GE(e.right, 0);
        const int boxTop = 100 - 60;
        // The box covers columns 0 to 119 and rows 40 to 99, so its thirds meet at columns 40 and
        // 80 and at rows 60 and 80.
        EXPECT_EQ(e.left < 40, c.left);
        EXPECT_EQ(e.right >= 80, c.right);
        EXPECT_EQ(e.top < boxTop + 20, c.top);
        EXPECT_EQ(e.bottom >= boxTop + 40, c.bottom);
    }
}

TEST_F(LabelTest, BoldFontNamesDrawHeavierText) {
    LabelTTF* regular = LabelTTF::create("Zorb 123", "Arial", 14);
    LabelTTF* bold = LabelTTF::create("Zorb 123", "Arial-BoldMT", 14);
    regular->setPosition(50, 25);
    bold->setPosition(50, 25);
    // Multiplying first keeps the tenth in whole numbers: 300 regular pixels ask for more than 330
    // bold ones.
    EXPECT_GT(visiblePixels(drawn(bold)), visiblePixels(drawn(regular)) * 11 / 10);
}

TEST_F(LabelTest, AMissingFontLeavesAnEmptyLabel) {
    struct Case {
        const char* what;
        bool byEnvironment;
    };
    for (const Case& c : {Case{"ZORB_FONT", true}, Case{"fontPath setting", false}}) {
        SCOPED_TRACE(c.what);
        const std::string nowhere = dir / "no-such-font.ttf";
        if (c.byEnvironment)
            setenv("ZORB_FONT", nowhere.c_str(), 1);
        else
            settings.setString("fontPath", nowhere);
        EXPECT_EQ(labelFontPath(), nowhere);
        LabelTTF* l = LabelTTF::create("你好", "Arial", 12);
        // The label itself is still made; it only has no size and no ink.
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->getContentSize(), Size(0, 0));
        l->setPosition(50, 25);
        EXPECT_EQ(visiblePixels(drawn(l)), 0);
        // Both rounds use the same path, so a variable left set would let the second pass without
        // its setting being read.
        unsetenv("ZORB_FONT");
        settings.remove("fontPath");
    }
    EXPECT_NE(labelFontPath(), dir / "no-such-font.ttf");
}

// Glyphs of 12 x 14 points (24 x 28 pixels), five to a row, "0" first; glyph i is filled
// with its own colour.
class LabelAtlasTest : public LabelTest {
  protected:
    void SetUp() override {
        // The base comes first: it sets up the resource root and the "hd" search path under which
        // the picture is found.
        LabelTest::SetUp();
        Image atlas = solid(120, 56, kClear);
        // Glyph 7 lies in column 2 of row 1, so its corner is at pixel 48, 28.
        for (int i = 0; i < 10; ++i) fill(atlas, (i % 5) * 24, (i / 5) * 28, 24, 28, glyph(i));
        std::filesystem::create_directories(dir / "hd");
        ASSERT_TRUE(saveImage(atlas, dir / "hd/Numberlv.png"));
    }
    // Red rises and green falls by 25 per digit, up to 225 and down to 30 for 9, so each digit has
    // its own colour.
    static Color4B glyph(int i) {
        return {static_cast<uint8_t>(i * 25), static_cast<uint8_t>(255 - i * 25), 100, 255};
    }
};

TEST_F(LabelAtlasTest, SizeAndGlyphsFollowTheText) {
    struct Case {
        const char* text;
        std::vector<int> glyphs;
    };
    const Case cases[] = {
        {"307", {3, 0, 7}},
        {"3a7", {3, 7}},  // no glyph for "a": left out
        {"9", {9}},
        {"", {}},
    };
    // One label serves all cases, so glyphs left from a longer text would show.
    LabelAtlas* label = LabelAtlas::create("0", "Numberlv.png", 12, 14, '0');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getClassName(), "LabelAtlas");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        label->setString(c.text);
        EXPECT_EQ(label->getString(), c.text);
        // "3a7" is 24 points wide, not 36, and an empty text keeps the height of 14.
        EXPECT_EQ(label->getContentSize(), Size(12.0f * c.glyphs.size(), 14));
        const Image img = drawn(label);
        // Samples the middle of each glyph: the second at column 36, row 86.
        for (size_t k = 0; k < c.glyphs.size(); ++k)
            EXPECT_TRUE(pixelIs(img, 24 * static_cast<int>(k) + 12, 100 - 14, glyph(c.glyphs[k])))
                << "glyph " << k;
        // Just past the last glyph nothing may be drawn; after "3a7" that is column 52.
        EXPECT_TRUE(pixelIs(img, 24 * static_cast<int>(c.glyphs.size()) + 4, 100 - 14, kClear));
    }
}

TEST_F(LabelAtlasTest, MissingOrTooSmallPicturesMakeNoLabel) {
    EXPECT_EQ(LabelAtlas::create("1", "nothing.png", 12, 14, '0'), nullptr);
    // 100 points are 200 pixels, wider than the whole picture of 120, so not one glyph fits.
    EXPECT_EQ(LabelAtlas::create("1", "Numberlv.png", 100, 14, '0'), nullptr);
    EXPECT_EQ(LabelAtlas::create("1", "Numberlv.png", 0, 14, '0'), nullptr);
}

}  // namespace
