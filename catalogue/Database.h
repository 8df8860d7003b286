#pragma once

#include <stdexcept>
#include <string>
#include <vector>

// A database error: the driver's own diagnostic texts, one a line.
class CDBException : public std::runtime_error
{
public:
    explicit CDBException(const std::string& errorText, bool held = false)
        : std::runtime_error(errorText), m_strError(errorText), m_held(held)
    {
    }

    const std::string& GetErrorText() const { return m_strError; }
    // Whether the statement failed because another connection (another program) holds the
    // catalogue locked, after the connection's short wait for it.
    bool IsHeld() const { return m_held; }

private:
    std::string m_strError;
    bool m_held = false;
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

    // Runs statement work: within a CHeldOnce scope, once a statement found the catalogue held
    // the work is not tried (and waited for) again but raises the same way at once.
    template <typename Work>
    void RunStatement(Work work)
    {
        if (m_heldInScope)
            throw CDBException(m_heldText, true);
        try
        {
            work();
        }
        catch (const CDBException& e)
        {
            if (e.IsHeld())
                ++m_heldWaits;
            if (e.IsHeld() && m_heldScopes > 0)
            {
                m_heldInScope = true;
                m_heldText = e.GetErrorText();
            }
            throw;
        }
    }
    // Whether a statement in the current CHeldOnce scope found the catalogue held.
    bool WasHeldInScope() const { return m_heldInScope; }
    // The user tries again within the scope: the next statement waits for a held catalogue again.
    void TryHeldAgain() { m_heldInScope = false; }
    // How many statements waited for a held catalogue until they gave up, since the program began.
    int GetHeldWaits() const { return m_heldWaits; }
    // How many CHeldOnce scopes stand on the connection.
    int GetHeldScopeDepth() const { return m_heldScopes; }
    // The text the connection was opened with; empty while closed.
    const std::string& GetConnectText() const { return m_connectText; }

private:
    friend class CHeldOnce;

    void SetAutoCommit(bool on);

    void* m_henv = nullptr;
    void* m_hdbc = nullptr;
    bool m_inTransaction = false;
    unsigned long m_openingNumber = 0;
    std::string m_connectText;
    int m_heldScopes = 0;
    bool m_heldInScope = false;
    std::string m_heldText;
    int m_heldWaits = 0;
};

// One command of the user's on the catalogue: a catalogue another program holds costs the
// connection's short wait once, not once a statement. Scopes nest; the outermost ends it.
class CHeldOnce
{
public:
    explicit CHeldOnce(CDatabase& database) : m_database(database) { ++m_database.m_heldScopes; }
    ~CHeldOnce()
    {
        if (--m_database.m_heldScopes == 0)
            m_database.m_heldInScope = false;
    }
    CHeldOnce(const CHeldOnce&) = delete;
    CHeldOnce& operator=(const CHeldOnce&) = delete;

private:
    CDatabase& m_database;
};

// The program's one connection to its catalogue: opened at start-up, closed at shut-down.
extern CDatabase theDatabase;
