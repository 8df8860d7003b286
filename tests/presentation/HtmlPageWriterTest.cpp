/*
 * Tests the writer of a temporary HTML page, by default PVTH.htm in a per-user folder. Open
 * creates or empties the file, Write converts each string to the page's bytes, and Close also
 * reports an earlier failed write. The failing cases check that Write and Close fail after a
 * failed Open, that a full device makes Close fail, and that Open will not write through a
 * symbolic link.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "TestFiles.h"
#include "presentation/HtmlPageWriter.h"

namespace
{
std::string ReadText(const std::string& path)
{
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

TEST(HtmlPageWriterTest, WritesCrLfAndCp936)
{
    CTempFolder folder;
    CTempHtmlPage page(folder.Path());
    ASSERT_TRUE(page.Open());
    EXPECT_EQ(page.GetPath(), folder.File("PVTH.htm"));
    EXPECT_TRUE(page.Write("a\nb"));
    EXPECT_TRUE(page.Write("集装箱"));
    EXPECT_TRUE(page.Close());
    // Each bare \n becomes \r\n, and the three UTF-8 characters, nine bytes in the source, come
    // out as six bytes.
    EXPECT_EQ(ReadText(folder.File("PVTH.htm")), "a\r\nb\xBC\xAF\xD7\xB0\xCF\xE4");
}

TEST(HtmlPageWriterTest, SecondReportReplacesTheFirst)
{
    CTempFolder folder;
    CTempHtmlPage page(folder.Path());
    ASSERT_TRUE(page.Open());
    page.Write("a long first report");
    page.Close();
    ASSERT_TRUE(page.Open());
    page.Write("second");
    page.Close();
    // Reopening truncates the file, so no tail of the longer first report survives.
    EXPECT_EQ(ReadText(folder.File("PVTH.htm")), "second");
}

TEST(HtmlPageWriterTest, UnencodableCharacterBecomesQuestionMark)
{
    CTempFolder folder;
    CTempHtmlPage page(folder.Path());
    ASSERT_TRUE(page.Open());
    page.Write("A\xF0\x9F\x98\x80" "B");  // an emoji between two letters
    page.Close();
    // A four-byte UTF-8 character with no equivalent becomes a single question mark.
    EXPECT_EQ(ReadText(folder.File("PVTH.htm")), "A?B");
}

TEST(HtmlPageWriterTest, NothingIsWrittenWhenNotOpen)
{
    const std::string missing = "/nonexistent-merovane-folder";
    // A missing folder, a folder where files cannot be created and an empty path all make Open
    // fail.
    for (const std::string& folder : {missing, std::string("/proc"), std::string()})
    {
        CTempHtmlPage page(folder);
        EXPECT_FALSE(page.Open()) << folder;
        EXPECT_FALSE(page.Write("x")) << folder;
        EXPECT_FALSE(page.Close()) << folder;
    }
}

TEST(HtmlPageWriterTest, FailedWriteMakesCloseFail)
{
    // The second argument names the file, so this page is /dev/full: opening succeeds, but writing
    // fails for lack of space.
    CTempHtmlPage page("/dev", "full");
    ASSERT_TRUE(page.Open());
    EXPECT_FALSE(page.Write("no room"));
    EXPECT_FALSE(page.Close());
}

TEST(HtmlPageWriterTest, DoesNotFollowALink)
{
    CTempFolder folder;
    const std::string victim = folder.File("victim.txt");
    {
        CTempHtmlPage other(folder.Path(), "victim.txt");
        ASSERT_TRUE(other.Open());
        other.Write("keep");
        other.Close();
    }
    // Puts a link where the page would go; Open must refuse it and leave the target's contents
    // unchanged.
    ASSERT_EQ(symlink(victim.c_str(), folder.File("PVTH.htm").c_str()), 0);
    CTempHtmlPage page(folder.Path());
    EXPECT_FALSE(page.Open());
    EXPECT_EQ(ReadText(victim), "keep");
}

TEST(HtmlPageWriterTest, PrivateFolderIsOnlyForThisUser)
{
    const std::string& folder = CTempHtmlPage::GetPrivateTempFolder();
    ASSERT_FALSE(folder.empty());
    // Each call returns the same string object, so the folder is chosen once and then reused.
    EXPECT_EQ(&folder, &CTempHtmlPage::GetPrivateTempFolder());
    struct stat info{};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // Only the owner may read, write or enter the folder.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    CTempHtmlPage page;
    ASSERT_TRUE(page.Open());
    EXPECT_EQ(page.GetPath(), folder + "/PVTH.htm");
    EXPECT_TRUE(page.Close());
    // Delete removes the page after Close.
    EXPECT_TRUE(page.Delete());
}
}  // namespace
