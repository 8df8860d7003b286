#include "catalogue/Connection.h"

#include <filesystem>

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
    return std::string("DRIVER={") + kCatalogueDriver + "};Database=" + path + ";NoCreat=1;StepAPI=1;Timeout=" +
           std::to_string(kDriverHeldWaitMilliseconds);
}

namespace
{
// A connection that did not open: the text to show and the string-table id it came from.
struct COpenFailure
{
    int stringId = 0;
    std::string text;
};

std::optional<COpenFailure> OpenConnection(CDatabase& database, const std::string& path)
{
    database.Close();
    if (!IsSafeDatabasePath(path))
    {
        const std::string text = LoadResString(CatalogueMessage::kUnsafeDatabasePath);
        return COpenFailure{CatalogueMessage::kUnsafeDatabasePath, text};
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
                            FormatMessageText(LoadResString(CatalogueMessage::kConnectFailed), {path, e.GetErrorText()})};
    }
}

// Table Info's version on an open connection: 2.0 and later, or below 2 with a minor number of
// 0. Raises CDBException when the table cannot be read.
bool IsAcceptedVersion(CDatabase& database)
{
    CDynamicRecordset rs(&database);
    rs.Open("Select DB_Major_Version, DB_Minor_Version From Info");
    // Without a row both read as NULL, that is 0: version 0.0.
    const int major = rs.GetFieldValue(rs.GetFieldIndex("DB_Major_Version")).AsInt();
    bool accepted = true;
    if (major < 2)
        accepted = rs.GetFieldValue(rs.GetFieldIndex("DB_Minor_Version")).AsInt() < 1;
    rs.Close();
    return accepted;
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
    database.Close();
    if (!IsSafeDatabasePath(path))
        return LoadResString(CatalogueMessage::kUnsafeDatabasePath);
    // The driver says only that it could not connect: the file system says why.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return LoadResString(CatalogueMessage::kFileMissing);
    if (!error && !std::filesystem::is_regular_file(status))
        return LoadResString(CatalogueMessage::kNotAFile);
    try
    {
        database.Open(MakeConnectText(path));
    }
    catch (const CDBException& e)
    {
        return LoadResString(CatalogueMessage::kCannotOpenFile) + "\n" + e.GetErrorText();
    }
    // The driver opens the file lazily: a file that is no catalogue fails only at its first query,
    // and then the driver's words say why.
    std::string cause = LoadResString(CatalogueMessage::kBadDatabase);
    try
    {
        if (IsAcceptedVersion(database))
            return std::nullopt;
    }
    catch (const CDBException& e)
    {
        cause += "\n" + e.GetErrorText();
    }
    database.Close();
    return cause;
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
        return IsAcceptedVersion(database);
    }
    catch (...)
    {
        return false;
    }
}
