#pragma once

#include "HeadlessTestWindow.h"
#include "dialogs/CAttentionDlg.h"
#include "dialogs/FunctionResult.h"
#include "dialogs/SecondaryWindowTable.h"
#include "platform/headless/HeadlessPlatform.h"
#include "ui/CDlgBase.h"
#include "ui/UiContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dialog_test {

// What an owner window received from a function dialog.
struct Received {
    uint32_t message = 0;
    FunctionResult result;
    std::optional<std::u16string> path; // the quick-launch result's wParam
};

// A function dialog run modally over an owner window that keeps every result it is sent, at
// the scale of the test's parameter. Attention dialogs opened meanwhile are read and confirmed.
struct FunctionDialogBench : ::testing::TestWithParam<float> {
    HeadlessPlatform platform{[] {
        HeadlessSetup setup;
        setup.programFolder = std::u16string(u"" CORVEX_ASSETS_DIR) + u"/";
        setup.currentFolder = u"/work/current/";
        return setup;
    }()};
    LanguageTexts texts;
    UiContext ui{platform, texts, platform.ProgramFolder(), GetParam()};
    std::vector<std::string> log;
    headless_test::LogWindow ownerHandler{log, "owner"};
    WindowId owner = 0;
    std::vector<Received> received;
    std::vector<std::u16string> notices;
    // Runs inside the dialog's modal loop.
    std::function<void(WindowId)> user;

    void SetUp() override {
        SecondaryWindows().Clear();
        texts.Set(4, u"OK");
        texts.Set(5, u"Cancel");
        owner = platform.MakeWindow(ownerHandler, WindowKind::Main, 0, {0, 0, 800, 600});
        platform.SetModalHook([this](WindowId w) {
            OnModal(w);
        });
    }
    // Results are copied while the message is handled: the record lives only that long.
    void Listen(uint32_t resultMessage, bool pathInWParam = false) {
        ownerHandler.onMessage = [=, this](uint32_t m, uintptr_t w, intptr_t l) {
            if (m != resultMessage)
                return intptr_t(0);
            Received r{m, *reinterpret_cast<const FunctionResult*>(l), std::nullopt};
            if (pathInWParam)
                r.path = *reinterpret_cast<const std::u16string*>(w);
            received.push_back(r);
            return intptr_t(0);
        };
    }
    void OnModal(WindowId w) {
        if (platform.WindowRect(w).Width() == ui.Scale(CAttentionDlg::kWidth)) {
            platform.Pump();
            for (const PaintOp& op : platform.LastPaintOps(w))
                if (op.kind == PaintKind::DrawString && (op.flags & TextFlag::WordBreak))
                    notices.push_back(op.text);
            platform.EndModal(w, DialogResult::Ok);
            return;
        }
        platform.Pump();
        if (user)
            user(w);
    }
    void ClickControl(const CDlgBase& dialog, int id) {
        const Rect r = dialog.FindControl(unsigned(id))->GetRect();
        const Point p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        platform.MouseMove(dialog.Window(), p);
        platform.Click(dialog.Window(), p);
    }
    const PaintOp* TextOp(WindowId window, const std::u16string& text) const {
        for (const PaintOp& op : platform.LastPaintOps(window))
            if (op.kind == PaintKind::DrawString && op.text == text)
                return &op;
        return nullptr;
    }
    // A control whose rectangle reaches outside the client area or into another's is a layout
    // fault; `allowed` lists the identifiers placed outside on purpose.
    void ExpectInsideAndApart(const CDlgBase& dialog, std::vector<unsigned> allowed = {}) const {
        const Rect client = platform.ClientRect(dialog.Window());
        const auto& controls = dialog.List(0);
        for (size_t i = 0; i < controls.size(); ++i) {
            const unsigned id = controls[i]->Identifier();
            if (std::find(allowed.begin(), allowed.end(), id) != allowed.end())
                continue;
            const Rect r = controls[i]->GetRect();
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right &&
                        r.bottom <= client.bottom)
                << "control " << id << " leaves the client area";
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const Rect o = controls[j]->GetRect();
                const bool apart = r.right <= o.left || o.right <= r.left || r.bottom <= o.top ||
                                   o.bottom <= r.top;
                EXPECT_TRUE(apart || std::find(allowed.begin(), allowed.end(),
                                               controls[j]->Identifier()) != allowed.end())
                    << "controls " << id << " and " << controls[j]->Identifier() << " overlap";
            }
        }
    }
};

} // namespace dialog_test
