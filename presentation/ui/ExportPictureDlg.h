#pragma once

#include <wx/dialog.h>

#include "presentation/Colour.h"

class CColourPicker;
class wxTextCtrl;

// The settings of a picture file: its width and height in pixels (1 to 10000 each) and its
// background colour. The caller sets the three values before showing it and reads them on OK;
// a size out of range is refused with the standard message and the dialog stays open.
class CExportPictureDlg : public wxDialog
{
public:
    enum
    {
        kDialogId = 104,
        kWidthId = 1146,
        kHeightId = 1147,
        kColourId = 1148,
        kMaxSide = 10000,
    };

    explicit CExportPictureDlg(wxWindow* parent);

    int width = 0;
    int height = 0;
    COLORREF background = MakeColour(255, 255, 255);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    wxTextCtrl* GetWidthEdit() const { return m_widthEdit; }
    wxTextCtrl* GetHeightEdit() const { return m_heightEdit; }
    CColourPicker* GetColourButton() const { return m_colourButton; }

private:
    wxTextCtrl* m_widthEdit = nullptr;
    wxTextCtrl* m_heightEdit = nullptr;
    CColourPicker* m_colourButton = nullptr;
};
