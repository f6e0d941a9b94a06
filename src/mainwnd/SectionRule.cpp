/*
 * Picks the headers to close when a section opens. The first nonzero, open header in the opened
 * section's priority list stays open with it, and every other section header is listed for
 * closing. Nothing closes when no priority header is open.
 */
#include "mainwnd/SectionRule.h"

#include "mainwnd/MainWindowSections.h"

#include <algorithm>

std::vector<int> HeadersToCloseOnOpen(int opened, const std::function<bool(int header)>& isOpen) {
    const SectionRow* row = FindSection(opened);
    if (!row)
        return {};
    const auto kept = std::ranges::find_if(row->priority, [&](int h) {
        return h != 0 && isOpen(h);
    });
    if (kept == row->priority.end())
        return {};
    std::vector<int> close;
    for (const SectionRow& section : Sections())
        if (section.header != opened && section.header != *kept)
            close.push_back(section.header);
    return close;
}
