/*
 * Swaps in hooks for the program's message boxes, file questions and toolkit log for as long as a
 * CUnattendedRun lives, then puts back each one it replaced. It also builds the one-line failure
 * text a command-line run prints.
 */
#include "app/UnattendedRun.h"

#include <cstdio>

#include <wx/log.h>

// Each Set call returns the hook it replaces, and the destructor later hands that hook back.
CUnattendedRun::CUnattendedRun()
    : m_previousMessages(SetMessageHook(this)),
      m_previousQuestions(SetFileQuestionHook(this)),
      m_previousLog(wxLog::SetActiveTarget(new wxLogStderr))
{
}

CUnattendedRun::~CUnattendedRun()
{
    // SetActiveTarget returns the current target, which is the wxLogStderr this object made, so
    // that object is deleted here.
    delete wxLog::SetActiveTarget(m_previousLog);
    SetFileQuestionHook(m_previousQuestions);
    SetMessageHook(m_previousMessages);
}

int CUnattendedRun::Show(const MessageRequest& request)
{
    m_messages.push_back(request);
    // A yes/no box answers No, and any box with Cancel answers Cancel. Only ok falls out to IDOK.
    switch (request.buttons)
    {
    case MessageButtons::yesNo: return IDNO;
    case MessageButtons::okCancel:
    case MessageButtons::yesNoCancel:
    case MessageButtons::retryCancel: return IDCANCEL;
    case MessageButtons::ok: break;
    }
    return IDOK;
}

std::optional<std::string> CUnattendedRun::Ask(const FileQuestion&)
{
    return std::nullopt;
}

std::string CommandLineFailureLine(const std::string& subject, const std::string& cause)
{
    std::string line = "merovane: " + subject + ": " + cause;
    // Line breaks and tabs become spaces, so cause "disk\nfull" for subject "a" gives "merovane:
    // a: disk full".
    for (char& c : line)
    {
        if (c == '\n' || c == '\r' || c == '\t')
            c = ' ';
    }
    return line;
}
