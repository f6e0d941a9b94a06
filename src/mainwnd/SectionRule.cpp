#include "mainwnd/SectionRule.h"

#include "mainwnd/MainWindowIds.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<int, 8> kAllHeaders{kHeaderDpi,     kHeaderLighting, kHeaderPolling,
                                         kHeaderLiftOff, kHeaderDebounce, kHeaderPointer,
                                         kHeaderPairing, kHeaderSensor};

struct PriorityRow {
    int header;
    std::array<int, 5> priority;
};

// kHeaderDebounce has no row: its header is never shown, so it never opens.
constexpr std::array<PriorityRow, 7> kPriority{{
    {kHeaderDpi,
     {kHeaderLighting, kHeaderPolling, kHeaderLiftOff, kHeaderDebounce, kHeaderPointer}},
    {kHeaderLighting,
     {kHeaderDpi, kHeaderPolling, kHeaderLiftOff, kHeaderDebounce, kHeaderPointer}},
    {kHeaderPolling,
     {kHeaderDpi, kHeaderLighting, kHeaderLiftOff, kHeaderDebounce, kHeaderPointer}},
    {kHeaderLiftOff,
     {kHeaderDpi, kHeaderLighting, kHeaderPolling, kHeaderDebounce, kHeaderPointer}},
    {kHeaderPointer,
     {kHeaderDpi, kHeaderLighting, kHeaderPolling, kHeaderLiftOff, kHeaderDebounce}},
    {kHeaderSensor, {kHeaderDpi, kHeaderLighting, kHeaderPolling, kHeaderLiftOff, kHeaderPointer}},
    {kHeaderPairing, {kHeaderDpi, kHeaderLighting, kHeaderPolling, kHeaderLiftOff, kHeaderPointer}},
}};

} // namespace

std::vector<int> HeadersToCloseOnOpen(int opened, const std::function<bool(int header)>& isOpen) {
    const auto row = std::find_if(kPriority.begin(), kPriority.end(),
                                  [&](const PriorityRow& r) { return r.header == opened; });
    if (row == kPriority.end())
        return {};
    const auto kept = std::find_if(row->priority.begin(), row->priority.end(), isOpen);
    if (kept == row->priority.end())
        return {};
    std::vector<int> close;
    for (int header : kAllHeaders)
        if (header != opened && header != *kept)
            close.push_back(header);
    return close;
}
