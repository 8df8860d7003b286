/*
 * Maps the four-byte tag in a task file's header to the document kind that reads it, keeping for
 * each kind its description id and a factory for an empty document.
 */
#include "tasks/TaskKinds.h"

#include "tasks/MBLFDoc.h"
#include "tasks/MBMCDoc.h"
#include "tasks/SBMCDoc.h"
#include "tasks/VLRTDoc.h"

namespace
{
template <typename Doc>
std::unique_ptr<CLoadTaskDoc> Create()
{
    return std::make_unique<Doc>();
}

constexpr CTaskKind kKinds[] = {
    {"MBMC", 63116, &Create<CMBMCDoc>},
    {"SBMC", 63137, &Create<CSBMCDoc>},
    {"VLRT", 63159, &Create<CVolRatioDoc>},
    {"MBLF", 63209, &Create<CMBLFDoc>},
};
}  // namespace

std::span<const CTaskKind> GetTaskKinds()
{
    return kKinds;
}

int FindTaskKind(std::string_view tag)
{
    for (std::size_t i = 0; i < std::size(kKinds); ++i)
    {
        if (tag == kKinds[i].tag)
            return static_cast<int>(i);
    }
    return -1;
}
