/*
 * Builds the program's data-folder paths by joining text, adding a separator only where the base
 * lacks one.
 */
#include "settings/DataFolder.h"

namespace DataFolder {

namespace {

// Windows takes '/' as a separator too: a base ending in one needs no second.
bool EndsWithSeparator(const std::u16string& folder) {
    return !folder.empty() && (folder.back() == kSeparator || folder.back() == u'/');
}

std::u16string WithSeparator(std::u16string folder) {
    if (!EndsWithSeparator(folder))
        folder.push_back(kSeparator);
    return folder;
}

} // namespace

std::u16string FromBase(const std::u16string& base) {
    // A base "x" and a base "x/" each get exactly one separator before the folder name. The result
    // always ends in a separator, which ConfigFile relies on when it appends "config" directly.
    return WithSeparator(WithSeparator(base) + u"CorvexData20250321A");
}

std::u16string LinuxBase(const std::u16string& xdgDataHome, const std::u16string& home) {
    if (!xdgDataHome.empty())
        return xdgDataHome;
    return WithSeparator(home) + u".local" + kSeparator + u"share";
}

std::u16string ConfigFile(const std::u16string& dataFolder, const std::u16string& name) {
    return dataFolder + u"config" + kSeparator + name;
}

} // namespace DataFolder
