#include "presentation/ui/PlanPictureExport.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <future>
#include <new>
#include <optional>
#include <string>
#include <thread>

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
constexpr int kPictureFailedFileId = 63168;   // %1 the file
constexpr int kPictureFailedCauseId = 63169;  // %1 the file, %2 the cause
constexpr int kUnknownPictureFormatId = 63170; // %1 the file
constexpr int kClipboardFailedId = 63164;
constexpr int kPictureFilterId = 63165;
constexpr COLORREF kWhite = MakeColour(255, 255, 255);
// How often the progress takes the user's input while the picture is written.
constexpr std::chrono::milliseconds kWritingPoll{50};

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
// Writes the image on a thread of its own while the progress dialog goes on taking 取消: a
// cancel before the written file takes the path's place stops the writing and keeps the old file.
bool WriteWhileShowingProgress(CDibImage& image, const std::string& path, CPictureProgressDlg& progress, int& error)
{
    std::atomic<bool> stop{false};
    std::promise<bool> result;
    std::future<bool> written = result.get_future();
    std::thread writer([&] {
        // A writer short of memory fails the write; it must not end the program.
        bool written = false;
        try
        {
            written = WritePictureTempFile(image, path, stop, &error);
        }
        catch (const std::bad_alloc&)
        {
            error = ENOMEM;
            std::remove(PictureTempPath(path).c_str());
        }
        catch (const std::exception&)
        {
            std::remove(PictureTempPath(path).c_str());
        }
        result.set_value(written);
    });
    while (written.wait_for(kWritingPoll) != std::future_status::ready)
    {
        if (!progress.ShowWriting())
            stop = true;
    }
    writer.join();
    // A cancel that came while the last bytes went out still keeps the old file.
    if (!written.get() || !progress.ShowWriting())
    {
        std::remove(PictureTempPath(path).c_str());
        return false;
    }
    return ReplaceWithPictureTempFile(path, &error);
}

// The picture was not written to path: says so, naming the file and the system's words for the
// cause when it gave one (errno error).
void ShowPictureFailed(const std::string& path, int error)
{
    if (error != 0)
        ShowFormattedMessage(kPictureFailedCauseId, {path, std::strerror(error)}, MessageButtons::ok,
                             MessageIcon::error);
    else
        ShowFormattedMessage(kPictureFailedFileId, {path}, MessageButtons::ok, MessageIcon::error);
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
        ShowFormattedMessage(kUnknownPictureFormatId, {*path}, MessageButtons::ok, MessageIcon::error);
        return;
    }
    bool saved = false;
    int error = 0;
    {
        CPictureProgressDlg progress(parent, PictureBandCount(dialog.width, dialog.height));
        // The cursor says so too, over the window the picture comes from.
        CBusyScope busy;
        CDibImage image;
        const bool made = MakePlanPicture(view, state, dialog.width, dialog.height, dialog.background, image, 0,
                                          [&progress](int band, int bands) { return progress.ShowBand(band, bands); });
        if (made && progress.ShowWriting())
            saved = WriteWhileShowingProgress(image, *path, progress, error);
        // Cancelled: the file that was there stays as it was, and nothing is said.
        if (progress.WasCancelled())
            return;
    }
    if (saved)
        ShowMessage(kPictureSavedId);
    else
        ShowPictureFailed(*path, error);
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
