#include "catalogue/ui/CatalogueReadSign.h"

#include <algorithm>

#include <wx/progdlg.h>

#include "controls/PaintNow.h"
#include "platform/StringTable.h"

namespace
{
constexpr int kCaptionId = 63440;
constexpr int kSteps = 1000;
// A read shorter than this shows only the busy cursor.
constexpr std::chrono::milliseconds kDialogAfter(700);
// The dialog is redrawn no more often than this: each update lets it paint.
constexpr std::chrono::milliseconds kUpdateEvery(100);
}  // namespace

CCatalogueReadSign::CCatalogueReadSign(int messageId)
    : m_messageId(messageId), m_start(std::chrono::steady_clock::now()), m_lastUpdate(m_start)
{
    // The choose-mode dialog has often just closed over the main window: it paints before the read.
    PaintWindowsNow();
}

CCatalogueReadSign::~CCatalogueReadSign() = default;

CLoadProgress CCatalogueReadSign::Progress()
{
    return [this](double share) { Show(share); };
}

void CCatalogueReadSign::Show(double share)
{
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastUpdate < kUpdateEvery || (!m_dialog && now - m_start < kDialogAfter))
        return;
    m_lastUpdate = now;
    const int step = std::clamp(static_cast<int>(share * kSteps), 0, kSteps - 1);
    if (!m_dialog)
    {
        // No cancel: a list read in part would show a catalogue that is not there. The dialog
        // keeps every other window from input while it stands.
        m_closes = std::make_unique<CClosesDuringWork>();
        m_dialog = std::make_unique<wxProgressDialog>(wxString::FromUTF8(LoadResString(kCaptionId)),
                                                      wxString::FromUTF8(LoadResString(m_messageId)), kSteps,
                                                      nullptr, wxPD_APP_MODAL | wxPD_SMOOTH);
    }
    m_dialog->Update(step);
}
