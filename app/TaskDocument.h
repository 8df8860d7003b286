#pragma once

#include <memory>

#include <wx/docview.h>

#include "tasks/LoadTaskDoc.h"

// The framework's document around one loading task: its modified flag is the task's, and the
// Solve command runs the task's Solve. Templates, loading and saving belong to the shell.
class CTaskDocument : public wxDocument
{
public:
    static constexpr int kSolveCommand = 32793;

    CTaskDocument();
    explicit CTaskDocument(std::unique_ptr<CLoadTaskDoc> task);
    // Views that outlive the document forget its task first.
    ~CTaskDocument() override;

    CLoadTaskDoc* GetTask() const { return m_task.get(); }
    void SetTask(std::unique_ptr<CLoadTaskDoc> task) { m_task = std::move(task); }

    bool IsModified() const override;
    void Modify(bool modified) override;

private:
    void BindCommands();

    std::unique_ptr<CLoadTaskDoc> m_task;
};
