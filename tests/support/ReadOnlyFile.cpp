/*
 * Takes write access to one file away for the object's lifetime: the constructor clears the write
 * bits and sets the immutable flag only if writing still works; the destructor clears the flag
 * first, then restores the saved mode.
 */
#include "support/ReadOnlyFile.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace
{
// Sets or clears the file's immutable flag; false when the file system or the process may not.
bool SetImmutable(const std::string& path, bool on)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done)
    {
        // Only the immutable bit changes; every other flag is written back as it was read.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return done;
}
}  // namespace

CReadOnlyFile::CReadOnlyFile(std::string path) : m_path(std::move(path))
{
    struct stat status{};
    if (stat(m_path.c_str(), &status) != 0)
        return;
    // m_mode stays 0 when stat fails, which the destructor reads as nothing to restore.
    m_mode = status.st_mode & 07777;
    chmod(m_path.c_str(), m_mode & ~static_cast<unsigned>(S_IWUSR | S_IWGRP | S_IWOTH));
    if (access(m_path.c_str(), W_OK) == 0)
        m_immutable = SetImmutable(m_path, true);
}

CReadOnlyFile::~CReadOnlyFile()
{
    if (m_immutable)
        SetImmutable(m_path, false);
    if (m_mode != 0)
        chmod(m_path.c_str(), m_mode);
}

bool CReadOnlyFile::Holds() const
{
    return access(m_path.c_str(), W_OK) != 0;
}
