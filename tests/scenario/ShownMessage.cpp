/*
 * Finds a program message by scanning the accessibility controls of every named window not passed
 * over. It takes the first label whose text contains all the parts, and WaitForMessage repeats the
 * scan until one shows.
 */
#include "ShownMessage.h"

#include <algorithm>

std::optional<CShownMessage> ShownMessage(CScenarioSession& session, const std::vector<std::string>& parts,
                                          const std::vector<std::string>& passed)
{
    for (const std::string& window : session.WindowNames())
    {
        if (window.empty() || std::find(passed.begin(), passed.end(), window) != passed.end())
            continue;
        for (const CControl& control : session.Controls(window))
        {
            // Starting from the role makes any non-label fail whatever the parts are; with no
            // parts, the first label of any searched window matches.
            bool holdsAll = control.role == "label";
            for (const std::string& part : parts)
                holdsAll = holdsAll && control.name.find(part) != std::string::npos;
            if (holdsAll)
                return CShownMessage{window, control.name};
        }
    }
    return std::nullopt;
}

std::optional<CShownMessage> WaitForMessage(CScenarioSession& session, const std::vector<std::string>& parts,
                                            const std::vector<std::string>& passed)
{
    std::optional<CShownMessage> message;
    WaitUntil([&] { return (message = ShownMessage(session, parts, passed)).has_value(); });
    return message;
}
