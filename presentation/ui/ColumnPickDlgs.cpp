/*
 * Builds three pick lists and runs them. Each list pairs every shown name with the kind or unit
 * code that the caller gets back. RunListPick maps the confirmed row to its value, and
 * ChooseColumnUnit writes a unit into a column only after such a pick.
 */
#include "presentation/ui/ColumnPickDlgs.h"

#include "Element/Units.h"
#include "platform/StringTable.h"
#include "presentation/XlsLayout.h"

CColumnKindDlg::CColumnKindDlg(wxWindow* parent) : CListSelectDlg(parent)
{
    title = LoadResString(63248);
    for (int kind : GetXlsColumnKinds())
        items.push_back({GetDefaultColumnTitle(kind), kind});
}

CLengthUnitDlg::CLengthUnitDlg(wxWindow* parent) : CListSelectDlg(parent)
{
    title = LoadResString(63249);
    for (int code = 1; code <= 6; ++code)
        items.push_back({GetLengthUnitName(code), code});
}

CWeightUnitDlg::CWeightUnitDlg(wxWindow* parent) : CListSelectDlg(parent)
{
    title = LoadResString(63250);
    for (int code = 1; code <= 4; ++code)
        items.push_back({GetWeightUnitName(code), code});
}

std::optional<int> RunListPick(CListSelectDlg& dialog)
{
    // The index is checked against the items, so an OK with no row chosen (selected -1) yields
    // nothing rather than reading out of range.
    if (dialog.ShowModal() != wxID_OK || dialog.selected < 0 ||
        dialog.selected >= static_cast<int>(dialog.items.size()))
        return std::nullopt;
    return dialog.items[static_cast<std::size_t>(dialog.selected)].value;
}

bool ChooseColumnUnit(CXlsColumn& column, wxWindow* parent)
{
    std::optional<int> unit;
    if (IsWeightColumnKind(column.kind))
    {
        CWeightUnitDlg dialog(parent);
        unit = RunListPick(dialog);
    }
    else if (IsLengthColumnKind(column.kind))
    {
        CLengthUnitDlg dialog(parent);
        unit = RunListPick(dialog);
    }
    // A column that is neither weight nor length never opens a list and falls through here with
    // false, as after Cancel; its unit stays as it was.
    if (!unit)
        return false;
    column.unit = *unit;
    return true;
}
