#include "bench/BrReader.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "Element/BoxData.h"
#include "Element/Orientation.h"

namespace
{
// The whole numbers of one line, or false when it holds anything else.
bool ReadNumbers(const std::string& line, std::vector<long>& numbers)
{
    numbers.clear();
    std::istringstream in(line);
    std::string token;
    while (in >> token)
    {
        std::size_t used = 0;
        long value = 0;
        try
        {
            value = std::stol(token, &used);
        }
        catch (...)
        {
            return false;
        }
        if (used != token.size())
            return false;
        numbers.push_back(value);
    }
    return true;
}

// The file as lines of numbers; a line that is not all numbers is kept as such so that the
// instance holding it is refused rather than misread.
struct NumberLine
{
    int lineNumber;
    bool valid;
    std::vector<long> numbers;
};

// An instance header holds exactly two numbers and is followed by the three container sizes; no
// other line of the format looks like that.
bool IsHeaderAt(const std::vector<NumberLine>& lines, std::size_t i)
{
    return i + 1 < lines.size() && lines[i].valid && lines[i].numbers.size() == 2 && lines[i + 1].valid
        && lines[i + 1].numbers.size() == 3;
}

// A dimension flagged 1 may stand vertical: orientation o is allowed when the carton dimension it
// puts upright is flagged.
CBoxData MakeBoxType(long l, long lflag, long w, long wflag, long h, long hflag, int id)
{
    CBoxData goods;
    CBoxData::InitNew(goods);
    goods.NAME = "type " + std::to_string(id);
    goods.LOAD_LENGTH = goods.REAL_LENGTH = static_cast<double>(l) * 10.0;  // cm to mm
    goods.LOAD_WIDTH = goods.REAL_WIDTH = static_cast<double>(w) * 10.0;
    goods.LOAD_HEIGHT = goods.REAL_HEIGHT = static_cast<double>(h) * 10.0;
    for (std::uint8_t o = 0; o < kOrientationCount; ++o)
    {
        const BoxDim up = GetOrientationDim(o, Axis::Z);
        const long flag = up == BoxDim::L ? lflag : up == BoxDim::W ? wflag : hflag;
        goods.GetOrient(o).ALLOW = flag == 1 ? 1 : 0;
    }
    return goods;
}

// Parses the instance whose header is lines[at] (IsHeaderAt holds); advances at past it. Returns
// an empty message on success, else what is wrong.
std::string ParseInstance(const std::vector<NumberLine>& lines, std::size_t& at, BrInstance& instance)
{
    instance.number = static_cast<int>(lines[at++].numbers[0]);
    const std::vector<long>& size = lines[at++].numbers;
    if (size[0] <= 0 || size[1] <= 0 || size[2] <= 0)
        return "a container size that is not positive";
    instance.container.REAL_L = static_cast<double>(size[0]) * 10.0;
    instance.container.REAL_W = static_cast<double>(size[1]) * 10.0;
    instance.container.REAL_H = static_cast<double>(size[2]) * 10.0;
    if (at >= lines.size() || !lines[at].valid || lines[at].numbers.size() != 1)
        return "no box-type count";
    const long types = lines[at++].numbers[0];
    if (types < 1 || types > 1000)
        return "a box-type count of " + std::to_string(types);
    for (long t = 0; t < types; ++t)
    {
        if (at >= lines.size() || !lines[at].valid || lines[at].numbers.size() != 8)
            return "box type " + std::to_string(t + 1) + " is not 8 numbers";
        const std::vector<long>& n = lines[at++].numbers;
        const bool flagsOk = (n[2] == 0 || n[2] == 1) && (n[4] == 0 || n[4] == 1) && (n[6] == 0 || n[6] == 1);
        if (n[1] <= 0 || n[3] <= 0 || n[5] <= 0 || !flagsOk || n[7] < 0 || n[7] > 1000000)
            return "box type " + std::to_string(t + 1) + " has a bad size, flag or quantity";
        instance.goods.Add(CGoodsQty(MakeBoxType(n[1], n[2], n[3], n[4], n[5], n[6], static_cast<int>(n[0])),
                                     static_cast<std::uint32_t>(n[7]), 0));
    }
    return "";
}

}  // namespace

bool ReadBrInstances(std::istream& in, int first, std::vector<BrInstance>& instances,
                     std::vector<std::string>& problems)
{
    std::vector<NumberLine> lines;
    std::string text;
    int lineNumber = 0;
    while (std::getline(in, text))
    {
        ++lineNumber;
        NumberLine line{lineNumber, false, {}};
        line.valid = ReadNumbers(text, line.numbers);
        if (line.valid && line.numbers.empty())
            continue;  // blank
        lines.push_back(line);
    }
    if (lines.empty() || !lines[0].valid || lines[0].numbers.size() != 1)
        return false;

    std::size_t at = 1;
    long headers = 0;
    while (at < lines.size() && (first == 0 || headers < first))
    {
        if (!IsHeaderAt(lines, at))
        {
            problems.push_back("line " + std::to_string(lines[at].lineNumber) + ": not an instance header, skipped");
            ++at;
            continue;
        }
        ++headers;
        const int headerLine = lines[at].lineNumber;
        BrInstance instance;
        const std::string problem = ParseInstance(lines, at, instance);
        if (problem.empty())
        {
            instances.push_back(instance);
            continue;
        }
        problems.push_back("instance " + std::to_string(instance.number) + " (line " + std::to_string(headerLine) +
                           "): " + problem + "; skipped");
        // Go on at the next header.
        while (at < lines.size() && !IsHeaderAt(lines, at))
            ++at;
    }
    if (first == 0 && headers != lines[0].numbers[0])
        problems.push_back("the file announces " + std::to_string(lines[0].numbers[0]) + " instances and holds " +
                           std::to_string(headers));
    return true;
}
