/*
 * Recognises the mouse's HID interfaces by vendor and product, probes them for permission
 * refusals, and builds the standard-error line for a refused node. MouseKindOf is the filter that
 * FirstDeniedInterface applies before each open, so nodes of other devices are never opened.
 */
#include "device/DeviceAccess.h"

std::optional<ConnectionKind> MouseKindOf(const HidInterfaceInfo& info) {
    if (info.vendor != kMouseVendorId)
        return std::nullopt;
    // An interface of the right vendor whose product is in no table entry is not the mouse.
    for (const auto& kind : kConnectionKindTable)
        if (kind.product == info.product)
            return kind.kind;
    return std::nullopt;
}

std::optional<std::string> FirstDeniedInterface(HidBus& bus,
                                                const std::vector<HidInterfaceInfo>& list) {
    for (const auto& info : list) {
        if (!MouseKindOf(info))
            continue;
        HidOpenError error = HidOpenError::None;
        // The returned handle is a temporary that is destroyed at the end of the statement; only
        // the reported error is used.
        bus.Open(info.path, &error);
        if (error == HidOpenError::AccessDenied)
            return info.path;
    }
    return std::nullopt;
}

std::string AccessDeniedLine(std::string_view program, std::string_view path) {
    std::string line(program);
    line += ": cannot open ";
    line += path;
    line += ": permission denied; install the udev rule assets/udev/70-corvex.rules as the "
            "README shows under \"Using a real mouse on Linux\"";
    return line;
}
