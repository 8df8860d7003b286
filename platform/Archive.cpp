/*
 * Keeps an archive as one byte buffer that is either stored into, by appending each write, or
 * loaded from, by reading on from a position. Text is written as a length prefix followed by its
 * CP936 bytes, and is read back from CP936, or from UTF-16LE when the wide marker is present.
 * Counts are checked against the bytes left before anything is read. A read past the end throws an
 * endOfFile CArchiveException and leaves the position at the end. Whole buffers are saved to a
 * file through a temporary file and a rename, and loaded back whole.
 */
#include "platform/Archive.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "platform/Cp936.h"

CArchive::CArchive() : m_mode(store) {}

CArchive::CArchive(std::vector<std::uint8_t> bytes) : m_mode(load), m_buffer(std::move(bytes)) {}

void CArchive::Write(const void* data, std::size_t size)
{
    assert(IsStoring());
    const auto* p = static_cast<const std::uint8_t*>(data);
    m_buffer.insert(m_buffer.end(), p, p + size);
}

void CArchive::Read(void* data, std::size_t size)
{
    assert(IsLoading());
    if (size > GetRemaining())
    {
        // Moving to the end makes every later read fail as well.
        m_position = m_buffer.size();
        throw CArchiveException(CArchiveException::endOfFile, "unexpected end of file");
    }
    // A zero-length read copies nothing, so the pointer it is given is never touched.
    if (size > 0)
        std::memcpy(data, m_buffer.data() + m_position, size);
    m_position += size;
}

std::size_t CArchive::ReadSome(void* data, std::size_t size)
{
    // Near the end it returns fewer bytes than asked for, without throwing.
    std::size_t n = std::min(size, GetRemaining());
    Read(data, n);
    return n;
}

void CArchive::WriteString(const std::string& utf8)
{
    const std::string bytes = Utf8ToCp936(utf8);
    const std::size_t n = bytes.size();
    // The length counts CP936 bytes, not UTF-8 ones. Below 0xFF one byte holds it. Otherwise 0xFF
    // is followed by a 16-bit length, so 300 takes three bytes. 0xFFFE and 0xFFFF are kept back:
    // the reader takes them as the wide marker and the 32-bit form.
    if (n < 0xFF)
    {
        *this << static_cast<std::uint8_t>(n);
    }
    else if (n < 0xFFFE)
    {
        *this << static_cast<std::uint8_t>(0xFF) << static_cast<std::uint16_t>(n);
    }
    else
    {
        if (n > 0xFFFFFFFFu)
            throw CArchiveException(CArchiveException::writeFailed, "text too long");
        *this << static_cast<std::uint8_t>(0xFF) << static_cast<std::uint16_t>(0xFFFF)
              << static_cast<std::uint32_t>(n);
    }
    Write(bytes.data(), n);
}

// Reads a length in the text prefix forms (the character count of a wide text).
std::uint32_t CArchive::ReadLength()
{
    std::uint8_t b = 0;
    *this >> b;
    if (b < 0xFF)
        return b;
    std::uint16_t w = 0;
    *this >> w;
    if (w < 0xFFFE)
        return w;
    // A wide marker inside a wide text's length is not a valid form.
    if (w == 0xFFFE)
        throw CArchiveException(CArchiveException::badFormat, "unexpected wide text marker");
    std::uint32_t d = 0;
    *this >> d;
    return d;
}

std::string CArchive::ReadString()
{
    std::uint8_t b = 0;
    *this >> b;
    std::uint32_t length = b;
    bool wide = false;
    if (b == 0xFF)
    {
        std::uint16_t w = 0;
        *this >> w;
        if (w == 0xFFFE)
        {
            wide = true;
            length = ReadLength();
        }
        else if (w == 0xFFFF)
        {
            *this >> length;
        }
        else
        {
            length = w;
        }
    }
    // A wide length counts UTF-16 units of two bytes each; widening to size_t keeps, say,
    // 0x80000000 units from wrapping to zero.
    const std::size_t bytes = wide ? std::size_t(length) * 2 : length;
    if (bytes > GetRemaining())
    {
        m_position = m_buffer.size();
        throw CArchiveException(CArchiveException::endOfFile, "text runs past the end of file");
    }
    std::string raw(reinterpret_cast<const char*>(m_buffer.data() + m_position), bytes);
    m_position += bytes;
    return wide ? Utf16LeToUtf8(raw) : Cp936ToUtf8(raw);
}

std::int32_t CArchive::ReadCount(std::size_t minElementBytes)
{
    std::int32_t count = 0;
    *this >> count;
    if (count < 0)
        throw CArchiveException(CArchiveException::badFormat, "negative count");
    // Dividing avoids overflowing count × size. With 10 bytes left and 4-byte elements, a count
    // above 2 is rejected. A size of 0 skips the check.
    if (minElementBytes > 0 && static_cast<std::size_t>(count) > GetRemaining() / minElementBytes)
        throw CArchiveException(CArchiveException::badFormat, "count larger than the rest of the file");
    return count;
}

void CArchive::SaveToFile(const std::string& path) const
{
    const std::string temp = path + ".tmp~";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f)
    {
        const int error = errno;
        throw CArchiveException(CArchiveException::writeFailed, "cannot create " + temp + ": " + std::strerror(error),
                                error);
    }
    // The first failure's errno is the reason: a later call may set its own.
    int error = 0;
    const auto step = [&](bool done) {
        if (!done && error == 0)
            error = errno != 0 ? errno : EIO;
        return done;
    };
    errno = 0;
    // errno is cleared so a failing call that sets none is reported as EIO.
    bool ok = step(m_buffer.empty() || std::fwrite(m_buffer.data(), 1, m_buffer.size(), f) == m_buffer.size());
    // Each step runs before `&& ok` is evaluated, so the flush, sync and close all happen even
    // after a failed write.
    ok = step(std::fflush(f) == 0) && ok;
    ok = step(fsync(fileno(f)) == 0) && ok;
    ok = step(std::fclose(f) == 0) && ok;
    // The file at the path is replaced only when every earlier step succeeded; otherwise the
    // temporary file is removed and the path is left as it was.
    if (!ok || !step(std::rename(temp.c_str(), path.c_str()) == 0))
    {
        std::remove(temp.c_str());
        throw CArchiveException(CArchiveException::writeFailed, "cannot write " + path + ": " + std::strerror(error),
                                error);
    }
}

CArchive CArchive::LoadFromFile(const std::string& path)
{
    // Cleared so the exception never carries an earlier call's errno.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw CArchiveException(CArchiveException::endOfFile, "cannot open " + path, errno);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw CArchiveException(CArchiveException::endOfFile, "cannot read " + path);
    return CArchive(std::move(bytes));
}
