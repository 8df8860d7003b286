#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Element/BoxData.h"
#include "Element/ContainerData.h"
#include "Element/ContainerLimit.h"
#include "Element/GoodsSet.h"
#include "Element/LoadResult.h"
#include "Element/TaskGoods.h"
#include "support/TaskLineFixtures.h"

// A private folder under the system's temporary folder, removed with everything in it.
class CTempDir
{
public:
    CTempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "merovane-tasks-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            ADD_FAILURE() << "cannot create a temporary folder";
        m_path = pattern;
    }
    ~CTempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    CTempDir(const CTempDir&) = delete;
    CTempDir& operator=(const CTempDir&) = delete;

    std::string File(const std::string& name) const { return (m_path / name).string(); }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> ReadBytes(const std::string& path);

// Records with every stored field set to something other than its default, Chinese texts
// included, so a field that is lost or swapped shows.
CBoxData MakeGoods(const std::string& name, double l, double w, double h);
CContainerData MakeContainer(const std::string& name, double l, double w, double h);
CGoodsSet MakeSet(const std::string& name, const std::vector<std::pair<CBoxData, std::int32_t>>& members);
CContainerLimit Limit(const CContainerData& container, std::int32_t countLimit);
CPlacedBlock Block(const CBoxData& goods, std::uint32_t nx, std::uint32_t ny, std::uint32_t nz, double x, double y,
                   double z);
// A loaded container with the given blocks and two free spaces.
CLoadResult MakeResult(const CContainerData& container, const std::vector<CPlacedBlock>& blocks);

// Field-by-field comparisons of what a task file stores.
void ExpectSameSet(const CGoodsSet& expected, const CGoodsSet& actual);
void ExpectSameLines(const CTaskGoodsArray& expected, const CTaskGoodsArray& actual);
void ExpectSameContainers(const CContainerArray& expected, const CContainerArray& actual);
void ExpectSameLimits(const CContainerLimitArray& expected, const CContainerLimitArray& actual);
void ExpectSameResults(const CResultArray& expected, const CResultArray& actual);
