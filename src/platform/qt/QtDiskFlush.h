#pragma once

#include <filesystem>

// The Linux flush of a file, or of the folder that names it, to the disk (fsync), which the
// program hands to the text-file class at start. False when the path cannot be opened or the
// flush failed.
bool FlushToDisk(const std::filesystem::path& path);
