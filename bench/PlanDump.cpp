/*
 * Writes a packing result as plain text. FormatMm turns each length into a short decimal string,
 * and DumpPlan prints a C line for the container, then a B line per placed block and an S line per
 * free space, with every length passed through FormatMm.
 */
#include "bench/PlanDump.h"

#include <cmath>

std::string FormatMm(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    std::string s(text);
    const std::size_t dot = s.find('.');
    if (dot != std::string::npos)
    {
        std::size_t end = s.size();
        // Trailing zeros are cut back to the dot, and the dot goes too if nothing is left after
        // it: 12.500 becomes 12.5, and 1200.000 becomes 1200.
        while (end > dot + 1 && s[end - 1] == '0')
            --end;
        if (end == dot + 1)
            --end;
        s.resize(end);
    }
    // A small negative value such as -0.0001 prints as -0.000 and trims to -0, so it is written as
    // 0 and the text never shows a signed zero.
    if (s == "-0")
        s = "0";
    return s;
}

void DumpPlan(std::FILE* out, const CContainerData& container, const CPlacedBlockArray& blocks,
              const CPlacementArray& spaces, const std::function<int(const CPlacedBlock&)>& goodsIndex)
{
    std::fprintf(out, "C %s %s %s\n", FormatMm(container.REAL_L).c_str(), FormatMm(container.REAL_W).c_str(),
                 FormatMm(container.REAL_H).c_str());
    for (const CPlacedBlock& b : blocks)
        std::fprintf(out, "B %d %u %u %u %u %s %s %s %s %s %s\n", goodsIndex(b), static_cast<unsigned>(b.orient),
                     static_cast<unsigned>(b.nx), static_cast<unsigned>(b.ny), static_cast<unsigned>(b.nz),
                     FormatMm(b.position.x).c_str(), FormatMm(b.position.y).c_str(), FormatMm(b.position.z).c_str(),
                     FormatMm(b.GetLoadUnitX()).c_str(), FormatMm(b.GetLoadUnitY()).c_str(),
                     FormatMm(b.GetLoadUnitZ()).c_str());
    for (const CPlacement& s : spaces)
        std::fprintf(out, "S %s %s %s %s %s %s\n", FormatMm(s.origin.x).c_str(), FormatMm(s.origin.y).c_str(),
                     FormatMm(s.origin.z).c_str(), FormatMm(s.L).c_str(), FormatMm(s.W).c_str(),
                     FormatMm(s.H).c_str());
}
