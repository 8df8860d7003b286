/*
 * Checks the helpers that turn numbers into text and back. Formatting is compared with snprintf.
 * Validation of real and integer text is strict. Conversion is lenient: it stops at the first bad
 * character and gives 0 or a clamped value. GetPathFolder cuts a path to its folder, and further
 * tests check the running program's own path, folder and version. Many expected strings come from
 * Printf, a local snprintf wrapper, so they come from the C library rather than being written by
 * hand. The version tests tie GetProductVersionText and CModuleVersion to the build's version
 * macros.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "Element/Helpers.h"
#include "Element/ModuleVersion.h"

namespace
{
// The 512-byte buffer holds the widest value formatted here: -DBL_MAX with 9 decimals is a sign,
// 309 integer digits, a point and 9 decimals, 320 characters in all.
std::string Printf(const char* format, double value)
{
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}
}  // namespace

TEST(Helpers, FormatDouble)
{
    // A decimals count of -1 gives a general form with six significant digits (1234567 gives
    // 1.23457e+06, 0.00001 gives 1e-05). Other counts give fixed decimals held to 0 through 9, so
    // 12 acts as 9 and -5 as 0.
    const struct
    {
        double value;
        int decimals;
        const char* expected;
    } cases[] = {
        {2.5, 2, "2.50"},          {2.5, -1, "2.5"},         {1e6, -1, "1e+06"},
        {1234567, -1, "1.23457e+06"}, {123456, -1, "123456"}, {0.0001, -1, "0.0001"},
        {0.00001, -1, "1e-05"},    {1e100, -1, "1e+100"},    {-1.5, 1, "-1.5"},
        {2.75, 0, "3"},            {0, 3, "0.000"},          {1.0 / 3, 9, "0.333333333"},
        {1.0 / 3, 12, "0.333333333"},  // held to 9 decimals
        {2.7, -5, "3"},                // held to 0 decimals
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDouble(c.value, c.decimals), c.expected) << c.value << " " << c.decimals;
}

TEST(Helpers, FormatRealIsPercentF)
{
    // For FormatReal, -1 gives %f's six decimals. -3.25 is exact in binary, and printf rounds that
    // tie to even, which gives -3.2.
    EXPECT_EQ(FormatReal(2.5f, -1), "2.500000");
    EXPECT_EQ(FormatReal(0.1f, 2), "0.10");
    EXPECT_EQ(FormatReal(-3.25f, 1), "-3.2");
    for (float value : {0.0f, 1.0f, -7.125f, 0.1f, 1e30f, 3.4e38f, 1e-7f})
        EXPECT_EQ(FormatReal(value, -1), Printf("%f", value)) << value;
}

TEST(Helpers, FixedFormsHaveNoLengthLimit)
{
    // 1e200 has 201 integer digits; the fixed forms must neither cut it short nor switch to
    // exponent notation.
    EXPECT_EQ(FormatDouble(1e200, 2), Printf("%.2f", 1e200));
    EXPECT_EQ(FormatDouble(-DBL_MAX, 9), Printf("%.9f", -DBL_MAX));
    EXPECT_GT(FormatDouble(-DBL_MAX, 9).size(), 300u);
    EXPECT_EQ(FormatReal(-FLT_MAX, 9), Printf("%.9f", -FLT_MAX));
}

TEST(Helpers, FormatIntegers)
{
    // Written as -2147483647 - 1 because 2147483648 does not fit in an int, so negating that
    // literal would not give an int.
    EXPECT_EQ(FormatInt(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(FormatInt(0), "0");
    EXPECT_EQ(FormatInt(42), "42");
    EXPECT_EQ(FormatUInt(4294967295u), "4294967295");
    EXPECT_EQ(FormatByte(255), "255");
    EXPECT_EQ(FormatByte(0), "0");
}

TEST(Helpers, IsRealText)
{
    // Accepted forms include leading whitespace, an explicit sign, no digit on one side of the
    // point, an exponent, and several zeros such as "00" or "0.000".
    for (const char* text : {"0", "00", "0.0", "1e3", " 12", "12", "-12.5", "+3", ".5", "1.", "0e5", "\t7", "1E-3",
                             "0.000", "-1e308"})
        EXPECT_TRUE(IsRealText(text)) << '"' << text << '"';
    // Rejected forms include any zero written with a sign or leading space, trailing whitespace,
    // hex, nan and inf in any case, exponents that overflow such as 1e999, a missing exponent or
    // an exponent without digits, and a comma as the decimal mark.
    for (const char* text : {"-0", "+0", " 0", "12 ", "abc", "", "0x10", "nan", "inf", "1e999", "-1e999", "1e", "1e+",
                             "1,5", ".", "-", "12a", "infinity", "NAN", "0x1p3", "1 2", "-0.0", "1..2"})
        EXPECT_FALSE(IsRealText(text)) << '"' << text << '"';
}

TEST(Helpers, IsIntText)
{
    // "-2147483648" is the lowest value accepted; any zero with a sign or leading space is
    // refused, as are trailing space, an exponent and a lone space or sign.
    for (const char* text : {"12", "0", "00", "-5", "+5", " 7", "2147483647", "-2147483648"})
        EXPECT_TRUE(IsIntText(text)) << '"' << text << '"';
    for (const char* text : {"1.0", "12a", "0x10", "", "-0", "+0", " 0", "12 ", "1e3", "abc", "-", " "})
        EXPECT_FALSE(IsIntText(text)) << '"' << text << '"';
}

TEST(Helpers, TextToInt)
{
    // TextToInt reads a leading integer and stops at the first non-digit, so "12abc" gives 12,
    // "1.9" gives 1 and "0x10" stops at 'x' with 0. Text with no leading number gives 0, and
    // values outside 32 bits clamp to 2147483647 or -2147483648 instead of wrapping.
    const struct
    {
        const char* text;
        std::int32_t expected;
    } cases[] = {
        {"3000000000", 2147483647},  {"-3000000000", -2147483647 - 1}, {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1}, {"99999999999999999999999", 2147483647}, {"12abc", 12},
        {"abc", 0},                  {" 42", 42},                      {"0x10", 0},
        {"+7", 7},                   {"1.9", 1},                       {"", 0},
        {"-", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextToInt(c.text), c.expected) << '"' << c.text << '"';
}

TEST(Helpers, TextToReal)
{
    // TextToReal also reads a leading number, but out-of-range results (1e999, -1e999, 1e-999),
    // inf and nan give 0 instead of clamping. "1e" gives 1 because an exponent without digits is
    // not read, and "1,5" gives 1 because the comma ends the number.
    const struct
    {
        const char* text;
        double expected;
    } cases[] = {
        {"2.5", 2.5}, {" 12", 12},  {"12abc", 12}, {"abc", 0},   {"0x10", 0},   {"inf", 0},
        {"nan", 0},   {"1e999", 0}, {"-1e999", 0}, {"1,5", 1},   {"1e3", 1000}, {"1e", 1},
        {".5", 0.5},  {"-.5x", -0.5}, {"", 0},     {"1e-999", 0}, {"-7.25e+2", -725},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextToReal(c.text), c.expected) << '"' << c.text << '"';
}

TEST(Helpers, PathFolderCutsAfterTheLastSlash)
{
    // Everything up to and including the last '/' is kept, so "a/b" gives "a/" and "/a/b/" stays
    // whole; a path with no slash gives empty text.
    const struct
    {
        const char* path;
        const char* expected;
    } cases[] = {
        {"/usr/bin/merovane", "/usr/bin/"}, {"/merovane", "/"}, {"merovane", ""},
        {"", ""},                           {"/a/b/", "/a/b/"}, {"a/b", "a/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetPathFolder(c.path), c.expected) << c.path;
}

TEST(Helpers, ModulePathIsThisProgram)
{
    // Expects an absolute path to the running test binary, test_Element. GetModuleDir must equal
    // that path cut after its last slash, the same rule GetPathFolder uses.
    const std::string path = GetModulePath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), '/');
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    EXPECT_EQ(std::filesystem::path(path).filename(), "test_Element");
    EXPECT_EQ(GetModuleDir(), path.substr(0, path.rfind('/') + 1));
}

// The program prints its version and folder; run from a folder whose path is far longer than
// 256 characters, it still reports the whole folder.
// The program finding its own folder when that lies deeper than 256 characters is checked by
// running the program itself (tests/ui, RealProgram): it reads and writes config.ini there.

TEST(Helpers, VersionTextIsTheBuildsFourNumbers)
{
    // The text must be exactly four dot-separated numbers, taken from the four version macros in
    // order.
    const std::string text = GetProductVersionText();
    EXPECT_TRUE(std::regex_match(text, std::regex(R"(\d+\.\d+\.\d+\.\d+)"))) << text;
    EXPECT_EQ(text, std::to_string(MEROVANE_VERSION_MAJOR) + "." + std::to_string(MEROVANE_VERSION_MINOR) + "." +
                        std::to_string(MEROVANE_VERSION_PATCH) + "." + std::to_string(MEROVANE_VERSION_TWEAK));
}

TEST(ModuleVersion, AnswersForTheProgramOnly)
{
    const std::string path = GetModulePath();
    // An empty name, the full path and the bare file name each refer to this program. For each,
    // the fixed info must carry the signature, the major version in the high 16 bits of
    // fileVersionMS and the tweak in the low 16 bits of fileVersionLS, and the code page must be
    // 1252.
    for (const std::string& name : {std::string(), path, path.substr(path.rfind('/') + 1)})
    {
        CModuleVersion version;
        EXPECT_TRUE(version.GetFileVersionInfo(name)) << name;
        EXPECT_EQ(version.GetFixedInfo().signature, CModuleVersion::kSignature);
        EXPECT_EQ(version.GetFixedInfo().fileVersionMS >> 16, static_cast<unsigned>(MEROVANE_VERSION_MAJOR));
        EXPECT_EQ(version.GetFixedInfo().fileVersionLS & 0xFFFF, static_cast<unsigned>(MEROVANE_VERSION_TWEAK));
        EXPECT_EQ(version.GetCodePage(), 1252);
    }
    // A shared library, another program and a path one character longer than this program's all
    // fail, and the fixed info stays zero, so no stale signature is left behind.
    for (const std::string& name : {std::string("libc.so.6"), std::string("/usr/bin/ls"), path + "x"})
    {
        CModuleVersion version;
        EXPECT_FALSE(version.GetFileVersionInfo(name)) << name;
        EXPECT_EQ(version.GetFixedInfo().signature, 0u);
    }
}
