#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Element/LoadResult.h"

class CArchive;

// What a window showing a task document offers the document.
class CTaskDocView
{
public:
    virtual ~CTaskDocView() = default;
    // Refills every part of the view from the document.
    virtual void RefreshAll() = 0;
    // The document's results were just replaced; RefreshAll follows once the Solve is done.
    virtual void ResultsReplaced() {}
    // Makes one of the view's pages the current one.
    virtual void ShowPage(int pageId) = 0;
};

// Base of the four kinds of loading task: the kind tag, the 16-byte file header, the Solve
// sequence and the link to the views that show the document. It opens no window: message boxes
// and the computing dialog are reached through the hooks of platform/.
class CLoadTaskDoc
{
public:
    static constexpr std::size_t kHeaderSize = 16;
    static constexpr std::uint8_t kFormatVersion = 2;

    virtual ~CLoadTaskDoc() = default;
    CLoadTaskDoc(const CLoadTaskDoc&) = delete;
    CLoadTaskDoc& operator=(const CLoadTaskDoc&) = delete;

    // Four ASCII letters naming the kind; the file header carries them.
    const std::string& GetTag() const { return m_tag; }

    // Storing writes the header; loading reads it and raises CTaskFileException(badSchema) unless
    // it reads "PVF", version 2 and this document's tag. Bytes 4 to 7 and 12 to 15 are written as
    // zeros and not looked at. Each kind stores its members after calling this.
    virtual void Serialize(CArchive& ar);

    // Computes the plans from this document's inputs into its results. Runs on the worker thread,
    // always on the private copy a Solve made. The base computes nothing.
    virtual int Compute() { return 0; }
    // The base computes in place; every kind overrides it with the Solve sequence.
    virtual void Solve() { Compute(); }
    // The Solve command.
    void OnSolve() { Solve(); }

    virtual CResultArray& GetResults() = 0;
    const CResultArray& GetResults() const { return const_cast<CLoadTaskDoc*>(this)->GetResults(); }

    // Loads a task file into a fresh document of this kind and takes its contents only when the
    // whole file loaded, so a failure leaves this document as it was. Raises CTaskFileException.
    void LoadFile(const std::string& path);
    // Writes the task file through a temporary file beside it, so a failed save keeps the old
    // file. Raises CArchiveException(writeFailed).
    void SaveFile(const std::string& path);

    // The canonical path of the file last loaded or saved; empty for a new task.
    const std::string& GetPathName() const { return m_pathName; }
    void SetPathName(const std::string& path) { m_pathName = path; }

    // Set by Solve and by every change of the inputs; cleared by loading and saving.
    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }

    // Views subscribe to be refreshed after a Solve; the document does not own them.
    void AddView(CTaskDocView* view);
    void RemoveView(CTaskDocView* view);
    const std::vector<CTaskDocView*>& GetViews() const { return m_views; }

protected:
    explicit CLoadTaskDoc(std::string tag = "PVDC") : m_tag(std::move(tag)) {}

    // The Solve sequence shared by every kind: ask before replacing results, check the inputs,
    // compute on a private copy behind the computing dialog, take the results, follow up, sort
    // the blocks into loading order and refresh the views.
    void SolveSequence();

    // Shows the kind's warning and returns false when an input is missing.
    virtual bool CheckInputs() = 0;
    // A new, empty document of the same kind.
    virtual std::unique_ptr<CLoadTaskDoc> CreateEmpty() const = 0;
    // Copies the inputs a computation reads into target, a document of the same kind.
    virtual void CopyInputsTo(CLoadTaskDoc& target) const = 0;
    // Runs after the results were taken and before they are sorted; true when it told the user
    // about the results.
    virtual bool AfterResultsTaken() { return false; }
    // Takes every member of a document of the same kind that was just loaded.
    virtual void TakeContents(CLoadTaskDoc& loaded) = 0;

private:
    std::string m_tag;
    std::string m_pathName;
    bool m_modified = false;
    std::vector<CTaskDocView*> m_views;
};
