/*
 * Tests CIniFile's sections and keys in memory and their round trip through a file on disk. Most
 * tests seed the same defaults with SetDefaults, point the object at a file in a CTempFolder with
 * SetPath, then call ReadFile and/or WriteFile and compare the written bytes with exact text. In
 * every expected output, lines end in CR LF and each written section is followed by one blank
 * line. Reading lays the file's values over those already held: values present beforehand stay
 * unless the file has the same key. Other tests check lookups, number parsing, counting, deletion,
 * and the error text left after failed calls.
 */
#include <array>
#include <filesystem>
#include <gtest/gtest.h>

#include "support/TaskFixtures.h"
#include "tasks/IniFile.h"

namespace
{
// Seeds two sections in a fixed order, Main then Algorithm. The true last argument lets SetValue
// create a missing section and key; with false it refuses a key that does not exist yet.
void SetDefaults(CIniFile& ini)
{
    ini.SetValue("Main", "DBPath", "Palvoriant.MDB", true);
    ini.SetValue("Algorithm", "MaxBlockSingleBox", "-1", true);
    ini.SetValue("Algorithm", "ComputeLevel", "1", true);
}

// The exact bytes that writing the defaults alone must produce: sections in the order they were
// created, CR LF line ends, and a blank line after each section.
const std::string kDefaultsText =
    "[Main]\r\nDBPath=Palvoriant.MDB\r\n\r\n[Algorithm]\r\nMaxBlockSingleBox=-1\r\nComputeLevel=1\r\n\r\n";

// Goes through the byte helpers, so text reaches disk with no newline translation; the tests rely
// on LF-only input and on embedded NUL bytes arriving unchanged.
void WriteText(const std::string& path, const std::string& text)
{
    WriteBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::string ReadText(const std::string& path)
{
    // Reads raw bytes, so the CR LF pairs of a written file are compared as they are.
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// The defaults, then the file read over them, then what a write gives.
std::string ReadOverDefaultsAndWrite(const std::string& fileText, CIniFile& ini, const CTempFolder& dir)
{
    const std::string path = dir.File("config.ini");
    WriteText(path, fileText);
    // The defaults go in before the read, so the file's values override them, and sections the
    // defaults lack come after theirs on write.
    SetDefaults(ini);
    ini.SetPath(path);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function that
    // returns a value; a failed read still lets the caller compare the written text.
    EXPECT_TRUE(ini.ReadFile());
    EXPECT_TRUE(ini.WriteFile());
    // The write goes to the same path the input was read from, so the returned text replaces the
    // file's original contents.
    return ReadText(path);
}
}  // namespace

TEST(IniFile, TheDefaultsAloneWriteSevenLines)
{
    CTempFolder dir;
    CIniFile ini;
    SetDefaults(ini);
    ini.SetPath(dir.File("config.ini"));
    // ASSERT, because comparing the file's contents makes no sense if nothing was written.
    ASSERT_TRUE(ini.WriteFile());
    EXPECT_EQ(ReadText(dir.File("config.ini")), kDefaultsText);
}

TEST(IniFile, AReadAndAWriteKeepUnknownSectionsKeysAndLinesInTheirOrder)
{
    CTempFolder dir;
    CIniFile ini;
    const std::string text = ReadOverDefaultsAndWrite("; written by hand\n"
                                                      "[Template]\n"
                                                      "EntryDefaultPath=布局.etp\n"
                                                      "[Main]\n"
                                                      "DBPath=D:\\data\\货物.mdb\n"
                                                      "Zeta=last\n"
                                                      "Alpha=first\n"
                                                      "[Algorithm]\n"
                                                      "ComputeLevel=3\n"
                                                      "just a note\n"
                                                      "[Other]\n"
                                                      "k=v\n",
                                                      ini, dir);
    // The defaults' sections come first and keep their key order. Keys the file adds to a known
    // section follow in file order, so Zeta stays before Alpha (no sorting). A line without an
    // equals sign keeps its place. A comment before any header goes into a section with an empty
    // name, written as "[]", which precedes the file's other new sections in file order.
    EXPECT_EQ(text,
              "[Main]\r\nDBPath=D:\\data\\货物.mdb\r\nZeta=last\r\nAlpha=first\r\n\r\n"
              "[Algorithm]\r\nMaxBlockSingleBox=-1\r\nComputeLevel=3\r\njust a note\r\n\r\n"
              "[]\r\n; written by hand\r\n\r\n"
              "[Template]\r\nEntryDefaultPath=布局.etp\r\n\r\n"
              "[Other]\r\nk=v\r\n\r\n");
    // Bytes outside ASCII in a value come back from GetValue unchanged.
    EXPECT_EQ(ini.GetValue("Template", "EntryDefaultPath"), "布局.etp");
}

TEST(IniFile, EdgeCasesOfReading)
{
    const std::string longValue(3000, 'x');
    // Each case gives the file text, lookups to check after the read, and the whole text the
    // following write must produce.
    const struct
    {
        const char* name;
        std::string file;
        std::vector<std::array<std::string, 3>> values;  // section, key, expected value
        std::string written;                             // after the defaults' sections
    } cases[] = {
        {"letter case", "[main]\nDBPATH=a.mdb\n", {{"MAIN", "dbpath", "a.mdb"}, {"Main", "DBPath", "a.mdb"}},
         "[Main]\r\nDBPath=a.mdb\r\n\r\n[Algorithm]\r\nMaxBlockSingleBox=-1\r\nComputeLevel=1\r\n\r\n"},
        {"blanks are part of names and values", "[Main]\nDBPath = x\n",
         {{"Main", "DBPath", "Palvoriant.MDB"}, {"Main", "DBPath ", " x"}},
         "[Main]\r\nDBPath=Palvoriant.MDB\r\nDBPath = x\r\n\r\n[Algorithm]\r\nMaxBlockSingleBox=-1\r\nComputeLevel=1\r\n\r\n"},
        {"split at the first equals sign", "[S]\na=b=c\n", {{"S", "a", "b=c"}},
         kDefaultsText + "[S]\r\na=b=c\r\n\r\n"},
        {"a key twice", "[S]\nk=1\nx=0\nK=2\n", {{"S", "k", "2"}},
         kDefaultsText + "[S]\r\nk=2\r\nx=0\r\n\r\n"},
        {"a header twice", "[S]\na=1\n[T]\nb=2\n[s]\nc=3\n", {{"S", "c", "3"}, {"T", "b", "2"}},
         kDefaultsText + "[S]\r\na=1\r\nc=3\r\n\r\n[T]\r\nb=2\r\n\r\n"},
        {"keys before any header", "x=1\n[]\ny=2\n", {{"", "x", "1"}, {"", "y", "2"}},
         kDefaultsText + "[]\r\nx=1\r\ny=2\r\n\r\n"},
        {"doubled brackets", "[[Main]]\nDBPath=z\n", {{"Main", "DBPath", "z"}},
         "[Main]\r\nDBPath=z\r\n\r\n[Algorithm]\r\nMaxBlockSingleBox=-1\r\nComputeLevel=1\r\n\r\n"},
        {"a header without keys", "[Empty]\n\n[S]\na=1\n", {{"S", "a", "1"}},
         kDefaultsText + "[S]\r\na=1\r\n\r\n"},
        {"only empty lines", "\n\r\n\n", {{"Main", "DBPath", "Palvoriant.MDB"}}, kDefaultsText},
        {"a line of 3000 characters stays whole", "[S]\nk=" + longValue + "\n", {{"S", "k", longValue}},
         kDefaultsText + "[S]\r\nk=" + longValue + "\r\n\r\n"},
        {"lines without an equals sign keep their place", "[S]\na=1\n# note\n[bracket\nb=2\n# note\n",
         {{"S", "a", "1"}, {"S", "b", "2"}},
         kDefaultsText + "[S]\r\na=1\r\n# note\r\n[bracket\r\nb=2\r\n# note\r\n\r\n"},
        {"an empty key name", "[S]\n=v\n", {{"S", "", "v"}}, kDefaultsText + "[S]\r\n=v\r\n\r\n"},
        {"no line end at the end", "[S]\nk=v", {{"S", "k", "v"}}, kDefaultsText + "[S]\r\nk=v\r\n\r\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh folder and object for each case, so one case's file or values cannot leak into
        // the next.
        CTempFolder dir;
        CIniFile ini;
        // In the letter-case and doubled-bracket cases, the written text keeps the defaults'
        // spelling Main/DBPath, so a case-insensitive match updates the value but not the name. In
        // the blanks case, "DBPath " is a separate key, appended after DBPath.
        EXPECT_EQ(ReadOverDefaultsAndWrite(c.file, ini, dir), c.written);
        // The lookups run after the write, so they also show that writing leaves the values in
        // memory unchanged.
        for (const auto& [section, key, value] : c.values)
            EXPECT_EQ(ini.GetValue(section, key), value) << section << "/" << key;
    }
}

TEST(IniFile, CrLfAndLfFilesReadAlike)
{
    CTempFolder dir;
    // The same content with CR LF endings and with LF-only endings, each ending in a blank line,
    // must read alike: no CR may stay on "v", and "12" must still parse.
    for (const std::string& text : {std::string("[S]\r\nk=v\r\nn=12\r\n\r\n"), std::string("[S]\nk=v\nn=12\n\n")})
    {
        CIniFile ini;
        WriteText(dir.File("a.ini"), text);
        ini.SetPath(dir.File("a.ini"));
        ASSERT_TRUE(ini.ReadFile());
        EXPECT_EQ(ini.GetValue("S", "k"), "v");
        EXPECT_EQ(ini.GetValueInt("S", "n"), 12);
        // The trailing blank line is not counted, so the count is 2.
        EXPECT_EQ(ini.GetKeyCount("S"), 2);
    }
}

TEST(IniFile, NumbersAndMissingValues)
{
    CIniFile ini;
    ini.SetValue("Algorithm", "A", "12abc", true);
    ini.SetValue("Algorithm", "B", "abc", true);
    ini.SetValue("Algorithm", "C", "  -7", true);
    ini.SetValue("Algorithm", "D", "2.5e3x", true);
    // Expectations for numbers: leading digits count and trailing text is ignored ("12abc" gives
    // 12), a non-number gives 0, leading blanks are skipped, and "2.5e3x" gives 2500.
    EXPECT_EQ(ini.GetValueInt("Algorithm", "A"), 12);
    EXPECT_EQ(ini.GetValueInt("Algorithm", "B"), 0);
    EXPECT_EQ(ini.GetValueInt("Algorithm", "C"), -7);
    EXPECT_EQ(ini.GetValueDouble("Algorithm", "D"), 2500.0);
    // A value that is present but not numeric leaves the error text empty.
    EXPECT_TRUE(ini.GetErrorText().empty());

    // A missing key in an existing section returns 0 and reports a missing value, while a missing
    // section reports a missing key.
    EXPECT_EQ(ini.GetValueInt("Algorithm", "Missing"), 0);
    EXPECT_EQ(ini.GetErrorText(), "Unable to locate specified value.");
    EXPECT_EQ(ini.GetValue("Nowhere", "A"), "");
    EXPECT_EQ(ini.GetErrorText(), "Unable to locate specified key.");

    ini.SetValueInt("N", "i", -42, true);
    ini.SetValueDouble("N", "d", 0.5, true);
    EXPECT_EQ(ini.GetValue("N", "i"), "-42");
    // Doubles are stored with six decimals, so 0.5 becomes "0.500000".
    EXPECT_EQ(ini.GetValue("N", "d"), "0.500000");
}

TEST(IniFile, SettingDeletingAndCounting)
{
    CIniFile ini;
    // With create false, a missing key adds nothing, not even its section.
    EXPECT_FALSE(ini.SetValue("S", "k", "v", false));
    EXPECT_EQ(ini.GetSectionCount(), 0);
    EXPECT_TRUE(ini.SetValue("S", "k", "v", true));
    // False also refuses a new key in a section that already exists.
    EXPECT_FALSE(ini.SetValue("S", "other", "v", false));
    EXPECT_TRUE(ini.SetValue("s", "K", "w", false));  // another letter case changes only the value
    EXPECT_EQ(ini.GetValue("S", "k"), "w");
    ini.SetValue("S", "m", "1", true);
    ini.SetValue("T", "n", "2", true);
    EXPECT_EQ(ini.GetKeyCount("S"), 2);
    EXPECT_EQ(ini.GetKeyCount("U"), -1);
    // Indexes are zero-based in creation order and lookups ignore case, so "t" finds T at 1.
    EXPECT_EQ(ini.FindSection("t"), 1);
    EXPECT_EQ(ini.FindKey(0, "M"), 1);
    // A negative section index gives -1 rather than failing.
    EXPECT_EQ(ini.FindKey(-1, "k"), -1);
    EXPECT_TRUE(ini.DeleteKey("S", "k"));
    EXPECT_FALSE(ini.DeleteKey("S", "k"));
    // Deleting k moves m from index 1 down to 0.
    EXPECT_EQ(ini.FindKey(0, "m"), 0);
    EXPECT_TRUE(ini.DeleteSection("S"));
    EXPECT_FALSE(ini.DeleteSection("S"));
    // Deleting S moves T down to index 0.
    EXPECT_EQ(ini.FindSection("T"), 0);
    ini.SetPath("/somewhere/config.ini");
    // Clear drops every section but keeps the path.
    ini.Clear();
    EXPECT_EQ(ini.GetSectionCount(), 0);
    EXPECT_EQ(ini.GetPath(), "/somewhere/config.ini");
}

TEST(IniFile, ASectionThatLostItsKeysIsNotWritten)
{
    CTempFolder dir;
    CIniFile ini;
    SetDefaults(ini);
    ini.SetValue("Gone", "k", "v", true);
    // Gone now exists with no keys; the expected text shows that such a section is not written,
    // like [Empty] in the reading cases.
    ini.DeleteKey("Gone", "k");
    ini.SetPath(dir.File("config.ini"));
    ASSERT_TRUE(ini.WriteFile());
    EXPECT_EQ(ReadText(dir.File("config.ini")), kDefaultsText);
}

TEST(IniFile, ReadingTheSameFileTwiceAddsNothing)
{
    CTempFolder dir;
    CIniFile ini;
    const std::string first = ReadOverDefaultsAndWrite("[S]\n# note\na=1\n# note\n", ini, dir);
    // Reads the same file again over values that already hold it; the two comment lines must not
    // be appended a second time.
    ASSERT_TRUE(ini.ReadFile());
    ASSERT_TRUE(ini.WriteFile());
    EXPECT_EQ(ReadText(dir.File("config.ini")), first);
}

TEST(IniFile, AMissingFileKeepsTheDefaultsWithoutAnErrorText)
{
    CTempFolder dir;
    // A missing file, a file in a missing folder, and an empty path all make ReadFile return false
    // without setting an error text, and the defaults stay.
    for (const std::string& path : {dir.File("none.ini"), dir.File("none/config.ini"), std::string()})
    {
        CIniFile ini;
        SetDefaults(ini);
        ini.SetPath(path);
        EXPECT_FALSE(ini.ReadFile()) << path;
        EXPECT_TRUE(ini.GetErrorText().empty());
        EXPECT_EQ(ini.GetValue("Main", "DBPath"), "Palvoriant.MDB");
        EXPECT_EQ(ini.GetSectionCount(), 2);
    }
}

TEST(IniFile, AFolderCannotBeOpened)
{
    CTempFolder dir;
    CIniFile ini;
    SetDefaults(ini);
    // A path that names a folder exists but cannot be opened as a file; unlike a missing file,
    // this case sets the error text.
    ini.SetPath(dir.Path());
    EXPECT_FALSE(ini.ReadFile());
    EXPECT_EQ(ini.GetErrorText(), "Unable to open ini file.");
    EXPECT_EQ(ini.GetValue("Algorithm", "ComputeLevel"), "1");
}

TEST(IniFile, APathThatCannotBeWrittenChangesNothing)
{
    CTempFolder dir;
    std::filesystem::create_directory(std::filesystem::path(dir.Path()) / "folder");
    WriteText(dir.File("folder/inside.txt"), "keep");
    // A file in a missing folder, a path that is an existing folder, and an empty path; each write
    // must fail without an error text and without touching anything.
    for (const std::string& path : {dir.File("missing/config.ini"), dir.File("folder"), std::string()})
    {
        SCOPED_TRACE(path);
        CIniFile ini;
        SetDefaults(ini);
        ini.SetPath(path);
        EXPECT_FALSE(ini.WriteFile());
        EXPECT_TRUE(ini.GetErrorText().empty());
        EXPECT_EQ(ini.GetPath(), path);
        EXPECT_EQ(ini.GetSectionCount(), 2);
    }
    // The folder and its contents must survive the attempt to write over it.
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(dir.Path()) / "folder"));
    EXPECT_EQ(ReadText(dir.File("folder/inside.txt")), "keep");
    // No temporary file is left behind.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        ++entries;
    // Only the folder itself may remain.
    EXPECT_EQ(entries, 1);
}

TEST(IniFile, AWriteReplacesTheWholeOldFile)
{
    CTempFolder dir;
    const std::string path = dir.File("config.ini");
    // The old file is longer than the new contents; the exact match below shows the file is cut to
    // the new length, with no trailing z bytes.
    WriteText(path, std::string(10000, 'z'));
    CIniFile ini;
    SetDefaults(ini);
    ini.SetPath(path);
    ASSERT_TRUE(ini.WriteFile());
    EXPECT_EQ(ReadText(path), kDefaultsText);
}

TEST(IniFile, BinaryBytesAndHugeLinesDoNotBreakAReadOrAWrite)
{
    CTempFolder dir;
    // The explicit length keeps the embedded NUL byte in the string.
    std::string junk("[S]\nk=\0\xFF\xFE\r\x01=\n", 14);
    for (int i = 0; i < 256; ++i)
        junk += static_cast<char>(i);
    // A header line of 100000 brackets with no closing bracket, then a line of 200000 equals signs
    // ending in CR CR LF.
    junk += "\n[" + std::string(100000, '[') + "\n" + std::string(200000, '=') + "\r\r\n";
    const std::string path = dir.File("junk.ini");
    WriteText(path, junk);
    CIniFile ini;
    ini.SetPath(path);
    ASSERT_TRUE(ini.ReadFile());
    // The value keeps its NUL, a CR inside the line, and everything after the first equals sign,
    // including a later one.
    EXPECT_EQ(ini.GetValue("S", "k"), std::string("\0\xFF\xFE\r\x01=", 6));
    ASSERT_TRUE(ini.WriteFile());

    // What was written reads back to the same lines.
    CIniFile again;
    again.SetPath(path);
    ASSERT_TRUE(again.ReadFile());
    again.SetPath(dir.File("again.ini"));
    ASSERT_TRUE(again.WriteFile());
    EXPECT_EQ(ReadText(dir.File("again.ini")), ReadText(path));
}
