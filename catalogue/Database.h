#pragma once

#include <stdexcept>
#include <string>
#include <vector>

// A database error: the driver's own diagnostic texts, one a line.
class CDBException : public std::runtime_error
{
public:
    explicit CDBException(const std::string& errorText) : std::runtime_error(errorText), m_strError(errorText) {}

    const std::string& GetErrorText() const { return m_strError; }

private:
    std::string m_strError;
};

// One ODBC connection. Every failure raises CDBException with the driver's texts.
class CDatabase
{
public:
    CDatabase() = default;
    ~CDatabase();
    CDatabase(const CDatabase&) = delete;
    CDatabase& operator=(const CDatabase&) = delete;

    // Connects with a complete connection text, never prompting.
    void Open(const std::string& connectText);
    bool IsOpen() const { return m_hdbc != nullptr; }
    // Rolls an open transaction back first: the driver refuses to disconnect inside one.
    void Close();

    // Statements between BeginTrans and CommitTrans or Rollback form one transaction. After a
    // failed statement the earlier ones stay pending until Rollback.
    void BeginTrans();
    void CommitTrans();
    // Never raises: it runs where an error is being handled already.
    void Rollback();
    bool InTransaction() const { return m_inTransaction; }

    // Runs one statement; each '?' takes the next text parameter. A statement that touches no row
    // succeeds.
    void ExecuteSQL(const std::string& sql, const std::vector<std::string>& params = {});

    // The connection handle (an ODBC SQLHDBC) for the record sets.
    void* GetHandle() const { return m_hdbc; }
    // A number no other opening of a connection in this run has had; 0 while closed.
    unsigned long GetOpeningNumber() const { return m_openingNumber; }

private:
    void SetAutoCommit(bool on);

    void* m_henv = nullptr;
    void* m_hdbc = nullptr;
    bool m_inTransaction = false;
    unsigned long m_openingNumber = 0;
};

// The program's one connection to its catalogue: opened at start-up, closed at shut-down.
extern CDatabase theDatabase;
