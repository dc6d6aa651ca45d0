// Files of the operating system: an owned descriptor with positioned reads and writes.
#pragma once

#include <cstdint>
#include <string>

namespace Kernel::Platform {

class OsFile {
public:
    OsFile() = default;
    ~OsFile();
    OsFile(const OsFile&) = delete;
    OsFile& operator=(const OsFile&) = delete;
    OsFile(OsFile&& other) noexcept;
    OsFile& operator=(OsFile&& other) noexcept;

    // Reading opens only a file that is there; writing always creates a new, empty file.
    bool Open(const std::string& path, bool write);
    bool IsOpen() const { return m_fd >= 0; }
    void Close();
    // Bytes in the file, or -1.
    std::int64_t Size() const;
    // Bytes moved, or -1 on failure.
    std::int64_t ReadAt(void* buffer, std::uint32_t length, std::uint64_t offset);
    std::int64_t WriteAt(const void* buffer, std::uint32_t length, std::uint64_t offset);
    bool Flush();

private:
    int m_fd = -1;
};

// True when the path names a file or a folder.
bool PathExists(const std::string& path);
bool RemoveFile(const std::string& path);
// Replaces target by source in one step (same folder).
bool RenameFile(const std::string& source, const std::string& target);
// Creates the folder and every missing parent.
bool MakeFolders(const std::string& path);
// The folder of the running executable, ending with '/'.
std::string ExecutableFolder();
// The text of the last system error.
std::string LastErrorText();

} // namespace Kernel::Platform
