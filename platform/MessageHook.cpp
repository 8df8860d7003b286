/*
 * Turns a message (a plain text, a string-table entry, or an entry with %1 to %9 filled in) into a
 * MessageRequest and shows it through the one installed hook, or on stderr when no hook is
 * installed. Show is the only way out: it first forces defaultAnswer to one of the buttons'
 * answers, then calls the hook, which callers swap with SetMessageHook through the shared atomic
 * g_hook. FileMessage only builds a request from an entry, a path and an errno value; it does not
 * show it.
 */
#include "platform/MessageHook.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <span>

#include "platform/StringTable.h"

namespace
{
// Shared by all threads. SetMessageHook swaps it atomically, and Show reads it once per message.
std::atomic<CMessageHook*> g_hook{nullptr};

// The answers of the buttons, first button first.
std::span<const int> AnswersOf(MessageButtons buttons)
{
    // The arrays are static, so the spans returned below stay valid after the function returns.
    static constexpr int ok[] = {IDOK};
    static constexpr int okCancel[] = {IDOK, IDCANCEL};
    static constexpr int yesNo[] = {IDYES, IDNO};
    static constexpr int yesNoCancel[] = {IDYES, IDNO, IDCANCEL};
    static constexpr int retryCancel[] = {IDRETRY, IDCANCEL};
    switch (buttons)
    {
    case MessageButtons::okCancel: return okCancel;
    case MessageButtons::yesNo: return yesNo;
    case MessageButtons::yesNoCancel: return yesNoCancel;
    case MessageButtons::retryCancel: return retryCancel;
    case MessageButtons::ok: break;
    }
    // MessageButtons::ok, and any value outside the enumerators, gets the single OK button.
    return ok;
}

int Show(MessageRequest request)
{
    const std::span<const int> answers = AnswersOf(request.buttons);
    // For example, yesNo with a default of 0 or IDCANCEL matches no answer and becomes IDYES.
    // Hooks and the stderr fallback therefore always get an answer that one of the buttons has.
    bool known = false;
    for (int answer : answers)
        known = known || answer == request.defaultAnswer;
    if (!known)
        request.defaultAnswer = answers.front();

    if (CMessageHook* hook = g_hook.load())
        return hook->Show(request);
    // Without a hook the text is printed on a line of its own, and the default answer is returned
    // as if its button had been chosen.
    std::fprintf(stderr, "%s\n", request.text.c_str());
    return request.defaultAnswer;
}
}  // namespace

CMessageHook* SetMessageHook(CMessageHook* hook)
{
    return g_hook.exchange(hook);
}

int ShowMessage(const std::string& text, MessageButtons buttons, MessageIcon icon, int defaultAnswer)
{
    return Show(MessageRequest{text, 0, buttons, icon, defaultAnswer});
}

int ShowMessage(const MessageRequest& request)
{
    return Show(request);
}

int ShowMessage(int stringId, MessageButtons buttons, MessageIcon icon, int defaultAnswer)
{
    // An id with no entry gives an empty text, which is still shown.
    return Show(MessageRequest{LoadResString(stringId), stringId, buttons, icon, defaultAnswer});
}

int ShowFormattedMessage(int stringId, std::initializer_list<std::string> arguments, MessageButtons buttons,
                         MessageIcon icon, int defaultAnswer)
{
    return Show(MessageRequest{FormatMessageText(LoadResString(stringId), arguments), stringId, buttons, icon,
                               defaultAnswer});
}

std::string WithSystemWords(const std::string& text, const std::string& words)
{
    // For example, "Cannot open" with "No such file" gives "Cannot open（No such file）". The
    // brackets are full-width characters.
    return words.empty() ? text : text + "（" + words + "）";
}

std::string FormatMessageText(const std::string& pattern, std::initializer_list<std::string> arguments)
{
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i)
    {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        // For "%2" with two arguments, the next character '2' gives index 1, so the second
        // argument goes in and both characters are skipped. "%0", "%x", "%3" with two arguments,
        // and a '%' at the very end all give index == size, so they are copied as they stand.
        // Inserted arguments are not scanned again.
        const std::size_t index = next >= '1' && next <= '9' ? static_cast<std::size_t>(next - '1') : arguments.size();
        if (pattern[i] == '%' && index < arguments.size())
        {
            text += arguments.begin()[index];
            ++i;
        }
        else
        {
            text += pattern[i];
        }
    }
    return text;
}

MessageRequest FileMessage(int stringId, const std::string& path, int systemError, MessageIcon icon)
{
    constexpr int kFileLine = 63553;  // "文件：%1"
    MessageRequest request;
    request.stringId = stringId;
    request.icon = icon;
    // The text is the entry, a newline and the formatted file line. An errno value adds the
    // system's words in brackets, while 0 adds nothing. buttons and defaultAnswer keep the
    // struct's defaults of ok and IDOK.
    request.text = WithSystemWords(LoadResString(stringId) + "\n" + FormatMessageText(LoadResString(kFileLine), {path}),
                                   systemError != 0 ? std::strerror(systemError) : std::string());
    return request;
}
