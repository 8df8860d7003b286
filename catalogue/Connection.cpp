#include "catalogue/Connection.h"

#include "Element/Helpers.h"
#include "catalogue/CatalogueMessages.h"
#include "catalogue/Database.h"
#include "catalogue/DynamicRecordset.h"
#include "platform/MessageHook.h"
#include "platform/StringTable.h"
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
    return std::string("DRIVER={") + kCatalogueDriver + "};Database=" + path + ";NoCreat=1;StepAPI=1";
}

namespace
{
// A connection that did not open: the text to show, the string-table id it came from, and the
// cause alone (for a message that names the file itself).
struct COpenFailure
{
    int stringId = 0;
    std::string text;
    std::string cause;
};

std::optional<COpenFailure> OpenConnection(CDatabase& database, const std::string& path)
{
    database.Close();
    if (!IsSafeDatabasePath(path))
    {
        const std::string text = LoadResString(CatalogueMessage::kUnsafeDatabasePath);
        return COpenFailure{CatalogueMessage::kUnsafeDatabasePath, text, text};
    }
    try
    {
        database.Open(MakeConnectText(path));
        return std::nullopt;
    }
    catch (const CDBException& e)
    {
        // The driver's text alone does not say which file it could not open.
        return COpenFailure{CatalogueMessage::kConnectFailed,
                            FormatMessageText(LoadResString(CatalogueMessage::kConnectFailed), {path, e.GetErrorText()}),
                            e.GetErrorText()};
    }
}

void ShowOpenFailure(const COpenFailure& failure)
{
    MessageRequest request;
    request.text = failure.text;
    request.stringId = failure.stringId;
    request.buttons = MessageButtons::ok;
    request.icon = failure.stringId == CatalogueMessage::kUnsafeDatabasePath ? MessageIcon::warning : MessageIcon::error;
    ShowMessage(request);
}
}  // namespace

bool OpenCatalogue(CDatabase& database, const std::string& path)
{
    const std::optional<COpenFailure> failure = OpenConnection(database, path);
    if (failure)
        ShowOpenFailure(*failure);
    return !failure;
}

std::optional<std::string> OpenCheckedCatalogue(CDatabase& database, const std::string& path)
{
    if (const std::optional<COpenFailure> failure = OpenConnection(database, path))
    {
        ShowOpenFailure(*failure);
        return failure->cause;
    }
    if (CheckDatabase(path))
        return std::nullopt;
    database.Close();
    return LoadResString(CatalogueMessage::kBadDatabase);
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
