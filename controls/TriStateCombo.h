#pragma once

#include <wx/choice.h>

// A drop-down list of the three answers "never", "may" and "must" (values 0, 1, 2).
class CTriStateCombo : public wxChoice
{
public:
    CTriStateCombo(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize);

    // Empties the list and fills the three answers again.
    void FillItems();
    // Selects the answer for 0, 1 or 2; other values leave the selection as it is.
    void SetValue(int value);
};
