/*
 * Provides the container-page fixture: it opens a numbered catalogue database, builds the
 * container page for one of four task kinds over a new task document, and reads and changes the
 * task's containers for the tests. MakePage always removes the previous page first, and
 * DestroyPage clears the refill counter kept by the view, so counts start from each new page. Task
 * containers live in one of two shapes, plain records or typed entries with a count limit, and
 * RecordsOf and TypesOf pick whichever the document holds.
 */
#include "ContainerPageFixture.h"

#include "DialogDriver.h"
#include "Element/ContainerLimit.h"
#include "app/ManyGoodsContainerPage.h"
#include "app/OpenQuantityContainerPage.h"
#include "app/SingleGoodsContainerPage.h"
#include "app/TaskChangeEvents.h"
#include "app/VolRatioContainerPage.h"
#include "catalogue/Connection.h"
#include "catalogue/ContainerTable.h"
#include "catalogue/Database.h"
#include "catalogue/ui/ContainerGrid.h"
#include "controls/GridHelpers.h"
#include "support/CatalogueFixtures.h"
#include "tasks/MBLFDoc.h"
#include "tasks/MBMCDoc.h"
#include "tasks/SBMCDoc.h"
#include "tasks/VLRTDoc.h"

const char* NameOf(TaskKind kind)
{
    switch (kind)
    {
    case TaskKind::volumeRatio:
        return "volume ratio";
    case TaskKind::singleGoods:
        return "single goods";
    case TaskKind::manyGoods:
        return "many goods";
    case TaskKind::openQuantity:
        return "open quantity";
    }
    // Reached only for a value outside the four named kinds.
    return "?";
}

CRefillCountingView::CRefillCountingView()
{
    // Counts every container-change notification the page sends to the view.
    Bind(EVT_TASK_CONTAINERS_CHANGED, [this](wxCommandEvent&) { ++containerRefills; });
}

void ContainerPageFixture::TearDown()
{
    // The page is destroyed before the base teardown and the database is closed last, so the page
    // never outlives its window or catalogue.
    DestroyPage();
    TopFrameTest::TearDown();
    theDatabase.Close();
}

void ContainerPageFixture::UseCatalogue(bool withStarter)
{
    // Each call starts on a catalogue of its own.
    theDatabase.Close();
    std::vector<std::string> scripts{SchemaScript()};
    if (withStarter)
        scripts.push_back(StarterScript());
    // The counter gives each call its own file name, e.g. catalogue1.db then catalogue2.db, so a
    // later call never reopens an earlier catalogue.
    const std::string name = "catalogue" + std::to_string(++m_catalogues) + ".db";
    ASSERT_TRUE(OpenCatalogue(theDatabase, MakeCatalogue(folder, scripts, name)));
}

template <typename Doc, typename Page>
bool ContainerPageFixture::MakeKindPage()
{
    auto doc = std::make_unique<Doc>();
    auto* kindPage = new Page;
    page = kindPage;
    // The page is created against *doc before ownership moves to task; the moved unique_ptr keeps
    // the same object, so the reference the page holds stays valid.
    const bool created = kindPage->Create(frame, *doc, &view);
    task = std::move(doc);
    return created;
}

void ContainerPageFixture::MakePage(TaskKind newKind)
{
    DestroyPage();
    kind = newKind;
    bool created = false;
    switch (kind)
    {
    case TaskKind::volumeRatio:
        created = MakeKindPage<CVolRatioDoc, CVolRatioContainerPage>();
        break;
    case TaskKind::singleGoods:
        created = MakeKindPage<CSBMCDoc, CSBMCContainerPage>();
        break;
    case TaskKind::manyGoods:
        created = MakeKindPage<CMBMCDoc, CMBMCContainerPage>();
        break;
    case TaskKind::openQuantity:
        created = MakeKindPage<CMBLFDoc, CMBLFContainerPage>();
        break;
    }
    // Sizing and showing happen only after the page was created.
    ASSERT_TRUE(created);
    frame->SetClientSize(760, 680);
    page->SetSize(frame->GetClientSize());
    page->Show();
    Settle(50);
}

void ContainerPageFixture::DestroyPage()
{
    if (page == nullptr)
        return;
    page->Destroy();
    page = nullptr;
    // Destroy does not take effect at once for a wx window, so pending events are drained first
    // and the refill count is reset after them, keeping notifications from the old page out of the
    // next test's count.
    DrainEvents();
    view.containerRefills = 0;
}

namespace
{
// Volume ratio and single goods documents hold plain container records; the others return null.
CContainerArray* RecordsOf(CLoadTaskDoc& task)
{
    if (auto* doc = dynamic_cast<CVolRatioDoc*>(&task))
        return &doc->containers;
    if (auto* doc = dynamic_cast<CSBMCDoc*>(&task))
        return &doc->containers;
    return nullptr;
}

// Many goods and open quantity documents hold container types with count limits.
CContainerLimitArray* TypesOf(CLoadTaskDoc& task)
{
    if (auto* doc = dynamic_cast<CMBMCDoc*>(&task))
        return &doc->containerTypes;
    if (auto* doc = dynamic_cast<CMBLFDoc*>(&task))
        return &doc->containerTypes;
    return nullptr;
}
}  // namespace

std::vector<CContainerData> ContainerPageFixture::TaskContainers() const
{
    std::vector<CContainerData> containers;
    // At most one of the two lookups succeeds, so the list comes from one shape only, in array
    // order.
    if (const CContainerArray* records = RecordsOf(*task))
        for (int i = 0; i < records->GetSize(); ++i)
            containers.push_back((*records)[i]);
    if (const CContainerLimitArray* types = TypesOf(*task))
        for (int i = 0; i < types->GetSize(); ++i)
            containers.push_back((*types)[i].container);
    return containers;
}

std::vector<int> ContainerPageFixture::Limits() const
{
    std::vector<int> limits;
    // Empty for the record kinds, which carry no limits.
    if (const CContainerLimitArray* types = TypesOf(*task))
        for (int i = 0; i < types->GetSize(); ++i)
            limits.push_back((*types)[i].countLimit);
    return limits;
}

void ContainerPageFixture::AddToTask(const CContainerData& container, int limit)
{
    // The limit is used only for the typed kinds.
    if (CContainerArray* records = RecordsOf(*task))
        records->Add(container);
    if (CContainerLimitArray* types = TypesOf(*task))
    {
        CContainerLimit type;
        type.container = container;
        type.countLimit = limit;
        types->Add(type);
    }
    // The task grid is refreshed so it shows the container just added.
    page->RefreshTaskGrid();
}

CContainerList& ContainerPageFixture::CatalogueList() const
{
    return page->GetCatalogueGrid()->GetList();
}

std::vector<CContainerData> ContainerPageFixture::StoredContainers()
{
    CContainerList list;
    // An empty query lists every container in the open catalogue.
    CContainerTable(list).SetQuery("");
    return std::vector<CContainerData>(list.begin(), list.end());
}

void ContainerPageFixture::SelectGridRow(CGridCtrl& grid, int row)
{
    // The cursor is put on column 1 of the row before the row itself is selected.
    grid.SetGridCursor(row, 1);
    SelectRow(grid, row);
}

void ContainerPageFixture::SelectCatalogueRow(int row)
{
    SelectGridRow(*page->GetCatalogueGrid(), row);
}

void ContainerPageFixture::SelectTaskRow(int row)
{
    SelectGridRow(*page->GetTaskGrid(), row);
}
