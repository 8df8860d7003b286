#pragma once

#include <string>
#include <utility>

#include "platform/ArchiveException.h"

// Why a task file could not be loaded, and which file it was.
class CTaskFileException : public CArchiveException
{
public:
    enum Reason
    {
        unreadable,  // the file could not be opened or read
        badSchema,   // the header names another format, version or kind of task
        endOfFile,   // the file ends inside a member
        badFormat,   // a count, length or code that no valid file holds
    };

    // systemError: the errno value of a file that could not be read, else 0.
    CTaskFileException(Reason reason, std::string path, const std::string& what, int systemError = 0)
        : CArchiveException(reason == badFormat || reason == badSchema ? CArchiveException::badFormat
                                                                        : CArchiveException::endOfFile,
                            path.empty() ? what : path + ": " + what, systemError),
          m_reason(reason),
          m_path(std::move(path))
    {
    }

    Reason GetReason() const { return m_reason; }
    const std::string& GetPath() const { return m_path; }

private:
    Reason m_reason;
    std::string m_path;
};
