/*
 * Builds catalogue test data: a catalogue file made from SQL script texts in a temporary folder,
 * goods and container records whose fields all differ from their defaults and vary with a seed,
 * and the schema and starter scripts read from the source tree. MakeCatalogue is meant to take
 * script texts such as SchemaScript and StarterScript return, and both records are plain values a
 * test can store and compare after reading back.
 */
#include "support/CatalogueFixtures.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "Element/Guid.h"
#include "catalogue/SqlScript.h"

std::string MakeCatalogue(const CTempFolder& folder, const std::vector<std::string>& scripts, const std::string& name)
{
    const std::string path = folder.File(name);
    std::string error;
    // EXPECT rather than ASSERT: a failed creation marks the test failed but the path is still
    // returned, so the caller goes on with it.
    EXPECT_TRUE(CreateCatalogueFile(path, scripts, error)) << error;
    return path;
}

CBoxData FullGoods(int seed, const std::string& name)
{
    CBoxData g;
    // LOAD sizes have fractions a double holds exactly (.5, .25, .125), REAL sizes ones it does
    // not (.1, .2, .3); seed 1 gives LOAD_LENGTH 302.5 and REAL_LENGTH 301.1.
    g.LOAD_LENGTH = 301.5 + seed;
    g.LOAD_WIDTH = 402.25 + seed;
    g.LOAD_HEIGHT = 503.125 + seed;
    g.REAL_LENGTH = 300.1 + seed;
    g.REAL_WIDTH = 400.2 + seed;
    g.REAL_HEIGHT = 500.3 + seed;
    g.ID = CGuid::New();
    g.NAME = name;
    // Quotes, a semicolon, a double dash and non-ASCII text all sit in one string, so any quoting
    // on the way into and out of the catalogue is exercised.
    g.DESCRIPTION = "it's \"described\"; -- 描述 " + std::to_string(seed);
    g.DIMENSION_UNIT = static_cast<std::uint8_t>(6 - seed % 2);  // ft or in
    g.WEIGHT_UNIT = static_cast<std::uint8_t>(4 - seed % 2);     // lbs or t
    g.NET_WEIGHT = 1234.5678 + seed;
    g.GROSS_WEIGHT = 2345.6789 + seed;
    // The seed is subtracted here and added in the container, so seed 1 gives 0xABCDEE.
    g.COLOR = 0xABCDEFu - static_cast<std::uint32_t>(seed);
    for (int o = 0; o < kOrientationCount; ++o)
    {
        CBoxOrient& rule = g.ORIENT[o];
        // ALLOW alternates with orientation and seed: with seed 0 the even orientations get 0 and
        // the odd ones 2; seed 1 swaps them.
        rule.ALLOW = (o + seed) % 2 == 0 ? 0 : 2;
        rule.SUPPORT_STACK_CLASS = static_cast<std::uint8_t>(o % 2 == 0 ? 0 : 200);
        rule.MAX_PLACE_DEEP = 10 + o + seed;
        rule.MAX_PLACE_HORZ = 20 + o + seed;
        rule.MAX_PLACE_VERT = 30 + o + seed;
        rule.BOTTOM = 0;
        rule.TOP = 200;
        rule.HEAD = static_cast<std::uint8_t>(2 + seed);
        rule.TAIL = static_cast<std::uint8_t>(3 + o);
    }
    g.SUPPORT_PCT_LENGTH = 0.25;
    g.SUPPORT_PCT_WIDTH = 0.5 + 0.125 * seed;
    g.SUPPORT_PCT_HEIGHT = 0.0625;
    g.PRICE = 12345.678901234 + seed;
    g.PCS_COUNT = 24 + seed;
    g.STACK_CLASS = 200;
    g.R_D_0 = -7 - seed;
    // R_D_1 and R_D_2 take the largest and smallest 32-bit int; the smallest is written as
    // -2147483647 - 1 because 2147483648 alone does not fit an int literal.
    g.R_D_1 = 2147483647;
    g.R_D_2 = -2147483647 - 1;
    g.R_D_3 = 99 + seed;
    g.R_S_0 = "r0 '" + std::to_string(seed);
    g.R_S_1 = "\"r1\"";
    g.R_S_2 = "中文";
    g.R_S_3 = "[r3]";
    return g;
}

CContainerData FullContainer(int seed, const std::string& name)
{
    CContainerData c;
    c.REAL_L = 12032.5 + seed;
    c.REAL_W = 2352.25 + seed;
    c.REAL_H = 2698.125 + seed;
    c.ID = CGuid::New();
    c.NAME = name;
    c.DESCRIPTION = "柜 'x' \"y\" " + std::to_string(seed);
    c.COLOR = 0x123456u + static_cast<std::uint32_t>(seed);
    c.DIM_UNIT = static_cast<std::uint8_t>(2 + seed % 2);
    c.WEIGHT_UNIT = static_cast<std::uint8_t>(2 + seed % 2);
    c.NET_WEIGHT = 3940000.5 + seed;
    c.WEIGHT_CAPACITY = 26540000.25 + seed;
    c.COST = 1700.75 + seed;
    c.CONNER_L = 11.5 + seed;
    c.CONNER_W = 12.5;
    c.CONNER_H = 13.5;
    c.DOOR_L = 14.5;
    c.DOOR_W = 2340.5;
    c.DOOR_H = 2585.5 + seed;
    return c;
}

namespace
{
std::string ReadSourceFile(const std::string& relative)
{
    // A file that cannot be opened adds nothing to the stream, so the script text comes out empty
    // rather than raising.
    std::ifstream in(std::filesystem::path(MEROVANE_SOURCE_DIR) / relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

const std::string& SchemaScript()
{
    // The function-local static reads the file on the first call only; later calls return the same
    // string.
    static const std::string text = ReadSourceFile("res/catalogue.sql");
    return text;
}

const std::string& StarterScript()
{
    static const std::string text = ReadSourceFile("res/catalogue-starter.sql");
    return text;
}
