/*
 * Runs a query on a CDatabase and either keeps its rows as a snapshot to move through or hands
 * each fetched row to a callback, and writes single rows back with INSERT or UPDATE. Run prepares
 * the statement and binds every parameter as text; BindColumns then gives each result column a
 * CDBFieldValue whose type follows its SQL type, and FetchRows reads every row into those values.
 * Open keeps the rows in m_rows; ReadEachRow hands them on and closes. AddNew or Edit starts a
 * change on m_fields, setters mark values written, and Update builds its statement from only the
 * written columns; MoveTo reloads m_fields from the snapshot, dropping any change not yet written.
 */
#include "catalogue/DynamicRecordset.h"

#include "catalogue/Database.h"
#include "catalogue/OdbcStatement.h"

namespace
{
std::string ToUpperAscii(std::string text)
{
    // Only ASCII letters: bytes of multi-byte characters stay as they are.
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Doubles every double quote inside the name and wraps it in double quotes: a"b becomes "a""b".
std::string QuoteIdentifier(const std::string& name)
{
    std::string quoted = "\"";
    for (char c : name)
    {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + '"';
}

DBVariantType ValueTypeOf(SQLSMALLINT sqlType)
{
    switch (sqlType)
    {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_NUMERIC:
    case SQL_DECIMAL:
    case SQL_BIGINT:
        // Exact numbers and 64-bit integers are read as text, which keeps digits a double or a
        // 32-bit value would lose; the getters convert the text when asked.
        return DBVT_STRING;
    case SQL_INTEGER:
    case SQL_SMALLINT:  // held as long from the start
        return DBVT_LONG;
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return DBVT_DOUBLE;
    case SQL_REAL:
        return DBVT_SINGLE;
    case SQL_DATE:
    case SQL_TIME:
    case SQL_TIMESTAMP:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TYPE_TIMESTAMP:
        return DBVT_DATE;
    case SQL_BIT:
        return DBVT_BOOL;
    case SQL_TINYINT:
        return DBVT_UCHAR;
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR:
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
        // Long text is read as bytes together with the binary types, and like them is left out of
        // every INSERT or UPDATE, as GetWrittenFields skips DBVT_BINARY.
        return DBVT_BINARY;
    default:
        // An unknown SQL type binds as DBVT_NULL: FetchRows skips it, every setter ignores it and
        // it is never written.
        return DBVT_NULL;
    }
}

// Reads a fixed-size value; false when the column is NULL.
template <typename T>
bool GetFixed(SQLHSTMT statement, SQLUSMALLINT column, SQLSMALLINT cType, T& value)
{
    SQLLEN indicator = 0;
    // The buffer length passed is sizeof value, so T must match the C type asked for, as
    // SQLINTEGER does for SQL_C_SLONG.
    CheckOdbc(SQLGetData(statement, column, cType, &value, sizeof value, &indicator), SQL_HANDLE_STMT, statement);
    return indicator != SQL_NULL_DATA;
}

// Reads a text or long data whole, piece by piece; false when the column is NULL.
bool GetLong(SQLHSTMT statement, SQLUSMALLINT column, SQLSMALLINT cType, std::string& value)
{
    value.clear();
    char buffer[4096];
    // A full text piece holds 4095 bytes and its NUL, a binary piece 4096; a 10000-byte text
    // arrives as 4095 + 4095 + 1810.
    const SQLLEN room = cType == SQL_C_CHAR ? sizeof buffer - 1 : sizeof buffer;  // a text piece ends in a NUL
    for (;;)
    {
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(statement, column, cType, buffer, sizeof buffer, &indicator);
        // SQL_NO_DATA means the column has no pieces left, which ends the value as read so far.
        if (rc == SQL_NO_DATA)
            return true;
        CheckOdbc(rc, SQL_HANDLE_STMT, statement);
        if (indicator == SQL_NULL_DATA)
            return false;
        // The indicator gives the bytes still to come; when it is unknown (SQL_NO_TOTAL) or larger
        // than the room, the buffer was filled and another call follows.
        const bool whole = indicator != SQL_NO_TOTAL && indicator <= room;
        value.append(buffer, static_cast<std::size_t>(whole ? indicator : room));
        if (whole)
            return true;
    }
}
}  // namespace

bool CDynamicRecordset::Open(const std::string& sql, const std::vector<std::string>& params)
{
    Run(sql, params, {});
    m_open = true;
    MoveFirst();
    return true;
}

void CDynamicRecordset::ReadEachRow(const std::string& sql, const std::function<void()>& row,
                                    const std::vector<std::string>& params)
{
    Run(sql, params, row);
    // Close empties m_fields, so the values the callback saw last are gone once ReadEachRow
    // returns.
    Close();
}

void CDynamicRecordset::Run(const std::string& sql, const std::vector<std::string>& params,
                            const std::function<void()>& row)
{
    Close();
    if (m_pDatabase == nullptr)
        throw CDBException("The record set has no database.");
    // A statement that handed a row on is not run again.
    bool handedOn = false;
    // Without a callback counted stays empty, and FetchRows appends every row to m_rows instead.
    std::function<void()> counted;
    if (row)
        counted = [&] {
            handedOn = true;
            row();
        };
    m_pDatabase->RunStatement([&] {
        RunWhileHeld(
            [&] {
                COdbcStatement statement(m_pDatabase->GetHandle());
                statement.Prepare(sql);
                for (const std::string& param : params)
                    statement.BindText(param);
                statement.Execute();
                // Columns are described after Execute on each try, as the shape of the result is
                // known only then.
                BindColumns(statement.GetHandle());
                FetchRows(statement.GetHandle(), counted);
            },
            [&] { return !handedOn; });
    });
}

void CDynamicRecordset::Close()
{
    m_open = false;
    m_fields.clear();
    m_rows.Clear();
    m_nameToIndex.clear();
    m_row = 0;
    m_editMode = EditMode::none;
}

void CDynamicRecordset::BindColumns(void* handle)
{
    const auto statement = static_cast<SQLHSTMT>(handle);
    SQLSMALLINT count = 0;
    CheckOdbc(SQLNumResultCols(statement, &count), SQL_HANDLE_STMT, statement);
    m_fields.assign(static_cast<std::size_t>(count), CDBFieldValue());
    for (SQLSMALLINT i = 0; i < count; ++i)
    {
        const auto column = static_cast<SQLUSMALLINT>(i + 1);
        std::string name(256, '\0');
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT sqlType = 0;
        SQLULEN size = 0;
        SQLSMALLINT digits = 0;
        SQLSMALLINT nullable = 0;
        // SQLDescribeCol reports the full length even when it cut the name, so a name of 256 bytes
        // or more is described again into a buffer one byte longer than it, with room for the NUL.
        for (;;)
        {
            CheckOdbc(SQLDescribeCol(statement, column, reinterpret_cast<SQLCHAR*>(name.data()),
                                     static_cast<SQLSMALLINT>(name.size()), &nameLength, &sqlType, &size, &digits,
                                     &nullable),
                      SQL_HANDLE_STMT, statement);
            if (static_cast<std::size_t>(nameLength) < name.size())
                break;
            name.assign(static_cast<std::size_t>(nameLength) + 1, '\0');
        }
        name.resize(static_cast<std::size_t>(nameLength));

        CDBFieldValue& value = m_fields[static_cast<std::size_t>(i)];
        value.m_type = ValueTypeOf(sqlType);
        value.m_columnName = name;
        // A repeated name is bound as NAME2, NAME3, ...
        const std::string upper = ToUpperAscii(name);
        std::string bound = upper;
        // GetFieldIndex searches the names bound so far: columns Name and NAME bind as NAME and
        // NAME2, a third one as NAME3.
        for (int counter = 2; GetFieldIndex(bound) != -1; ++counter)
            bound = upper + std::to_string(counter);
        value.m_name = bound;
        m_nameToIndex[bound] = i;
    }
}

void CDynamicRecordset::FetchRows(void* handle, const std::function<void()>& row)
{
    const auto statement = static_cast<SQLHSTMT>(handle);
    std::size_t fetched = 0;
    for (;;)
    {
        const SQLRETURN rc = SQLFetch(statement);
        if (rc == SQL_NO_DATA)
            return;
        CheckOdbc(rc, SQL_HANDLE_STMT, statement);
        for (std::size_t i = 0; i < m_fields.size(); ++i)
        {
            CDBFieldValue& value = m_fields[i];
            const auto column = static_cast<SQLUSMALLINT>(i + 1);
            bool present = false;
            switch (value.m_type)
            {
            case DBVT_BOOL:
            {
                unsigned char bit = 0;
                present = GetFixed(statement, column, SQL_C_BIT, bit);
                value.m_bool = bit != 0;
                break;
            }
            case DBVT_UCHAR: present = GetFixed(statement, column, SQL_C_UTINYINT, value.m_uchar); break;
            case DBVT_LONG:
            {
                SQLINTEGER number = 0;
                present = GetFixed(statement, column, SQL_C_SLONG, number);
                value.m_long = number;
                break;
            }
            case DBVT_SINGLE: present = GetFixed(statement, column, SQL_C_FLOAT, value.m_float); break;
            case DBVT_DOUBLE: present = GetFixed(statement, column, SQL_C_DOUBLE, value.m_double); break;
            case DBVT_DATE:
            {
                SQL_TIMESTAMP_STRUCT t = {};
                present = GetFixed(statement, column, SQL_C_TYPE_TIMESTAMP, t);
                // The driver's fraction is dropped, as SetDateTime drops it, so a stamp read
                // compares equal to one written back.
                value.m_date = CDBTimeStamp{t.year, t.month, t.day, t.hour, t.minute, t.second, 0};
                break;
            }
            case DBVT_STRING: present = GetLong(statement, column, SQL_C_CHAR, value.m_text); break;
            case DBVT_BINARY: present = GetLong(statement, column, SQL_C_BINARY, value.m_text); break;
            // continue passes over the NULL check below, so a value of no type keeps its state.
            default: continue;  // not exchanged
            }
            if (present)
                value.m_null = false;
            else
                value.Clear();
        }
        ++fetched;
        if (row)
            row();
        else
            m_rows.Append(m_fields);
        // With m_fetchEvery 500 the watcher is called after rows 500, 1000 and so on; 0 turns it
        // off instead of dividing by zero.
        if (m_fetchWatch && m_fetchEvery > 0 && fetched % m_fetchEvery == 0)
            m_fetchWatch(fetched);
    }
}

void CDynamicRecordset::MoveTo(int row)
{
    // Any move ends an AddNew or Edit without writing it.
    m_editMode = EditMode::none;
    m_row = row;
    if (!IsEOF())
    {
        m_rows.Read(static_cast<std::size_t>(row), m_fields);
        return;
    }
    // Past the end the row number settles on the record count and every value turns NULL.
    m_row = GetRecordCount();
    for (CDBFieldValue& value : m_fields)
        value.Clear();
}

void CDynamicRecordset::MoveNext()
{
    if (IsEOF())
        throw CDBException("There is no row after the last one.");
    MoveTo(m_row + 1);
}

int CDynamicRecordset::GetFieldIndex(const std::string& name) const
{
    // Lookups ignore case for ASCII letters only, as the bound names were upper-cased the same
    // way.
    const auto found = m_nameToIndex.find(ToUpperAscii(name));
    return found == m_nameToIndex.end() ? -1 : found->second;
}

std::string CDynamicRecordset::GetFieldName(int index) const
{
    // A linear search, since the map is keyed by name, not by index.
    for (const auto& [name, i] : m_nameToIndex)
        if (i == index)
            return name;
    return std::string();
}

void CDynamicRecordset::AddNew(const std::string& table)
{
    if (!m_open)
        throw CDBException("The record set is not open.");
    // Every value starts NULL and unwritten, so a column no setter touches stays out of the INSERT
    // and takes the table's default.
    for (CDBFieldValue& value : m_fields)
        value.Clear();
    m_updateTable = table;
    m_editMode = EditMode::adding;
}

void CDynamicRecordset::Edit(const std::string& table, const std::string& keyColumn)
{
    if (!m_open || IsEOF())
        throw CDBException("There is no current row to change.");
    const int key = GetFieldIndex(keyColumn);
    if (key < 0)
        throw CDBException("The result has no column " + keyColumn + ".");
    for (CDBFieldValue& value : m_fields)
        value.m_written = false;
    // The key's value is copied now, so the UPDATE still finds the row if a setter changes the key
    // column afterwards.
    m_keyValue = m_fields[static_cast<std::size_t>(key)];
    // The driver's own column name is used, not the upper-case bound one, as that is what the
    // table knows.
    m_keyColumn = m_keyValue.m_columnName;
    m_updateTable = table;
    m_editMode = EditMode::editing;
}

std::vector<const CDBFieldValue*> CDynamicRecordset::GetWrittenFields() const
{
    std::vector<const CDBFieldValue*> written;
    for (const CDBFieldValue& value : m_fields)
        if (value.IsWritten() && value.GetType() != DBVT_NULL && value.GetType() != DBVT_BINARY)
            written.push_back(&value);
    return written;
}

void CDynamicRecordset::Update()
{
    if (m_editMode == EditMode::none)
        throw CDBException("No row is being added or changed.");
    const std::vector<const CDBFieldValue*> written = GetWrittenFields();
    const bool adding = m_editMode == EditMode::adding;
    // An edit with nothing written runs no statement and only reloads the row.
    if (!adding && written.empty())
    {
        MoveTo(m_row);
        return;
    }

    std::string sql;
    if (adding && written.empty())
    {
        // An add with nothing written still inserts a row, all of it from the column defaults.
        sql = "INSERT INTO " + QuoteIdentifier(m_updateTable) + " DEFAULT VALUES";
    }
    else if (adding)
    {
        std::string columns;
        std::string marks;
        for (const CDBFieldValue* value : written)
        {
            columns += (columns.empty() ? "" : ", ") + QuoteIdentifier(value->GetColumnName());
            marks += marks.empty() ? "?" : ", ?";
        }
        sql = "INSERT INTO " + QuoteIdentifier(m_updateTable) + " (" + columns + ") VALUES (" + marks + ")";
    }
    else
    {
        std::string assignments;
        for (const CDBFieldValue* value : written)
            assignments += (assignments.empty() ? "" : ", ") + QuoteIdentifier(value->GetColumnName()) + " = ?";
        sql = "UPDATE " + QuoteIdentifier(m_updateTable) + " SET " + assignments + " WHERE " +
              QuoteIdentifier(m_keyColumn) + " = ?";
    }

    SQLLEN rows = 0;
    m_pDatabase->RunStatement([&] {
        RunWhileHeld([&] {
            COdbcStatement statement(m_pDatabase->GetHandle());
            statement.Prepare(sql);
            // Values are bound in the order of written, the order the column or SET list was built
            // in, and the key comes last for the WHERE.
            for (const CDBFieldValue* value : written)
                statement.BindValue(*value);
            if (!adding)
                statement.BindValue(m_keyValue);
            rows = statement.Execute();
        });
    });
    // Execute gives the rows the statement touched; 0 on an update means no row has the key value
    // any more.
    if (!adding && rows == 0)
        throw CDBException("The row to change is no longer in the table.");

    if (!adding)
    {
        // The snapshot shows its own change.
        m_rows.Replace(static_cast<std::size_t>(m_row), m_fields);
    }
    // An added row is not put into the snapshot, so this reloads the row m_row pointed to, or at
    // the end leaves every value NULL.
    MoveTo(m_row);
}

void CDynamicRecordset::CancelUpdate()
{
    // Reloading the current row from the snapshot throws away the values set since AddNew or Edit.
    if (m_open)
        MoveTo(m_row);
}
