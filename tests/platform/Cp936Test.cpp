#include <gtest/gtest.h>

#include <string>

#include "platform/Cp936.h"

namespace
{
const std::string kRepl = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char b : bytes)
    {
        if (!out.empty())
            out += ' ';
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}
}  // namespace

TEST(Cp936, EncodesAndDecodesKnownTexts)
{
    const struct { const char* utf8; const char* cp936; } cases[] = {
        {"", ""},
        {"abc 123", "abc 123"},
        {"中文", "\xD6\xD0\xCE\xC4"},
        {"立放,正向", "\xC1\xA2\xB7\xC5,\xD5\xFD\xCF\xF2"},
        {"é", "\xA8\xA6"},
        {"€", "\xA2\xE3"},
        {"\xEE\x80\x80", "\xAA\xA1"},  // U+E000, a code of the user-defined area
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Hex(Utf8ToCp936(c.utf8)), Hex(c.cp936)) << c.utf8;
        EXPECT_EQ(Cp936ToUtf8(c.cp936), c.utf8) << c.utf8;
    }
    const std::string withNul("a\0b", 3);
    EXPECT_EQ(Utf8ToCp936(withNul), withNul);
    EXPECT_EQ(Cp936ToUtf8(withNul), withNul);
}

TEST(Cp936, EveryTwoByteCodeRoundTrips)
{
    int codes = 0;
    for (int lead = 0x81; lead <= 0xFE; ++lead)
    {
        for (int trail = 0x40; trail <= 0xFE; ++trail)
        {
            if (trail == 0x7F)
                continue;
            const std::string code = {static_cast<char>(lead), static_cast<char>(trail)};
            const std::string text = Cp936ToUtf8(code);
            ASSERT_NE(text, kRepl) << Hex(code) << " does not decode";
            ASSERT_GE(text.size(), 2u) << Hex(code);
            ASSERT_EQ(Hex(Utf8ToCp936(text)), Hex(code));
            ++codes;
        }
    }
    EXPECT_EQ(codes, 126 * 190);
}

TEST(Cp936, CharactersItLacksBecomeOneQuestionMark)
{
    const struct { const char* utf8; const char* cp936; } cases[] = {
        {"\xF0\x9F\x98\x80", "?"},                      // U+1F600
        {"a\xF0\x9F\x98\x80z", "a?z"},
        {"\xC3\x80", "?"},                              // U+00C0: four bytes in GB18030
        {"\xE0\xB8\x81", "?"},                          // U+0E01: four bytes in GB18030
        {"中\xF0\x9F\x98\x80\xC3\x80文", "\xD6\xD0??\xCE\xC4"},
        {"\xEF\xBF\xBD", "?"},                          // U+FFFD itself
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hex(Utf8ToCp936(c.utf8)), Hex(c.cp936)) << Hex(c.utf8);
}

TEST(Cp936, IllFormedUtf8BecomesQuestionMarksAndTheRestIsKept)
{
    const struct { std::string utf8; const char* cp936; } cases[] = {
        {"\xFF", "?"},
        {"a\xC3", "a?"},                      // cut after the lead byte
        {"\xE4\xB8" "a", "?a"},               // "中" cut after two bytes
        {"\xC0\xAF", "??"},                   // overlong form
        {"\xED\xA0\x80", "???"},              // encoded surrogate
        {"\xF4\x90\x80\x80", "????"},         // above U+10FFFF
        {"\x80中", "?\xD6\xD0"},               // stray continuation byte
        {"中\xE4文", "\xD6\xD0?\xCE\xC4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hex(Utf8ToCp936(c.utf8)), Hex(c.cp936)) << Hex(c.utf8);
}

TEST(Cp936, UndecodableBytesBecomeReplacementCharacters)
{
    const struct { std::string cp936; std::string utf8; } cases[] = {
        {"\x80", kRepl},
        {"\xFF", kRepl},
        {"A\x81", "A" + kRepl},                        // lead byte at the end
        {"\x81\x20x", kRepl + " x"},                    // lead byte before a byte that is no trail
        {"\x81\x7F", kRepl + "\x7F"},
        {"\x81\x30\x81\x30", kRepl + "0" + kRepl + "0"},  // four-byte codes are not code page 936
        {"\xD6\xD0\xFF\xCE\xC4", "中" + kRepl + "文"},
        {"\xD6\xD0\x80\xCE\xC4!", "中" + kRepl + "文!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Cp936ToUtf8(c.cp936), c.utf8) << Hex(c.cp936);
}

TEST(Cp936, Utf16LeToUtf8)
{
    const struct { std::string utf16le; std::string utf8; } cases[] = {
        {"", ""},
        {std::string("A\0b\0", 4), "Ab"},
        {"\x2D\x4E\x87\x65", "中文"},
        {std::string("\x3D\xD8\x00\xDE", 4), "\xF0\x9F\x98\x80"},                   // surrogate pair
        {std::string("\x3D\xD8" "A\0", 4), kRepl + "A"},           // high surrogate alone
        {std::string("\x00\xDE" "A\0", 4), kRepl + "A"},           // low surrogate alone
        {std::string("\x00\xDE\x3D\xD8", 4), kRepl + kRepl},                        // pair in the wrong order
        {std::string("A\0\x3D\xD8", 4), "A" + kRepl},              // high surrogate at the end
        {std::string("A\0B", 3), "A" + kRepl},                      // half a character at the end
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf16LeToUtf8(c.utf16le), c.utf8) << Hex(c.utf16le);
}
