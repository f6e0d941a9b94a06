#include "mainwnd/MainWindowLayout.h"
#include "platform/qt/QtFont.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <gtest/gtest.h>

namespace {

// A DPI level label: its plate's base width, the widest value a sensor offers.
constexpr int kPlateWidth = 26;
constexpr char kWidestValue[] = "30000";
// The plate's one-pixel edge on either side stays clear of the digits.
constexpr int kEdges = 2;

} // namespace

// The labels' font on this system: the narrow bold face, with five digits inside the plate at
// every interface scale.
TEST(QtDpiLabelFont, FitsFiveDigitsOnItsPlate) {
    const FontFace face = FontFaceOf(FontKind::DpiLabel);
    for (const float scale : {1.0f, 1.5f, 2.0f}) {
        FontRequest request;
        request.face = face.face;
        request.height = FontHeight(FontKind::DpiLabel, scale);
        request.weight = face.weight;
        request.pitchAndFamily = 0x20;
        const QFont font = QtFont(request).Get();
        EXPECT_TRUE(QFontInfo(font).bold()) << scale;
        const qreal width = QFontMetricsF(font).horizontalAdvance(QLatin1String(kWidestValue));
        EXPECT_LE(width, float(kPlateWidth) * scale - float(kEdges)) << "at scale " << scale;
    }
}
