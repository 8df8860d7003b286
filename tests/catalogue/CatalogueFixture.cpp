/*
 * Builds a fresh catalogue that holds only the schema for each test and opens it with the same
 * connection text the program uses. It also adds helpers that run SQL on that connection and read
 * results back as text. Rows walks a recordset to its end, and Value and Count are built on top of
 * Rows.
 */
#include "CatalogueFixture.h"

#include "catalogue/Connection.h"
#include "catalogue/DynamicRecordset.h"

void CatalogueTest::SetUp()
{
    m_path = MakeCatalogue(m_folder, {SchemaScript()});
    m_db.Open(MakeConnectText(m_path));
}

void CatalogueTest::Exec(const std::string& sql)
{
    m_db.ExecuteSQL(sql);
}

std::vector<std::vector<std::string>> CatalogueTest::Rows(const std::string& sql)
{
    CDynamicRecordset rs(&m_db);
    rs.Open(sql);
    std::vector<std::vector<std::string>> rows;
    for (; !rs.IsEOF(); rs.MoveNext())
    {
        std::vector<std::string>& row = rows.emplace_back();
        for (int i = 0; i < rs.GetFieldCount(); ++i)
        {
            const CDBFieldValue& value = rs.GetFieldValue(i);
            row.push_back(value.IsNull() ? "NULL" : value.AsString());
        }
    }
    return rows;
}

std::string CatalogueTest::Value(const std::string& sql)
{
    const auto rows = Rows(sql);
    // An empty result, or a first row with no columns, gives the marker text rather than an
    // out-of-range read.
    return rows.empty() || rows[0].empty() ? "<no row>" : rows[0][0];
}

int CatalogueTest::Count(const std::string& table)
{
    // If the query yields no row, std::stoi receives the marker text and throws
    // std::invalid_argument.
    return std::stoi(Value("SELECT COUNT(*) FROM " + table));
}
