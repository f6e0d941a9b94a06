#pragma once

#include "UiTestSupport.h"
#include "platform/headless/HeadlessPlatform.h"
#include "settings/LanguageTexts.h"
#include "ui/UiContext.h"

#include <gtest/gtest.h>

namespace dialog_test {

// A headless screen over the repository's skins, a text table and a UiContext at the UiScale
// the test runs with.
struct ScaledBench : ::testing::TestWithParam<float> {
    HeadlessPlatform platform{HeadlessSetup{.programFolder = ui_test::AssetsFolder()}};
    LanguageTexts texts;
    UiContext ui{platform, texts, platform.ProgramFolder(), GetParam()};
};

} // namespace dialog_test
