#pragma once

#include <optional>
#include <string>

#include "controls/Printing.h"

// Inside the printing unit only: the print server as an address the program connects to.

// The print server's address as the program uses it: a socket's path, or host:port.
std::string PrintServerAddress();

// Why the print server cannot be reached, in the system's words on a fresh connection to its
// address; nothing when it can be.
std::optional<std::string> WhyPrintServerUnreachable();

// The line for a print server the program could not connect to: its address, and the system's
// words on why where a fresh try finds any.
std::string SayServerUnreachable();
