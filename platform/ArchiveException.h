#pragma once

#include <stdexcept>
#include <string>

// Raised by CArchive when a stream cannot be read or written.
class CArchiveException : public std::runtime_error
{
public:
    enum Cause
    {
        endOfFile,    // the stream ended before a value was complete
        badFormat,    // a count, length or code that no valid stream holds
        writeFailed,  // the bytes could not be written
    };

    CArchiveException(Cause cause, const std::string& what, int systemError = 0)
        : std::runtime_error(what), m_cause(cause), m_systemError(systemError)
    {
    }

    Cause GetCause() const { return m_cause; }
    // The errno value of a file that could not be read or written; 0 when the bytes were at fault.
    int GetSystemError() const { return m_systemError; }

private:
    Cause m_cause;
    int m_systemError;
};
