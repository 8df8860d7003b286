#pragma once

// String-table ids of the button captions the program gives the toolkit's dialogs: its own
// words, not the toolkit's stock captions, which follow the system's locale.
namespace ButtonLabel
{
constexpr int kRetry = 63293;
constexpr int kOk = 63356;
constexpr int kCancel = 63357;
constexpr int kYes = 63358;
constexpr int kNo = 63359;
}  // namespace ButtonLabel
