#pragma once

#include <memory>

#include <wx/dialog.h>

class wxStaticText;
class wxWindowDisabler;

// The dialog a print job shows while its pages are drawn: what prints, "第 n 页, 共 N 页" and
// 取消, which ends the job. While it shows, the program's other windows take no input: pages are
// drawn from the toolkit's loop, and a click between two of them must neither change what the
// job prints nor start other work.
class CPrintingDialog : public wxDialog
{
public:
    // Shows the dialog over the parent (or the window the user works in) for a job of pageCount
    // pages.
    static CPrintingDialog* Open(wxWindow* parent, const wxString& document, int pageCount);

    // The page being drawn now, from 1.
    void ShowPage(int page);
    // Gives the other windows back their input and goes.
    void Finish();

private:
    CPrintingDialog(wxWindow* parent, const wxString& document, int pageCount);
    ~CPrintingDialog() override;

    wxStaticText* m_page = nullptr;
    int m_pageCount = 0;
    std::unique_ptr<wxWindowDisabler> m_others;
};
