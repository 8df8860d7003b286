#pragma once

#include <memory>

class wxProgressDialog;
class wxWindow;

// The progress of a picture file that takes more than one band: "band n of N" while the bands
// are drawn, then the writing, each with 取消. The windows beneath take no input meanwhile. A picture of one band is quick and shows nothing.
class CPictureProgressDlg
{
public:
    // Shows the dialog at once, after the windows that a closed dialog uncovered have painted.
    CPictureProgressDlg(wxWindow* parent, int bands);
    ~CPictureProgressDlg();
    CPictureProgressDlg(const CPictureProgressDlg&) = delete;
    CPictureProgressDlg& operator=(const CPictureProgressDlg&) = delete;

    // Shows the band about to be drawn; false once the user has cancelled.
    bool ShowBand(int band, int bands);
    // The image is done and is being written; false once the user has cancelled. Called again
    // while the writing goes on, it takes the user's input.
    bool ShowWriting();
    bool WasCancelled() const { return m_cancelled; }

private:
    std::unique_ptr<wxProgressDialog> m_dialog;
    bool m_cancelled = false;
};
