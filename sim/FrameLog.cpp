/*
 * Turns recorded command frames into one readable line each and keeps a bounded log of them.
 * FormatFrame names a frame from its report id and command code, appends its bytes in hex, and
 * adds the outcome and note in parentheses when either is present. FrameLog drops its oldest
 * record once it holds kCapacity.
 */
#include "FrameLog.h"

#include "FirmwareCommands.h"

#include <cstdio>

namespace {

std::string_view ReportName(const std::vector<uint8_t>& bytes) {
    if (bytes.empty())
        return "Empty";
    if (bytes[0] == kPairingReport)
        return "RequestPairing";
    if (bytes[0] != kCommandReport || bytes.size() < 2)
        return "Unknown";
    return CommandName(bytes[1]);
}

std::string_view OutcomeText(FrameOutcome outcome) {
    switch (outcome) {
    case FrameOutcome::Taken:
        return "";
    case FrameOutcome::Refused:
        return "refused";
    case FrameOutcome::Unacknowledged:
        return "not acknowledged";
    }
    return "";
}

} // namespace

std::string FormatFrame(const FrameRecord& frame) {
    std::string text(ReportName(frame.bytes));
    for (uint8_t b : frame.bytes) {
        char hex[4];
        std::snprintf(hex, sizeof hex, " %02X", b);
        text += hex;
    }
    const std::string_view outcome = OutcomeText(frame.outcome);
    // A refused frame with note "checksum" ends " (refused: checksum)". A taken first packet ends
    // " (packet 1 of 2)".
    if (!outcome.empty() || !frame.note.empty()) {
        text += " (";
        text += outcome;
        if (!outcome.empty() && !frame.note.empty())
            text += ": ";
        text += frame.note;
        text += ')';
    }
    return text;
}

void FrameLog::Add(FrameRecord frame) {
    if (records_.size() == kCapacity)
        records_.pop_front();
    records_.push_back(std::move(frame));
}
