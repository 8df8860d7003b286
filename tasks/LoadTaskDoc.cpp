/*
 * Implements the base task document: the 16-byte header check, loading and saving whole task
 * files, the view list and the shared Solve sequence. LoadFile builds a fresh document through
 * CreateEmpty, lets the kind's Serialize read into it and moves the contents over with
 * TakeContents only on success. SolveSequence likewise computes on a CreateEmpty copy filled by
 * CopyInputsTo and assigns back only the results. Views are plain pointers that the document never
 * deletes, and both loops over them walk a copy of the list.
 */
#include "tasks/LoadTaskDoc.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <limits>

#include "platform/Archive.h"
#include "platform/MessageHook.h"
#include "tasks/ComputeRun.h"
#include "tasks/FileBytes.h"
#include "tasks/TaskFileException.h"
#include "tasks/TaskFileOpen.h"
#include "tasks/TaskMessages.h"

namespace
{
// Header layout: bytes 0 to 2 hold the signature, byte 3 the version and bytes 8 to 11 the tag;
// the rest stays zero from the array's initialisation.
constexpr char kSignature[3] = {'P', 'V', 'F'};
constexpr std::size_t kTagOffset = 8;
constexpr std::size_t kTagSize = 4;

bool HoldsAnyBox(const CResultArray& results)
{
    for (const CLoadResult& result : results)
        if (result.GetBoxCount() > 0)
            return true;
    return false;
}

CTaskFileException::Reason ReasonOf(const CArchiveException& e)
{
    return e.GetCause() == CArchiveException::endOfFile ? CTaskFileException::endOfFile : CTaskFileException::badFormat;
}
}  // namespace

void CLoadTaskDoc::Serialize(CArchive& ar)
{
    std::uint8_t header[kHeaderSize] = {};
    if (ar.IsStoring())
    {
        std::memcpy(header, kSignature, sizeof kSignature);
        header[3] = kFormatVersion;
        // The tag is cut to four bytes when written; loading accepts only a tag of exactly four.
        std::memcpy(header + kTagOffset, m_tag.data(), std::min(m_tag.size(), kTagSize));
        ar.Write(header, sizeof header);
        return;
    }
    // Checking the length before reading makes a short file a badSchema error instead of an
    // archive end-of-file.
    if (ar.GetRemaining() < sizeof header)
        throw CTaskFileException(CTaskFileException::badSchema, std::string(), "shorter than a task file header");
    ar.Read(header, sizeof header);
    const bool signatureMatches = std::memcmp(header, kSignature, sizeof kSignature) == 0 && header[3] == kFormatVersion;
    const bool tagMatches = m_tag.size() == kTagSize && std::memcmp(header + kTagOffset, m_tag.data(), kTagSize) == 0;
    if (!signatureMatches || !tagMatches)
        throw CTaskFileException(CTaskFileException::badSchema, std::string(), "not a " + m_tag + " task file");
}

void CLoadTaskDoc::LoadFile(const std::string& path)
{
    const std::string canonical = GetCanonicalPath(path);
    int error = 0;
    // The size limit of std::size_t's maximum puts no cap on the file; error receives the failure
    // code passed on in the exception.
    std::optional<std::vector<std::uint8_t>> bytes =
        ReadFileBytes(canonical, std::numeric_limits<std::size_t>::max(), &error);
    if (!bytes)
        throw CTaskFileException(CTaskFileException::unreadable, canonical, "cannot be read", error);

    std::unique_ptr<CLoadTaskDoc> fresh = CreateEmpty();
    try
    {
        CArchive ar(std::move(*bytes));
        fresh->Serialize(ar);
        // Bytes after the last member are ignored.
    }
    catch (const CTaskFileException& e)
    {
        // Exceptions from Serialize carry no path; they are raised again with the canonical path,
        // keeping the reason and the text. An archive end of file stays endOfFile and every other
        // archive cause becomes badFormat.
        throw CTaskFileException(e.GetReason(), canonical, e.what());
    }
    catch (const CArchiveException& e)
    {
        throw CTaskFileException(ReasonOf(e), canonical, e.what());
    }
    // Reached only when Serialize returned, so a failed load changes neither the contents, the
    // path nor the modified flag.
    TakeContents(*fresh);
    m_pathName = canonical;
    m_modified = false;
}

void CLoadTaskDoc::SaveFile(const std::string& path)
{
    const std::string canonical = GetCanonicalPath(path);
    CArchive ar;
    // A storing archive: the kind's Serialize writes the header and then its members; if
    // SaveToFile raises, the path and the flag keep their old values.
    Serialize(ar);
    ar.SaveToFile(canonical);
    m_pathName = canonical;
    m_modified = false;
}

void CLoadTaskDoc::AddView(CTaskDocView* view)
{
    // A null view and one already listed are ignored, so each view is refreshed once.
    if (view != nullptr && std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
}

void CLoadTaskDoc::RemoveView(CTaskDocView* view)
{
    // Removes every copy of the pointer; an unknown view changes nothing.
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
}

void CLoadTaskDoc::SolveSequence()
{
    // Asks only when results exist; any answer but yes cancels before anything changes.
    if (GetResults().GetSize() > 0 &&
        ShowMessage(TaskMessage::kRefreshResults, MessageButtons::yesNo, MessageIcon::question) != IDYES)
        return;
    if (!CheckInputs())
        return;

    // The computation works on a private copy; this document is not touched until it is done.
    std::unique_ptr<CLoadTaskDoc> work = CreateEmpty();
    CopyInputsTo(*work);
    CComputeRun run(*work);
    RunComputeJob(run);
    // On failure the work copy is dropped and this document's results stay as they were.
    if (run.HasFailed())
    {
        ShowMessage(TaskMessage::kComputeFailed, MessageButtons::ok, MessageIcon::error);
        return;
    }

    // Only the results come back; the inputs of this document are not touched.
    GetResults() = work->GetResults();
    m_modified = true;
    // Nothing of the old results may stay shown behind the follow-up's messages.
    for (CTaskDocView* view : std::vector<CTaskDocView*>(m_views))
        view->ResultsReplaced();
    // The follow-up runs first; the warning appears only when it told the user nothing and no
    // result holds a box.
    if (!AfterResultsTaken() && !HoldsAnyBox(GetResults()))
        ShowMessage(TaskMessage::kNothingLoaded, MessageButtons::ok, MessageIcon::warning);
    for (CLoadResult& result : GetResults())
        result.SortBlocks();
    // A view may unsubscribe others while it refreshes: refresh only those still subscribed.
    const std::vector<CTaskDocView*> views = m_views;
    for (CTaskDocView* view : views)
    {
        if (std::find(m_views.begin(), m_views.end(), view) != m_views.end())
            view->RefreshAll();
    }
}
