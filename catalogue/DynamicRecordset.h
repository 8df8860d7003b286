#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/DBFieldValue.h"
#include "catalogue/RecordRows.h"

class CDatabase;

// A record set opened on any SQL text, its columns bound when it opens: each column becomes a
// CDBFieldValue of the type its SQL type maps to, addressed by its name without regard to case.
//
// The whole result is read when the record set opens, so the rows can be counted, walked again
// from the first and written through the same connection while the record set stays open.
// Writing names the table: AddNew or Edit, then setters on the field values, then Update, which
// writes only the columns set, as bound parameters under quoted names. Every database error
// raises CDBException.
class CDynamicRecordset
{
public:
    explicit CDynamicRecordset(CDatabase* database = nullptr) : m_pDatabase(database) {}

    // The connection the record set opens on.
    CDatabase* m_pDatabase;

    // Runs the query; each '?' takes the next text parameter. Returns true or raises.
    bool Open(const std::string& sql, const std::vector<std::string>& params = {});
    bool IsOpen() const { return m_open; }
    // Runs the query and hands each row over as it is fetched: each call of row finds the row's
    // values as the current ones. No row is kept, so a result of any size takes the memory of
    // one row; afterwards the record set is closed. Raises as Open does.
    void ReadEachRow(const std::string& sql, const std::function<void()>& row,
                     const std::vector<std::string>& params = {});
    // The next Open tells the watch the number of rows fetched so far after every `every` rows.
    void WatchFetch(std::size_t every, std::function<void(std::size_t rows)> watch)
    {
        m_fetchEvery = every;
        m_fetchWatch = std::move(watch);
    }
    void Close();

    bool IsEOF() const { return m_row >= GetRecordCount(); }
    bool IsBOF() const { return m_rows.GetCount() == 0; }
    void MoveFirst() { MoveTo(0); }
    // Raises when the record set stands past its last row already.
    void MoveNext();
    int GetRecordCount() const { return static_cast<int>(m_rows.GetCount()); }

    // Index of the column of that name, compared without regard to case; -1 when there is none.
    int GetFieldIndex(const std::string& name) const;
    // The bound name of a column; empty when no column has that index.
    std::string GetFieldName(int index) const;
    int GetFieldCount() const { return static_cast<int>(m_fields.size()); }
    // The value of a column of the current row (past the last row, every value is NULL).
    CDBFieldValue& GetFieldValue(int index) { return m_fields.at(static_cast<std::size_t>(index)); }
    const CDBFieldValue& GetFieldValue(int index) const { return m_fields.at(static_cast<std::size_t>(index)); }
    // Every column's value of the current row, in column order.
    const std::vector<CDBFieldValue>& GetFieldValues() const { return m_fields; }

    // Starts a new row of table: every value NULL and unwritten.
    void AddNew(const std::string& table);
    // Starts changing the current row of table, found again by its value in keyColumn.
    void Edit(const std::string& table, const std::string& keyColumn);
    // Inserts the new row or updates the edited one. An edited row that is gone raises.
    void Update();
    void CancelUpdate();

private:
    enum class EditMode { none, adding, editing };

    // Runs the query and fetches its rows: each to row when given, else all kept in the set.
    void Run(const std::string& sql, const std::vector<std::string>& params, const std::function<void()>& row);
    void BindColumns(void* statement);
    void FetchRows(void* statement, const std::function<void()>& row = {});
    void MoveTo(int row);
    std::vector<const CDBFieldValue*> GetWrittenFields() const;

    bool m_open = false;
    std::vector<CDBFieldValue> m_fields;  // the columns, holding the current row's values
    CRecordRows m_rows;                   // the whole result
    int m_row = 0;
    std::map<std::string, int> m_nameToIndex;

    std::size_t m_fetchEvery = 0;
    std::function<void(std::size_t)> m_fetchWatch;

    EditMode m_editMode = EditMode::none;
    std::string m_updateTable;
    std::string m_keyColumn;
    CDBFieldValue m_keyValue;
};
