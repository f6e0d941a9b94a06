#include "QtTestSupport.h"
#include "app/TrayMenuStyle.h"
#include "mainwnd/MainWindowIds.h"
#include "platform/qt/QtFont.h"
#include "settings/LanguageTexts.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace qt_test;

namespace fs = std::filesystem;

namespace {

// The notice's box in base pixels (control 3024; MainWindowPlacementTest holds the layout to it).
// The layout header cannot come here: Xlib's Display clashes with its enum.
constexpr int kNoticeWidth = 200;
constexpr int kNoticeHeight = 18;

const QStringList kCjkFamilies{QStringLiteral("WenQuanYi Micro Hei"),
                               QStringLiteral("Noto Sans CJK SC")};

fs::path LanguageFolder() {
    return fs::path(CORVEX_ASSETS_DIR) / "lang";
}

// A data folder whose setting file selects code; the language files are the product's own.
class LanguageFolderFixture {
  public:
    explicit LanguageFolderFixture(const std::u16string& code) {
        const fs::path config = fs::path(dir_.path().toStdString()) / "config";
        fs::create_directories(config);
        for (const char* name : {"Lan.txt", "Lan_EN.txt"})
            fs::copy_file(LanguageFolder() / name, config / name);
        std::u16string setting = u"\uFEFF[ChangeLanguage]\nLanguage=" + code + u"\n";
        std::ofstream out(config / "LanSetting.ini", std::ios::binary);
        out.write(reinterpret_cast<const char*>(setting.data()),
                  std::streamsize(setting.size() * sizeof(char16_t)));
    }
    std::u16string Data() const { return (dir_.path() + u'/').toStdU16String(); }

  private:
    QTemporaryDir dir_;
};

FontRequest ControlFont(const LanguageTexts& texts) {
    const auto& f = texts.GetFont();
    return {.face = f.face, .height = f.height, .charset = f.charset, .pitchAndFamily = 0x20};
}

} // namespace

// The Chinese interface face is a Windows face; on Linux it must land on the CJK font the setup
// installs, which holds every character of the Chinese language file.
TEST_F(QtPlatformTest, ChineseFaceMapsToAnInstalledCjkFontWithEveryCharacter) {
    LanguageFolderFixture folder(u"CN");
    LanguageTexts texts;
    ASSERT_TRUE(texts.ChangeLanguage(folder.Data(), 1.0f));
    ASSERT_EQ(texts.Get(0), u"中文");
    const QFont font = QtFont(ControlFont(texts)).Get();
    const QString family = QFontInfo(font).family();
    ASSERT_TRUE(kCjkFamilies.contains(family))
        << family.toStdString() << ": install fonts-wqy-microhei (scripts/setup.sh)";
    const QFontMetrics metrics(font);
    for (size_t n = 0; n < LanguageTexts::kCount; ++n)
        for (const char32_t ch : QString::fromStdU16String(texts.Get(n)).toUcs4())
            EXPECT_TRUE(ch == u' ' || metrics.inFontUcs4(ch))
                << "text " << n << " character U+" << std::hex << uint32_t(ch);
}

// The receiver-offline notice is one line in its box in both languages at every scale.
TEST_F(QtPlatformTest, OfflineNoticeFitsItsBoxAtTheControlFont) {
    for (const std::u16string code : {u"EN", u"CN"}) {
        for (const float scale : {1.0f, 1.5f, 2.0f}) {
            LanguageFolderFixture folder(code);
            LanguageTexts texts;
            ASSERT_TRUE(texts.ChangeLanguage(folder.Data(), scale));
            const std::u16string& notice = texts.Get(size_t(kTextOffline));
            ASSERT_FALSE(notice.empty());
            auto font = platform.MakeFont(ControlFont(texts));
            const Size size = platform.MeasureText(notice, *font);
            const std::string what =
                std::string(code.begin(), code.end()) + " at " + std::to_string(scale);
            EXPECT_LE(size.width, int(float(kNoticeWidth) * scale)) << what;
            EXPECT_LE(size.height, int(float(kNoticeHeight) * scale)) << what;
        }
    }
}

// The tray's menu is the program's own QMenu, drawn in the skin's panel colour and font.
TEST_F(QtPlatformTest, TrayMenuIsDrawnInTheSkin) {
    LogWindow window(log, "main");
    const WindowId id = platform.MakeWindow(window, WindowKind::Main, 0, {0, 0, 200, 100});
    LanguageTexts::Font controlFont;
    controlFont.face = u"Tahoma";
    controlFont.charset = 1;
    controlFont.height = 16;
    const MenuStyle style = TrayMenuStyle(controlFont);
    platform.SetMenuStyle(style);
    QImage shot;
    QString family;
    QTimer::singleShot(200, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            shot = menu->grab().toImage();
            family = QFontInfo(menu->font()).family();
            menu->close();
        }
    });
    EXPECT_EQ(platform.PopupMenu(id, {{2075, u"Open"}, {0, u""}, {2076, u"Exit"}}, {50, 50}), 0);
    ASSERT_FALSE(shot.isNull()) << "the menu did not open";
    EXPECT_EQ(family, QStringLiteral("DejaVu Sans Condensed"));
    // Inside the edge, left of the item texts.
    const QColor inside = shot.pixelColor(3, shot.height() / 2);
    const Colour want = style.background;
    EXPECT_EQ(inside.red(), int(want & 0xFF));
    EXPECT_EQ(inside.green(), int(want >> 8 & 0xFF));
    EXPECT_EQ(inside.blue(), int(want >> 16 & 0xFF));
}
