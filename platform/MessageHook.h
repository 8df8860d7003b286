#pragma once

#include <initializer_list>
#include <string>

// Message boxes shown by documents and drivers. The application installs a hook that opens real
// boxes; tests install a scripted one. Without a hook the text goes to stderr and the default
// button answers.

enum class MessageButtons { ok, okCancel, yesNo, yesNoCancel, retryCancel };
enum class MessageIcon { none, information, warning, error, question };

// The string-table entry every command that ran out of memory shows (an error box).
constexpr int kOutOfMemoryMessage = 63390;

// Answers, with the values callers compare against.
enum MessageAnswer : int
{
    IDOK = 1,
    IDCANCEL = 2,
    IDRETRY = 4,
    IDYES = 6,
    IDNO = 7,
};

struct MessageRequest
{
    std::string text;
    int stringId = 0;  // the string-table id the text came from; 0 for a text given as such
    MessageButtons buttons = MessageButtons::ok;
    MessageIcon icon = MessageIcon::none;
    int defaultAnswer = IDOK;  // always the answer of one of the buttons
};

class CMessageHook
{
public:
    virtual ~CMessageHook() = default;
    // Shows the message and returns the answer of the button chosen.
    virtual int Show(const MessageRequest& request) = 0;
};

// Installs a hook (nullptr removes it) and returns the one it replaces. The caller keeps ownership.
CMessageHook* SetMessageHook(CMessageHook* hook);

// defaultAnswer names the default button by its answer; 0, or an answer that is not one of the
// buttons, makes the first button the default.
int ShowMessage(const std::string& text, MessageButtons buttons = MessageButtons::ok,
                MessageIcon icon = MessageIcon::none, int defaultAnswer = 0);
// The text of the string-table entry id.
int ShowMessage(int stringId, MessageButtons buttons = MessageButtons::ok, MessageIcon icon = MessageIcon::none,
                int defaultAnswer = 0);
// A request the caller made up, such as a text formatted from a string-table entry that keeps
// the entry's id.
int ShowMessage(const MessageRequest& request);
// The text of the string-table entry id with %1, %2, ... replaced by the arguments; the request
// keeps the id.
int ShowFormattedMessage(int stringId, std::initializer_list<std::string> arguments,
                         MessageButtons buttons = MessageButtons::ok, MessageIcon icon = MessageIcon::none,
                         int defaultAnswer = 0);
// %1 to %9 in the pattern replaced by the arguments; a number without an argument stays.
std::string FormatMessageText(const std::string& pattern, std::initializer_list<std::string> arguments);
// The message's text, then the system's own words on it in brackets; the text alone when the
// system said nothing.
std::string WithSystemWords(const std::string& text, const std::string& words);
// The text of the string-table entry id, then the file it concerns on a line of its own, with
// the system's words on the failure (systemError an errno value; 0 when the system gave none).
// The request keeps the id.
MessageRequest FileMessage(int stringId, const std::string& path, int systemError,
                           MessageIcon icon = MessageIcon::error);
