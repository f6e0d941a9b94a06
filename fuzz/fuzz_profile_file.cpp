// A .psf file: a file that reads writes back and reads again to the same record, so the second
// writing is byte for byte the first.
#include "FuzzSupport.h"
#include "settings/ProfileFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = fuzz::WriteFile("input.psf", data, size);
    ProfileSettings profile;
    if (!ProfileFile::Read(profile, file))
        return 0;
    const auto first = fuzz::Folder() / "first.psf";
    const auto second = fuzz::Folder() / "second.psf";
    fuzz::Check(ProfileFile::Write(profile, first), "a profile that was read can be written");
    ProfileSettings again;
    fuzz::Check(ProfileFile::Read(again, first), "a written profile reads");
    fuzz::Check(ProfileFile::Write(again, second), "and can be written again");
    fuzz::Check(fuzz::ReadFile(first) == fuzz::ReadFile(second),
                "a profile read back from its file is the profile that was written");
    return 0;
}
