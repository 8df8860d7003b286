/*
 * Binds the open-quantity task to the base document: Serialize fixes the member order of the file,
 * CheckInputs, CreateEmpty, CopyInputsTo and TakeContents serve the base's Solve and load
 * sequences, and Compute hands the inputs to ComputeMBLF.
 */
#include "tasks/MBLFDoc.h"

#include "platform/Archive.h"
#include "platform/MessageHook.h"
#include "tasks/IniFile.h"
#include "tasks/MBLFCompute.h"
#include "tasks/PackingEngine.h"
#include "tasks/SolvableLines.h"
#include "tasks/TaskMessages.h"

void CMBLFDoc::Serialize(CArchive& ar)
{
    CLoadTaskDoc::Serialize(ar);
    // The member order is the file format: header, results, container types, goods lines, flags;
    // reordering breaks reading of existing files.
    results.Serialize(ar);
    containerTypes.Serialize(ar);
    goodsLines.Serialize(ar);
    openFlags.Serialize(ar);
    // Checked only when loading; the badFormat raised here reaches LoadFile, which reports it with
    // the path and leaves the document as it was.
    if (ar.IsLoading() && openFlags.GetSize() != goodsLines.GetSize())
        throw CArchiveException(CArchiveException::badFormat, "flag count differs from the goods line count");
}

bool CMBLFDoc::CheckInputs()
{
    if (goodsLines.GetSize() == 0)
    {
        ShowMessage(TaskMessage::kNoGoods, MessageButtons::ok, MessageIcon::warning);
        return false;
    }
    if (containerTypes.GetSize() == 0)
    {
        ShowMessage(TaskMessage::kNoContainer, MessageButtons::ok, MessageIcon::warning);
        return false;
    }
    // An open line is loaded as far as it fits; only a fixed line's count is used.
    return CheckSolvableLines(goodsLines, [this](int i) { return i >= openFlags.GetSize() || openFlags[i] == 0; });
}

std::unique_ptr<CLoadTaskDoc> CMBLFDoc::CreateEmpty() const
{
    return std::make_unique<CMBLFDoc>();
}

void CMBLFDoc::CopyInputsTo(CLoadTaskDoc& target) const
{
    // The cast holds because the target comes from CreateEmpty of this kind; results are not
    // copied, as Compute replaces them.
    CMBLFDoc& work = static_cast<CMBLFDoc&>(target);
    work.containerTypes = containerTypes;
    work.goodsLines = goodsLines;
    work.openFlags = openFlags;
}

void CMBLFDoc::TakeContents(CLoadTaskDoc& loaded)
{
    const CMBLFDoc& source = static_cast<const CMBLFDoc&>(loaded);
    goodsLines = source.goodsLines;
    containerTypes = source.containerTypes;
    results = source.results;
    openFlags = source.openFlags;
}

int CMBLFDoc::Compute()
{
    // Settings come from the global theConfig; the results go into this document, which under
    // Solve is the work copy.
    return ComputeMBLF(goodsLines, openFlags, containerTypes, results, theConfig, GetPackingEngine());
}
