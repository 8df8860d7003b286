#pragma once

#include <optional>
#include <string>

// The printer a print goes to when no one picks one in a dialog, as the printing system picks it:
// the printer named, else the system's default (lpadmin -d, or the user's own choice), else its
// first printer. Only printers that put ink on paper count, never printing to a file.
struct CPrintDestination
{
    std::string name;
    bool acceptsJobs = true;
    // The printer's own words on its state (why it refuses jobs); may be empty.
    std::string state;
};

// Nothing when the system offers no printer. Waits for the printing system's list of printers,
// for half a minute at most: what it listed by then is all there is, and listed (when given) says
// whether the system listed them all in time.
std::optional<CPrintDestination> FindPrintDestination(const std::string& namedPrinter, bool* listed = nullptr);
