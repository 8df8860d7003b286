#include "catalogue/Connection.h"

#include "Element/Helpers.h"
#include "catalogue/CatalogueMessages.h"
#include "catalogue/Database.h"
#include "catalogue/DynamicRecordset.h"
#include "platform/MessageHook.h"
#include "tasks/IniFile.h"

std::string ResolveDatabasePath(const std::string& dbPath, const std::string& programDir)
{
    const std::string path = dbPath.empty() ? std::string(kDefaultDatabaseName) : dbPath;
    if (path.front() == '/')
        return path;
    if (!programDir.empty() && programDir.back() != '/')
        return programDir + '/' + path;
    return programDir + path;
}

bool IsSafeDatabasePath(const std::string& path)
{
    for (const char c : path)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (c == ';' || c == '{' || c == '}' || byte < 0x20 || byte == 0x7F)
            return false;
    }
    return !path.empty();
}

std::string MakeConnectText(const std::string& path)
{
    return std::string("DRIVER={") + kCatalogueDriver + "};Database=" + path + ";NoCreat=1";
}

bool OpenCatalogue(CDatabase& database, const std::string& path)
{
    database.Close();
    if (!IsSafeDatabasePath(path))
    {
        ShowMessage(CatalogueMessage::kUnsafeDatabasePath, MessageButtons::ok, MessageIcon::warning);
        return false;
    }
    try
    {
        database.Open(MakeConnectText(path));
        return true;
    }
    catch (const CDBException& e)
    {
        // The driver's text alone does not say which file it could not open.
        ShowFormattedMessage(CatalogueMessage::kConnectFailed, {path, e.GetErrorText()}, MessageButtons::ok,
                             MessageIcon::error);
        return false;
    }
}

bool ConnectDatabase()
{
    const std::string dbPath = theConfig.GetValue("Main", "DBPATH");
    return OpenCatalogue(theDatabase, ResolveDatabasePath(dbPath, GetModuleDir()));
}

bool CheckDatabase(const std::string& path)
{
    if (!IsSafeDatabasePath(path))
        return false;
    try
    {
        CDatabase database;
        database.Open(MakeConnectText(path));
        CDynamicRecordset rs(&database);
        rs.Open("Select DB_Major_Version, DB_Minor_Version From Info");
        // Without a row both read as NULL, that is 0: version 0.0.
        const int major = rs.GetFieldValue(rs.GetFieldIndex("DB_Major_Version")).AsInt();
        bool accepted = true;
        if (major < 2)
            accepted = rs.GetFieldValue(rs.GetFieldIndex("DB_Minor_Version")).AsInt() < 1;
        rs.Close();
        database.Close();
        return accepted;
    }
    catch (...)
    {
        return false;
    }
}
