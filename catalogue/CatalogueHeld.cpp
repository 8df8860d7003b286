#include "catalogue/CatalogueHeld.h"

#include "platform/MessageHook.h"

namespace
{
constexpr int kHeldForReadId = 63500;  // %1 the catalogue file
constexpr int kHeldForWriteId = 63501; // %1 the catalogue file
constexpr int kChangedId = 63502;      // %1 the record's name
constexpr int kGoneId = 63503;         // %1 the record's name
constexpr int kUnreadableId = 63504;   // %1 the catalogue file
constexpr int kHeldForRecordId = 63505; // %1 the catalogue file, %2 the record's name
}  // namespace

std::string CatalogueFileOf(const CDatabase& database)
{
    // The path stands between "Database=" and the next ';', which a safe path never holds.
    const std::string& text = database.GetConnectText();
    const std::string key = "Database=";
    const std::size_t start = text.find(key);
    if (start == std::string::npos)
        return std::string();
    const std::size_t from = start + key.size();
    return text.substr(from, text.find(';', from) - from);
}

void ShowCatalogueHeldForRead(const CDatabase& database)
{
    ShowFormattedMessage(kHeldForReadId, {CatalogueFileOf(database)}, MessageButtons::ok, MessageIcon::warning);
}

void ShowWriteFailure(const CDatabase& database, CatalogueFailure failure, const std::string& name, int failedId,
                      MessageIcon otherIcon)
{
    switch (failure)
    {
    case CatalogueFailure::held:
        ShowFormattedMessage(kHeldForWriteId, {CatalogueFileOf(database)}, MessageButtons::ok, MessageIcon::warning);
        return;
    case CatalogueFailure::changed:
        ShowFormattedMessage(kChangedId, {name}, MessageButtons::ok, MessageIcon::warning);
        return;
    case CatalogueFailure::gone:
        ShowFormattedMessage(kGoneId, {name}, MessageButtons::ok, MessageIcon::warning);
        return;
    case CatalogueFailure::none:
    case CatalogueFailure::other:
        break;
    }
    ShowMessage(failedId, MessageButtons::ok, otherIcon);
}

void ShowReadListedFailure(const CDatabase& database, CatalogueFailure failure, const std::string& name)
{
    if (failure == CatalogueFailure::held)
        ShowFormattedMessage(kHeldForRecordId, {CatalogueFileOf(database), name}, MessageButtons::ok,
                             MessageIcon::warning);
    else if (failure == CatalogueFailure::gone)
        ShowFormattedMessage(kGoneId, {name}, MessageButtons::ok, MessageIcon::warning);
    else
        ShowFormattedMessage(kUnreadableId, {CatalogueFileOf(database)}, MessageButtons::ok, MessageIcon::error);
}

CCatalogueRead::~CCatalogueRead()
{
    if (std::uncaught_exceptions() == m_exceptions && m_database.GetHeldScopeDepth() == 1 &&
        m_database.WasHeldInScope())
        ShowCatalogueHeldForRead(m_database);
}
