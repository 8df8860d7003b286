#include <gtest/gtest.h>

#include "CatalogueFixture.h"
#include "catalogue/DynamicRecordset.h"

using DynamicRecordset = CatalogueTest;

TEST_F(DynamicRecordset, RepeatedNamesAreNumberedAndLookupIgnoresCase)
{
    CDynamicRecordset rs(&m_db);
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
    rs.Open("SELECT * FROM T");
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.GetFieldValue(1).GetType(), DBVT_LONG);
    EXPECT_EQ(rs.GetFieldValue(1).AsLong(), -70000);
}

TEST_F(DynamicRecordset, LongTextIsReadWholeAndNeverWritten)
{
    Exec("CREATE TABLE T (K VARCHAR(8), M TEXT)");
    std::string memo;
    for (int i = 0; i < 3000; ++i)
        memo += "备忘";
    Exec("INSERT INTO T VALUES ('k', '" + memo + "')");

    CDynamicRecordset rs(&m_db);
    rs.Open("SELECT * FROM T");
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.GetFieldValue(1).AsString(), memo);
    rs.Edit("T", "K");
    rs.GetFieldValue(1).SetString("changed");
    rs.Update();
    EXPECT_EQ(Value("SELECT M FROM T"), memo);
}

TEST_F(DynamicRecordset, TextsLongerThanTheColumnStayWhole)
{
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
    EXPECT_EQ(Rows("SELECT K, A, B FROM T"), (std::vector<std::vector<std::string>>{{"k", "5", "9"}}));
}

TEST_F(DynamicRecordset, WalksTheRowsAgainAndRaisesOnMisuse)
{
    Exec("CREATE TABLE T (K VARCHAR(8))");
    Exec("INSERT INTO T VALUES ('a'), ('b')");
    CDynamicRecordset rs(&m_db);
    rs.Open("SELECT K FROM T ORDER BY K");
    EXPECT_EQ(rs.GetRecordCount(), 2);
    rs.MoveNext();
    rs.MoveNext();
    ASSERT_TRUE(rs.IsEOF());
    EXPECT_TRUE(rs.GetFieldValue(0).IsNull());  // past the last row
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
    CDynamicRecordset unconnected;
    EXPECT_THROW(unconnected.Open("SELECT 1"), CDBException);
}

TEST_F(DynamicRecordset, QueryParametersAreBoundNotFormatted)
{
    Exec("CREATE TABLE T (K VARCHAR(40))");
    const std::string tricky = "x' OR '1'='1";
    Exec("INSERT INTO T VALUES ('a')");
    CDynamicRecordset rs(&m_db);
    rs.Open("SELECT * FROM T WHERE K = ?", {tricky});
    EXPECT_TRUE(rs.IsEOF());
    m_db.ExecuteSQL("DELETE FROM T WHERE K = ?", {tricky});
    EXPECT_EQ(Count("T"), 1);
}
