#pragma once

#include <chrono>
#include <functional>
#include <memory>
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
// the job over is not printing it: the queue may refuse it, hold it, stop, or abort it
// afterwards. Made before the print, it marks the shared print setup so that the job the print
// hands over carries a mark of this follow's own (no language changes it, no other print has
// it), and the job is told from every other by that mark alone. Made for a run no one watches
// (the print switch): it also keeps the whole run within kSwitchLimit.
class CPrintJobFollow
{
public:
    // The longest the hand-over may go without a sign from the printing system (a page drawn),
    // and the longest from the follow's making to its end whatever the printer does: past
    // either, giveUp is told the cause and the program ends at once with a failure (the
    // printing system holds the program where nothing else can end the wait).
    static constexpr std::chrono::seconds kHandOverSilence{60};
    static constexpr std::chrono::minutes kSwitchLimit{11};

    CPrintJobFollow(std::string printer, std::function<void(const std::string& cause)> giveUp);
    ~CPrintJobFollow();
    CPrintJobFollow(const CPrintJobFollow&) = delete;
    CPrintJobFollow& operator=(const CPrintJobFollow&) = delete;

    // After the print handed its job over: waits until the queue has printed the job or cannot.
    // Every wait is bounded, so a printer that never answers ends the wait with a failure. A job
    // the queue keeps but will not print (the printer stopped, or took too long) is cancelled,
    // so that it cannot print later behind the user's back after the failure was reported; a
    // job the queue holds for someone to release stays there, and the cause says so.
    CPrintJobEnd WaitForEnd() const;

private:
    class CWatch;

    std::string m_printer;
    // The mark the print's job carries.
    std::string m_mark;
    std::chrono::steady_clock::time_point m_made;
    std::unique_ptr<CWatch> m_watch;
};
