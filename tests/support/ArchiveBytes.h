#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Archive.h"
#include "platform/ArchiveException.h"

// Bytes written by hand as hexadecimal pairs; blanks are ignored.
inline std::vector<std::uint8_t> HexBytes(std::string_view text)
{
    std::vector<std::uint8_t> bytes;
    int high = -1;
    for (char c : text)
    {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            continue;
        if (high < 0)
        {
            high = digit;
        }
        else
        {
            bytes.push_back(static_cast<std::uint8_t>(high * 16 + digit));
            high = -1;
        }
    }
    EXPECT_LT(high, 0) << "odd number of hex digits";
    return bytes;
}

// The archive form of anything with Serialize.
template <typename T>
std::vector<std::uint8_t> StoredBytes(const T& value)
{
    T copy(value);  // Serialize is not const
    CArchive ar;
    copy.Serialize(ar);
    return ar.GetBuffer();
}

// Loads bytes into target and checks that every byte was used.
template <typename T>
void LoadBytes(const std::vector<std::uint8_t>& bytes, T& target)
{
    CArchive ar(bytes);
    target.Serialize(ar);
    EXPECT_EQ(ar.GetRemaining(), 0u) << "bytes left after loading";
}

// The cause of the exception raised by loading bytes into a fresh T, or -1 when none is raised.
template <typename T>
int LoadFailureCause(const std::vector<std::uint8_t>& bytes)
{
    T target;
    CArchive ar(bytes);
    try
    {
        target.Serialize(ar);
    }
    catch (const CArchiveException& e)
    {
        return e.GetCause();
    }
    return -1;
}

// Every proper prefix of a stored stream must fail to load with the given cause.
template <typename T>
void ExpectEveryPrefixFails(const std::vector<std::uint8_t>& bytes, int cause = CArchiveException::endOfFile)
{
    for (std::size_t n = 0; n < bytes.size(); ++n)
    {
        const std::vector<std::uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        ASSERT_EQ(LoadFailureCause<T>(prefix), cause) << "prefix of " << n << " of " << bytes.size() << " bytes";
    }
}

// Every proper prefix of a stored stream must fail to load with an archive exception. A list
// cut inside its elements may be refused by its count (badFormat) before the end is reached.
template <typename T>
void ExpectEveryPrefixRefused(const std::vector<std::uint8_t>& bytes)
{
    for (std::size_t n = 0; n < bytes.size(); ++n)
    {
        const std::vector<std::uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        const int cause = LoadFailureCause<T>(prefix);
        ASSERT_TRUE(cause == CArchiveException::endOfFile || cause == CArchiveException::badFormat)
            << "prefix of " << n << " of " << bytes.size() << " bytes gave " << cause;
    }
}
