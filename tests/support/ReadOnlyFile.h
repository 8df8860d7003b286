#pragma once

#include <string>

// Makes a file read-only for this process while it lives: its write permissions taken away, and,
// where that does not stop this process (run as root), the file made immutable. Everything as
// it was afterwards, so the file can be removed.
class CReadOnlyFile
{
public:
    explicit CReadOnlyFile(std::string path);
    ~CReadOnlyFile();
    CReadOnlyFile(const CReadOnlyFile&) = delete;
    CReadOnlyFile& operator=(const CReadOnlyFile&) = delete;

    // Whether this process can no longer write the file (the file system may not let it be).
    bool Holds() const;

private:
    std::string m_path;
    unsigned m_mode = 0;
    bool m_immutable = false;
};
