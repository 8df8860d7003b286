#pragma once

#include <string>

#include <wx/dialog.h>

// The about box: the program's name and version and a mail link to the support address.
class CAboutDlg : public wxDialog
{
public:
    static constexpr int kDialogId = 100;
    static constexpr int kVersionId = 1153;
    static constexpr int kLinkId = 1162;

    explicit CAboutDlg(wxWindow* parent);

    // The support address the link writes to (a build setting).
    static std::string SupportAddress();
};
