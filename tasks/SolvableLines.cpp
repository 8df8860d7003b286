/*
 * Checks run before a Solve that each goods or set line has a usable count and positive sizes. The
 * first failing line stops the check with a warning, because Refuse shows the warning and returns
 * false for the caller to pass back.
 */
#include "tasks/SolvableLines.h"

#include <string>

#include "Element/TaskGoods.h"
#include "platform/MessageHook.h"
#include "tasks/TaskMessages.h"

bool HasPositiveSizes(const CBoxData& goods)
{
    // Written as !(size > 0) so that a NaN size fails as well as a zero or negative one.
    for (double size : {goods.REAL_LENGTH, goods.REAL_WIDTH, goods.REAL_HEIGHT, goods.LOAD_LENGTH, goods.LOAD_WIDTH,
                        goods.LOAD_HEIGHT})
        if (!(size > 0))
            return false;
    return true;
}

namespace
{
bool HasPositiveSizes(const CGoodsSet& set)
{
    for (const CBoxData& member : set.members)
        if (!HasPositiveSizes(member))
            return false;
    return true;
}

bool Refuse(int messageId, int lineIndex, const std::string& name)
{
    ShowFormattedMessage(messageId, {std::to_string(lineIndex + 1), name}, MessageButtons::ok, MessageIcon::warning);
    return false;
}
}  // namespace

bool CheckSolvableLines(const CTaskGoodsArray& lines, const std::function<bool(int)>& countMatters)
{
    for (int i = 0; i < lines.GetSize(); ++i)
    {
        const CTaskGoods& line = lines[i];
        if (line.kind != CTaskGoods::kGoodsLine && line.kind != CTaskGoods::kSetLine)
            continue;  // such a line loads nothing
        if (countMatters(i) && line.quantity < 1)
            return Refuse(TaskMessage::kCountNotPositive, i, line.GetName());
        const bool sized = line.kind == CTaskGoods::kGoodsLine ? HasPositiveSizes(line.goods) : HasPositiveSizes(line.set);
        if (!sized)
            return Refuse(TaskMessage::kSizeNotPositive, i, line.GetName());
    }
    return true;
}

bool CheckSolvableGoods(const CBoxData& goods)
{
    return HasPositiveSizes(goods) || Refuse(TaskMessage::kSizeNotPositive, 0, goods.NAME);
}

bool CheckSolvableSet(const CGoodsSet& set)
{
    return HasPositiveSizes(set) || Refuse(TaskMessage::kSizeNotPositive, 0, set.SET_NAME);
}
