/*
 * Draws the battery gauge from four skin pictures chosen by mode. LoadImages fills pictures_ in
 * the order of the Picture enum and must run before drawing. Draw picks which pictures to layer
 * for the mode. DrawFill crops a fill picture to a percentage through BatteryFill.
 */
#include "ui/CBattery.h"

#include "ui/FillGeometry.h"
#include "ui/UiContext.h"

namespace {

// The gauge is forced to disabled whatever the caller passes, so it ignores every mouse operation.
ControlFlags Disabled(ControlFlags flags) {
    flags.disabled = true;
    return flags;
}

} // namespace

CBattery::CBattery(UiContext& ui, WindowId parent, unsigned identifier, const Rect& rect,
                   std::u16string text, ControlFlags flags)
    : CControlBase(ui, parent, identifier, rect, std::move(text), Disabled(flags)) {}

bool CBattery::LoadImages(std::u16string_view fullFill, std::u16string_view emptyOutline,
                          std::u16string_view chargingFill, std::u16string_view chargingSymbol) {
    // Every picture is attempted even after a failure; the result is true only when all four
    // loaded. width_ and height_ are passed to each load.
    bool all = true;
    const std::u16string_view paths[] = {fullFill, emptyOutline, chargingFill, chargingSymbol};
    for (size_t i = 0; i < pictures_.size(); ++i) {
        all &= LoadSkinImage(Ui().GetPlatform(), Ui().SkinPath(paths[i]), pictures_[i], width_,
                             height_);
    }
    return all;
}

void CBattery::DrawFill(Surface& surface, Picture picture, int percent) const {
    const SkinImage& image = pictures_[picture];
    // A picture that failed to load leaves its layer undrawn.
    if (!image.IsLoaded()) {
        return;
    }
    const FillPlacement fill =
        BatteryFill(GetRect(), percent, fillTop_, fillHeight_, {width_, height_}, Ui().UiScale());
    surface.DrawImage(*image.Get(), fill.dest, fill.source);
}

void CBattery::Draw(Surface& surface, const Rect&) {
    const Rect r = GetRect();
    // Any mode other than Charging or Full draws as Normal: the outline first, then the fill at
    // level_ over it.
    switch (mode_) {
    case Charging:
        // The fill is drawn before the symbol, so the symbol stays on top.
        DrawFill(surface, ChargingFill, chargingLevel_);
        DrawSkinImage(surface, pictures_[ChargingSymbol], r);
        break;
    case Full:
        DrawSkinImage(surface, pictures_[FullFill], r);
        DrawSkinImage(surface, pictures_[ChargingSymbol], r);
        break;
    default:
        DrawSkinImage(surface, pictures_[EmptyOutline], r);
        DrawFill(surface, FullFill, level_);
        break;
    }
}

void CBattery::ReleaseImages() {
    for (SkinImage& picture : pictures_) {
        picture.Reset();
    }
}
