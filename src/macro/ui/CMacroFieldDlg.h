#pragma once

#include "ui/CDlgBase.h"

#include <memory>
#include <string>

// What the small macro dialogs share: the warning frame, a white title, the close button, a
// value field and OK and Cancel. OK (its button or the Enter key) runs the dialog's OnOk; the
// close button, Cancel and the window system's close end it as cancelled; Escape is swallowed.
// The dialogs whose field is an edit show it focused with the caret at the end.
class CMacroFieldDlg : public CDlgBase {
  public:
    static constexpr int kWidth = 319;
    static constexpr int kHeight = 102;
    static constexpr int kOkButton = 2010;
    static constexpr int kTitle = 2012;

  protected:
    // The title spans to titleRight (base units).
    CMacroFieldDlg(UiContext& ui, WindowId owner, int titleNumber, int titleId = kTitle,
                   int titleRight = 300);

    // The value field, in base units.
    static constexpr Rect kFieldRect{11, 40, 306, 62};

    // Creates the dialog's own controls once the shared ones exist.
    virtual void CreateField() {}
    virtual void OnOk() = 0;
    // Makes the edit field (identifier 2017) over the value field.
    void MakeEdit(const std::u16string& text);
    EditField* Edit() const { return edit_.get(); }
    // Typed characters other than digits and backspace show the digits-only notice; the
    // character still reaches the edit.
    void SetDigitsOnly() { digitsOnly_ = true; }
    // The dialog grows downwards by `extra` base units (the frame's body stretches with it).
    void Grow(int extra);
    // Places a shared button by base-unit rectangle.
    void PlaceButton(int id, const Rect& base);
    // The value field is drawn as a white box, for a field that is a text and not an edit.
    void SetFieldBox() { fieldBox_ = true; }

    bool OnInitDialog() override;
    void CreateControls(int left, int top, int right, int bottom) override;
    void Draw(Surface& surface, const Rect& client) override;
    intptr_t OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    bool OnKeyDown(int vk) override;
    bool OnChar(char16_t ch) override;
    void OnDestroyed() override;

  private:
    int titleNumber_;
    int titleId_;
    int titleRight_;
    bool digitsOnly_ = false;
    bool fieldBox_ = false;
    std::unique_ptr<Image> frame_;
    Size frameSize_;
    std::unique_ptr<Font> editFont_;
    std::unique_ptr<EditField> edit_;
};
