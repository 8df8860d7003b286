#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/testing.h>

#include "app/AppShell.h"
#include "support/ScriptedFileQuestion.h"
#include "support/ScriptedMessageHook.h"
#include "support/TempFolder.h"

class wxDocument;
class CModeView;
class CTaskDocManager;

// Answers a modal dialog of type T by running the action on it; the action's result ends it.
template <class T>
class CAnswerWith : public wxExpectModalBase<T, CAnswerWith<T>>
{
public:
    explicit CAnswerWith(std::function<int(T&)> action) : m_action(std::move(action)) {}

protected:
    int OnInvoked(T* dialog) const override { return m_action(*dialog); }

private:
    std::function<int(T&)> m_action;
};

// A program folder with the catalogue (from the schema script) and config.ini, a user folder for
// the settings file and task files, scripted messages and file questions, and a shell over them.
class ShellFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // config.ini in the program folder with these lines (CR LF ends).
    void WriteConfig(const std::vector<std::string>& lines);
    std::string ReadProgramFile(const std::string& name) const;
    // A task file of the kind (index into GetTaskKinds) in the user folder.
    std::string MakeTaskFile(const std::string& name, int kindIndex) const;

    // Starts a shell with these arguments; without a file argument the choose-mode dialog that
    // follows is cancelled.
    CAppShell::StartResult StartShell(const std::vector<std::string>& arguments = {});
    // Copies the benchmark's sample task (bench/tasks/<sample>.pvf) to the user folder, opens it
    // in a shell and solves it, answering yes to what solving asks; its view, or null on failure.
    // Messages are scripted afresh afterwards, so that a test sees only what follows.
    CModeView* OpenSolvedSample(const std::string& sample);
    // Closes every task without asking and the shell with them, and lets the windows go.
    void CloseShell();

    // Fresh scripts; the old one goes first, so that it puts back no stale hook.
    void ScriptMessages(std::initializer_list<int> answers);
    void ScriptFiles();

    CTaskDocManager& Manager() const;
    std::vector<wxDocument*> Documents() const;
    std::vector<int> MessageIds() const;

    CTempFolder program;
    CTempFolder user;
    std::unique_ptr<CScriptedMessageHook> messages;
    std::unique_ptr<CScriptedFileQuestion> files;
    std::unique_ptr<CAppShell> shell;
};
