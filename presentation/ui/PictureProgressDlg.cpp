#include "presentation/ui/PictureProgressDlg.h"

#include <string>

#include <wx/progdlg.h>

#include "controls/PaintNow.h"
#include "platform/MessageHook.h"
#include "platform/StringTable.h"

namespace
{
constexpr int kCaptionId = 63430;
constexpr int kBandId = 63431;  // "%1" the band, "%2" the bands
constexpr int kWritingId = 63432;

wxString BandText(int band, int bands)
{
    return wxString::FromUTF8(
        FormatMessageText(LoadResString(kBandId), {std::to_string(band), std::to_string(bands)}));
}
}  // namespace

CPictureProgressDlg::CPictureProgressDlg(wxWindow* parent, int bands)
{
    if (bands <= 1)
        return;
    // One step a band and one for the writing: the dialog is never full before it goes.
    m_dialog = std::make_unique<wxProgressDialog>(wxString::FromUTF8(LoadResString(kCaptionId)), BandText(1, bands),
                                                  bands + 1, parent,
                                                  wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_AUTO_HIDE);
    // The dialog's button has the stock caption, which GTK gives in the system's language.
    if (wxWindow* cancel = m_dialog->FindWindow(wxID_CANCEL))
        cancel->SetLabel(wxString::FromUTF8("取消"));
    // The file dialog has just closed over the windows: they paint before the bands keep the thread.
    m_dialog->Update(0);
    PaintWindowsNow();
}

CPictureProgressDlg::~CPictureProgressDlg() = default;

bool CPictureProgressDlg::ShowBand(int band, int bands)
{
    if (m_dialog && !m_cancelled)
        m_cancelled = !m_dialog->Update(band - 1, BandText(band, bands));
    return !m_cancelled;
}

bool CPictureProgressDlg::ShowWriting()
{
    if (m_dialog && !m_cancelled)
        m_cancelled = !m_dialog->Update(m_dialog->GetRange() - 1, wxString::FromUTF8(LoadResString(kWritingId)));
    return !m_cancelled;
}
