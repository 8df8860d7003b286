#pragma once

#include <sql.h>
#include <sqlext.h>

#include <deque>
#include <functional>
#include <string>

class CDBFieldValue;

// The driver's diagnostic texts of a handle, one a line; a plain description of the return code
// when the driver left none.
std::string GetOdbcDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle, SQLRETURN rc);
// Raises CDBException when rc is a failure, held when the driver says the database is locked;
// SQL_NO_DATA counts as success.
void CheckOdbc(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle);

// Runs a statement's work (prepare, execute, fetch) and tries it again while it finds the catalogue
// held by another connection, until kHeldWaitMilliseconds have passed since the first try; then
// it raises the held failure. The driver gives up on a held catalogue at once: left to wait itself,
// it waits its timeout twice for a statement that fails when executed and once for one that fails
// when prepared. mayTryAgain (when given) says whether the work can still be run again (no row of
// its result handed on yet).
void RunWhileHeld(const std::function<void()>& work, const std::function<bool()>& mayTryAgain = {});

// One statement on a connection, with the parameters it binds. Freed on destruction.
class COdbcStatement
{
public:
    explicit COdbcStatement(SQLHDBC connection);
    ~COdbcStatement();
    COdbcStatement(const COdbcStatement&) = delete;
    COdbcStatement& operator=(const COdbcStatement&) = delete;

    void Prepare(const std::string& sql);
    // Binds the next '?' (after Prepare). The texts are bound whole, whatever the column's size.
    void BindText(const std::string& text);
    void BindValue(const CDBFieldValue& value);
    // Runs the prepared statement; returns the number of rows it touched (0 for SQL_NO_DATA).
    SQLLEN Execute();

    SQLHSTMT GetHandle() const { return m_hstmt; }

private:
    struct CParam
    {
        SQLSMALLINT cType = SQL_C_CHAR;
        SQLSMALLINT sqlType = SQL_VARCHAR;
        SQLINTEGER longValue = 0;
        double doubleValue = 0;
        float floatValue = 0;
        unsigned char byteValue = 0;
        SQL_TIMESTAMP_STRUCT timestamp = {};
        std::string text;
        SQLLEN indicator = 0;
    };
    CParam& NextParam();
    void BindParam(CParam& param);

    SQLHSTMT m_hstmt = SQL_NULL_HSTMT;
    std::deque<CParam> m_params;  // a deque keeps bound buffers in place as parameters are added
};
