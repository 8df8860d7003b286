#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ScenarioSession.h"

// A message of the program: the name of the window that shows it and the text of its label.
struct CShownMessage
{
    std::string window;
    std::string text;
};

// The first label that holds every part, in a window of the program other than those passed
// (windows that hold no message, or that the bus should not be asked about); nameless windows,
// the toolkit's own (menus), are passed too. Nothing when there is none.
std::optional<CShownMessage> ShownMessage(CScenarioSession& session, const std::vector<std::string>& parts,
                                          const std::vector<std::string>& passed);
// The same, once such a label shows.
std::optional<CShownMessage> WaitForMessage(CScenarioSession& session, const std::vector<std::string>& parts,
                                            const std::vector<std::string>& passed);
