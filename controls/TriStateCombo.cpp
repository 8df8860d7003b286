/*
 * Lists three consecutive string-table texts, so each answer value is its entry index.
 */
#include "controls/TriStateCombo.h"

#include "platform/StringTable.h"

namespace
{
constexpr int kFirstAnswerText = 63000;
constexpr int kAnswerCount = 3;
}  // namespace

CTriStateCombo::CTriStateCombo(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxChoice(parent, id, pos, size)
{
    FillItems();
}

void CTriStateCombo::FillItems()
{
    Clear();
    for (int i = 0; i < kAnswerCount; ++i)
        Append(wxString::FromUTF8(LoadResString(kFirstAnswerText + i)));
}

void CTriStateCombo::SetValue(int value)
{
    // Values outside 0 to 2, such as 3, leave the current selection.
    if (value >= 0 && value < kAnswerCount)
        SetSelection(value);
}
