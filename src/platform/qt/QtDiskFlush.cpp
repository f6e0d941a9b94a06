/*
 * Opens the path read-only, fsyncs it and closes it, retrying both open and fsync while a signal
 * interrupts them (EINTR).
 */
#include "platform/qt/QtDiskFlush.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

bool FlushToDisk(const std::filesystem::path& path) {
    int fd;
    do
        fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    int result;
    do
        result = fsync(fd);
    while (result < 0 && errno == EINTR);
    close(fd);
    return result == 0;
}
