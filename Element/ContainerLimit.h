#pragma once

#include <cstddef>
#include <cstdint>

#include "Element/ContainerData.h"
#include "Element/Guid.h"
#include "platform/Array.h"

class CArchive;

// One container type of a task with the most containers of that type a plan may use.
class CContainerLimit
{
public:
    // id, the container record, the limit.
    static constexpr std::size_t kMinArchiveBytes = 16 + CContainerData::kMinArchiveBytes + 4;
    static constexpr std::int32_t kNoLimit = -1;

    void Serialize(CArchive& ar);

    CGuid id;                     // stored and copied; nothing sets or reads it
    CContainerData container;
    std::int32_t countLimit = 1;  // kNoLimit: as many as needed
};

// The container types of a task.
class CContainerLimitArray : public CRecordArray<CContainerLimit>
{
public:
    using CRecordArray<CContainerLimit>::CRecordArray;
};
