#include "presentation/ui/PlanPictureExport.h"

#include <optional>
#include <string>

#include <wx/clipbrd.h>
#include <wx/utils.h>
#include <wx/image.h>

#include "platform/FileQuestion.h"
#include "platform/MessageHook.h"
#include "platform/StringTable.h"
#include "presentation/PlanPicture.h"
#include "presentation/ui/DibWxImage.h"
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
    bool saved = false;
    {
        // A large picture takes a while; the cursor says so until the message comes.
        wxBusyCursor busy;
        saved = SavePlanPicture(view, state, dialog.width, dialog.height, dialog.background, *path);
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
