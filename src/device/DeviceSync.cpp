/*
 * Brings the mouse in line with the current profile. Each block's cache holds the image last known
 * to be on the mouse and an owed flag; Upload skips an image equal to the known one, and otherwise
 * sends it and records the result; Owe marks a block as needing a send; Prime seeds the known
 * image unless the block is owed. ApplyPendingChanges sends the pending blocks in a fixed order,
 * keeps the failed ones pending, uploads the macros, then shows either the offline notice or the
 * progress dialog and schedules the deferred save.
 */
#include "device/DeviceSync.h"

#include "device/CommandFrame.h"
#include "device/DeviceEffects.h"
#include "device/DeviceLink.h"
#include "device/DeviceStatus.h"
#include "sensor/SensorTable.h"
#include "settings/ProfileTable.h"
#include "settings/SettingsStore.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

// The span points at the caller's byte, which must outlive the send.
std::span<const uint8_t> Bytes(const uint8_t& byte) {
    return {&byte, 1};
}

template <size_t N> std::span<const uint8_t> Bytes(const std::array<uint8_t, N>& bytes) {
    return bytes;
}

bool SendSingle(CommandSender& sender, CommandCode code, std::span<const uint8_t> payload) {
    return sender.Send(code, kSinglePacket, payload);
}

// Two-packet commands whose second packet repeats the head of the first.
bool SendTwo(CommandSender& sender, CommandCode code, std::span<const uint8_t> first,
             std::span<const uint8_t> second) {
    // The second packet is sent even when the first was refused; the command counts as taken only
    // when both were.
    const bool firstTaken = sender.Send(code, kFirstOfTwo, first);
    const bool secondTaken = sender.Send(code, kSecondOfTwo, second);
    return firstTaken && secondTaken;
}

} // namespace

DeviceSync::DeviceSync(const DeviceContext& context, const DeviceStatus& status,
                       CommandSender& sender, const DeviceLink& link, DeviceEffects& effects)
    : context_(context), status_(status), sender_(sender), link_(link), effects_(effects),
      macros_(sender) {}

ProfileSettings& DeviceSync::Current() {
    return context_.profiles[context_.settings.GetCurrentProfile()];
}

template <typename Image, typename Send>
bool DeviceSync::Upload(Block<Image>& block, const Image& image, Send send) {
    // An unknown image (empty optional) never compares equal, so it is always sent.
    if (block.known == image)
        return true;
    const bool acknowledged = send(image);
    block.owed = !acknowledged;
    // A refusal clears the known image, so the same image is sent again next time instead of being
    // skipped.
    block.known = acknowledged ? std::optional<Image>(image) : std::nullopt;
    return acknowledged;
}

template <typename Image> void DeviceSync::Prime(Block<Image>& block, const Image& image) {
    // Priming an owed block would make Upload skip it, which would hide the debt.
    if (!block.owed)
        block.known = image;
}

template <typename Image> void DeviceSync::Owe(Block<Image>& block, const Image& image) {
    // The mouse already holds this image, so nothing is owed.
    if (block.known == image)
        return;
    block.known.reset();
    block.owed = true;
}

// Nothing went out: what the pending changes touched is owed, so that a report of the mouse
// before the next application cannot make it look sent.
void DeviceSync::OwePendingBlocks() {
    const ProfileSettings& profile = Current();
    if (pending_.buttons) {
        Owe(caches_.buttons, BuildButtonImage(profile));
        macros_.OweChangedMacros(profile);
    }
    if (pending_.settings) {
        Owe(caches_.dpi, BuildDpiImage(profile, context_.sensor));
        Owe(caches_.colours, BuildDpiColourImage(profile));
        Owe(caches_.polling, BuildPollingRateImage(profile));
        Owe(caches_.liftOff, BuildLiftOffImage(profile));
        Owe(caches_.debounce, BuildDebounceImage(profile));
        Owe(caches_.lighting, BuildLightingImage(profile));
    }
    if (pending_.power)
        Owe(caches_.power, BuildPowerImage(profile));
    if (pending_.motion)
        Owe(caches_.motion, BuildMotionImage(profile));
}

void DeviceSync::RequestProfileSwitch(uint8_t index) {
    switchIndex_ = index;
    pending_.profileSwitch = true;
}

void DeviceSync::StartApplyTimer() {
    effects_.StartTimer(DeviceTimer::ApplyPending, kApplyTimerMs);
}

// The online flag speaks for the receiver only: with no command handle open at all there is
// nobody to send to, and the user must hear so instead of seeing the progress bar.
bool DeviceSync::MouseReachable() const {
    // Wired and Ble count whenever their handle is open; the receiver counts only while the mouse
    // is reported online.
    return link_.CommandOpen(ConnectionKind::Wired) || link_.CommandOpen(ConnectionKind::Ble) ||
           (status_.deviceOnline && link_.CommandOpen(ConnectionKind::Receiver));
}

void DeviceSync::ReviveIfReopened() {
    // Revived only when a command handle has been opened since the sender fell silent, since a new
    // handle may lead to another mouse.
    if (sender_.Silent() && link_.CommandOpens() != silentOpens_)
        sender_.Revive();
}

void DeviceSync::ApplyPendingChanges() {
    sender_.ClearCommandSent();
    ReviveIfReopened();
    // Nothing is sent: the pending flags stay as they are and their blocks are marked owed.
    if (!MouseReachable() || sender_.Silent()) {
        OwePendingBlocks();
        effects_.OpenAttention(kOfflineText);
        return;
    }
    // Any rise of this count during the application means some transfer was given up, which
    // selects the offline notice below.
    const uint64_t givenUpBefore = sender_.TransfersGivenUp();
    macros_.ResolveMacroSlots(Current(), context_.library, context_.texts);
    // A block the mouse did not take stays pending for the next application.
    PendingFlags left;
    // The profile switch goes first, then buttons, settings, power and motion; a block that is not
    // pending is never sent. Example: buttons pending and refused gives left.buttons true, while
    // the other blocks still go out.
    left.profileSwitch = pending_.profileSwitch && !SendSwitchProfile();
    left.buttons = pending_.buttons && !UploadButtons();
    left.settings = pending_.settings && !UploadSettings();
    left.power = pending_.power && !UploadPowerOptions();
    left.motion = pending_.motion && !UploadMotionOptions();
    pending_ = left;
    // Macros are uploaded on every application, whatever the pending flags say.
    macros_.UploadMacros(Current(), true);
    if (sender_.Silent())
        silentOpens_ = link_.CommandOpens();
    // A given-up transfer outranks the progress dialog; the progress dialog appears only when a
    // frame was actually written.
    if (sender_.TransfersGivenUp() != givenUpBefore)
        effects_.OpenAttention(kOfflineText);
    else if (sender_.CommandSent())
        effects_.ShowProgress(kProgressText);
    // The deferred save is restarted even when some blocks stay pending.
    effects_.StartTimer(DeviceTimer::DeferredSave, kDeferredSaveMs);
    deferredSave_ = true;
    effects_.RefreshPages();
}

bool DeviceSync::SendSwitchProfile() {
    const uint8_t payload[] = {switchIndex_};
    return SendSingle(sender_, CommandCode::SwitchProfile, payload);
}

bool DeviceSync::UploadButtons() {
    return Upload(caches_.buttons, BuildButtonImage(Current()), [this](const ButtonImage& image) {
        const std::span<const uint8_t> bytes(image);
        // Bytes 0 to 26 go in the first packet and the rest in the second, whose payload is cut at
        // 27 bytes.
        return SendTwo(sender_, CommandCode::SetButtonTable, bytes.first(27), bytes.subspan(27));
    });
}

bool DeviceSync::UploadSettings() {
    const ProfileSettings& profile = Current();
    auto single = [this](CommandCode code) {
        return [this, code](const auto& image) {
            return SendSingle(sender_, code, Bytes(image));
        };
    };
    bool taken =
        Upload(caches_.dpi, BuildDpiImage(profile, context_.sensor), [this](const DpiImage& dpi) {
            // Both packets carry level and mask, then X or Y registers.
            std::array<uint8_t, 18> x{}, y{};
            // The X packet is bytes 0 to 17 of the image; the Y packet is bytes 0 and 1, then
            // bytes 18 to 33.
            std::copy_n(dpi.begin(), 18, x.begin());
            y[0] = dpi[0], y[1] = dpi[1];
            std::copy_n(dpi.begin() + 18, 16, y.begin() + 2);
            return SendTwo(sender_, CommandCode::SetDpiLevels, x, y);
        });
    // Upload is evaluated before `taken`, so every block is tried even after an earlier one was
    // refused.
    taken =
        Upload(caches_.colours, BuildDpiColourImage(profile), single(CommandCode::SetDpiColours)) &&
        taken;
    taken = Upload(caches_.polling, BuildPollingRateImage(profile),
                   single(CommandCode::SetPollingRate)) &&
            taken;
    taken = Upload(caches_.liftOff, BuildLiftOffImage(profile), single(CommandCode::SetLiftOff)) &&
            taken;
    taken =
        Upload(caches_.debounce, BuildDebounceImage(profile), single(CommandCode::SetDebounce)) &&
        taken;
    return Upload(caches_.lighting, BuildLightingImage(profile),
                  single(CommandCode::SetLighting)) &&
           taken;
}

bool DeviceSync::UploadPowerOptions() {
    return Upload(caches_.power, BuildPowerImage(Current()), [this](const OptionImage& image) {
        return SendSingle(sender_, CommandCode::SetPowerOptions, image);
    });
}

bool DeviceSync::UploadMotionOptions() {
    return Upload(caches_.motion, BuildMotionImage(Current()), [this](const OptionImage& image) {
        return SendSingle(sender_, CommandCode::SetMotionOptions, image);
    });
}

void DeviceSync::PrimeCaches() {
    // At start the mouse is taken to hold the profile's images already, except for blocks that are
    // owed.
    ProfileSettings& profile = Current();
    Prime(caches_.buttons, BuildButtonImage(profile));
    Prime(caches_.dpi, BuildDpiImage(profile, context_.sensor));
    Prime(caches_.colours, BuildDpiColourImage(profile));
    Prime(caches_.polling, BuildPollingRateImage(profile));
    Prime(caches_.liftOff, BuildLiftOffImage(profile));
    Prime(caches_.debounce, BuildDebounceImage(profile));
    Prime(caches_.lighting, BuildLightingImage(profile));
    Prime(caches_.power, BuildPowerImage(profile));
    Prime(caches_.motion, BuildMotionImage(profile));
    macros_.ResolveMacroSlots(profile, context_.library, context_.texts);
    macros_.UploadMacros(profile, false);
    // Set by OnProfileChangedByMouse: what priming just recorded is dropped, so the next
    // application sends these blocks again.
    if (invalidateAfterPriming_) {
        invalidateAfterPriming_ = false;
        InvalidateCaches();
    }
}

void DeviceSync::InvalidateCaches() {
    caches_.buttons.known.reset();
    caches_.dpi.known.reset();
    caches_.colours.known.reset();
    caches_.polling.known.reset();
    caches_.liftOff.known.reset();
    caches_.lighting.known.reset();
    caches_.power.known.reset();
    macros_.ClearCaches();
}

void DeviceSync::OnProfileChangedByMouse() {
    // The profile on the mouse changed, so its buttons and settings are re-sent, but only once the
    // on-screen display has closed.
    pending_.buttons = true;
    pending_.settings = true;
    invalidateAfterPriming_ = true;
    applyAfterDisplay_ = true;
}

void DeviceSync::OnSignOfLife() {
    // A sign of life matters only while the sender is silent.
    if (!sender_.Silent())
        return;
    sender_.Revive();
    const PendingFlags& p = pending_;
    // Owed macros count as well, so a macro debt alone also restarts the application.
    const bool owed =
        p.profileSwitch || p.buttons || p.settings || p.power || p.motion || macros_.Owed();
    // After a profile switch the on-screen display starts the application itself.
    if (owed && !applyAfterDisplay_)
        StartApplyTimer();
}

void DeviceSync::OnDisplayClosed() {
    // Starts at most one application per mouse-side profile change, since the flag is cleared
    // first.
    if (!applyAfterDisplay_)
        return;
    applyAfterDisplay_ = false;
    StartApplyTimer();
}
