/*
 * Checks how a catalogue path is turned into connection text and which paths are refused before
 * the driver sees them. It also covers how opening, checking and connecting react to missing
 * files, wrong files, folders and old versions. Most tests install a CScriptedMessageHook so that
 * messages are recorded rather than shown. That lets each case count exactly what the user would
 * have been asked. OpenCatalogue only connects and does no check, CheckDatabase decides whether a
 * file is a usable current catalogue, and OpenCheckedCatalogue returns a cause text instead of
 * showing anything. ConnectDatabase works on the global configuration and database.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "CatalogueFixture.h"
#include "catalogue/BoxTable.h"
#include "catalogue/CatalogueMessages.h"
#include "catalogue/Connection.h"
#include "catalogue/ContainerTable.h"
#include "catalogue/GoodsSetTable.h"
#include "platform/StringTable.h"
#include "support/ScriptedMessageHook.h"
#include "tasks/IniFile.h"

TEST(DatabasePath, EmptyIsTheDefaultAndRelativeIsFromTheProgramFolder)
{
    struct Case
    {
        const char* dbPath;
        const char* programDir;
        const char* expected;
    };
    // An empty path gives the default file in the program folder. A relative path is joined to the
    // folder, and a separator is added when the folder lacks one, so "/opt/mv" plus "cat.db" gives
    // "/opt/mv/cat.db". An absolute path is kept as it is, and "./" is not normalised away.
    const Case cases[] = {
        {"", "/opt/mv/", "/opt/mv/Palvoriant.MDB"},
        {"data/cat.db", "/opt/mv/", "/opt/mv/data/cat.db"},
        {"./Palvoriant.MDB", "/opt/mv/", "/opt/mv/./Palvoriant.MDB"},
        {"/srv/cat.db", "/opt/mv/", "/srv/cat.db"},
        {"cat.db", "/opt/mv", "/opt/mv/cat.db"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveDatabasePath(c.dbPath, c.programDir), c.expected) << c.dbPath;
    // The missing-file test below depends on this text not creating the file it names.
    EXPECT_EQ(MakeConnectText("/srv/cat.db"), "DRIVER={SQLite3};Database=/srv/cat.db;NoCreat=1;StepAPI=1;Timeout=1");
}

TEST(DatabasePath, PathsThatWouldChangeTheConnectionTextAreRefusedBeforeTheDriver)
{
    CTempFolder folder;
    const std::string base = folder.File("cat.db");
    // Each path would add a key, braces or a control character to the semicolon-separated
    // connection text. Every layer must reject each one: IsSafeDatabasePath, OpenCatalogue with
    // exactly one kUnsafeDatabasePath message, and CheckDatabase.
    const std::string unsafe[] = {
        base + ";LoadExt=" + folder.File("evil.so"),
        base + ";DRIVER={Other}",
        folder.File("{x}.db"),
        base + "\n",
        base + "\x01",
        base + "\x7F",
    };
    for (const std::string& path : unsafe)
    {
        EXPECT_FALSE(IsSafeDatabasePath(path));
        CScriptedMessageHook hook;
        CDatabase database;
        EXPECT_FALSE(OpenCatalogue(database, path));
        EXPECT_FALSE(database.IsOpen());
        ASSERT_EQ(hook.GetRequests().size(), 1u);
        EXPECT_EQ(hook.GetRequests()[0].stringId, CatalogueMessage::kUnsafeDatabasePath);
        EXPECT_FALSE(hook.GetRequests()[0].text.empty());
        EXPECT_FALSE(CheckDatabase(path));
    }
    // The folder is still empty, so no refused path led to a file being made.
    EXPECT_TRUE(std::filesystem::is_empty(folder.File("")));
    // Non-ASCII letters, blanks and an apostrophe do not make a path unsafe.
    EXPECT_TRUE(IsSafeDatabasePath("/home/用户/目录 with blanks/cat's.db"));
}

TEST(Connection, AMissingFileShowsTheDriverTextOnceAndCreatesNothing)
{
    CTempFolder folder;
    const std::string path = folder.File("missing.db");
    CScriptedMessageHook hook;
    CDatabase database;
    EXPECT_FALSE(OpenCatalogue(database, path));
    EXPECT_FALSE(database.IsOpen());
    ASSERT_EQ(hook.GetRequests().size(), 1u);
    // The file named, then the driver's own text.
    EXPECT_EQ(hook.GetRequests()[0].stringId, CatalogueMessage::kConnectFailed);
    EXPECT_NE(hook.GetRequests()[0].text.find(path), std::string::npos);
    EXPECT_NE(hook.GetRequests()[0].text.find("SQLite"), std::string::npos);
    EXPECT_EQ(hook.GetRequests()[0].buttons, MessageButtons::ok);
    // Neither the failed open nor CheckDatabase leaves a file behind.
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(CheckDatabase(path));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(Connection, ATextFileConnectsButNothingLoads)
{
    CTempFolder folder;
    const std::string path = folder.File("notes.txt");
    std::ofstream(path) << "these are not the tables you are looking for\n";
    CScriptedMessageHook hook;
    CDatabase database;
    // A text file still connects. SetQuery with an empty filter reports 1, but every Load reports
    // 0, and only CheckDatabase rejects the file.
    ASSERT_TRUE(OpenCatalogue(database, path));  // no check at start-up
    EXPECT_TRUE(hook.GetRequests().empty());
    CBoxList goods;
    EXPECT_EQ(CBoxTable(goods, database).SetQuery(""), 1);
    EXPECT_EQ(CBoxTable(goods, database).Load(), 0);
    CContainerList containers;
    containers.SetSQL("SELECT * FROM CON");
    EXPECT_EQ(CContainerTable(containers, database).Load(), 0);
    CGoodsSetList sets;
    EXPECT_EQ(CGoodsSetTable(sets, database).Load(), 0);
    EXPECT_FALSE(CheckDatabase(path));
}

TEST(Connection, TheStarterCatalogueIsCurrentAndLoads)
{
    CTempFolder folder;
    // Built from the schema and the starter rows together, this is the catalogue that
    // CheckDatabase must accept.
    const std::string path = MakeCatalogue(folder, {SchemaScript(), StarterScript()});
    EXPECT_TRUE(CheckDatabase(path));
    CDatabase database;
    ASSERT_TRUE(OpenCatalogue(database, path));

    CContainerList containers;
    CContainerTable(containers, database).SetQuery("");
    ASSERT_EQ(containers.GetSize(), 3);
    // The containers come in name order, so "20' GP" is first and "40' HC" is third.
    EXPECT_EQ(containers[0].NAME, "20' GP");
    EXPECT_EQ(containers[0].REAL_L, 5898.0);
    EXPECT_EQ(containers[0].WEIGHT_CAPACITY, 28180000.0);
    EXPECT_EQ(containers[2].NAME, "40' HC");
    EXPECT_EQ(containers[2].REAL_H, 2698.0);
    for (const CContainerData& c : containers)
    {
        EXPECT_EQ(c.DIM_UNIT, 1);
        EXPECT_EQ(c.WEIGHT_UNIT, 2);  // kg: the tare and capacity show inside the dialog's range
        EXPECT_FALSE(c.ID.IsNull());
    }

    CBoxList goods;
    CBoxTable(goods, database).SetQuery("");
    ASSERT_GE(goods.GetSize(), 3);
    bool chineseName = false;
    for (const CBoxData& g : goods)
    {
        EXPECT_FALSE(g.ID.IsNull());
        EXPECT_EQ(g.DIMENSION_UNIT, 1);
        EXPECT_GE(g.STACK_CLASS, 1);
        EXPECT_GE(g.PCS_COUNT, 1);
        EXPECT_GT(g.REAL_LENGTH, 0.0);
        EXPECT_LE(g.REAL_HEIGHT, 10000.0);
        // In UTF-8 a leading byte of 0x80 or above starts a multibyte character, so at least one
        // name must begin with a non-ASCII letter.
        chineseName = chineseName || static_cast<unsigned char>(g.NAME[0]) >= 0x80;
    }
    EXPECT_TRUE(chineseName);

    CGoodsSetList sets;
    CGoodsSetTable(sets, database).SetQuery("");
    ASSERT_EQ(sets.GetSize(), 1);
    ASSERT_EQ(sets[0].GetBoxCount(), 2);
    EXPECT_GE(sets[0].GetBaseIndex(), 0);
    // Every member of the set must match a loaded goods row by ID.
    for (const CBoxData& member : sets[0].members)
        EXPECT_GE(goods.FindById(member.ID), 0);
}

TEST(Connection, VersionCheck)
{
    struct Case
    {
        const char* info;  // statement that sets table Info up
        bool accepted;
    };
    // These cases accept versions 0.0, 1.0, 2.0 and 2.3 and reject 1.1 and 0.3, so here a nonzero
    // minor passes only with major 2. A missing Info table is refused, while an empty one reads as
    // 0.0.
    const Case cases[] = {
        {"UPDATE Info SET DB_Major_Version = 0, DB_Minor_Version = 0", true},
        {"UPDATE Info SET DB_Major_Version = 1, DB_Minor_Version = 0", true},
        {"UPDATE Info SET DB_Major_Version = 2, DB_Minor_Version = 0", true},
        {"UPDATE Info SET DB_Major_Version = 2, DB_Minor_Version = 3", true},
        {"DELETE FROM Info", true},  // no row: NULLs read as 0, version 0.0
        {"UPDATE Info SET DB_Major_Version = 1, DB_Minor_Version = 1", false},
        {"UPDATE Info SET DB_Major_Version = 0, DB_Minor_Version = 3", false},
        {"DROP TABLE Info", false},
    };
    for (const Case& c : cases)
    {
        // Each case gets its own folder so that no catalogue file is shared.
        CTempFolder folder;
        const std::string path = MakeCatalogue(folder, {SchemaScript(), c.info});
        EXPECT_EQ(CheckDatabase(path), c.accepted) << c.info;
    }
}

TEST(Connection, ConnectDatabaseOpensTheConfiguredFile)
{
    CTempFolder folder;
    const std::string path = MakeCatalogue(folder, {SchemaScript()});
    // Only EXPECT checks follow, so a failed check still reaches the line that puts the saved
    // DBPath back.
    const std::string saved = theConfig.GetValue("Main", "DBPath");
    theConfig.SetValue("Main", "DBPath", path, true);
    EXPECT_TRUE(ConnectDatabase());
    EXPECT_TRUE(theDatabase.IsOpen());
    theDatabase.Close();

    // The hook is installed after the first connect, so only the failing connect's message is
    // counted.
    CScriptedMessageHook hook;
    theConfig.SetValue("Main", "DBPath", folder.File("gone.db"), true);
    EXPECT_FALSE(ConnectDatabase());
    EXPECT_FALSE(theDatabase.IsOpen());
    EXPECT_EQ(hook.GetRequests().size(), 1u);
    theConfig.SetValue("Main", "DBPath", saved, true);
}

TEST(Connection, TheStartUpConnectionGivesOneChineseCauseAndShowsNothing)
{
    CTempFolder folder;
    const std::string noise = folder.File("noise.MDB");
    {
        std::ofstream out(noise, std::ios::binary);
        // Writes 64 KiB of patterned bytes that do not form a SQLite database.
        for (int i = 0; i < 64 * 1024; ++i)
            out.put(static_cast<char>((i * 7919 + 13) % 251));
    }
    const std::string text = folder.File("notes.txt");
    std::ofstream(text) << "these are not the tables you are looking for\n";
    const std::string oldVersion =
        MakeCatalogue(folder, {SchemaScript(), "UPDATE Info SET DB_Major_Version = 1, DB_Minor_Version = 1"}, "old.db");
    const std::string current = MakeCatalogue(folder, {SchemaScript()}, "current.db");
    // A directory whose name looks like a catalogue file.
    std::filesystem::create_directory(folder.File("folder.MDB"));
    struct Case
    {
        std::string path;
        std::optional<int> cause;  // the cause's first line; nothing: the connection opens
        bool driverLine;           // the driver's words follow on a second line
    };
    // A garbled file and a text file both carry the driver's words on a second line. The old
    // version, the missing file, the folder and the unsafe path give only the cause line, and only
    // the current catalogue opens.
    const Case cases[] = {
        {noise, CatalogueMessage::kBadDatabase, true},
        {text, CatalogueMessage::kBadDatabase, true},
        {oldVersion, CatalogueMessage::kBadDatabase, false},
        {folder.File("missing.db"), CatalogueMessage::kFileMissing, false},
        {folder.File("folder.MDB"), CatalogueMessage::kNotAFile, false},
        {folder.File("a;b.db"), CatalogueMessage::kUnsafeDatabasePath, false},
        {current, std::nullopt, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        CScriptedMessageHook hook;
        CDatabase database;
        const std::optional<std::string> cause = OpenCheckedCatalogue(database, c.path);
        ASSERT_EQ(cause.has_value(), c.cause.has_value());
        EXPECT_EQ(database.IsOpen(), !c.cause);
        // The cause is returned to the caller, and nothing is shown on the way.
        EXPECT_TRUE(hook.GetRequests().empty()) << "the caller's question is the only message";
        if (!cause)
            continue;
        // The first line must be the resource text of the expected cause. Whether a newline exists
        // tells whether the driver's line follows.
        const std::size_t lineEnd = cause->find('\n');
        EXPECT_EQ(cause->substr(0, lineEnd), LoadResString(*c.cause));
        EXPECT_EQ(lineEnd != std::string::npos, c.driverLine) << *cause;
        EXPECT_EQ(cause->find("connect failed"), std::string::npos) << *cause;
    }
    // Probing the missing file did not create it.
    EXPECT_FALSE(std::filesystem::exists(folder.File("missing.db")));
}
