/*
 * Turns the macros that a profile's buttons point to into the byte images the mouse stores, and
 * sends them in numbered chunks. ResolveMacroSlots runs first: it finds each button's macro in the
 * library, gives each distinct macro a slot, and writes that slot into the button's value, where
 * SlotOf reads it. BuildMacroImage encodes a button's own macro record. UploadMacros compares each
 * image with that slot's cached area and sends the whole set only when one differs or an earlier
 * upload was owed.
 */
#include "device/MacroUpload.h"

#include "device/CommandFrame.h"
#include "device/DeviceClock.h"
#include "macro/LibraryItem.h"
#include "macro/MacroLibraryTree.h"
#include "settings/LanguageTexts.h"
#include "settings/ProfileSettings.h"
#include "text/KeyUsageTable.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr uint8_t kDelayCode = 3;
// Twelve bits: the top four go into the low nibble of a step's first byte, and the rest into its
// second byte.
constexpr uint32_t kMaxStepDelay = 0xFFF;
constexpr uint8_t kImageHead = 0x09;
constexpr size_t kStepsOffset = 4;
constexpr uint8_t kMacroBeginPayload = 0xFF;

struct StepClass {
    uint8_t type;
    uint8_t code;
};

// The type fills bits 4 to 6 of the step's first byte, and the code fills its third byte. For h =
// 0xE1 the type is 2 and the code is 1 << (0xE1 % 8) = 0x02. From 0xF5 to 0xF7 the type runs from
// 4 to 6, and the code is the action's fourth byte.
StepClass ClassifyUsage(uint8_t h, const MacroAction& action) {
    const uint8_t bit = static_cast<uint8_t>(1u << (h % 8));
    if (h < 0x91)
        return {3, h};
    if (h <= 0xE7)
        return {2, bit};
    if (h >= 0xF0 && h <= 0xF4)
        return {1, bit};
    if (h >= 0xF5 && h <= 0xF7)
        return {static_cast<uint8_t>(4 + (h - 0xF5)), action.bytes[3]};
    return {0, h};
}

bool IsDelay(const MacroAction& action) {
    return action.bytes[0] == kDelayCode;
}

// Lists of one level of the library, in search order.
void CollectLists(const SiblingList& list, int level, int wanted,
                  std::vector<const SiblingList*>& out) {
    // Level 0 is the list passed in, so with wanted 0 only the top list comes back.
    if (level == wanted) {
        out.push_back(&list);
        return;
    }
    for (const auto& item : list.items) {
        if (item.IsFree())
            break;
        if (item.children)
            CollectLists(*item.children, level + 1, wanted, out);
    }
}

// Top-level entries first, then every child, then every grandchild; folders are skipped and
// each list ends at its first free entry.
const LibraryItem* FindLibraryMacro(const MacroLibraryTree& library, uint32_t id) {
    const SiblingList* top = library.ChildList(MacroLocation::None());
    if (!top)
        return nullptr;
    // One pass per depth, so a match nearer the top wins over a deeper one.
    for (int level = 0; level < 3; ++level) {
        std::vector<const SiblingList*> lists;
        CollectLists(*top, 0, level, lists);
        for (const SiblingList* list : lists)
            for (const auto& item : list->items) {
                if (item.IsFree())
                    break;
                if (!item.IsFolderItem() && item.macro && item.macro->MacroKeyIndex == id)
                    return &item;
            }
    }
    return nullptr;
}

bool IsMacroButton(const KeyAssignment& key) {
    return key.Value.Type() == kMacroFunction;
}

// This is the low nibble that ResolveMacroSlots wrote; 0 means the macro got no slot.
uint8_t SlotOf(const KeyAssignment& key) {
    return key.Value.bytes[1] & 0x0F;
}

} // namespace

// Example: a type 3 step followed by 300 ms (0x12C) gives 0x31 0x2C code, and a release adds 0x80
// to the first byte.
std::array<uint8_t, 3> EncodeMacroStep(const MacroAction& action, uint32_t delayMs) {
    const uint32_t delay = std::min(delayMs, kMaxStepDelay);
    const StepClass c = ClassifyUsage(KeyUsage(action.bytes[0]), action);
    const uint8_t release = action.bytes[1] & 0x80;
    return {static_cast<uint8_t>(release | c.type << 4 | delay >> 8),
            static_cast<uint8_t>(delay & 0xFF), c.code};
}

MacroImage BuildMacroImage(const KeyAssignment& key) {
    MacroImage image;
    image.slot = SlotOf(key);
    const MacroRecord& macro = key.Macro;
    const uint32_t count = macro.ValidActionCount();
    size_t steps = 0;
    // At most 125 steps, which fill 15 chunks of 25 bytes: 375 bytes, area bytes 4 to 378.
    for (uint32_t i = 0; i < count && steps < kMaxMacroSteps; ++i) {
        const MacroAction action = macro.GetAction(i);
        // A delay is not a step of its own; it joins the action before it, and a delay with no
        // action before it is dropped.
        if (IsDelay(action))
            continue;
        uint32_t delay = 0;
        if (i + 1 < count && IsDelay(macro.GetAction(i + 1)))
            delay = macro.GetAction(i + 1).DelayMs();
        const auto step = EncodeMacroStep(action, delay);
        std::copy(step.begin(), step.end(), image.area.begin() + kStepsOffset + steps * 3);
        ++steps;
    }
    // The header is written last because byte 3 counts the steps actually built.
    image.area[0] = kImageHead;
    image.area[1] = kMacroFunction;
    image.area[2] = image.slot;
    image.area[3] = static_cast<uint8_t>(steps);
    image.stepBytes = steps * 3;
    return image;
}

void MacroUploader::ResolveMacroSlots(ProfileSettings& profile, const MacroLibraryTree& library,
                                      const LanguageTexts& texts) {
    std::vector<std::pair<const LibraryItem*, uint8_t>> slots;
    uint8_t next = 1;
    for (auto& key : profile.Keys) {
        if (!IsMacroButton(key))
            continue;
        const LibraryItem* item = FindLibraryMacro(library, key.MacroKeyIndex);
        if (!item) {
            key.Name = texts.Get(kDeletedMacroText);
            key.Value = {};
            continue;
        }
        auto found = std::find_if(slots.begin(), slots.end(), [item](const auto& entry) {
            return entry.first == item;
        });
        uint8_t slot = found != slots.end() ? found->second : 0;
        // A new item takes the next slot while slots remain; past 15 the slot stays 0, and
        // UploadMacros skips slot 0.
        if (found == slots.end() && next <= kMaxMacroSlot)
            slots.emplace_back(item, slot = next++);
        if (macroCopy_)
            key.AssignMacro(item->macro.get());
        const MacroRecord& macro = *item->macro;
        // The second byte holds the loop type in its high nibble and the slot in its low nibble;
        // the count is kept only for loop type 2.
        key.Value.bytes = {kMacroFunction,
                           static_cast<uint8_t>((macro.MacroKeyLoopType << 4) | slot),
                           macro.MacroKeyLoopType == 2 ? macro.MacroKeyLoopNum : uint8_t{0}};
    }
    // Copying is done once per SetMacroCopy.
    macroCopy_ = false;
}

void MacroUploader::UploadMacros(const ProfileSettings& profile, bool send) {
    // An owed upload counts as changed even when every image matches its area.
    bool changed = owed_;
    for (const auto& key : profile.Keys) {
        if (!IsMacroButton(key) || SlotOf(key) == 0)
            continue;
        const MacroImage image = BuildMacroImage(key);
        changed = changed || caches_[image.slot] != image.area;
        // While owed, the areas keep only what acknowledged sends left there, so the difference
        // stays visible.
        if (!owed_)
            caches_[image.slot] = image.area;
    }
    if (!send || !changed)
        return;
    const uint8_t begin[] = {kMacroBeginPayload};
    bool taken = sender_.Send(CommandCode::MacroBegin, kSinglePacket, begin);
    sender_.Clock().SleepMs(kBeginWaitMs);
    // The areas are emptied and then refilled only for macros whose chunks were all acknowledged.
    ClearCaches();
    for (const auto& key : profile.Keys) {
        if (!IsMacroButton(key) || SlotOf(key) == 0)
            continue;
        const MacroImage image = BuildMacroImage(key);
        if (SendMacro(image))
            caches_[image.slot] = image.area;
        else
            taken = false;
    }
    // A refused begin, or any refused macro, leaves the whole set owed.
    owed_ = !taken;
}

void MacroUploader::OweChangedMacros(const ProfileSettings& profile) {
    for (const auto& key : profile.Keys) {
        if (!IsMacroButton(key) || SlotOf(key) == 0)
            continue;
        const MacroImage image = BuildMacroImage(key);
        owed_ = owed_ || caches_[image.slot] != image.area;
    }
}

bool MacroUploader::SendMacro(const MacroImage& image) {
    const size_t total = image.stepBytes;
    // There is at least one chunk, so an empty macro still sends a chunk holding only its slot.
    const size_t chunks = std::max<size_t>(1, (total + kMacroChunkBytes - 1) / kMacroChunkBytes);
    size_t offset = 0;
    bool acknowledged = true;
    for (size_t i = 0; i < chunks; ++i) {
        const size_t remaining = total - offset;
        const size_t length = std::min(remaining, kMacroChunkBytes);
        std::array<uint8_t, 2 + kMacroChunkBytes> payload{};
        // The data length plus one: 26 for a full chunk, 16 for a last chunk of 15 bytes.
        payload[0] = static_cast<uint8_t>(remaining > kMacroChunkBytes ? kMacroChunkBytes + 1
                                                                       : remaining + 1);
        payload[1] = image.slot;
        std::copy_n(image.area.begin() + kStepsOffset + offset, length, payload.begin() + 2);
        // The index goes in the high nibble and the chunk count in the low nibble: 40 step bytes
        // make two chunks, sent as 0x02 and 0x12. A refused chunk does not stop the rest.
        if (!sender_.SendMacroChunk(static_cast<uint8_t>(i * 16 + chunks % 16), payload))
            acknowledged = false;
        offset += length;
    }
    return acknowledged;
}
