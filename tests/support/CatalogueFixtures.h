#pragma once

#include <string>
#include <vector>

#include "Element/BoxData.h"
#include "Element/ContainerData.h"
#include "support/TempFolder.h"

// The catalogue scripts of the source tree.
const std::string& SchemaScript();
const std::string& StarterScript();

// A new catalogue file in the folder made from the scripts (the test fails when it cannot be).
std::string MakeCatalogue(const CTempFolder& folder, const std::vector<std::string>& scripts,
                          const std::string& name = "Palvoriant.MDB");

// Goods and containers with every field set apart from its default; seed varies every value.
CBoxData FullGoods(int seed, const std::string& name);
CContainerData FullContainer(int seed, const std::string& name);
