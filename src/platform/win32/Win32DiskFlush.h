#pragma once

#include <filesystem>

// The Windows flush of a file to the disk (FlushFileBuffers), which the program hands to the
// text-file class at start. A folder needs none: the file system journals its names. False
// when the file cannot be opened or the flush failed.
bool FlushToDisk(const std::filesystem::path& path);
