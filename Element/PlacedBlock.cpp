#include "Element/PlacedBlock.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/Archive.h"

namespace
{
// One default goods record serves every default block, so that arrays can make default
// elements (growth, loading) without allocating a record each.
const std::shared_ptr<const CBoxData>& DefaultGoods()
{
    static const std::shared_ptr<const CBoxData> goods = std::make_shared<const CBoxData>();
    return goods;
}
}  // namespace

CPlacedBlock::CPlacedBlock() : m_goods(DefaultGoods())
{
}

CPlacedBlock::CPlacedBlock(const CBoxData& goods, std::uint8_t orientation, std::uint32_t countX,
                           std::uint32_t countY, std::uint32_t countZ, const CPoint3D& at)
{
    Create(goods, orientation, countX, countY, countZ, at);
}

CPlacedBlock::CPlacedBlock(std::shared_ptr<const CBoxData> goods, std::uint8_t orientation, std::uint32_t countX,
                           std::uint32_t countY, std::uint32_t countZ, const CPoint3D& at)
{
    Create(std::move(goods), orientation, countX, countY, countZ, at);
}

void CPlacedBlock::Create(const CBoxData& goods, std::uint8_t orientation, std::uint32_t countX,
                          std::uint32_t countY, std::uint32_t countZ, const CPoint3D& at)
{
    Create(std::make_shared<const CBoxData>(goods), orientation, countX, countY, countZ, at);
}

void CPlacedBlock::Create(std::shared_ptr<const CBoxData> goods, std::uint8_t orientation, std::uint32_t countX,
                          std::uint32_t countY, std::uint32_t countZ, const CPoint3D& at)
{
    assert(IsValidOrientation(orientation));
    SetGoods(std::move(goods));
    orient = orientation;
    nx = countX;
    ny = countY;
    nz = countZ;
    position = at;
}

void CPlacedBlock::SetGoods(const CBoxData& goods)
{
    m_goods = std::make_shared<const CBoxData>(goods);
}

void CPlacedBlock::SetGoods(std::shared_ptr<const CBoxData> goods)
{
    assert(goods != nullptr);
    m_goods = goods != nullptr ? std::move(goods) : DefaultGoods();
}

bool CPlacedBlock::Intersects(const CPlacement& space) const
{
    // Strict comparisons: a block that only touches a face of the space does not overlap it.
    return GetLoadFarY() > space.origin.y && space.origin.y + space.W > position.y &&
           GetLoadFarX() > space.origin.x && space.origin.x + space.L > position.x &&
           GetLoadFarZ() > space.origin.z && space.origin.z + space.H > position.z;
}

void CPlacedBlock::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        const_cast<CBoxData&>(*m_goods).Serialize(ar);  // storing reads the record only
        position.Serialize(ar);
        ar << nx << ny << nz << orient;
        return;
    }
    auto goods = std::make_shared<CBoxData>();
    goods->Serialize(ar);
    m_goods = std::move(goods);
    position.Serialize(ar);
    ar >> nx >> ny >> nz >> orient;
    // Orientation codes index constant tables everywhere; a file must not bring another.
    if (!IsValidOrientation(orient))
    {
        const unsigned code = orient;
        orient = 0;
        throw CArchiveException(CArchiveException::badFormat,
                                "placed block with orientation code " + std::to_string(code));
    }
    // No list holds a block without boxes (CPlacedBlockArray::Add refuses one), so a file must
    // not bring one either: its other counts could be anything.
    if (nx == 0 || ny == 0 || nz == 0)
    {
        nx = ny = nz = 0;
        throw CArchiveException(CArchiveException::badFormat, "placed block without boxes");
    }
    // No plan holds more than 2^31-1 boxes; a block claiming more (a damaged or crafted file) would
    // make every per-box loop over it endless.
    const std::uint64_t layer = std::uint64_t(nx) * ny;  // at most 2^64 - 2^33 + 1: no overflow
    if (layer > 0x7FFFFFFFu || layer * nz > 0x7FFFFFFFu)
    {
        nx = ny = nz = 0;
        throw CArchiveException(CArchiveException::badFormat, "placed block with too many boxes");
    }
}

bool CPlacedBlock::operator==(const CPlacedBlock& other) const
{
    return orient == other.orient && nx == other.nx && ny == other.ny && nz == other.nz &&
           position == other.position && (m_goods == other.m_goods || *m_goods == *other.m_goods);
}

int CPlacedBlockArray::Add(const CPlacedBlock& block)
{
    if (block.nx == 0 || block.ny == 0 || block.nz == 0)
        return -1;
    return CRecordArray<CPlacedBlock>::Add(block);
}

std::int32_t CPlacedBlockArray::GetBoxCount() const
{
    std::uint32_t total = 0;  // wraps as unsigned, never by signed overflow
    for (const CPlacedBlock& block : *this)
        total += block.GetBoxCount();
    return static_cast<std::int32_t>(total);
}

double CPlacedBlockArray::GetLoadVolume() const
{
    double total = 0;
    for (const CPlacedBlock& block : *this)
        total += block.GetLoadVolume();
    return total;
}

double CPlacedBlockArray::GetLoadExtentX() const
{
    double hi = 0;
    double lo = 0;
    for (const CPlacedBlock& block : *this)
    {
        const double farX = block.GetLoadFarX();
        if (farX > hi)
            hi = farX;
        if (block.position.x < lo)
            lo = block.position.x;
    }
    return hi - lo;
}

namespace
{
// Whole-millimetre key of a coordinate. NaN gets a key after every number, so the order stays a
// strict weak order whatever a file holds.
struct FloorLess
{
    double (*coordinate)(const CPlacedBlock&);

    bool operator()(const CPlacedBlock& a, const CPlacedBlock& b) const
    {
        const double ka = std::floor(coordinate(a));
        const double kb = std::floor(coordinate(b));
        if (std::isnan(ka))
            return false;
        return std::isnan(kb) || ka < kb;
    }
};

double PositionX(const CPlacedBlock& b) { return b.position.x; }
double PositionY(const CPlacedBlock& b) { return b.position.y; }
double PositionZ(const CPlacedBlock& b) { return b.position.z; }
}  // namespace

void CPlacedBlockArray::SortByPosition()
{
    CPlacedBlock* const first = begin();
    CPlacedBlock* const last = end();

    std::stable_sort(first, last, FloorLess{PositionX});

    // Runs of exactly equal x, by z.
    for (CPlacedBlock* run = first; run != last;)
    {
        CPlacedBlock* runEnd = run + 1;
        while (runEnd != last && runEnd->position.x == run->position.x)
            ++runEnd;
        std::stable_sort(run, runEnd, FloorLess{PositionZ});
        run = runEnd;
    }

    // Runs of exactly equal x and z, by y.
    for (CPlacedBlock* run = first; run != last;)
    {
        CPlacedBlock* runEnd = run + 1;
        while (runEnd != last && runEnd->position.x == run->position.x && runEnd->position.z == run->position.z)
            ++runEnd;
        std::stable_sort(run, runEnd, FloorLess{PositionY});
        run = runEnd;
    }
}
