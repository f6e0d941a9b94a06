#pragma once

#include "mainwnd/PageValues.h"

#include <span>
#include <string>

class CDlgBase;

// The page values that one control each shows: the table RefreshPages writes into the controls
// and CollectPages reads back from those the user can change.
enum class BindingKind {
    Switch,    // check button <-> flag
    Slider,    // slider stop <-> number
    Dial,      // power dial value <-> number
    ValueText, // combo button's value text <- text
    Label,     // static text <- text
};

struct PageBinding {
    int control;
    BindingKind kind;
    // The field of the kind; the others are null.
    bool PageValues::*flag = nullptr;
    int PageValues::*number = nullptr;
    std::u16string PageValues::*text = nullptr;
};

std::span<const PageBinding> PageBindings();

// Each bound control of the dialog shows its field; a control the dialog lacks is skipped.
void ShowBoundValues(const CDlgBase& dialog, const PageValues& values);
// The switches, sliders and the dial are read back into their fields.
void ReadBoundValues(const CDlgBase& dialog, PageValues& values);
