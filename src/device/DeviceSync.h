#pragma once

#include "device/BlockImages.h"
#include "device/DeviceContext.h"
#include "device/MacroUpload.h"

#include <cstdint>
#include <optional>

class CommandSender;
class DeviceEffects;
class DeviceLink;
class ProfileSettings;
struct DeviceStatus;

// What must be sent at the next application of changes.
struct PendingFlags {
    bool profileSwitch = false;
    bool buttons = false;
    bool settings = false;
    bool power = false;
    bool motion = false;
};

// Keeps the mouse in step with the current profile: each block is sent only when its image
// differs from the one built last time. Everything runs on the UI thread.
class DeviceSync {
  public:
    static constexpr int kOfflineText = 156;
    static constexpr int kProgressText = 146;
    static constexpr uint32_t kApplyTimerMs = 20;
    static constexpr uint32_t kDeferredSaveMs = 10000;

    DeviceSync(const DeviceContext& context, const DeviceStatus& status, CommandSender& sender,
               const DeviceLink& link, DeviceEffects& effects);

    // The pages set these, then start timer 30 (StartApplyTimer).
    PendingFlags& Pending() { return pending_; }
    // The profile list's choice: SwitchProfile to `index` at the next application.
    void RequestProfileSwitch(uint8_t index);
    void StartApplyTimer();

    // Timer 30: sends the pending blocks that changed, then the macros; shows the progress
    // dialog when a frame went out and restarts the deferred save. Without a reachable mouse,
    // or with a silent one, it opens the attention dialog instead and keeps the flags. A block
    // the mouse did not acknowledge keeps its flag, and the dialog of an unreachable mouse
    // takes the place of the progress bar.
    void ApplyPendingChanges();
    // Each true when the mouse acknowledged every block it was sent (or nothing had changed).
    bool UploadButtons();
    bool UploadSettings();
    bool UploadPowerOptions();
    bool UploadMotionOptions();
    // Makes every cache equal to the current profile without sending; a block the mouse never
    // took stays owed.
    void PrimeCaches();
    // The next upload sends buttons, lighting, DPI, colours, polling rate, lift-off, power
    // options and every macro; debounce and motion options keep their caches. Before the
    // first priming every cache is empty, so a fresh link sends every block.
    void InvalidateCaches();

    // A command handle is open on the cable or Bluetooth, or on the receiver while the mouse
    // behind it is online.
    bool MouseReachable() const;

    // The mouse switched profile itself: buttons and settings are sent again after the
    // on-screen display, with the caches invalidated at the next priming.
    void OnProfileChangedByMouse();
    // A status report came: a silent mouse answers again, and what it never took goes out.
    void OnSignOfLife();
    // Timer 50 ended the on-screen display.
    void OnDisplayClosed();

    bool DeferredSavePending() const { return deferredSave_; }
    void SetDeferredSave() { deferredSave_ = true; }
    void ClearDeferredSave() { deferredSave_ = false; }
    bool ApplyAfterDisplay() const { return applyAfterDisplay_; }
    MacroUploader& Macros() { return macros_; }

  private:
    // What the mouse holds of one block; unknown differs from every image. A block the mouse
    // did not acknowledge is owed: it stays unknown, and priming leaves it so, until a send of
    // it is acknowledged.
    template <typename Image> struct Block {
        std::optional<Image> known;
        bool owed = false;
    };
    struct Caches {
        Block<ButtonImage> buttons;
        Block<DpiImage> dpi;
        Block<DpiColourImage> colours;
        Block<uint8_t> polling;
        Block<uint8_t> liftOff;
        Block<uint8_t> debounce;
        Block<LightingImage> lighting;
        Block<OptionImage> power;
        Block<OptionImage> motion;
    };

    ProfileSettings& Current();
    bool SendSwitchProfile();
    // Sends the block when its image differs from what the mouse holds; true unless a send
    // was not acknowledged.
    template <typename Image, typename Send>
    static bool Upload(Block<Image>& block, const Image& image, Send send);
    template <typename Image> static void Prime(Block<Image>& block, const Image& image);
    template <typename Image> static void Owe(Block<Image>& block, const Image& image);
    void OwePendingBlocks();
    // A silent mouse whose command handle was opened again since is another chance.
    void ReviveIfReopened();

    DeviceContext context_;
    const DeviceStatus& status_;
    CommandSender& sender_;
    const DeviceLink& link_;
    DeviceEffects& effects_;
    PendingFlags pending_;
    Caches caches_;
    MacroUploader macros_;
    uint8_t switchIndex_ = 0;
    uint64_t silentOpens_ = 0; // the link's open count when the mouse fell silent
    bool deferredSave_ = false;
    bool applyAfterDisplay_ = false;
    bool invalidateAfterPriming_ = false;
};
