// Pictures read from files: every PNG layout the art may use comes out as the same
// straight-alpha RGBA bytes, and a broken file is refused, never half-read.
#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/Renderer.h"

namespace {

using namespace engine;

struct Rgba {
    uint8_t r, g, b, a;
};

// Four pixels that tell the channels apart: opaque red, half-transparent green, clear blue,
// opaque grey.
constexpr std::array<Rgba, 4> kPixels = {
    {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}, {90, 90, 90, 255}}};

struct Layout {
    const char* name;
    png_uint_32 format;
    bool hasAlpha, isGray;
};

// Writes kPixels (2 x 2) in `layout` through libpng's own writer.
bool writeFixture(const std::string& path, const Layout& layout) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = 2;
    png.height = 2;
    png.format = layout.format;
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> colormap;
    for (size_t i = 0; i < kPixels.size(); ++i) {
        const Rgba& p = kPixels[i];
        if (layout.format & PNG_FORMAT_FLAG_COLORMAP) {
            bytes.push_back(static_cast<uint8_t>(i));
            colormap.insert(colormap.end(), {p.r, p.g, p.b, p.a});
            continue;
        }
        if (layout.isGray) {
            bytes.push_back(p.r);
        } else {
            bytes.insert(bytes.end(), {p.r, p.g, p.b});
        }
        if (layout.hasAlpha) bytes.push_back(p.a);
    }
    if (layout.format & PNG_FORMAT_FLAG_COLORMAP) png.colormap_entries = kPixels.size();
    return png_image_write_to_file(&png, path.c_str(), 0, bytes.data(), 0,
                                   colormap.empty() ? nullptr : colormap.data()) != 0;
}

class ImageDecodeTest : public ::testing::TestWithParam<Layout> {};

TEST_P(ImageDecodeTest, EveryLayoutReadsAsStraightRgba) {
    const Layout& layout = GetParam();
    TempDir dir;
    const std::string path = dir / "p.png";
    ASSERT_TRUE(writeFixture(path, layout));
    Image image;
    ASSERT_TRUE(loadImage(path, image));
    ASSERT_EQ(image.width, 2);
    ASSERT_EQ(image.height, 2);
    ASSERT_EQ(image.rgba.size(), 16u);
    for (size_t i = 0; i < kPixels.size(); ++i) {
        Rgba want = kPixels[i];
        if (layout.isGray) want.g = want.b = want.r;
        if (!layout.hasAlpha) want.a = 255;
        const uint8_t* got = &image.rgba[i * 4];
        // The colours of a fully clear pixel are never seen; only its alpha matters.
        if (want.a != 0) {
            EXPECT_EQ(got[0], want.r) << "pixel " << i;
            EXPECT_EQ(got[1], want.g) << "pixel " << i;
            EXPECT_EQ(got[2], want.b) << "pixel " << i;
        }
        EXPECT_EQ(got[3], want.a) << "pixel " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ImageDecodeTest,
                         ::testing::Values(Layout{"rgba", PNG_FORMAT_RGBA, true, false},
                                           Layout{"rgb", PNG_FORMAT_RGB, false, false},
                                           Layout{"gray", PNG_FORMAT_GRAY, false, true},
                                           Layout{"grayAlpha", PNG_FORMAT_GA, true, true},
                                           Layout{"palette", PNG_FORMAT_RGBA_COLORMAP, true,
                                                  false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ImageDecode, BrokenFilesAreRefusedAndLeaveNoPicture) {
    TempDir dir;
    const std::string good = dir / "good.png";
    ASSERT_TRUE(writeFixture(good, {"rgba", PNG_FORMAT_RGBA, true, false}));
    std::string bytes;
    {
        std::ifstream in(good, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    struct Case {
        const char* name;
        std::string content;
    };
    const std::vector<Case> cases = {
        {"empty", ""},
        {"header only", bytes.substr(0, 33)},
        {"cut in its pixels", bytes.substr(0, bytes.size() - 20)},
        {"not a picture", "just some text, not a picture at all"},
    };
    for (const Case& c : cases) {
        const std::string path = dir / "broken.png";
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << c.content;
        }
        Image image;
        EXPECT_FALSE(loadImage(path, image)) << c.name;
        EXPECT_EQ(image.width, 0) << c.name;
        EXPECT_TRUE(image.rgba.empty()) << c.name;
    }
}

// A picture written row by row is kept only once it is whole: a writer that is given too few
// or too many rows, or is dropped before it finished, leaves no file behind.
TEST(ImageDecode, APictureWrittenByRowsIsKeptOnlyWhenWhole) {
    TempDir dir;
    const std::vector<uint8_t> rows(size_t{4} * 3 * 4,
                                    200);  // three rows of a 4 pixel wide picture
    struct Case {
        const char* file;
        int rowsGiven;
        bool finish;
        bool kept;
    };
    const Case cases[] = {
        {"whole.png", 3, true, true},         {"whole.jpg", 3, true, true},
        {"row-short.png", 2, true, false},    {"row-short.jpg", 2, true, false},
        {"row-too-many.png", 4, true, false}, {"unfinished.png", 3, false, false},
        {"unfinished.jpg", 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = dir / c.file;
        {
            PictureWriter w;
            ASSERT_TRUE(w.open(path, 4, 3)) << w.error();
            bool ok = true;
            for (int i = 0; i < c.rowsGiven && ok; ++i) ok = w.writeRows(rows.data(), 1);
            if (c.finish) {
                EXPECT_EQ(w.finish() && ok, c.kept) << w.error();
            }
        }
        EXPECT_EQ(std::filesystem::exists(path), c.kept);
        if (c.kept) {
            Image back;
            ASSERT_TRUE(loadImage(path, back));
            EXPECT_EQ(back.width, 4);
            EXPECT_EQ(back.height, 3);
            EXPECT_NEAR(back.at(3, 2).r, 200, 4) << "the last row's last pixel";
        }
    }
    PictureWriter nowhere;
    EXPECT_FALSE(nowhere.open(dir / "no-such-folder/p.png", 4, 3));
    EXPECT_FALSE(nowhere.writeRows(rows.data(), 1));
    EXPECT_FALSE(nowhere.finish());
}

// Parts of a picture read on their own come out as the same pixels as cut from the whole, for
// PNGs (read row by row) and for other files (read whole, then cut).
TEST(ImageDecode, PartsAreTheRectanglesOfTheWholePicture) {
    TempDir dir;
    Image picture;
    picture.width = 7;
    picture.height = 5;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.rgba.insert(picture.rgba.end(), {static_cast<uint8_t>(x * 30),
                                                     static_cast<uint8_t>(y * 50), 77, 255});
    ASSERT_TRUE(saveImage(picture, dir / "p.png"));
    ASSERT_TRUE(saveImage(picture, dir / "p.jpg"));
    {
        // Other formats are read by SDL_image, loaded when the first one comes.
        SDL_Surface* bmp =
            SDL_CreateRGBSurfaceWithFormatFrom(picture.rgba.data(), picture.width, picture.height,
                                               32, picture.width * 4, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(bmp, nullptr);
        ASSERT_EQ(SDL_SaveBMP(bmp, (dir / "p.bmp").c_str()), 0);
        SDL_FreeSurface(bmp);
    }
    const std::vector<PixelRect> parts = {
        {0, 0, 7, 5},  // the whole
        {0, 0, 1, 1},  // the first pixel
        {6, 4, 1, 1},  // the last one
        {2, 1, 3, 2},  // inside
        {0, 3, 7, 2},  // the bottom rows, overlapping the one above
    };
    for (const char* name : {"p.png", "p.jpg", "p.bmp"}) {
        SCOPED_TRACE(name);
        Image whole;
        ASSERT_TRUE(loadImage(dir / name, whole));
        ASSERT_EQ(whole.width, picture.width);
        ASSERT_EQ(whole.height, picture.height);
        // The picture itself, in RGBA order (JPEG only near it).
        long error = 0;
        for (size_t i = 0; i < whole.rgba.size(); ++i)
            error += std::abs(whole.rgba[i] - picture.rgba[i]);
        EXPECT_LE(error / static_cast<long>(whole.rgba.size()),
                  std::string(name) == "p.jpg" ? 6 : 0);
        std::vector<Image> got;
        std::string why;
        ASSERT_TRUE(loadImageParts(dir / name, parts, got, &why)) << why;
        ASSERT_EQ(got.size(), parts.size());
        for (size_t i = 0; i < parts.size(); ++i) {
            const PixelRect& p = parts[i];
            ASSERT_EQ(got[i].width, p.w);
            ASSERT_EQ(got[i].height, p.h);
            ASSERT_EQ(got[i].rgba.size(), static_cast<size_t>(p.w) * p.h * 4);
            for (int y = 0; y < p.h; ++y)
                for (int x = 0; x < p.w; ++x)
                    EXPECT_EQ(got[i].at(x, y), whole.at(p.x + x, p.y + y))
                        << "part " << i << " at " << x << "," << y;
        }
    }

    // A part reaching outside the picture, or a broken file, gives no parts at all.
    std::vector<Image> got;
    std::string why;
    for (const PixelRect& outside : {PixelRect{5, 0, 3, 1}, PixelRect{0, 4, 1, 2},
                                     PixelRect{-1, 0, 1, 1}, PixelRect{0, 0, 0, 1}}) {
        EXPECT_FALSE(loadImageParts(dir / "p.png", {{0, 0, 1, 1}, outside}, got, &why));
        EXPECT_TRUE(got.empty());
    }
    const std::string cut = dir / "cut.png";
    {
        std::ifstream in(dir / "p.png", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }
    EXPECT_FALSE(loadImageParts(cut, {{0, 4, 7, 1}}, got, &why));
    EXPECT_TRUE(got.empty());
    EXPECT_FALSE(why.empty());
}

}  // namespace
