#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/FileQuestion.h"
#include "platform/MessageHook.h"

class wxLog;

// A run that no one watches (the print switch): no box and no file question waits for a person.
// While it lives, every message is kept instead of shown and answered with the box's way out (No,
// Cancel, OK), so that nothing goes on to ask more; every file question is answered with nothing;
// the toolkit's log goes to standard error. The hooks it replaced come back when it goes.
class CUnattendedRun : public CMessageHook, public CFileQuestionHook
{
public:
    CUnattendedRun();
    ~CUnattendedRun() override;
    CUnattendedRun(const CUnattendedRun&) = delete;
    CUnattendedRun& operator=(const CUnattendedRun&) = delete;

    int Show(const MessageRequest& request) override;
    std::optional<std::string> Ask(const FileQuestion& question) override;

    // The messages the run would have shown, in order.
    const std::vector<MessageRequest>& GetMessages() const { return m_messages; }

private:
    std::vector<MessageRequest> m_messages;
    CMessageHook* m_previousMessages;
    CFileQuestionHook* m_previousQuestions;
    wxLog* m_previousLog;
};

// The line a command-line run writes on standard error for a failure: the program's name, what
// the failure concerns (a file, a printer) and its cause, on one line whatever the texts hold.
std::string CommandLineFailureLine(const std::string& subject, const std::string& cause);
