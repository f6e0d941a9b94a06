#pragma once

#include "device/DeviceEffects.h"

#include <cstdint>

// The numbers of the main window: its controls (a control sends the message of its identifier),
// its own messages, its timers and the language texts its pages show. Runs of controls are named
// by their first member: level i of the DPI section is kFirstDpiLabel + i.

// ---- Controls: title area and left column ----
inline constexpr int kExitButton = 2001;
inline constexpr int kMinimiseButton = 2002;
inline constexpr int kHideButton = 2048; // a title-area button of the skins; this window has none
inline constexpr int kHeaderButtons = 3008;
inline constexpr int kMacroManagerButton = 2062;
inline constexpr int kHeaderBattery = 3007;
inline constexpr int kBatteryGauge = 3406;
inline constexpr int kBatteryText = 3405;
inline constexpr int kBatteryLegendDot = 3401; // shared by the three dots
inline constexpr int kLeftLabel = 3402;        // shared by the labels of the left column
inline constexpr int kHeaderPowerSaving = 3010;
inline constexpr int kPowerDial = 3500;
inline constexpr int kPowerLabel = 3407;
inline constexpr int kMotionWakeupSwitch = 3504;
inline constexpr int kMotionLightingSwitch = 3501;

// ---- Centre ----
// Shared by the mouse views, the number badges and two pictures that are never shown.
inline constexpr int kMousePicture = 3400;
inline constexpr int kIconWired = 3409;
inline constexpr int kIconReceiver = 3410;
inline constexpr int kIconBle = 3408;
inline constexpr int kOfflineNotice = 3024;

// ---- Profile controls, never shown ----
inline constexpr int kProfileSelector = 3100;
inline constexpr int kFirstProfileTab = 2049; // five tabs
inline constexpr int kHeaderProfiles = 3009;
inline constexpr int kProfileButton = 2047;
inline constexpr int kProfileAddButton1 = 2071;
inline constexpr int kProfileAddButton2 = 2068;
inline constexpr int kProfileAddButton3 = 2069;
inline constexpr int kProfileAddButton4 = 2070;

// ---- Bottom line ----
inline constexpr int kProfileListButton = 3502;
inline constexpr int kVersionLabel = 3021;
inline constexpr int kWebLink = 3503;
inline constexpr int kFactoryResetButton = 2045;

// ---- Section headers of the right-hand column ----
inline constexpr int kHeaderDpi = 3001;
inline constexpr int kHeaderLighting = 3002;
inline constexpr int kHeaderPointer = 3003;
inline constexpr int kHeaderPolling = 3004;
inline constexpr int kHeaderLiftOff = 3011;
inline constexpr int kHeaderDebounce = 3012;
inline constexpr int kHeaderPairing = 3013;
inline constexpr int kHeaderSensor = 3014;

// ---- DPI section: a control of each kind per level ----
inline constexpr int kDpiLevels = 8;
inline constexpr int kFirstDpiValueBox = 3300;
inline constexpr int kFirstDpiLabel = 3290;
inline constexpr int kFirstDpiSwitch = 3260;
inline constexpr int kFirstDpiColour = 3270;
inline constexpr int kFirstDpiSlider = 3280;

// ---- Lighting section ----
inline constexpr int kEffectSelector = 3120;
inline constexpr int kBrightnessCaption = 3162;
inline constexpr int kBrightnessBar = 3191;
inline constexpr int kBrightnessSlider = 3220;
inline constexpr int kBrightnessValue = 3230;
inline constexpr int kSpeedCaption = 3163;
inline constexpr int kSpeedBar = 3190;
inline constexpr int kSpeedSlider = 3200;
inline constexpr int kSpeedValue = 3210;
inline constexpr int kColourCaption = 3161;
inline constexpr int kColourSlots = 8;
inline constexpr int kFirstColourSlot = 3180;
inline constexpr int kDirectionCaption = 3164;
inline constexpr int kDirectionUp = 3240;
inline constexpr int kDirectionDown = 3250;

// ---- Windows pointer section ----
inline constexpr int kPointerSettingsButton = 3330;
inline constexpr int kPointerSpeedSlider = 2043;
inline constexpr int kWheelSpeedSlider = 2041;
inline constexpr int kDoubleClickSlider = 2044;
inline constexpr int kPointerSpeedBar = 3139;
inline constexpr int kWheelSpeedBar = 3140;
inline constexpr int kDoubleClickBar = 3141;
inline constexpr int kPointerSpeedValue = 3130;
inline constexpr int kWheelSpeedValue = 3131;
inline constexpr int kDoubleClickValue = 3132;
inline constexpr int kAccelerationSwitch = 2030;
inline constexpr int kWheelLineRadio = 2009;
inline constexpr int kWheelPageRadio = 2010;
inline constexpr int kFirstPointerCaption = 3133; // six captions, 3133 to 3138

// ---- Polling section ----
inline constexpr int kPollingSelector = 3110;
inline constexpr int kPollingPictureRates = 4;           // 125 to 1000 Hz
inline constexpr int kFirstPollingPicture = 3030;        // a picture radio per rate
inline constexpr int kFirstPollingPictureCaption = 3142; // their captions
inline constexpr int kPollingListRates = 7;              // 125 to 8000 Hz
inline constexpr int kFirstPollingRadio = 3034;          // a list radio per rate
inline constexpr int kFirstPollingCaption = 3146;        // their captions

// ---- Lift-off, debounce, sensor and pairing sections ----
inline constexpr int kFirstLiftOffRadio = 3510; // low, high
inline constexpr int kFirstLiftOffCaption = 3520;
inline constexpr int kDebounceBar = 3531;
inline constexpr int kDebounceSlider = 3530;
inline constexpr int kDebounceValue = 3532;
inline constexpr int kAngleSnapSwitch = 3540;
inline constexpr int kMotionSyncSwitch = 3541;
inline constexpr int kRippleSwitch = 3542;
inline constexpr int kFirstSensorCaption = 3543; // three captions
inline constexpr int kPairButton = 2054;

// ---- Messages ----
// The selectors' own notification messages (identifier in wParam).
inline constexpr uint32_t kMsgKeyNotify = 1028;
inline constexpr uint32_t kMsgProfileSelector = 1124;
inline constexpr uint32_t kMsgPollingSelector = 1134;
inline constexpr uint32_t kMsgEffectSelector = 1144;
// The notification message the function menu and its sub-lists are opened with.
inline constexpr uint32_t kMsgMenu = 1027;
// The profile list's choices (wParam: 2 left, 11 right; lParam: the item) and the action menu's
// (wParam: kFirstProfileTab + the target profile).
inline constexpr uint32_t kMsgProfileList = 1125;
inline constexpr uint32_t kMsgProfileAction = 1164;
// The pairing dialog asks for the pairing request.
inline constexpr uint32_t kMsgPairingRequest = 1174;
// A second start asks the running one to come forward.
inline constexpr uint32_t kMsgHandOver = 2999;

// ---- Timers ----
inline constexpr int kTimerLeftButtonWarning = 20; // then the attention dialog
inline constexpr int kLeftButtonWarningMs = 100;
inline constexpr int kTimerApply = static_cast<int>(DeviceTimer::ApplyPending);
inline constexpr int kTimerProfileAction = 60; // one shot: the profile action chosen in the menu
inline constexpr int kProfileActionMs = 100;
inline constexpr int kFirstColourSlotTimer = 1; // one shot per lighting colour slot: it toggles
inline constexpr int kColourSlotMs = 150;

// ---- Language texts ----
inline constexpr int kTextOpen = 1; // the tray's open item and the profile list button
inline constexpr int kTextExit = 2;
inline constexpr int kTextVersion = 3;
inline constexpr int kTextProfileButton = 6;
inline constexpr int kTextFactoryReset = 7;
inline constexpr int kTextMacroManager = 8;
inline constexpr int kTextHeaderButtons = 9;
inline constexpr int kTextHeaderDpi = 11;
inline constexpr int kTextProfileImport = 142; // the titles of the file dialogs
inline constexpr int kTextProfileExport = 143;
inline constexpr int kTextCurrentNotDeleted = 152;
inline constexpr int kTextHeaderLighting = 12;
inline constexpr int kTextHeaderPolling = 13;
inline constexpr int kTextHeaderPointer = 14;
inline constexpr int kTextHeaderBattery = 15;
inline constexpr int kTextBatteryHigh = 16;
inline constexpr int kTextBatteryMedium = 17;
inline constexpr int kTextBatteryLow = 18;
inline constexpr int kTextHeaderLiftOff = 19;
inline constexpr int kTextBrightness = 120;
inline constexpr int kTextSpeed = 121;
inline constexpr int kTextColours = 122;
inline constexpr int kTextDirection = 123;
inline constexpr int kFirstTextPointerCaption = 130; // six captions
inline constexpr int kTextPointerSettings = 260;
inline constexpr int kFirstTextPollingPicture = 261; // four captions, 125 to 1000 Hz
inline constexpr int kTextHeaderPowerSaving = 265;
inline constexpr int kTextPowerBefore = 266; // the power label: before the minutes
inline constexpr int kTextPowerAfter = 267;  // and after them
inline constexpr int kTextMotionLighting = 268;
inline constexpr int kFirstTextLiftOff = 270; // low, high
inline constexpr int kTextHeaderDebounce = 272;
inline constexpr int kTextMotionWakeup = 274;
inline constexpr int kTextHeaderPairing = 275;
inline constexpr int kTextPair = 276;
inline constexpr int kTextOffline = 284;
inline constexpr int kTextHeaderSensor = 285;
inline constexpr int kFirstTextSensorSwitch = 286; // three captions
inline constexpr int kTextNotAProfileFile = 290;
inline constexpr int kTextMouseSettings = 291; // button 3330 where it opens no Windows settings
