/*
 * Checks, for each table row, which picture and caption colour a check button draws when disabled,
 * with and without a disabled picture loaded through LoadPicture. Each row opens a dialog and adds
 * the header. It then sets the disabled and checked state after opening, repaints, and reads the
 * first image and the first string from the paint log.
 */
#include "UiTestSupport.h"
#include "ui/CCheckButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using ui_test::TestDialog;
using ui_test::UiWorld;

namespace {

struct DisabledCase {
    const char* name;
    bool disabledPicture; // a fourth picture is given
    bool disabled;
    bool checked;
    const char16_t* expectedPicture;
    bool dimCaption;
};

// A disabled button uses the disabled picture whenever one was given, checked or not. Without one,
// the disabled button draws the same picture and caption colour as when enabled.
const DisabledCase kDisabledCases[] = {
    {"enabled header", true, false, false, u"header_nr.png", false},
    {"unavailable header", true, true, false, u"header_dis.png", true},
    {"unavailable open header", true, true, true, u"header_dis.png", true},
    {"title without a disabled picture", false, true, false, u"header_nr.png", false},
};

class UiCheckButtonDisabledTest : public ::testing::TestWithParam<DisabledCase> {};

TEST_P(UiCheckButtonDisabledTest, DrawsTheDisabledPictureAndADimCaptionOnlyWhenGivenOne) {
    const DisabledCase& c = GetParam();
    UiWorld world;
    CCheckButton* header = nullptr;
    world.Open([&](TestDialog& d) {
        header =
            d.Add<CCheckButton>(0, 3004, Rect{10, 10, 272, 35}, u"Polling rate", TextFlag::Left);
        // Normal, hover and pressed pictures; the first two share a file, so an idle unchecked
        // header shows header_nr.
        header->LoadImages(u"skins\\header_nr.png", u"skins\\header_nr.png",
                           u"skins\\header_ov.png");
        if (c.disabledPicture)
            header->LoadPicture(CCheckButton::kDisabled, u"skins\\header_dis.png");
    });
    header->SetDisabled(c.disabled);
    header->SetCheck(c.checked);
    world.platform.Invalidate(world.Window());
    world.platform.Pump();
    const std::vector<PaintOp> ops = world.platform.LastPaintOps(world.Window());
    const auto image = std::find_if(ops.begin(), ops.end(), [](const PaintOp& op) {
        return op.kind == PaintKind::DrawImage;
    });
    const auto text = std::find_if(ops.begin(), ops.end(), [](const PaintOp& op) {
        return op.kind == PaintKind::DrawString;
    });
    ASSERT_NE(image, ops.end());
    ASSERT_NE(text, ops.end());
    EXPECT_NE(image->image.find(c.expectedPicture), std::u16string::npos)
        << std::string(image->image.begin(), image->image.end());
    EXPECT_EQ(text->text, u"Polling rate");
    // A caption counts as dim when its colour is none of the three seen in other states: 0xB4B4B4,
    // 0x00FFFF and 0xFFFFFF.
    const bool dim =
        text->colour != 0xB4B4B4u && text->colour != 0x00FFFFu && text->colour != 0xFFFFFFu;
    EXPECT_EQ(dim, c.dimCaption) << std::hex << text->colour;
}

INSTANTIATE_TEST_SUITE_P(Cases, UiCheckButtonDisabledTest, ::testing::ValuesIn(kDisabledCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // Test names may hold only letters, digits and underscores.
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

} // namespace
