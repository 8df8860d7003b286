/*
 * Finds a compiled-in resource's bytes by scanning the generated table; an unmatched id gives
 * empty bytes.
 */
#include "platform/BinaryResource.h"

#include "platform/BinaryResourceData.h"

BinaryResource FindBinaryResource(int id)
{
    // The first entry with the id wins.
    for (int i = 0; i < kBinaryResourceEntryCount; ++i)
        if (kBinaryResourceEntries[i].id == id)
            return {kBinaryResourceEntries[i].data, kBinaryResourceEntries[i].size};
    return {};
}
