#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ArchiveException.h"

// The binary stream of a task document. Values are little-endian and follow each other with
// nothing between them. Texts are UTF-8 in memory and code page 936 in the stream.
//
// A storing archive collects its bytes in memory (GetBuffer); a loading archive reads from a
// buffer it owns. Reading past the end raises CArchiveException(endOfFile).
class CArchive
{
public:
    enum Mode { store, load };

    // An archive that stores into an empty buffer.
    CArchive();
    // An archive that loads the given bytes.
    explicit CArchive(std::vector<std::uint8_t> bytes);

    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }

    const std::vector<std::uint8_t>& GetBuffer() const { return m_buffer; }
    // Bytes not yet read by a loading archive.
    std::size_t GetRemaining() const { return m_buffer.size() - m_position; }

    void Write(const void* data, std::size_t size);
    // Reads exactly size bytes or raises endOfFile.
    void Read(void* data, std::size_t size);
    // Reads up to size bytes; returns how many were read (no exception).
    std::size_t ReadSome(void* data, std::size_t size);

    CArchive& operator<<(std::uint8_t v) { return WriteValue(v); }
    CArchive& operator<<(std::uint16_t v) { return WriteValue(v); }
    CArchive& operator<<(std::int32_t v) { return WriteValue(v); }
    CArchive& operator<<(std::uint32_t v) { return WriteValue(v); }
    CArchive& operator<<(double v) { return WriteValue(v); }
    CArchive& operator<<(const std::string& text) { WriteString(text); return *this; }

    CArchive& operator>>(std::uint8_t& v) { return ReadValue(v); }
    CArchive& operator>>(std::uint16_t& v) { return ReadValue(v); }
    CArchive& operator>>(std::int32_t& v) { return ReadValue(v); }
    CArchive& operator>>(std::uint32_t& v) { return ReadValue(v); }
    CArchive& operator>>(double& v) { return ReadValue(v); }
    CArchive& operator>>(std::string& text) { text = ReadString(); return *this; }

    // Text form: length prefix (1, 3 or 7 bytes) counting CP936 bytes, then the bytes.
    void WriteString(const std::string& utf8);
    // Also takes the long prefixes of short lengths and the wide (UTF-16LE) form.
    std::string ReadString();

    // Reads an array count and checks that the rest of the stream can hold that many elements
    // of at least minElementBytes each; raises badFormat before anything is allocated otherwise.
    std::int32_t ReadCount(std::size_t minElementBytes);

    // Writes the stored bytes to a file through a temporary file and a rename, so a failed
    // save keeps the old file. Raises writeFailed.
    void SaveToFile(const std::string& path) const;
    // Reads a whole file into a loading archive. Raises endOfFile when it cannot be read.
    static CArchive LoadFromFile(const std::string& path);

private:
    template <typename T>
    CArchive& WriteValue(T v)
    {
        Write(&v, sizeof v);  // the build targets little-endian machines only
        return *this;
    }
    template <typename T>
    CArchive& ReadValue(T& v)
    {
        Read(&v, sizeof v);
        return *this;
    }
    std::uint32_t ReadLength();

    Mode m_mode;
    std::vector<std::uint8_t> m_buffer;
    std::size_t m_position = 0;
};

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "archives are little-endian");
