#include "presentation/ui/PlanPictureExport.h"

#include <optional>
#include <string>

#include <wx/clipbrd.h>
#include <wx/image.h>

#include "platform/BusyHook.h"
#include "platform/FileQuestion.h"
#include "platform/MessageHook.h"
#include "platform/StringTable.h"
#include "presentation/PlanPicture.h"
#include "presentation/ui/DibWxImage.h"
#include "presentation/ui/PictureProgressDlg.h"
#include "presentation/ui/ExportPictureDlg.h"

namespace
{
constexpr int kPictureSavedId = 63162;
constexpr int kPictureFailedId = 63163;
constexpr int kClipboardFailedId = 63164;
constexpr int kPictureFilterId = 63165;
constexpr COLORREF kWhite = MakeColour(255, 255, 255);

bool PutOnClipboard(const wxBitmap& bitmap)
{
    // GTK hands bitmaps over as PNG data.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    if (!wxTheClipboard->Open())
        return false;
    const bool taken = wxTheClipboard->SetData(new wxBitmapDataObject(bitmap));
    wxTheClipboard->Close();
    return taken;
}
}  // namespace

void ExportPlanPictureFile(wxWindow* parent, const CPlanScene& view, const CPlanDrawState& state,
                           const wxSize& clientSize)
{
    if (!view.GetLoadResult())
        return;
    CExportPictureDlg dialog(parent);
    dialog.width = clientSize.x;
    dialog.height = clientSize.y;
    dialog.background = kWhite;
    if (dialog.ShowModal() != wxID_OK)
        return;

    FileQuestion question;
    question.kind = FileQuestionKind::save;
    question.filter = LoadResString(kPictureFilterId);
    question.defaultExtension = "png";
    question.overwritePrompt = true;
    const std::optional<std::string> path = AskFileName(question);
    if (!path)
        return;
    if (PictureFormatOfPath(*path) < 0)
    {
        ShowMessage(kPictureFailedId);
        return;
    }
    bool saved = false;
    {
        CPictureProgressDlg progress(parent, PictureBandCount(dialog.width, dialog.height));
        // The cursor says so too, over the window the picture comes from.
        CBusyScope busy;
        CDibImage image;
        const bool made = MakePlanPicture(view, state, dialog.width, dialog.height, dialog.background, image, 0,
                                          [&progress](int band, int bands) { return progress.ShowBand(band, bands); });
        if (made && progress.ShowWriting())
            saved = WritePictureFile(image, *path);
        // Cancelled: nothing was written, and nothing is said.
        if (progress.WasCancelled())
            return;
    }
    ShowMessage(saved ? kPictureSavedId : kPictureFailedId);
}

void CopyPlanPictureToClipboard(const CPlanScene& view, const CPlanDrawState& state, const wxSize& clientSize)
{
    if (!view.GetLoadResult())
        return;
    CDibImage image;
    const bool made = MakePlanPicture(view, state, clientSize.x, clientSize.y, kWhite, image);
    const wxImage wxImg = made ? DibToWxImage(image) : wxImage();
    if (!wxImg.IsOk() || !PutOnClipboard(wxBitmap(wxImg, 24)))
        ShowMessage(kClipboardFailedId);
}
