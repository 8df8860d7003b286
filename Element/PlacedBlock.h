#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Element/BoxData.h"
#include "Element/Placement.h"
#include "Element/Point3D.h"
#include "platform/Array.h"

class CArchive;

// nx x ny x nz identical cartons of one goods type, all in one orientation, packed as one box
// whose minimum corner is at position. Geometry uses the LOAD sizes.
//
// The goods record is shared, never changed through a block: copying a block copies a pointer,
// so the engine can make many blocks and plans of one goods cheaply. To change the goods of a
// block, give it a new record with SetGoods.
class CPlacedBlock
{
public:
    // Goods record, position, three counts, orientation.
    static constexpr std::size_t kMinArchiveBytes = CBoxData::kMinArchiveBytes + 24 + 12 + 1;

    // A default goods record, orientation 0, no cartons, at (0, 0, 0).
    CPlacedBlock();
    CPlacedBlock(const CBoxData& goods, std::uint8_t orientation, std::uint32_t countX, std::uint32_t countY,
                 std::uint32_t countZ, const CPoint3D& at);
    CPlacedBlock(std::shared_ptr<const CBoxData> goods, std::uint8_t orientation, std::uint32_t countX,
                 std::uint32_t countY, std::uint32_t countZ, const CPoint3D& at);
    // Copies share the goods record. Moves copy too, so no block is ever left without goods.
    CPlacedBlock(const CPlacedBlock&) = default;
    CPlacedBlock& operator=(const CPlacedBlock&) = default;

    void Create(const CBoxData& goods, std::uint8_t orientation, std::uint32_t countX, std::uint32_t countY,
                std::uint32_t countZ, const CPoint3D& at);
    void Create(std::shared_ptr<const CBoxData> goods, std::uint8_t orientation, std::uint32_t countX,
                std::uint32_t countY, std::uint32_t countZ, const CPoint3D& at);

    const CBoxData& GetGoods() const { return *m_goods; }
    // The shared record itself, to build further blocks of the same goods without a copy.
    const std::shared_ptr<const CBoxData>& GetSharedGoods() const { return m_goods; }
    void SetGoods(const CBoxData& goods);
    void SetGoods(std::shared_ptr<const CBoxData> goods);

    // nx x ny x nz, wrapping as unsigned 32-bit.
    std::uint32_t GetBoxCount() const { return nx * ny * nz; }
    double GetLoadVolume() const { return m_goods->GetLoadVolume() * GetBoxCount(); }
    double GetNetWeight() const { return m_goods->NET_WEIGHT * GetBoxCount(); }

    // One carton along x, y and z in the block's orientation.
    double GetLoadUnitX() const { return m_goods->GetLoadDeep(orient); }
    double GetLoadUnitY() const { return m_goods->GetLoadHorz(orient); }
    double GetLoadUnitZ() const { return m_goods->GetLoadVert(orient); }
    double GetRealUnitX() const { return m_goods->GetRealDeep(orient); }
    double GetRealUnitY() const { return m_goods->GetRealHorz(orient); }
    double GetRealUnitZ() const { return m_goods->GetRealVert(orient); }

    // The block's extents.
    double GetLoadSizeX() const { return GetLoadUnitX() * nx; }
    double GetLoadSizeY() const { return GetLoadUnitY() * ny; }
    double GetLoadSizeZ() const { return GetLoadUnitZ() * nz; }

    // The block's far faces.
    double GetLoadFarX() const { return position.x + GetLoadSizeX(); }
    double GetLoadFarY() const { return position.y + GetLoadSizeY(); }
    double GetLoadFarZ() const { return position.z + GetLoadSizeZ(); }

    // The floor class of a free space on top of the block.
    std::uint8_t GetSupportStackClass() const { return m_goods->GetSupportStackClass(orient); }

    // Whether the block and the space overlap with positive volume; touching faces do not.
    bool Intersects(const CPlacement& space) const;

    // Goods, position, nx, ny, nz, orientation. Loading refuses an orientation above 5, a count
    // of 0 on any axis and more than 2^31-1 boxes (CArchiveException badFormat).
    void Serialize(CArchive& ar);

    // Compares the goods records by value.
    bool operator==(const CPlacedBlock& other) const;

    std::uint8_t orient = 0;  // orientation code 0 to 5 of every carton
    std::uint32_t nx = 0;     // cartons along x
    std::uint32_t ny = 0;     // cartons along y
    std::uint32_t nz = 0;     // cartons along z
    CPoint3D position;        // minimum corner

private:
    std::shared_ptr<const CBoxData> m_goods;  // never null
};

// A list of placed blocks; once a computation has ended its order is the loading order.
class CPlacedBlockArray : public CRecordArray<CPlacedBlock>
{
public:
    using CRecordArray<CPlacedBlock>::CRecordArray;

    // Appends a copy and returns its index, or returns -1 for a block that holds no carton.
    int Add(const CPlacedBlock& block);

    // Sum of the blocks' box counts.
    std::int32_t GetBoxCount() const;
    // Sum of the blocks' LOAD volumes, first to last.
    double GetLoadVolume() const;
    // How far the blocks reach along x: the largest far x less the smallest position x, both
    // starting from 0.
    double GetLoadExtentX() const;

    // Loading order: by x, then z, then y, each compared on whole millimetres (the floor of the
    // coordinate). Blocks that compare equal keep their order.
    void SortByPosition();
};
