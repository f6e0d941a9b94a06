/*
 * Tests the Win32 platform's pictures. They load images compiled into the program as resources,
 * paint into an off-screen image and read it back, stretch one image into another, and load image
 * files from disk. Each test gets its own platform from the fixture. Every pixel check goes
 * through ReadRgb, which gives one value per pixel, row after row, so pixel (x, y) sits at y *
 * width + x.
 */
#include "platform/Messages.h"
#include "platform/win32/Win32Platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class Win32PictureTest : public ::testing::Test {
  protected:
    // Each test builds its own platform, and it is destroyed with the fixture after the test.
    std::unique_ptr<Platform> platform_ = MakeWin32Platform();
};

struct ResourceCase {
    int id;
    Size size;
};

// The pictures windres compiled into the program: the bitmaps, the PNG pictures and the icon.
TEST_F(Win32PictureTest, ResourcesLoadWithTheirSizes) {
    // Each resource id paired with the size it must load at. For 364 that is 1127×740, so ReadRgb
    // must return 833,980 values.
    const ResourceCase cases[] = {
        {364, {1127, 740}}, {287, {500, 291}}, {187, {54, 18}}, {188, {54, 18}}};
    for (const ResourceCase& entry : cases) {
        const std::unique_ptr<Image> image = platform_->LoadResourceImage(entry.id);
        ASSERT_TRUE(image) << entry.id;
        EXPECT_EQ(image->GetSize(), entry.size) << entry.id;
        // The sizes are widened to size_t before multiplying, so a large picture's pixel count
        // does not overflow int.
        EXPECT_EQ(image->ReadRgb().size(), size_t(entry.size.width) * size_t(entry.size.height))
            << entry.id;
    }
    // The icon's size is not fixed here; the test only checks that it loads with a non-zero width.
    const std::unique_ptr<Image> icon = platform_->LoadResourceImage(128);
    ASSERT_TRUE(icon);
    EXPECT_GT(icon->GetSize().width, 0);
    // An id with no resource behind it gives a null image, not an empty one.
    EXPECT_FALSE(platform_->LoadResourceImage(9999));
}

// Colours are 0x00BBGGRR going in and 0x00RRGGBB coming out of ReadRgb; a painted picture is
// opaque, text included.
TEST_F(Win32PictureTest, PaintedPictureReadsBackItsColours) {
    constexpr int kWidth = 60;
    const std::unique_ptr<Image> image = platform_->CreateImage({kWidth, 20});
    ASSERT_TRUE(image);
    const std::unique_ptr<Font> font = platform_->MakeFont({u"Tahoma", 16, 0, 700, 1, 0x20});
    platform_->PaintInto(*image, [&](Surface& surface) {
        // In the 0x00BBGGRR input order, 0x0000FF is red. The left 20×20 square therefore reads
        // back as 0xFF0000 at both (0,0) and (19,19).
        surface.Fill({0, 0, 20, 20}, 0x0000FF);
        surface.DrawString(u"W", {20, 0, 40, 20}, *font, 0x00FF00, TextFlag::SingleLine);
        // The pixel is written as 0xFF0000 in input order, so ReadRgb gives it back as 0x0000FF at
        // (50,10).
        surface.SetPixel({50, 10}, 0xFF0000);
    });
    const std::vector<uint32_t> rgb = image->ReadRgb();
    ASSERT_EQ(rgb.size(), size_t(kWidth * 20));
    const auto at = [&](int x, int y) {
        // Row-major index. For example, (45,5) is 5 * 60 + 45 = 345.
        return rgb[size_t(y * kWidth + x)];
    };
    EXPECT_EQ(at(0, 0), 0xFF0000u);
    EXPECT_EQ(at(19, 19), 0xFF0000u);
    EXPECT_EQ(at(50, 10), 0x0000FFu);
    // (45,5) lies outside the square, the text box and the single pixel, so it must read as black
    // where nothing was painted.
    EXPECT_EQ(at(45, 5), 0x000000u);
    // Counts the pixels in the text box (x 20 to 39, 400 pixels) that have any green. More than 10
    // shows the glyph was drawn, without depending on exact font rasterisation.
    size_t green = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 20; x < 40; ++x) {
            green += (at(x, y) & 0x00FF00u) != 0 ? 1 : 0;
        }
    }
    EXPECT_GT(green, 10u);
}

// The back of a window: a picture stretched into a smaller one keeps its colours.
TEST_F(Win32PictureTest, StretchedBitmapKeepsItsColours) {
    const std::unique_ptr<Image> source = platform_->CreateImage({8, 8});
    platform_->PaintInto(*source, [](Surface& surface) {
        // The source is one flat colour, so any sampling the stretch uses must give 0x996633 with
        // its red and blue bytes swapped.
        surface.Fill({0, 0, 8, 8}, 0x336699);
    });
    const std::unique_ptr<Image> target = platform_->CreateImage({4, 4});
    platform_->PaintInto(*target, [&](Surface& surface) {
        // Maps the whole 8×8 source onto the whole 4×4 target, so every target pixel must come out
        // the source colour.
        surface.StretchBitmap(*source, {0, 0, 4, 4}, {0, 0, 8, 8}, true);
    });
    for (uint32_t pixel : target->ReadRgb()) {
        EXPECT_EQ(pixel, 0x996633u);
    }
}

TEST_F(Win32PictureTest, FilesThatAreNoPngOrBmpGiveNothing) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::filesystem::path text = folder / "corvex-not-a-picture.png";
    // Text saved under a .png name, so the loader must reject the file by its content, not by its
    // extension.
    std::ofstream(text) << "not a picture";
    EXPECT_FALSE(platform_->LoadImageFile(text.u16string()));
    EXPECT_FALSE(platform_->LoadImageFile((folder / "corvex-missing.png").u16string()));
    // The file is removed after the checks. EXPECT failures do not abort the test, so the removal
    // runs even when a check fails.
    std::filesystem::remove(text);
    const std::filesystem::path skin =
        std::filesystem::path(CORVEX_ASSETS_DIR) / "skins" / "exit_nr.png";
    // The check only runs when the skin asset is present, so the test still passes without the
    // assets folder.
    if (std::filesystem::exists(skin)) {
        EXPECT_TRUE(platform_->LoadImageFile(skin.u16string()));
    }
}

} // namespace
