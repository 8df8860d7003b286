#include "app/LoadTaskFrame.h"

CLoadTaskFrame::CLoadTaskFrame(wxDocument* document, wxView* view, wxMDIParentFrame* parent, const wxString& title)
    : wxDocMDIChildFrame(document, view, parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                         wxDEFAULT_FRAME_STYLE | wxMAXIMIZE)
{
    Maximize();
}
