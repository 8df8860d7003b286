/*
 * Archives a container limit: ID, then container record, then count limit.
 */
#include "Element/ContainerLimit.h"

#include "platform/Archive.h"

void CContainerLimit::Serialize(CArchive& ar)
{
    id.Serialize(ar);
    container.Serialize(ar);
    if (ar.IsStoring())
        ar << countLimit;
    else
        ar >> countLimit;
}
