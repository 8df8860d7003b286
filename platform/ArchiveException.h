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

    CArchiveException(Cause cause, const std::string& what) : std::runtime_error(what), m_cause(cause) {}

    Cause GetCause() const { return m_cause; }

private:
    Cause m_cause;
};
