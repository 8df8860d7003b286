/*
 * Tests the catalogue's SQL script helpers. The first test checks how a script is split into
 * statements. The second checks that several scripts run as one run on an open database, which is
 * undone whole if any statement fails. The last two check that making a new catalogue file from
 * scripts never touches an existing file and leaves no file behind when a script fails.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "CatalogueFixture.h"
#include "catalogue/Connection.h"
#include "catalogue/SqlScript.h"

using Statements = std::vector<std::string>;

TEST(SqlScript, SplitsAtSemicolonsOutsideQuotesAndComments)
{
    struct Case
    {
        const char* script;
        Statements statements;
    };
    const Case cases[] = {
        {"A; B;", {"A", "B"}},
        {"A;\n  ;;\n B", {"A", "B"}},
        {"INSERT INTO T VALUES ('a;b', 'it''s; fine')", {"INSERT INTO T VALUES ('a;b', 'it''s; fine')"}},
        {"SELECT \"x;y\", [p;q] FROM T; X", {"SELECT \"x;y\", [p;q] FROM T", "X"}},
        {"-- a comment; with 'a quote\nA; /* b; 'c */ B", {"A", "B"}},
        {"A -- trailing; comment\n; B", {"A", "B"}},
        {"SELECT '--not a comment;' ; C", {"SELECT '--not a comment;'", "C"}},
        {"-- only a comment", {}},
        {"A 'unclosed; quote", {"A 'unclosed; quote"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitSqlScript(c.script), c.statements) << c.script;
}

TEST(SqlScript, AFailingStatementUndoesTheWholeRun)
{
    CTempFolder folder;
    const std::string path = MakeCatalogue(folder, {"CREATE TABLE KEEP (A INTEGER)"});
    CDatabase database;
    database.Open(MakeConnectText(path));
    // The second script fails on a missing table. The exception must leave no transaction open,
    // and the first script's CREATE must be undone with it.
    EXPECT_THROW(RunSqlScripts(database, {"CREATE TABLE T (A INTEGER); INSERT INTO T VALUES (1);",
                                          "INSERT INTO NOPE VALUES (2);"}),
                 CDBException);
    EXPECT_FALSE(database.InTransaction());
    // T was rolled back with the rest: making it again succeeds.
    EXPECT_NO_THROW(RunSqlScripts(database, {"CREATE TABLE T (A INTEGER)"}));
}

TEST(SqlScript, ACatalogueFileIsNeverOverwritten)
{
    CTempFolder folder;
    const std::string path = folder.File("Palvoriant.MDB");
    std::ofstream(path) << "the user's own";
    std::string error;
    EXPECT_FALSE(CreateCatalogueFile(path, {SchemaScript()}, error));
    EXPECT_FALSE(error.empty());
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "the user's own");
}

TEST(SqlScript, AFailedScriptLeavesNoFile)
{
    CTempFolder folder;
    const std::string path = folder.File("Palvoriant.MDB");
    std::string error;
    EXPECT_FALSE(CreateCatalogueFile(path, {SchemaScript(), "INSERT INTO NOPE VALUES (1)"}, error));
    EXPECT_NE(error.find("NOPE"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path));
}
