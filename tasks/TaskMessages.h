#pragma once

// String-table ids of the messages that task documents and task files show.
namespace TaskMessage
{
constexpr int kRefreshResults = 63105;     // question before existing results are replaced
constexpr int kNoGoods = 63106;            // no goods line
constexpr int kNoContainer = 63107;        // no container type
constexpr int kAlreadyOpen = 63117;        // the file is open already
constexpr int kCannotOpen = 63118;         // the file cannot be opened
constexpr int kWrongFormat = 63119;        // not a task file, or a kind no template has
constexpr int kNoGoodsOrSet = 63138;       // single-goods task without goods or set
constexpr int kGoodsLeftOver = 63216;      // the results do not hold every box asked for
constexpr int kComputeFailed = 63290;      // the computation stopped with an error
constexpr int kUnexpectedFormat = 61728;   // the file could not be loaded
constexpr int kCountNotPositive = 63384;   // a goods line asks for no box or set: line number, name
constexpr int kSizeNotPositive = 63385;    // a goods of the line has a size of 0 or less: line number, name
constexpr int kNothingLoaded = 63388;      // the computation placed no box at all
}  // namespace TaskMessage
