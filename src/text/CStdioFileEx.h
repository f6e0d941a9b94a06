#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The one text-file class of every file the program keeps: UTF-16LE with a byte-order mark,
// lines ended by a single line feed, no newline translation.
class CStdioFileEx {
  public:
    // The operating system's flush of a file, or of the folder that holds it, to the disk. The
    // standard library cannot reach it, so the program installs one at start; without one,
    // saves stay atomic but a power cut may still lose the newest.
    using DiskFlush = bool (*)(const std::filesystem::path& path);

    CStdioFileEx() = default;
    CStdioFileEx(const CStdioFileEx&) = delete;
    CStdioFileEx& operator=(const CStdioFileEx&) = delete;
    ~CStdioFileEx();

    // Read-only, so a read-only file can still be imported. Anything but a regular file of at
    // most `maxBytes` is refused: each reader names the most its kind of file can hold.
    bool OpenForRead(const std::filesystem::path& path, std::uintmax_t maxBytes);
    // An empty line ends reading exactly like the end of the file; stored files rely on it.
    // A carriage return that ends the line is dropped, so files edited elsewhere still read.
    bool ReadString(std::u16string& line);
    // 1-based number of the line the last ReadString returned, for diagnostics.
    int LineNumber() const { return line_number_; }

    // Writes go to a temporary file beside the target, which replaces the target only on
    // Close(), so a crash or a full disk mid-write never loses the previous file.
    bool OpenForWrite(const std::filesystem::path& path);
    void WriteString(const std::u16string& line);
    bool Close();

    // Convenience: the whole file in one call.
    static bool WriteLines(const std::filesystem::path& path,
                           const std::vector<std::u16string>& lines);
    // Copies a file of at most `maxBytes` through a temporary file and a rename, as a save does.
    static bool CopyFile(const std::filesystem::path& from, const std::filesystem::path& to,
                         std::uintmax_t maxBytes);

    // The temporary file a save of `path` writes before it replaces `path`.
    static std::filesystem::path TemporaryPath(const std::filesystem::path& path);
    // Removes the temporary files that saves killed midway left in `folder`; how many went.
    static int RemoveLeftoverTemporaries(const std::filesystem::path& folder);

    static void SetDiskFlush(DiskFlush flush);

  private:
    bool NextUnit(char16_t& unit);
    bool Refill();

    std::ifstream in_;
    std::string buffer_;
    size_t pos_ = 0;
    std::uintmax_t unread_ = 0; // bytes the size check allows still to be read
    int line_number_ = 0;
    std::filesystem::path target_;
    std::filesystem::path temp_;
    std::string out_;
    bool writing_ = false;
};
