#pragma once

#include <optional>

#include "controls/ListSelectDlg.h"

class CXlsColumn;

// Pick lists of the column-layout dialogs: a column kind, a length unit, a weight unit. Each
// item's value is the kind or the unit code.
class CColumnKindDlg : public CListSelectDlg
{
public:
    explicit CColumnKindDlg(wxWindow* parent);
};

class CLengthUnitDlg : public CListSelectDlg
{
public:
    explicit CLengthUnitDlg(wxWindow* parent);
};

class CWeightUnitDlg : public CListSelectDlg
{
public:
    explicit CWeightUnitDlg(wxWindow* parent);
};

// Runs a pick list; the value picked, or nothing after Cancel or without a valid selection.
std::optional<int> RunListPick(CListSelectDlg& dialog);

// For weight and length columns, asks for the unit; true when the user picked one, which the
// column then takes. Other kinds ask nothing and give false.
bool ChooseColumnUnit(CXlsColumn& column, wxWindow* parent);
