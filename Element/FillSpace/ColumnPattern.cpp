/*
 * Finds, for each orientation of one goods type, the four-block arrangement in a space's
 * length-height section that holds the most boxes. BuildColumnPatterns calls BuildColumnPattern
 * once per orientation. BuildColumnPattern takes the sizes, count limits and overhangs of o and of
 * its x-z turn from the goods record and passes them to BestFourBlockSection, a nested search over
 * the eight block counts.
 */
#include "Element/FillSpace/ColumnPattern.h"

#include <vector>

#include "Element/BoxData.h"
#include "Element/FillSpace/ClampCount.h"
#include "Element/Orientation.h"

CColumnPattern BuildColumnPattern(const CBoxData& goods, std::uint8_t o, double L, double H)
{
    if (goods.GetAllow(o) == 0)
        return CColumnPattern();
    const std::uint8_t turned = RotateOrientXZ(o);
    // Boxes of an orientation whose top face may not carry the goods itself stand one high.
    const std::int32_t vert = goods.CanStackWith(o, goods) ? goods.GetMaxPlaceVert(o) : 1;
    const std::int32_t vertTurned = goods.CanStackWith(turned, goods) ? goods.GetMaxPlaceVert(turned) : 1;
    return BestFourBlockSection(goods.GetLoadDeep(o), goods.GetLoadVert(o), L, H, goods.GetMaxPlaceDeep(o), vert,
                                goods.GetMaxPlaceDeep(turned), vertTurned, goods.GetMaxOverhangX(o),
                                goods.GetMaxOverhangZ(o));
}

void BuildColumnPatterns(CColumnPatternArray& patterns, const CBoxData& goods, double L, double H)
{
    patterns.SetSize(0);
    patterns.SetSize(kOrientationCount);
    for (std::uint8_t o = 0; o < kOrientationCount; ++o)
        patterns[o] = BuildColumnPattern(goods, o, L, H);
}

CColumnPattern BestFourBlockSection(double d, double v, double L, double H, std::int32_t MD, std::int32_t MV,
                                    std::int32_t MDr, std::int32_t MVr, double ovX, double ovZ)
{
    // A negative stored limit becomes 0, so every count it bounds is 0 and the loops over those
    // counts run no times.
    const std::uint32_t limitDeep = PlaceLimit(MD);
    const std::uint32_t limitVert = PlaceLimit(MV);
    const std::uint32_t limitDeepTurned = PlaceLimit(MDr);
    const std::uint32_t limitVertTurned = PlaceLimit(MVr);

    const double area = L * H;
    std::uint32_t bestCount = 0;
    double bestArea = 0;
    CColumnPattern result;

    const std::uint32_t maxI = CountBoxes(L, d, limitDeep);
    const std::uint32_t maxJ = CountBoxes(H, v, limitVert);
    // The front-upper block's height count q depends on n alone: take it from a table.
    std::vector<std::uint32_t> frontUpperNz;
    // Fills the table on demand up to n: entry n counts o boxes of height v that fit above a
    // front-lower stack n turned boxes high, each turned box d tall.
    auto upperNz = [&](std::uint32_t n) {
        while (frontUpperNz.size() <= n)
            frontUpperNz.push_back(CountBoxes(H - static_cast<std::uint32_t>(frontUpperNz.size()) * d, v, limitVert));
        return frontUpperNz[n];
    };
    for (std::uint32_t i = 1; i <= maxI; ++i)
    {
        const double backLength = i * d;
        // The front-lower block's length does not depend on j or l.
        const std::uint32_t m = CountBoxes(L - backLength, v, limitDeepTurned);
        // The back-upper block may overhang the back-lower one by ovZ but never reach past the end
        // of the space.
        const double reach = backLength + ovZ < L ? backLength + ovZ : L;
        const std::uint32_t maxL = CountBoxes(reach, v, limitDeepTurned);
        for (std::uint32_t j = 1; j <= maxJ; ++j)
        {
            const double rest = H - j * v;
            const std::uint32_t k = CountBoxes(rest, d, limitVertTurned);
            if (k == 0)
                continue;
            const double gap = rest - k * d;
            const std::uint32_t maxN = CountBoxes(j * v, d, limitVertTurned);
            for (std::uint32_t l = 1; l <= maxL; ++l)
            {
                // area - l*gap*v bounds what any pattern with this l can fill. For a gap of zero
                // or more it only falls as l grows, so once it is below the best area no later l
                // can win. Example: L=H=10, v=2, gap=1, l=3 gives 94.
                if (area - l * gap * v < bestArea)
                    break;
                if (m == 0)
                    continue;
                // The front-upper block's room does not depend on n.
                const double upperLength = l * v;
                // The room is the front space or the front-lower length plus ovX, whichever is
                // less, minus how far back-upper reaches past back-lower. Example: L=10,
                // backLength=4, m*v=5, ovX=1, upperLength=5 gives 5, so p=2 for d=2.
                double room = L - backLength < m * v + ovX ? L - backLength : m * v + ovX;
                if (upperLength > backLength)
                    room -= upperLength - backLength;
                const std::uint32_t p = CountBoxes(room, d, limitDeep);
                if (p == 0)
                    continue;
                const std::uint32_t backTotal = i * j + l * k;
                for (std::uint32_t n = 1; n <= maxN; ++n)
                {
                    const std::uint32_t q = upperNz(n);
                    if (q == 0)
                        continue;
                    const std::uint32_t total = backTotal + p * q + m * n;
                    if (total >= bestCount)
                    {
                        bestCount = total;
                        // Read only by the pruning test above.
                        bestArea = total * v * d;
                        result = CColumnPattern{i, j, l, k, p, q, m, n};
                    }
                }
            }
        }
    }
    return result;
}
