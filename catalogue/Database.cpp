/*
 * Opens and closes the single ODBC connection a CDatabase holds, and runs its transactions and
 * parameterised statements. Open allocates an environment set to ODBC 3 and a connection handle
 * and keeps them only once the driver has connected, so a failed opening leaves the object closed.
 * BeginTrans turns auto-commit off and CommitTrans or Rollback turns it on again. The commit and
 * every statement run inside RunStatement and RunWhileHeld, the same path the record sets take, so
 * a held catalogue is handled alike everywhere.
 */
#include "catalogue/Database.h"

#include "catalogue/OdbcStatement.h"

CDatabase theDatabase;

namespace
{
unsigned long g_openings = 0;
}  // namespace

CDatabase::~CDatabase()
{
    Close();
}

void CDatabase::Open(const std::string& connectText)
{
    // Closing first means opening an open object drops the old connection, rolling back its
    // transaction, before the new one is made.
    Close();
    SQLHENV henv = SQL_NULL_HENV;
    SQLHDBC hdbc = SQL_NULL_HDBC;
    try
    {
        CheckOdbc(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &henv), SQL_HANDLE_ENV, henv);
        CheckOdbc(SQLSetEnvAttr(henv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
                  SQL_HANDLE_ENV, henv);
        CheckOdbc(SQLAllocHandle(SQL_HANDLE_DBC, henv, &hdbc), SQL_HANDLE_ENV, henv);
        const SQLRETURN rc =
            SQLDriverConnect(hdbc, nullptr, reinterpret_cast<SQLCHAR*>(const_cast<char*>(connectText.c_str())), SQL_NTS,
                             nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
        if (!SQL_SUCCEEDED(rc))
            throw CDBException(GetOdbcDiagnostics(SQL_HANDLE_DBC, hdbc, rc));
    }
    catch (...)
    {
        // Handles are freed in reverse order of allocation, and the exception is raised again
        // unchanged.
        if (hdbc != SQL_NULL_HDBC)
            SQLFreeHandle(SQL_HANDLE_DBC, hdbc);
        if (henv != SQL_NULL_HENV)
            SQLFreeHandle(SQL_HANDLE_ENV, henv);
        throw;
    }
    m_henv = henv;
    m_hdbc = hdbc;
    // Counted across every CDatabase in the run, so reopening gives a new number, distinct from
    // any earlier one.
    m_openingNumber = ++g_openings;
    m_connectText = connectText;
}

void CDatabase::Close()
{
    if (m_hdbc != nullptr)
    {
        if (m_inTransaction)
            Rollback();
        SQLDisconnect(m_hdbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_hdbc);
        m_hdbc = nullptr;
    }
    if (m_henv != nullptr)
    {
        SQLFreeHandle(SQL_HANDLE_ENV, m_henv);
        m_henv = nullptr;
    }
    m_inTransaction = false;
    m_openingNumber = 0;
    m_connectText.clear();
}

void CDatabase::SetAutoCommit(bool on)
{
    const SQLULEN value = on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF;
    CheckOdbc(SQLSetConnectAttr(m_hdbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(value), 0), SQL_HANDLE_DBC,
              m_hdbc);
}

void CDatabase::BeginTrans()
{
    if (m_hdbc == nullptr)
        throw CDBException("The database is not connected.");
    if (m_inTransaction)
        throw CDBException("A transaction is open already.");
    SetAutoCommit(false);
    m_inTransaction = true;
}

void CDatabase::CommitTrans()
{
    if (!m_inTransaction)
        throw CDBException("No transaction is open.");
    RunStatement([this] {
        // The commit can meet a held catalogue like any statement; if it raises, the transaction
        // stays open and auto-commit stays off until Rollback.
        RunWhileHeld([this] { CheckOdbc(SQLEndTran(SQL_HANDLE_DBC, m_hdbc, SQL_COMMIT), SQL_HANDLE_DBC, m_hdbc); });
    });
    m_inTransaction = false;
    SetAutoCommit(true);
}

void CDatabase::Rollback()
{
    if (!m_inTransaction || m_hdbc == nullptr)
        return;
    SQLEndTran(SQL_HANDLE_DBC, m_hdbc, SQL_ROLLBACK);
    SQLSetConnectAttr(m_hdbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    m_inTransaction = false;
}

void CDatabase::ExecuteSQL(const std::string& sql, const std::vector<std::string>& params)
{
    RunStatement([&] {
        RunWhileHeld([&] {
            // A new statement object is made on each run of the work, so a second try prepares and
            // binds again from the start.
            COdbcStatement statement(m_hdbc);
            statement.Prepare(sql);
            for (const std::string& param : params)
                statement.BindText(param);
            statement.Execute();
        });
    });
}
