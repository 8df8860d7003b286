/*
 * Runs SQL through ODBC statement handles and turns driver failures into CDBException. CheckOdbc
 * reads a handle's diagnostic records, marks the failure held when a SQLite busy code appears
 * among them, and stores the text for LastDriverFailure. COdbcStatement allocates a statement on a
 * connection, prepares SQL, binds parameters from buffers it owns in their '?' order, then
 * executes. RunWhileHeld repeats work that fails held, pausing between tries, until its deadline
 * or until the caller says no.
 */
#include "catalogue/OdbcStatement.h"

#include <chrono>
#include <thread>

#include "catalogue/Connection.h"
#include "catalogue/DBFieldValue.h"
#include "catalogue/Database.h"
#include "catalogue/DriverFailure.h"

namespace
{
// One text for the whole program: overwritten by each failure CheckOdbc raises and emptied by
// ForgetDriverFailure.
std::string g_lastFailure;

// SQLite's result code for a database another connection holds locked past the busy wait;
// its extended codes keep it in their low byte.
constexpr SQLINTEGER kSqliteBusy = 5;

bool IsHeldCode(SQLINTEGER nativeError)
{
    // An extended code keeps 5 in its low byte, e.g. 261 & 0xFF = 5, so it counts as held too.
    return (nativeError & 0xFF) == kSqliteBusy;
}

// The driver's texts, and whether one of them says the catalogue is held.
std::string ReadDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle, SQLRETURN rc, bool& held)
{
    held = false;
    std::string text;
    // Records are numbered from 1; the loop stops at the first one the driver cannot give, past
    // the last.
    for (SQLSMALLINT record = 1;; ++record)
    {
        SQLCHAR state[6] = {};
        SQLINTEGER nativeError = 0;
        SQLSMALLINT length = 0;
        // This first call passes no buffer and only asks for the message length, which leaves out
        // the terminating zero.
        if (!SQL_SUCCEEDED(SQLGetDiagRec(handleType, handle, record, state, &nativeError, nullptr, 0, &length)))
            break;
        // One byte more than the length, for the zero the driver writes.
        std::string message(static_cast<std::size_t>(length) + 1, '\0');
        if (!SQL_SUCCEEDED(SQLGetDiagRec(handleType, handle, record, state, &nativeError,
                                         reinterpret_cast<SQLCHAR*>(message.data()),
                                         static_cast<SQLSMALLINT>(message.size()), &length)))
            break;
        // Drops the terminating zero so the text holds only the message.
        message.resize(static_cast<std::size_t>(length));
        // One record with a busy code is enough to make the whole failure held.
        held = held || IsHeldCode(nativeError);
        if (!text.empty())
            text += '\n';
        text += message;
    }
    // With no records, e.g. rc -2 (SQL_INVALID_HANDLE) gives "ODBC call failed (return code -2)".
    if (text.empty())
        text = "ODBC call failed (return code " + std::to_string(rc) + ")";
    return text;
}
}  // namespace

std::string GetOdbcDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle, SQLRETURN rc)
{
    bool held = false;
    // Only CheckOdbc needs the held flag; here it is dropped.
    return ReadDiagnostics(handleType, handle, rc, held);
}

void CheckOdbc(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle)
{
    // SQL_SUCCESS_WITH_INFO passes SQL_SUCCEEDED, so warnings are neither read nor raised.
    if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA)
        return;
    bool held = false;
    std::string text = ReadDiagnostics(handleType, handle, rc, held);
    // Stored before throwing, so LastDriverFailure still reports it when a caller catches and
    // drops the exception.
    g_lastFailure = text;
    throw CDBException(text, held);
}

COdbcStatement::COdbcStatement(SQLHDBC connection)
{
    // A disconnected database gets a plain message rather than an ODBC failure.
    if (connection == SQL_NULL_HDBC)
        throw CDBException("The database is not connected.");
    // A failed allocation's diagnostics are read from the connection, because no statement handle
    // exists yet.
    CheckOdbc(SQLAllocHandle(SQL_HANDLE_STMT, connection, &m_hstmt), SQL_HANDLE_DBC, connection);
}

COdbcStatement::~COdbcStatement()
{
    if (m_hstmt != SQL_NULL_HSTMT)
        SQLFreeHandle(SQL_HANDLE_STMT, m_hstmt);
}

void COdbcStatement::Prepare(const std::string& sql)
{
    // The SQL is passed with its explicit length; the const_cast is there only because SQLPrepare
    // takes a non-const pointer.
    CheckOdbc(SQLPrepare(m_hstmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())),
                         static_cast<SQLINTEGER>(sql.size())),
              SQL_HANDLE_STMT, m_hstmt);
}

COdbcStatement::CParam& COdbcStatement::NextParam()
{
    // The new parameter's number is the deque's size after this, so binds must follow the order of
    // the '?' marks.
    return m_params.emplace_back();
}

void COdbcStatement::BindText(const std::string& text)
{
    // A text keeps the default SQL_C_CHAR and SQL_VARCHAR types.
    CParam& param = NextParam();
    param.text = text;
    BindParam(param);
}

void COdbcStatement::BindValue(const CDBFieldValue& value)
{
    CParam& param = NextParam();
    if (value.IsNull())
    {
        // A NULL keeps the text types; only the indicator says there is no value, and BindParam
        // leaves SQL_NULL_DATA as it is.
        param.indicator = SQL_NULL_DATA;
        BindParam(param);
        return;
    }
    switch (value.m_type)
    {
    case DBVT_BOOL:
        param.cType = SQL_C_BIT;
        param.sqlType = SQL_BIT;
        param.byteValue = value.m_bool ? 1 : 0;
        break;
    case DBVT_UCHAR:
        param.cType = SQL_C_UTINYINT;
        param.sqlType = SQL_TINYINT;
        param.byteValue = value.m_uchar;
        break;
    case DBVT_SHORT:
    case DBVT_LONG:
        param.cType = SQL_C_SLONG;
        param.sqlType = SQL_INTEGER;
        // A short widens to 32 bits, so both types bind as SQL_INTEGER; a short -3 binds as
        // longValue -3.
        param.longValue = value.m_type == DBVT_SHORT ? value.m_short : value.m_long;
        break;
    case DBVT_SINGLE:
        param.cType = SQL_C_FLOAT;
        param.sqlType = SQL_REAL;
        param.floatValue = value.m_float;
        break;
    case DBVT_DOUBLE:
        param.cType = SQL_C_DOUBLE;
        param.sqlType = SQL_DOUBLE;
        param.doubleValue = value.m_double;
        break;
    case DBVT_DATE:
        // Date and time are copied to the second; the fraction stays 0 from the zeroed struct.
        param.cType = SQL_C_TYPE_TIMESTAMP;
        param.sqlType = SQL_TYPE_TIMESTAMP;
        param.timestamp.year = static_cast<SQLSMALLINT>(value.m_date.year);
        param.timestamp.month = static_cast<SQLUSMALLINT>(value.m_date.month);
        param.timestamp.day = static_cast<SQLUSMALLINT>(value.m_date.day);
        param.timestamp.hour = static_cast<SQLUSMALLINT>(value.m_date.hour);
        param.timestamp.minute = static_cast<SQLUSMALLINT>(value.m_date.minute);
        param.timestamp.second = static_cast<SQLUSMALLINT>(value.m_date.second);
        break;
    default:
        // Every other type, strings and binary data included, binds as character text taken from
        // m_text.
        param.text = value.m_text;
        break;
    }
    BindParam(param);
}

void COdbcStatement::BindParam(CParam& param)
{
    SQLPOINTER buffer = nullptr;
    SQLULEN columnSize = 0;
    SQLLEN bufferLength = 0;
    switch (param.cType)
    {
    case SQL_C_BIT:
    // Each buffer points into the parameter itself, which stays in place inside the deque.
    case SQL_C_UTINYINT: buffer = &param.byteValue; break;
    case SQL_C_SLONG: buffer = &param.longValue; break;
    case SQL_C_FLOAT: buffer = &param.floatValue; break;
    case SQL_C_DOUBLE: buffer = &param.doubleValue; break;
    case SQL_C_TYPE_TIMESTAMP:
        buffer = &param.timestamp;
        // 19 is the length of "yyyy-mm-dd hh:mm:ss", a timestamp with no fractional seconds.
        columnSize = 19;
        break;
    default:
        // The whole text, whatever size the column declares: a cut could split a character.
        buffer = param.text.data();
        bufferLength = static_cast<SQLLEN>(param.text.size());
        // An empty text declares size 1, not 0, while its indicator gives length 0.
        columnSize = param.text.empty() ? 1 : param.text.size();
        if (param.indicator != SQL_NULL_DATA)
            param.indicator = bufferLength;
        break;
    }
    // The deque's size is this parameter's 1-based number: the third parameter bound goes to the
    // third '?'.
    const auto number = static_cast<SQLUSMALLINT>(m_params.size());
    // The driver keeps these addresses and reads them at SQLExecute, so buffer and indicator must
    // not move before then.
    CheckOdbc(SQLBindParameter(m_hstmt, number, SQL_PARAM_INPUT, param.cType, param.sqlType, columnSize, 0, buffer,
                               bufferLength, &param.indicator),
              SQL_HANDLE_STMT, m_hstmt);
}

SQLLEN COdbcStatement::Execute()
{
    const SQLRETURN rc = SQLExecute(m_hstmt);
    CheckOdbc(rc, SQL_HANDLE_STMT, m_hstmt);
    // An UPDATE or DELETE that touches no rows returns SQL_NO_DATA, which is reported as 0 rows.
    if (rc == SQL_NO_DATA)
        return 0;
    SQLLEN rows = 0;
    // A row count the driver cannot give is not raised; it is reported as 0.
    if (!SQL_SUCCEEDED(SQLRowCount(m_hstmt, &rows)))
        rows = 0;
    return rows;
}

void RunWhileHeld(const std::function<void()>& work, const std::function<bool()>& mayTryAgain)
{
    // As often as the driver's own wait would look.
    constexpr std::chrono::milliseconds kPause(20);
    // The deadline counts from the first try, not from each retry.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHeldWaitMilliseconds);
    for (;;)
    {
        try
        {
            work();
            return;
        }
        catch (const CDBException& e)
        {
            // Rethrows a failure that is not held, one past the deadline, or one whose work
            // mayTryAgain says cannot be repeated.
            if (!e.IsHeld() || std::chrono::steady_clock::now() >= until || (mayTryAgain && !mayTryAgain()))
                throw;
        }
        // The pause sits outside the catch, so the exception is released before sleeping.
        std::this_thread::sleep_for(kPause);
    }
}

const std::string& LastDriverFailure()
{
    // Empty until a failure has been raised, and again after ForgetDriverFailure.
    return g_lastFailure;
}

void ForgetDriverFailure()
{
    g_lastFailure.clear();
}
