/*
 * Flushes a file's buffered writes through to the disk: a folder succeeds at once, and a file is
 * opened only for the flush, then closed.
 */
#include "platform/win32/Win32DiskFlush.h"

#include <windows.h>

bool FlushToDisk(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return true;
    }
    // Write access is asked for because FlushFileBuffers needs a handle with GENERIC_WRITE; the
    // sharing flags let the file stay open elsewhere meanwhile.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool flushed = FlushFileBuffers(file) != FALSE;
    CloseHandle(file);
    return flushed;
}
