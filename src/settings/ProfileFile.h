#pragma once

#include "settings/ProfileSettings.h"

#include <cstdint>
#include <filesystem>

// The ".psf" text form of one profile: 180 lines in fixed order, values found by position.
namespace ProfileFile {

// 180 lines: sixteen action lines of 2000 characters and the lighting lines make about 70 KB;
// even 75 names and paths of 4096 characters each stay below 700 KB.
inline constexpr std::uintmax_t kMaxFileBytes = 4 << 20;

// False when the file could not be written.
bool Write(const ProfileSettings& profile, const std::filesystem::path& path);
// False on a missing or malformed file; the record may then be partly filled, and `failedLine`
// (when given) is the line where reading stopped (0 when the file could not be opened).
bool Read(ProfileSettings& profile, const std::filesystem::path& path, int* failedLine = nullptr);

} // namespace ProfileFile
