#pragma once

#include <string>

// Asks a delete question of the string table, Yes or No with the information icon and No as the
// default button. The names fill the entry's "%s" conversions as arguments: a name holding '%'
// is shown as typed. True when the user answered Yes.
bool AskDeleteQuestion(int stringId, const std::string& name, const std::string& secondName = {});
