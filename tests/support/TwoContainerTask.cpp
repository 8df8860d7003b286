/*
 * Builds and saves a solved many-goods task of two containers, then returns how many plan pages
 * the first container's result prints. The first container is filled step by step in a grid, so a
 * test can make more pages by asking for more steps. The second container gets one block of goods
 * of its own, so a print of the first that shows the second's goods or name is easy to spot. The
 * document is saved before the page count is taken, and only results[0] is counted.
 */
#include "support/TwoContainerTask.h"

#include <vector>

#include "presentation/PrintPages.h"
#include "support/TaskFixtures.h"
#include "tasks/MBMCDoc.h"

int WriteTwoContainerTask(const std::string& path, int steps, int rowLength)
{
    const CBoxData first = MakeGoods(kFirstGoods, 400, 300, 200, MakeColour(200, 40, 40));
    const CBoxData second = MakeGoods(kSecondGoods, 500, 400, 300, MakeColour(40, 40, 200));
    const CContainerData small = MakeContainer(kFirstContainer, 5898, 2352, 2393);
    const CContainerData large = MakeContainer(kSecondContainer, 12032, 2352, 2698);
    CMBMCDoc doc;
    // The first line's quantity, steps * 6, matches the six cartons that each step places in the
    // first container.
    doc.goodsLines.Add(GoodsLine(first, steps * 6));
    doc.goodsLines.Add(GoodsLine(second, 12));
    doc.containerTypes.Add(Limit(small, -1));
    doc.containerTypes.Add(Limit(large, -1));
    std::vector<CPlacedBlock> blocks;
    for (int i = 0; i < steps; ++i)
        blocks.push_back(Block(first, 1, 1, 6, (i / rowLength) * 400, (i % rowLength) * 300, 0));
    doc.results.Add(MakeResult(small, blocks));
    doc.results.Add(MakeResult(large, {Block(second, 2, 2, 3, 0, 0, 0)}));
    doc.SaveFile(path);
    return GetPrintPageCount(doc.results[0]);
}
