/*
 * Each shared list is a function-local static, made on the first call and the same object on every
 * later call.
 */
#include "catalogue/SharedRecords.h"

CSharedRecords<CBoxTable>& SharedGoods()
{
    static CSharedRecords<CBoxTable> goods;
    return goods;
}

CSharedRecords<CContainerTable>& SharedContainers()
{
    static CSharedRecords<CContainerTable> containers;
    return containers;
}

CSharedRecords<CGoodsSetTable>& SharedGoodsSets()
{
    static CSharedRecords<CGoodsSetTable> sets;
    return sets;
}
