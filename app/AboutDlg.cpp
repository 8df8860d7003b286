/*
 * Builds the about dialog as a row: the program icon, then a column with the name and version
 * above a mail link, then an OK button. Margins are given through FromDIP so they scale with the
 * screen's DPI. The dialog is sized to its contents and centred over its parent.
 */
#include "app/AboutDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "Element/Helpers.h"
#include "controls/StaticLink.h"
#include "controls/UiResources.h"
#include "platform/StringTable.h"

namespace
{
constexpr int kProgramIcon = 101;
constexpr int kProgramName = 105;
}  // namespace

#ifndef MEROVANE_SUPPORT_MAIL
// Used only when the build does not define its own support address.
#define MEROVANE_SUPPORT_MAIL "support@merovane.invalid"
#endif

std::string CAboutDlg::SupportAddress()
{
    return MEROVANE_SUPPORT_MAIL;
}

CAboutDlg::CAboutDlg(wxWindow* parent)
    : wxDialog(parent, kDialogId, wxString::FromUTF8("关于 Merovane"))
{
    auto icon = new wxStaticBitmap(this, wxID_ANY, LoadResBitmap(kProgramIcon));
    auto version = new wxStaticText(this, kVersionId,
                                    wxString::FromUTF8(LoadResString(kProgramName) + " " + GetProductVersionText()));
    // The link shows the address and opens a mailto: URL of that same address.
    auto link = new CStaticLink(this, kLinkId, wxString::FromUTF8(SupportAddress()), "mailto:" + SupportAddress());

    auto texts = new wxBoxSizer(wxVERTICAL);
    texts->Add(version, 0, wxBOTTOM, FromDIP(8));
    texts->Add(link);
    auto row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(icon, 0, wxRIGHT, FromDIP(16));
    row->Add(texts, 1, wxALIGN_CENTER_VERTICAL);
    // The wxID_OK identifier lets the button end ShowModal without an extra handler.
    row->Add(new wxButton(this, wxID_OK, wxString::FromUTF8("确定")), 0, wxLEFT | wxALIGN_TOP, FromDIP(24));
    auto top = new wxBoxSizer(wxVERTICAL);
    top->Add(row, 1, wxEXPAND | wxALL, FromDIP(14));
    // Called after every control has been added, so the fitted size takes all of them in.
    SetSizerAndFit(top);
    CentreOnParent();
}
