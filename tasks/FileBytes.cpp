/*
 * Reads a file's leading bytes through POSIX calls, with a small holder class closing the
 * descriptor on every return. The file is opened non-blocking so opening a pipe or device does not
 * wait, fstat then turns away anything that is not a regular file, and a loop gathers chunks up to
 * the limit.
 */
#include "tasks/FileBytes.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Closes the descriptor on every way out.
class CFileDescriptor
{
public:
    explicit CFileDescriptor(int fd) : m_fd(fd) {}
    ~CFileDescriptor()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    CFileDescriptor(const CFileDescriptor&) = delete;
    CFileDescriptor& operator=(const CFileDescriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};
}  // namespace

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path, std::size_t limit, int* error)
{
    int ignored = 0;
    // why aliases either the caller's int or a local one, so every path writes a single place.
    int& why = error != nullptr ? *error : ignored;
    why = 0;
    const CFileDescriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0)
    {
        why = errno;
        return std::nullopt;
    }
    struct stat info{};
    if (fstat(file.Get(), &info) != 0)
    {
        why = errno;
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode))
    {
        why = S_ISDIR(info.st_mode) ? EISDIR : 0;
        return std::nullopt;
    }

    std::vector<std::uint8_t> bytes;
    // The reservation is capped by both the limit and the reported size; a negative size counts as
    // 0.
    bytes.reserve(std::min(limit, static_cast<std::size_t>(std::max<off_t>(info.st_size, 0))));
    std::uint8_t chunk[65536];
    while (bytes.size() < limit)
    {
        // Each read asks for at most 64 KiB and never past the limit, so the result never exceeds
        // limit bytes.
        const std::size_t want = std::min(sizeof chunk, limit - bytes.size());
        const ssize_t got = read(file.Get(), chunk, want);
        if (got < 0)
        {
            // An interrupted read is retried rather than failing.
            if (errno == EINTR)
                continue;
            why = errno;
            return std::nullopt;
        }
        // End of file: a file shorter than the limit returns all its bytes, with why still 0.
        if (got == 0)
            break;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    return bytes;
}
