#pragma once

// String-table ids of the messages printing shows, wherever a print starts.
namespace PrintMessage
{
constexpr int kFailed = 63350;         // the printer refused the job, or none could be reached
constexpr int kPaperTooSmall = 63351;  // the paper cannot hold the steps' notes: nothing printed
constexpr int kPaperTooSmallInDialog = 63700;  // the same, the paper chosen in the print dialog
constexpr int kNoAnswer = 63472;       // the printing system did not answer: nothing printed
constexpr int kRefusesJobs = 63420;    // the printer takes no jobs: nothing printed
}  // namespace PrintMessage
