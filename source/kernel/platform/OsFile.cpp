/*
 * Wraps one POSIX descriptor, where -1 means closed, and adds helpers for paths. Reads and writes
 * carry their own offset and leave the descriptor's file position alone. OsFile methods report
 * failure as false or -1; LastErrorText reads errno, so call it before another system call changes
 * it.
 */
#include "kernel/platform/OsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace Kernel::Platform {

OsFile::~OsFile() { Close(); }

// The source is left at -1 so that its destructor does not close the descriptor now owned here.
OsFile::OsFile(OsFile&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }

OsFile& OsFile::operator=(OsFile&& other) noexcept {
    if (this != &other) {
        Close();
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

bool OsFile::Open(const std::string& path, bool write) {
    Close();
    m_fd = write ? ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)
                 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // A read-only open also succeeds on a folder, so a folder is turned away here.
    if (m_fd >= 0 && !write) {
        struct stat st;
        if (fstat(m_fd, &st) != 0 || S_ISDIR(st.st_mode)) {
            ::close(m_fd);
            m_fd = -1;
            errno = EISDIR;
        }
    }
    return m_fd >= 0;
}

void OsFile::Close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

std::int64_t OsFile::Size() const {
    struct stat st;
    if (m_fd < 0 || fstat(m_fd, &st) != 0) return -1;
    return st.st_size;
}

std::int64_t OsFile::ReadAt(void* buffer, std::uint32_t length, std::uint64_t offset) {
    std::uint32_t done = 0;
    while (done < length) {
        const ssize_t n = ::pread(m_fd, static_cast<char*>(buffer) + done, length - done,
                                  static_cast<off_t>(offset + done));
        // A signal can interrupt the call before a byte moves; the same piece is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        // End of file gives a short count: reading 100 bytes at offset 950 of a 1000-byte file
        // returns 50.
        if (n == 0) break;
        done += static_cast<std::uint32_t>(n);
    }
    return done;
}

std::int64_t OsFile::WriteAt(const void* buffer, std::uint32_t length, std::uint64_t offset) {
    std::uint32_t done = 0;
    while (done < length) {
        const ssize_t n = ::pwrite(m_fd, static_cast<const char*>(buffer) + done, length - done,
                                   static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        // A write that moves 0 bytes counts as failure, since repeating it might never end.
        if (n <= 0) return -1;
        done += static_cast<std::uint32_t>(n);
    }
    return done;
}

bool OsFile::Flush() { return m_fd >= 0 && ::fsync(m_fd) == 0; }

bool PathExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool RenameFile(const std::string& source, const std::string& target) {
    return ::rename(source.c_str(), target.c_str()) == 0;
}

bool MakeFolders(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // A folder that is already there is success too; a path naming a plain file is not.
    return !ec && std::filesystem::is_directory(path, ec);
}

std::string ExecutableFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "./";
    return exe.parent_path().string() + "/";
}

std::string LastErrorText() { return std::strerror(errno); }

} // namespace Kernel::Platform
