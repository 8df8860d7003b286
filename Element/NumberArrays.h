#pragma once

#include <cstdint>

#include "platform/Array.h"

// Pieces of each member goods in one goods set, index for index with the set's members.
class CAmountArray : public CValueArray<std::int32_t>
{
public:
    using CValueArray<std::int32_t>::CValueArray;
};

// Plain signed 32-bit numbers, e.g. the count limit of every container type.
class CIntegerArray : public CValueArray<std::int32_t>
{
public:
    using CValueArray<std::int32_t>::CValueArray;
};

// Per goods line: 1 loads as many as fit, 0 loads the fixed quantity.
class COpenFlagArray : public CIntegerArray
{
public:
    using CIntegerArray::CIntegerArray;
};

// The volume ratio of each goods line of a volume-ratio task.
class CRatioArray : public CValueArray<double>
{
public:
    using CValueArray<double>::CValueArray;
};
