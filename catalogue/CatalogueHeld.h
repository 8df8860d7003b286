#pragma once

#include <exception>
#include <string>

#include "catalogue/CatalogueFailure.h"
#include "catalogue/Database.h"
#include "platform/MessageHook.h"

// The catalogue file of a connection opened with MakeConnectText, absolute and without "." or
// ".." steps; empty for any other connection.
std::string CatalogueFileOf(const CDatabase& database);

// Tells the user that another program holds the catalogue (naming its file) and that the lists
// keep what they showed.
void ShowCatalogueHeldForRead(const CDatabase& database);

// Tells the user why a change of the record named name was not written: the catalogue held, the
// row changed or deleted by another program since it was read, each in its own words; a catalogue
// file (or its folder) this program may not write with the string failedId, the file and the
// cause in the system's words and the database's; any other failure with the string failedId
// alone (shown with otherIcon).
void ShowWriteFailure(const CDatabase& database, CatalogueFailure failure, const std::string& name, int failedId,
                      MessageIcon otherIcon = MessageIcon::none);

// Tells the user why the record named name could not be read again: the catalogue held (naming
// its file), the row deleted by another program, or the row unreadable.
void ShowReadListedFailure(const CDatabase& database, CatalogueFailure failure, const std::string& name);

// A command that reads the catalogue's lists (a reload, a window showing them first): a catalogue
// another program holds is waited for once, and when it was held the user hears so once, when
// the outermost such command ends.
class CCatalogueRead
{
public:
    explicit CCatalogueRead(CDatabase& database)
        : m_database(database), m_exceptions(std::uncaught_exceptions()), m_once(database)
    {
    }
    ~CCatalogueRead();
    CCatalogueRead(const CCatalogueRead&) = delete;
    CCatalogueRead& operator=(const CCatalogueRead&) = delete;

private:
    CDatabase& m_database;
    int m_exceptions;  // propagating when the command began: a command ended by another shows nothing
    CHeldOnce m_once;
};
