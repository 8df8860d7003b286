// The benchmark's standard-instance reader with any text: every instance it accepts has a
// container of positive size and goods of positive size and a known quantity.
#include <cstdint>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "bench/BrReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<BrInstance> instances;
    std::vector<std::string> problems;
    ReadBrInstances(in, 0, instances, problems);
    for (const BrInstance& instance : instances)
    {
        Require(instance.container.REAL_L > 0 && instance.container.REAL_W > 0 && instance.container.REAL_H > 0,
                "an accepted container has a size");
        Require(instance.goods.GetSize() >= 1, "an accepted instance has goods");
        for (const CGoodsQty& line : instance.goods)
            Require(line.goods.LOAD_LENGTH > 0 && line.goods.LOAD_WIDTH > 0 && line.goods.LOAD_HEIGHT > 0,
                    "accepted goods have a size");
    }
    return 0;
}
