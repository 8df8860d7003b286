#pragma once

#include <ctime>
#include <optional>
#include <string>

// How a print job that the program handed to the printing system ended.
struct CPrintJobEnd
{
    bool printed = false;
    // Why it did not print, with the printing system's own words where it gave any, and what
    // became of the job; empty when it printed.
    std::string cause;
};

// Follows the job a print hands to a printer's queue until the queue is done with it. Handing
// the job over is not printing it: the queue may refuse it, stop, or abort it afterwards. Made
// before the print, it notes the jobs there are already, so that the print's own job can be told
// from them (the user's first job on the printer after those, made since, with a title of this
// program's).
class CPrintJobFollow
{
public:
    explicit CPrintJobFollow(std::string printer);

    // After the print handed its job over: waits until the queue has printed the job or cannot.
    // Every wait is bounded, so a printer that never answers ends the wait with a failure. A job
    // the queue keeps but will not print (the printer stopped, or took too long) is cancelled,
    // so that it cannot print later behind the user's back after the failure was reported.
    CPrintJobEnd WaitForEnd() const;

private:
    std::string m_printer;
    // The newest job the printing system knew before the print; nothing when it did not answer.
    std::optional<int> m_lastJobBefore;
    // When the print began, as the printing system's clock may have it (a little early).
    time_t m_begun;
};
