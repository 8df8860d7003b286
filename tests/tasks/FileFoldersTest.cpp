/*
 * Tests that the folder a file question opens in is remembered for each file kind, survives
 * writing and re-reading the configuration, and falls back to HOME when nothing usable is stored.
 * CHomeFolder points HOME at a temporary folder for the test's lifetime, so the fallback can be
 * compared with a known path. Restarted writes the configuration to a file and reads it into a
 * fresh CIniFile, which acts as an exit followed by the next start.
 */
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "support/FileBytesFixtures.h"
#include "support/TempFolder.h"
#include "tasks/FileFolders.h"
#include "tasks/IniFile.h"

namespace
{
// Points HOME at a folder of the test's own while it lives.
class CHomeFolder
{
public:
    CHomeFolder()
    {
        // The old HOME is kept before it is overwritten; if HOME was unset, m_saved stays empty
        // and the destructor unsets HOME instead of setting it.
        if (const char* home = std::getenv("HOME"))
            m_saved = home;
        setenv("HOME", m_home.Path().c_str(), 1);
    }
    ~CHomeFolder()
    {
        if (m_saved)
            setenv("HOME", m_saved->c_str(), 1);
        else
            unsetenv("HOME");
    }
    const std::string& Path() const { return m_home.Path(); }

private:
    CTempFolder m_home;
    std::optional<std::string> m_saved;
};

// The configuration written at exit and read at the next start.
CIniFile Restarted(CIniFile& config, const CTempFolder& folder)
{
    config.SetPath(folder.File("config.ini"));
    EXPECT_TRUE(config.WriteFile());
    // A fresh CIniFile reads the written file, so only what WriteFile stored reaches the result; a
    // failed write or read is recorded as a test failure but still returns.
    CIniFile next;
    next.SetPath(folder.File("config.ini"));
    EXPECT_TRUE(next.ReadFile());
    return next;
}
}  // namespace

TEST(FileFolders, AKindNeverAskedStartsAtHome)
{
    CHomeFolder home;
    CIniFile config;
    EXPECT_EQ(FileQuestionFolder(config, "pvf"), home.Path());
    EXPECT_EQ(FileQuestionFolder(config, ""), home.Path());
}

TEST(FileFolders, EachKindStartsWhereItsLastFileWasAfterARestart)
{
    CHomeFolder home;
    CTempFolder tasks;
    CTempFolder books;
    CTempFolder program;
    std::filesystem::create_directory(tasks.File("方案"));
    CIniFile config;
    RememberFileFolder(config, "pvf", tasks.File("方案/一.pvf"));
    RememberFileFolder(config, "xlsx", books.File("清单.xlsx"));
    // The later file of a kind wins; a kind named in another case is the same kind.
    RememberFileFolder(config, "PVF", tasks.File("方案/二.pvf"));

    CIniFile next = Restarted(config, program);
    EXPECT_EQ(FileQuestionFolder(next, "pvf"), tasks.File("方案"));
    EXPECT_EQ(FileQuestionFolder(next, "xlsx"), books.Path());
    EXPECT_EQ(FileQuestionFolder(next, "png"), home.Path());
}

TEST(FileFolders, AFolderThatIsGoneOrUnusableStartsAtHome)
{
    CHomeFolder home;
    CTempFolder folder;
    // Each bad value is stored directly under Folders/pvf with SetValue rather than through
    // RememberFileFolder, so the check covers whatever a configuration file might hold.
    const struct
    {
        const char* name;
        std::string value;
    } cases[] = {
        {"removed", folder.File("gone")},
        {"relative", "some/folder"},
        {"a file", folder.File("file.pvf")},
        {"empty", ""},
    };
    // Written after the cases are built but before the loop, so the "a file" case names an
    // existing regular file rather than a missing path.
    WriteFileText(folder.File("file.pvf"), "PVF");
    for (const auto& c : cases)
    {
        CIniFile config;
        config.SetValue("Folders", "pvf", c.value, true);
        EXPECT_EQ(FileQuestionFolder(config, "pvf"), home.Path()) << c.name;
    }
}

TEST(FileFolders, AFolderNameWithALineBreakIsNotKept)
{
    CHomeFolder home;
    CTempFolder folder;
    CTempFolder program;
    // A real folder whose name holds a newline: nothing is kept for it, no Folders section appears
    // after the restart, and the unrelated DBPath value still reads back.
    const std::string odd = folder.File("a\nb");
    std::filesystem::create_directory(odd);
    CIniFile config;
    config.SetValue("Main", "DBPath", "Palvoriant.MDB", true);
    RememberFileFolder(config, "pvf", odd + "/x.pvf");
    CIniFile next = Restarted(config, program);
    EXPECT_EQ(FileQuestionFolder(next, "pvf"), home.Path());
    EXPECT_EQ(next.GetValue("Main", "DBPath"), "Palvoriant.MDB");
    EXPECT_EQ(next.FindSection("Folders"), -1);
}
