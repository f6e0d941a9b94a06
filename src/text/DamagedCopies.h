#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

// A file that fails to read is kept beside itself before anything rewrites it, so the user can
// still recover it: "<name>.damaged-YYYYMMDD-HHMMSS" (UTC), at most kMaxCopies per file.
namespace DamagedCopies {

inline constexpr size_t kMaxCopies = 3;

// Copies `file` aside and drops its oldest copies beyond the limit. Nothing is kept of a
// missing or empty file, or of one whose newest copy already holds the same bytes. True when a
// copy was made.
bool Keep(const std::filesystem::path& file);

// The copies of `file`, oldest first.
std::vector<std::filesystem::path> Of(const std::filesystem::path& file);

} // namespace DamagedCopies
