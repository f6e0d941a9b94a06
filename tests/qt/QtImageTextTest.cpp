/*
 * Exercises the Qt platform's pictures, painting and text through the QtPlatformTest fixture,
 * whose platform member loads, creates and paints images and makes fonts. Loaded pictures are
 * compared with ImageFileReader's own decoding. Hand-built bitmaps pin down row order, header
 * kinds and refused headers, and painted images are read back as RGB values. Inked finds the box
 * of non-black pixels, so the text tests can check where glyphs landed without knowing their exact
 * shapes. TextLines is tested directly for how the format flags split, wrap and elide lines.
 */
#include "QtTestSupport.h"
#include "platform/headless/ImageFileReader.h"
#include "platform/qt/QtFont.h"
#include "platform/qt/QtImage.h"
#include "platform/qt/QtTextLines.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <gtest/gtest.h>

using namespace qt_test;

namespace {

// The bounding box of pixels that differ from black; empty when all are black.
QRect Inked(const Image& image) {
    // Pixels are 0xRRGGBB in row-major order; each nonzero one unites a one-pixel rectangle into
    // the box, which starts as a null QRect.
    const Size size = image.GetSize();
    const std::vector<uint32_t> rgb = image.ReadRgb();
    QRect box;
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            if (rgb[size_t(y) * size_t(size.width) + size_t(x)] != 0) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

} // namespace

TEST_F(QtPlatformTest, PicturesLoadFromFilesAndNumberedResources) {
    struct Case {
        const char16_t* path;
        Size size;
    };
    for (const Case& c :
         {Case{u"res/364.bmp", {1127, 740}}, Case{u"res/187.png", {}}, Case{u"res/287.bmp", {}}}) {
        // Each path is relative to the fixture's asset folder.
        const std::u16string path = Assets() + c.path;
        auto image = platform.LoadImageFile(path);
        ASSERT_TRUE(image) << std::string(path.begin(), path.end());
        const std::optional<DecodedImage> reference = ReadImageFile(path);
        ASSERT_TRUE(reference);
        // The platform's size must equal the reference reader's for every file; only 364.bmp also
        // has a fixed size, and an empty Size skips that check.
        EXPECT_EQ(image->GetSize(), reference->size);
        if (c.size.width != 0) {
            EXPECT_EQ(image->GetSize(), c.size);
        }
        EXPECT_EQ(image->ReadRgb().size(),
                  size_t(reference->size.width) * size_t(reference->size.height));
    }
    // Numbered resources: 364 must have the same 1127 x 740 size as res/364.bmp, 188 must load,
    // and 9999 must give nothing.
    auto bitmap = platform.LoadResourceImage(364);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->GetSize(), (Size{1127, 740}));
    EXPECT_TRUE(platform.LoadResourceImage(188));
    EXPECT_FALSE(platform.LoadResourceImage(9999));
}

// A 2 x 2 24-bit bitmap, stored bottom-up: blue, white on the lower row, red, green above.
TEST_F(QtPlatformTest, BitmapPixelsAreReadTopDownWithoutAlpha) {
    const unsigned char bmp[] = {
        'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,               // file header
        40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, // info header
        16, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0xFF,
        0xFF, 0xFF, 0, 0,             // lower row: blue, white
                                      // (BGR), padding
        0, 0, 0xFF, 0, 0xFF, 0, 0, 0, // upper row: red, green
    };
    const QString path = QStringLiteral("/tmp/corvex-qt-test-2x2.bmp");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bmp), sizeof bmp);
    file.close();
    auto image = platform.LoadImageFile(path.toStdU16String());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetSize(), (Size{2, 2}));
    // Expected top-down: red, green, then blue, white. The file stores the lower row first, so
    // reading rows in file order would put blue first. Each value has a zero top byte, so no alpha
    // leaks in.
    EXPECT_EQ(image->ReadRgb(), (std::vector<uint32_t>{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}));
    file.remove();
}

// The size comes from the file's header before anything is decoded; the format from its
// signature, whatever the name says.
TEST_F(QtPlatformTest, PictureHeadersGiveTheSizeBeforeDecoding) {
    const QByteArray pixelRows("\x00\x00\xFF\x00\xFF\x00\x00\x00"  // red, green, padding
                               "\xFF\x00\x00\xFF\xFF\xFF\x00\x00", // blue, white, padding
                               16);
    // Emits the low `bytes` bytes of value, low byte first; a negative value keeps its
    // two's-complement bytes, so -2 in four bytes is FE FF FF FF.
    const auto littleEndian = [](qint64 value, int bytes) {
        QByteArray out;
        for (int i = 0; i < bytes; ++i) {
            out += char((value >> (8 * i)) & 0xFF);
        }
        return out;
    };
    // A 24-bit 2 x 2 bitmap with the given info header, its rows as stored.
    const auto bitmap = [&](const QByteArray& info, const QByteArray& rows) {
        // The pixel offset is the 14-byte file header plus the info header: 54 with the 40-byte
        // header, 26 with the 12-byte core header. The size field adds the 16 row bytes.
        const int offset = 14 + int(info.size());
        return "BM" + littleEndian(offset + rows.size(), 4) + littleEndian(0, 4) +
               littleEndian(offset, 4) + info + rows;
    };
    // A negative height marks rows stored top-down, so pixelRows goes in unchanged in display
    // order.
    const QByteArray topDownInfo = littleEndian(40, 4) + littleEndian(2, 4) + littleEndian(-2, 4) +
                                   littleEndian(1, 2) + littleEndian(24, 2) + QByteArray(24, '\0');
    // The core header has 16-bit width and height and no top-down form, so its case swaps the two
    // 8-byte rows into bottom-up order.
    const QByteArray coreInfo = littleEndian(12, 4) + littleEndian(2, 2) + littleEndian(2, 2) +
                                littleEndian(1, 2) + littleEndian(24, 2);
    QFile png(QString::fromStdU16String(Assets() + u"res/187.png"));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    const QByteArray pngBytes = png.readAll();
    const std::optional<DecodedImage> pngSize = ReadImageFile(Assets() + u"res/187.png");
    ASSERT_TRUE(pngSize);

    struct Case {
        const char* name;
        QByteArray bytes;
        std::optional<Size> size;     // nothing: no picture
        std::vector<uint32_t> pixels; // checked when given
    };
    const std::vector<uint32_t> redGreenBlueWhite{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    // cut-short.bmp ends after 20 bytes, inside the info header; huge-height.bmp gives INT32_MIN
    // as its height, which must be refused rather than read as a top-down picture.
    const Case cases[] = {
        {"top-down.bmp", bitmap(topDownInfo, pixelRows), Size{2, 2}, redGreenBlueWhite},
        {"core-header.bmp", bitmap(coreInfo, pixelRows.mid(8) + pixelRows.left(8)), Size{2, 2},
         redGreenBlueWhite},
        {"png-named.bmp", pngBytes, pngSize->size, {}},
        {"no-header.png", pngBytes.left(8), std::nullopt, {}},
        {"cut-short.bmp", bitmap(topDownInfo, pixelRows).left(20), std::nullopt, {}},
        {"huge-height.bmp",
         bitmap(littleEndian(40, 4) + littleEndian(2, 4) + littleEndian(INT32_MIN, 4) +
                    littleEndian(1, 2) + littleEndian(24, 2) + QByteArray(24, '\0'),
                pixelRows),
         std::nullopt,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = QStringLiteral("/tmp/corvex-qt-header-") + QLatin1String(c.name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        auto image = platform.LoadImageFile(path.toStdU16String());
        // An ASSERT rather than an EXPECT, so a wrong decision ends the case before GetSize is
        // called on a null image.
        ASSERT_EQ(bool(image), c.size.has_value());
        if (image) {
            EXPECT_EQ(image->GetSize(), *c.size);
            EXPECT_EQ(image->ReadRgb().size(), size_t(c.size->width) * size_t(c.size->height));
            if (!c.pixels.empty()) {
                EXPECT_EQ(image->ReadRgb(), c.pixels);
            }
        }
        // Removed after each case, so no header file is left in /tmp.
        file.remove();
    }
}

TEST_F(QtPlatformTest, MissingOrForeignFilesGiveNoPicture) {
    EXPECT_FALSE(platform.LoadImageFile(u"/nonexistent/picture.png"));
    const QString notPicture = QStringLiteral("/tmp/corvex-qt-not-a-picture.png");
    QFile file(notPicture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is text, not a picture");
    file.close();
    EXPECT_FALSE(platform.LoadImageFile(notPicture.toStdU16String()));
    file.remove();
}

TEST_F(QtPlatformTest, ImagesStretchAndBitmapsCopyOpaque) {
    // A 2 x 1 source, red then blue, is drawn smoothly into the upper-left 20 x 10 and as a plain
    // bitmap into the lower-right 20 x 10; Rect is left, top, right, bottom.
    auto source = platform.CreateImage({2, 1});
    platform.PaintInto(*source, [](Surface& s) {
        s.SetPixel({0, 0}, Rgb(255, 0, 0));
        s.SetPixel({1, 0}, Rgb(0, 0, 255));
    });
    auto target = platform.CreateImage({40, 20});
    platform.PaintInto(*target, [&](Surface& s) {
        s.DrawImage(*source, {0, 0, 20, 10}, {0, 0, 2, 1});
        s.StretchBitmap(*source, {20, 10, 40, 20}, {0, 0, 2, 1}, false);
    });
    const std::vector<uint32_t> rgb = target->ReadRgb();
    const auto at = [&](int x, int y) {
        return rgb[size_t(y) * 40 + size_t(x)];
    };
    EXPECT_EQ(at(1, 5), 0xFF0000u);
    EXPECT_EQ(at(18, 5), 0x0000FFu);
    // x 10 is where the two source pixels meet after the tenfold stretch, so a smooth filter mixes
    // red and blue there.
    const uint32_t middle = at(10, 5);
    EXPECT_TRUE((middle >> 16) > 0 && (middle & 0xFF) > 0) << "smooth stretch blends the two";
    // In the plain stretch, source pixel 0 covers x 20 to 29 and pixel 1 covers x 30 to 39, so 29
    // and 30 fall on either side of the edge.
    EXPECT_EQ(at(21, 15), 0xFF0000u);
    EXPECT_EQ(at(29, 15), 0xFF0000u) << "a plain bitmap stretch copies without blending";
    EXPECT_EQ(at(30, 15), 0x0000FFu);
    // (5, 15) lies outside both drawn areas and must stay black.
    EXPECT_EQ(at(5, 15), 0u);
}

TEST_F(QtPlatformTest, TextIsDrawnInsideItsRectangle) {
    auto font = platform.MakeFont({u"Tahoma", 16});
    struct Case {
        const char* name;
        std::u16string text;
        uint32_t flags;
    };
    // Left, top, right, bottom: {20, 10, 120, 40} is the 100 x 30 QRect at (20, 10) that all ink
    // must stay inside.
    const Rect rect{20, 10, 120, 40};
    for (const Case& c :
         {Case{"centred line", u"Hello",
               TextFlag::Center | TextFlag::VCenter | TextFlag::SingleLine},
          Case{"long line with ellipsis", u"A very long caption that cannot fit at all",
               TextFlag::WordEllipsis | TextFlag::SingleLine | TextFlag::VCenter |
                   TextFlag::NoClip},
          Case{"wrapped words", u"Several short words wrap here",
               TextFlag::WordBreak | TextFlag::WordEllipsis}}) {
        auto image = platform.CreateImage({200, 60});
        platform.PaintInto(*image, [&](Surface& s) {
            s.DrawString(c.text, rect, *font, Rgb(255, 255, 255), c.flags);
        });
        const QRect inked = Inked(*image);
        EXPECT_FALSE(inked.isEmpty()) << c.name;
        EXPECT_TRUE(QRect(20, 10, 100, 30).contains(inked))
            << c.name << ": ink at " << inked.x() << "," << inked.y() << " " << inked.width() << "x"
            << inked.height();
    }
}

TEST_F(QtPlatformTest, WithoutClippingOrEllipsisALongLineRunsOut) {
    auto font = platform.MakeFont({u"Tahoma", 16});
    auto image = platform.CreateImage({400, 60});
    platform.PaintInto(*image, [&](Surface& s) {
        s.DrawString(u"A very long caption that cannot fit at all", {20, 10, 120, 40}, *font,
                     Rgb(255, 255, 255), TextFlag::SingleLine | TextFlag::NoClip);
    });
    // The 400-wide image leaves room to overflow; ink past x 120, the rectangle's right edge,
    // shows that nothing cut the line.
    EXPECT_GT(Inked(*image).right(), 120);
}

TEST(QtTextLinesTest, LinesFollowTheFormatFlags) {
    QFont font;
    font.setPixelSize(14);
    const qreal width = QFontMetricsF(font).horizontalAdvance(QStringLiteral("two words"));
    // SingleLine turns the line break into a space.
    EXPECT_EQ(TextLines(QStringLiteral("a\nb"), font, 500, TextFlag::SingleLine),
              QStringList{QStringLiteral("a b")});
    // \r\n counts as one break, giving two lines with no empty line between them.
    EXPECT_EQ(TextLines(QStringLiteral("a\r\nb"), font, 500, 0),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // width + 2 fits one "two words" but not two, so the break falls at the repeat.
    EXPECT_EQ(
        TextLines(QStringLiteral("two words two words"), font, width + 2, TextFlag::WordBreak),
        (QStringList{QStringLiteral("two words"), QStringLiteral("two words")}));
    // At exactly that width, WordEllipsis cuts the text to one line that ends in U+2026 and still
    // fits.
    const QStringList elided =
        TextLines(QStringLiteral("two words and more"), font, width, TextFlag::WordEllipsis);
    ASSERT_EQ(elided.size(), 1);
    EXPECT_TRUE(elided[0].endsWith(QChar(0x2026)));
    EXPECT_LE(QFontMetricsF(font).horizontalAdvance(elided[0]), width);
}

TEST_F(QtPlatformTest, FontsFollowTheirRequest) {
    auto cell = platform.MakeFont({u"Tahoma", 24});
    // A positive height is the full cell, so the metrics height lands within 1 of 24.
    EXPECT_NEAR(QFontMetrics(QFontOf(*cell)).height(), 24, 1) << "positive height is the cell";
    auto em = platform.MakeFont({u"Tahoma", -20});
    EXPECT_EQ(QFontOf(*em).pixelSize(), 20) << "negative height is the character height";
    // The fourth field is the weight; 700 must come back as QFont::Bold.
    auto bold = platform.MakeFont({u"Tahoma", 24, 0, 700});
    EXPECT_EQ(QFontOf(*bold).weight(), QFont::Bold);
    // The third field is a width; 6 must make six W's measure narrower than in the cell font of
    // default width.
    auto narrow = platform.MakeFont({u"Tahoma", 24, 6});
    const Size wide = platform.MeasureText(u"WWWWWW", *cell);
    const Size slim = platform.MeasureText(u"WWWWWW", *narrow);
    EXPECT_LT(slim.width, wide.width) << "a small width makes the font narrower";
    // Empty text measures zero wide.
    EXPECT_EQ(platform.MeasureText(u"", *cell).width, 0);
    EXPECT_EQ(cell->Attributes().face, u"Tahoma");
    EXPECT_FALSE(platform.DefaultGuiFont().face.empty());
}

TEST_F(QtPlatformTest, AMissingTahomaIsReplacedByANarrowFace) {
    // Runs only where Tahoma is absent and DejaVu Sans Condensed is present, the case the
    // substitution covers.
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma")) ||
        !QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans Condensed")))
        GTEST_SKIP() << "needs DejaVu Sans Condensed and no Tahoma";
    auto label = platform.MakeFont({u"Tahoma", 16});
    EXPECT_EQ(QFontInfo(QFontOf(*label)).family(), QStringLiteral("DejaVu Sans Condensed"));
    // At height 16 the replacement face must keep "100%" within 40 pixels.
    EXPECT_LE(platform.MeasureText(u"100%", *label).width, 40) << "the battery text fits its box";
}

TEST_F(QtPlatformTest, IconIsDrawnFromTheProgramResource) {
    auto image = platform.CreateImage({32, 32});
    platform.PaintInto(*image, [](Surface& s) {
        // Resource icon 128 is drawn into the whole 32 x 32 image; any non-black pixel shows it
        // was found and painted.
        s.DrawIcon(128, {0, 0, 32, 32});
    });
    EXPECT_FALSE(Inked(*image).isEmpty());
}
