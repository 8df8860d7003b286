/*
 * Checks the dynamic recordset against the catalogue database and tables created in each test. It
 * covers how column names are numbered and looked up, and how declared column types choose value
 * types. It also checks what AddNew, Edit and Update write, and that walking, misuse and bound
 * parameters behave as expected. Reads go through Open and the row-moving calls. Writes name their
 * table in AddNew or Edit, set field values, and are sent by Update.
 */
#include <gtest/gtest.h>

#include "CatalogueFixture.h"
#include "catalogue/DynamicRecordset.h"

using DynamicRecordset = CatalogueTest;

TEST_F(DynamicRecordset, RepeatedNamesAreNumberedAndLookupIgnoresCase)
{
    CDynamicRecordset rs(&m_db);
    // Names are upper-cased, and repeats get a number from 2 on. An index past the end gives an
    // empty name, and an unknown name gives -1.
    rs.Open("SELECT 1 AS ID, 2 AS id, 3 AS Id, 4 AS name");
    ASSERT_EQ(rs.GetFieldCount(), 4);
    EXPECT_EQ(rs.GetFieldName(0), "ID");
    EXPECT_EQ(rs.GetFieldName(1), "ID2");
    EXPECT_EQ(rs.GetFieldName(2), "ID3");
    EXPECT_EQ(rs.GetFieldName(3), "NAME");
    EXPECT_EQ(rs.GetFieldName(4), "");
    EXPECT_EQ(rs.GetFieldIndex("id3"), 2);
    EXPECT_EQ(rs.GetFieldIndex("Name"), rs.GetFieldIndex("NAME"));
    EXPECT_EQ(rs.GetFieldIndex("missing"), -1);
    EXPECT_EQ(rs.GetFieldValue(rs.GetFieldIndex("ID2")).AsString(), "2");
}

TEST_F(DynamicRecordset, DeclaredTypeGivesTheValueType)
{
    struct Case
    {
        const char* declared;
        DBVariantType type;
    };
    // VARCHAR(32) is a string column but VARCHAR(300) is long data, like TEXT, MEMO and BLOB.
    // BIGINT, LONG and BYTE read as strings.
    const Case cases[] = {
        {"VARCHAR(32)", DBVT_STRING}, {"CHAR(4)", DBVT_STRING},    {"NUMERIC", DBVT_DOUBLE},
        {"BIGINT", DBVT_STRING},      {"INTEGER", DBVT_LONG},      {"SMALLINT", DBVT_LONG},
        {"TINYINT", DBVT_UCHAR},      {"BIT", DBVT_BOOL},          {"DOUBLE", DBVT_DOUBLE},
        {"FLOAT", DBVT_DOUBLE},       {"REAL", DBVT_DOUBLE},       {"DATETIME", DBVT_DATE},
        {"DATE", DBVT_DATE},          {"TIME", DBVT_DATE},         {"TEXT", DBVT_BINARY},
        {"MEMO", DBVT_BINARY},        {"VARCHAR(300)", DBVT_BINARY}, {"BLOB", DBVT_BINARY},
        {"LONG", DBVT_STRING},        {"BYTE", DBVT_STRING},
    };
    std::string columns;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        columns += (i ? ", C" : "C") + std::to_string(i) + " " + cases[i].declared;
    Exec("CREATE TABLE T (" + columns + ")");

    CDynamicRecordset rs(&m_db);
    rs.Open("SELECT * FROM T");
    ASSERT_EQ(rs.GetFieldCount(), static_cast<int>(std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(rs.GetFieldValue(static_cast<int>(i)).GetType(), cases[i].type) << cases[i].declared;
}

TEST_F(DynamicRecordset, SmallIntReadsAndWritesAsLong)
{
    Exec("CREATE TABLE T (K VARCHAR(8), S SMALLINT)");
    CDynamicRecordset rs(&m_db);
    rs.Open("SELECT * FROM T");
    rs.AddNew("T");
    rs.GetFieldValue(0).SetString("k");
    rs.GetFieldValue(1).SetLong(-70000);  // a long, not cut to 16 bits
    rs.Update();
    // The new row is read back by opening the query again.
    rs.Open("SELECT * FROM T");
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.GetFieldValue(1).GetType(), DBVT_LONG);
    EXPECT_EQ(rs.GetFieldValue(1).AsLong(), -70000);
}

TEST_F(DynamicRecordset, LongTextIsReadWholeAndNeverWritten)
{
    Exec("CREATE TABLE T (K VARCHAR(8), M TEXT)");
    std::string memo;
    // 3000 repeats of a two-character text, much longer than any string column.
    for (int i = 0; i < 3000; ++i)
        memo += "备忘";
    Exec("INSERT INTO T VALUES ('k', '" + memo + "')");

    CDynamicRecordset rs(&m_db);
    rs.Open("SELECT * FROM T");
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.GetFieldValue(1).AsString(), memo);
    // Setting the TEXT column is ignored because long data is never written, so the stored memo is
    // unchanged.
    rs.Edit("T", "K");
    rs.GetFieldValue(1).SetString("changed");
    rs.Update();
    EXPECT_EQ(Value("SELECT M FROM T"), memo);
}

TEST_F(DynamicRecordset, TextsLongerThanTheColumnStayWhole)
{
    // SQLite does not enforce the declared VARCHAR length, so the recordset must not cut the 700
    // characters either.
    Exec("CREATE TABLE T (K VARCHAR(4), V VARCHAR(4))");
    std::string text;
    for (int i = 0; i < 700; ++i)
        text += "汉";
    CDynamicRecordset rs(&m_db);
    rs.Open("SELECT * FROM T");
    rs.AddNew("T");
    rs.GetFieldValue(0).SetString("key");
    rs.GetFieldValue(1).SetString(text);
    rs.Update();
    rs.Open("SELECT * FROM T");
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.GetFieldValue(1).AsString(), text);
}

TEST_F(DynamicRecordset, OnlyTheColumnsSetAreWritten)
{
    Exec("CREATE TABLE T (K VARCHAR(8), A INTEGER DEFAULT 5, B INTEGER DEFAULT 6)");
    CDynamicRecordset rs(&m_db);
    rs.Open("SELECT * FROM T");
    rs.AddNew("T");
    rs.GetFieldValue(rs.GetFieldIndex("K")).SetString("k");
    rs.GetFieldValue(rs.GetFieldIndex("B")).SetLong(9);
    rs.Update();
    // Column A was never set, so it is left out of the insert and its default 5 applies.
    EXPECT_EQ(Rows("SELECT K, A, B FROM T"), (std::vector<std::vector<std::string>>{{"k", "5", "9"}}));
}

TEST_F(DynamicRecordset, WalksTheRowsAgainAndRaisesOnMisuse)
{
    Exec("CREATE TABLE T (K VARCHAR(8))");
    Exec("INSERT INTO T VALUES ('a'), ('b')");
    CDynamicRecordset rs(&m_db);
    rs.Open("SELECT K FROM T ORDER BY K");
    // The count is known before the rows are walked.
    EXPECT_EQ(rs.GetRecordCount(), 2);
    rs.MoveNext();
    rs.MoveNext();
    ASSERT_TRUE(rs.IsEOF());
    EXPECT_TRUE(rs.GetFieldValue(0).IsNull());  // past the last row
    // Moving or editing past the last row throws, and so does an Edit whose key column does not
    // exist.
    EXPECT_THROW(rs.MoveNext(), CDBException);
    EXPECT_THROW(rs.Edit("T", "K"), CDBException);
    rs.MoveFirst();
    EXPECT_EQ(rs.GetFieldValue(0).AsString(), "a");
    EXPECT_THROW(rs.Edit("T", "NOPE"), CDBException);

    // Edit finds its row by the key; a row deleted meanwhile fails the update.
    rs.Edit("T", "K");
    rs.GetFieldValue(0).SetString("c");
    Exec("DELETE FROM T WHERE K = 'a'");
    EXPECT_THROW(rs.Update(), CDBException);

    CDynamicRecordset missing(&m_db);
    EXPECT_THROW(missing.Open("SELECT * FROM NO_SUCH_TABLE"), CDBException);
    // A recordset with no database throws on Open.
    CDynamicRecordset unconnected;
    EXPECT_THROW(unconnected.Open("SELECT 1"), CDBException);
}

TEST_F(DynamicRecordset, QueryParametersAreBoundNotFormatted)
{
    Exec("CREATE TABLE T (K VARCHAR(40))");
    const std::string tricky = "x' OR '1'='1";
    Exec("INSERT INTO T VALUES ('a')");
    CDynamicRecordset rs(&m_db);
    // When bound, the quoted text is compared as a plain value, so it matches nothing. The delete
    // also removes nothing, leaving the one row.
    rs.Open("SELECT * FROM T WHERE K = ?", {tricky});
    EXPECT_TRUE(rs.IsEOF());
    m_db.ExecuteSQL("DELETE FROM T WHERE K = ?", {tricky});
    EXPECT_EQ(Count("T"), 1);
}

TEST_F(DynamicRecordset, EveryTypeComesBackRowByRowWithItsNulls)
{
    // Each row keeps only its values; NULLs between values must not shift the ones after them.
    Exec("CREATE TABLE T (K VARCHAR(8), I INTEGER, B BIT, U TINYINT, D DOUBLE, W DATETIME, M TEXT, S VARCHAR(40))");
    Exec("INSERT INTO T VALUES ('a', -7, 1, 200, 2.5, '2024-02-29 13:14:15', 'memo', 'last')");
    Exec("INSERT INTO T VALUES ('b', NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
    Exec("INSERT INTO T VALUES ('c', 2147483647, 0, 0, -1e300, NULL, '', '文字')");
    CDynamicRecordset rs(&m_db);
    rs.Open("SELECT * FROM T ORDER BY K");
    const auto rowTexts = [&rs] {
        std::vector<std::string> texts;
        for (int i = 0; i < rs.GetFieldCount(); ++i)
        {
            const CDBFieldValue& value = rs.GetFieldValue(i);
            texts.push_back(value.IsNull() ? "NULL" : value.AsString());
        }
        return texts;
    };
    const CDBTimeStamp leapDay{2024, 2, 29, 13, 14, 15, 0};
    // A second pass after MoveFirst must read the same values as the first.
    for (int pass = 0; pass < 2; ++pass)
    {
        rs.MoveFirst();
        EXPECT_EQ(rs.GetFieldValue(1).AsLong(), -7);
        EXPECT_TRUE(rs.GetFieldValue(2).AsBool());
        // 200 comes back through the TINYINT column unchanged.
        EXPECT_EQ(rs.GetFieldValue(3).AsChar(), 200);
        EXPECT_EQ(rs.GetFieldValue(4).AsDouble(), 2.5);
        EXPECT_EQ(rs.GetFieldValue(5).AsDateTime(), leapDay);
        EXPECT_EQ(rs.GetFieldValue(6).GetLongBinary(), "memo");
        EXPECT_EQ(rs.GetFieldValue(7).AsString(), "last");
        rs.MoveNext();
        EXPECT_EQ(rowTexts(), (std::vector<std::string>{"b", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL"}));
        rs.MoveNext();
        EXPECT_EQ(rs.GetFieldValue(1).AsLong(), 2147483647);
        EXPECT_FALSE(rs.GetFieldValue(2).AsBool());
        // A zero and an empty text are values, not NULL.
        EXPECT_FALSE(rs.GetFieldValue(3).IsNull());
        EXPECT_EQ(rs.GetFieldValue(4).AsDouble(), -1e300);
        EXPECT_TRUE(rs.GetFieldValue(5).IsNull());
        EXPECT_FALSE(rs.GetFieldValue(6).IsNull());
        EXPECT_EQ(rs.GetFieldValue(7).AsString(), "文字");
    }

    // An edited row shows its change when walked again; the rows around it stay as they were.
    rs.MoveFirst();
    rs.MoveNext();
    rs.Edit("T", "K");
    rs.GetFieldValue(1).SetLong(42);
    rs.GetFieldValue(7).SetString("a longer text than the row held before");
    rs.Update();
    // After Update the written flag is cleared.
    EXPECT_FALSE(rs.GetFieldValue(1).IsWritten());
    rs.MoveFirst();
    EXPECT_EQ(rs.GetFieldValue(7).AsString(), "last");
    rs.MoveNext();
    // Row "b" keeps its other NULLs and now holds the longer text.
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"b", "42", "NULL", "NULL", "NULL", "NULL", "NULL",
                                                     "a longer text than the row held before"}));
    rs.MoveNext();
    EXPECT_EQ(rs.GetFieldValue(7).AsString(), "文字");
}
