/*
 * Builds the shared state for goods-page UI tests. SetUp opens a temporary catalogue with three
 * goods and one two-member set. MakePage then creates a task document and goods page of one kind
 * and attaches both probe views to the task. The other helpers drive the page as a user would, by
 * selecting catalogue rows or task lines, editing cells and clicking with a simulated mouse. Task
 * lines and their values are read back through dynamic casts on the task's concrete type, so
 * MakePage must run before any helper that touches page or task.
 */
#include "GoodsPageFixture.h"

#include <wx/app.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "UiHarness.h"
#include "app/ManyGoodsGoodsPage.h"
#include "app/OpenQuantityGoodsPage.h"
#include "app/SingleGoodsGoodsPage.h"
#include "app/VolRatioGoodsPage.h"
#include "catalogue/BoxTable.h"
#include "catalogue/Connection.h"
#include "catalogue/Database.h"
#include "catalogue/GoodsSetTable.h"
#include "catalogue/ui/GoodsGrid.h"
#include "catalogue/ui/GoodsSetGrid.h"
#include "controls/GridCtrl.h"
#include "controls/GridHelpers.h"
#include "controls/PageTabCtrl.h"
#include "support/CatalogueFixtures.h"
#include "tasks/MBLFDoc.h"
#include "tasks/MBMCDoc.h"
#include "tasks/SBMCDoc.h"
#include "tasks/VLRTDoc.h"

// Readable kind name for trace messages; an enum value outside the four cases gives "?".
const char* NameOf(PageKind kind)
{
    switch (kind)
    {
    case PageKind::volumeRatio:
        return "volume ratio";
    case PageKind::manyGoods:
        return "many goods";
    case PageKind::openQuantity:
        return "open quantity";
    case PageKind::singleGoods:
        return "single goods";
    }
    return "?";
}

// Suffix for parameterised test names, which gtest allows only letters, digits and underscores in,
// hence no spaces unlike NameOf.
std::string KindName(const testing::TestParamInfo<PageKind>& info)
{
    switch (info.param)
    {
    case PageKind::volumeRatio:
        return "VolumeRatio";
    case PageKind::manyGoods:
        return "ManyGoods";
    case PageKind::openQuantity:
        return "OpenQuantity";
    case PageKind::singleGoods:
        return "SingleGoods";
    }
    return "Other";
}

void GoodsPageFixture::SetUp()
{
    TopFrameTest::SetUp();
    frame->SetSize(wxSize(900, 800));
    ASSERT_TRUE(OpenCatalogue(theDatabase, MakeCatalogue(folder, {SchemaScript()})));
    CBoxList goods;
    CBoxTable goodsTable(goods);
    // Adds goods 0, 1 and 2 named 甲, 乙 and 丙; the nested ternary picks the name from the index.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(goodsTable.Add(FullGoods(i, i == 0 ? "甲" : i == 1 ? "乙" : "丙")));
    // With an empty query the list is expected to hold every stored goods, which the next line
    // checks is exactly three.
    goodsTable.SetQuery("");
    ASSERT_EQ(goods.GetSize(), 3);
    CGoodsSet set;
    set.SET_NAME = "套装";
    set.SET_DESCRIPTION = "一套";
    // The set holds 2 of goods 0 and 3 of goods 1; base index 1 makes the second member, 乙, the
    // base.
    set.AddBox(goods[0], 2);
    set.AddBox(goods[1], 3);
    set.SetBaseIndex(1);
    CGoodsSetList sets;
    ASSERT_TRUE(CGoodsSetTable(sets).Add(set));
}

void GoodsPageFixture::TearDown()
{
    TopFrameTest::TearDown();
    // task is null when a test never called MakePage, so probe views are detached only from a task
    // that exists.
    if (task)
    {
        for (CViewProbe& view : views)
            task->RemoveView(&view);
    }
    theDatabase.Close();
}

void GoodsPageFixture::MakePage(PageKind pageKind)
{
    kind = pageKind;
    // Each case creates the document, then the page bound to it under frame; the document moves
    // into task only after Create succeeds, and page keeps a raw pointer.
    switch (kind)
    {
    case PageKind::volumeRatio:
    {
        auto doc = std::make_unique<CVolRatioDoc>();
        auto vrPage = new CVolRatioGoodsPage;
        ASSERT_TRUE(vrPage->Create(frame, *doc));
        task = std::move(doc);
        page = vrPage;
        break;
    }
    case PageKind::manyGoods:
    {
        auto doc = std::make_unique<CMBMCDoc>();
        auto mgPage = new CMBMCGoodsPage;
        ASSERT_TRUE(mgPage->Create(frame, *doc));
        task = std::move(doc);
        page = mgPage;
        break;
    }
    case PageKind::openQuantity:
    {
        auto doc = std::make_unique<CMBLFDoc>();
        auto oqPage = new CMBLFGoodsPage;
        ASSERT_TRUE(oqPage->Create(frame, *doc));
        task = std::move(doc);
        page = oqPage;
        break;
    }
    case PageKind::singleGoods:
    {
        auto doc = std::make_unique<CSBMCDoc>();
        auto sgPage = new CSBMCGoodsPage;
        ASSERT_TRUE(sgPage->Create(frame, *doc));
        task = std::move(doc);
        page = sgPage;
        break;
    }
    }
    // Attached after the switch so that every kind gets both probes, each counting the goods
    // notices it receives.
    for (CViewProbe& view : views)
        task->AddView(&view);
    // Sizing to the frame's client area and placing the split bar give the task grid its height;
    // the wait below ends once that grid is over 100 pixels tall.
    page->SetSize(frame->GetClientSize());
    page->PlaceSplitBar();
    ASSERT_TRUE(WaitFor([&] { return page->GetTaskGrid()->GetSize().y > 100; }));
    Settle(50);
}

void GoodsPageFixture::ChooseGoods(int record)
{
    page->GetTabs()->SelectPage(0);
    // Grid row 0 is the header, so catalogue record n sits on row n + 1.
    SelectRow(*page->GetGoodsGrid(), record + 1);
    page->Select();
}

void GoodsPageFixture::ChooseSet(int record)
{
    // Unlike ChooseGoods this asserts the tab switch, because a set tab exists only on some kinds
    // of page.
    ASSERT_TRUE(page->GetTabs()->SelectPage(1));
    SelectRow(*page->GetSetGrid(), record + 1);
    page->Select();
}

void GoodsPageFixture::SelectLine(int line)
{
    // Any negative line clears the selection; otherwise line n is grid row n + 1, below the
    // header.
    if (line < 0)
        page->GetTaskGrid()->ClearSelection();
    else
        SelectRow(*page->GetTaskGrid(), line + 1);
}

void GoodsPageFixture::DrainQueue()
{
    // Processing, settling and processing again also handles events queued by handlers that ran in
    // the first pass.
    wxTheApp->ProcessPendingEvents();
    Settle(30);
    wxTheApp->ProcessPendingEvents();
}

CTaskGoodsArray& GoodsPageFixture::Lines()
{
    // Volume-ratio and open-quantity documents are tried first; anything else is taken as the
    // many-goods document, and the reference cast throws std::bad_cast for a single-goods task.
    if (auto* vr = dynamic_cast<CVolRatioDoc*>(task.get()))
        return vr->goodsLines;
    if (auto* oq = dynamic_cast<CMBLFDoc*>(task.get()))
        return oq->goodsLines;
    return dynamic_cast<CMBMCDoc&>(*task).goodsLines;
}

std::vector<std::string> GoodsPageFixture::LineNames()
{
    std::vector<std::string> names;
    for (const CTaskGoods& line : Lines())
        names.push_back(line.GetName());
    return names;
}

std::vector<double> GoodsPageFixture::LineValues()
{
    std::vector<double> values;
    // Ratios are copied as they are and open flags widened to double; a many-goods task matches
    // neither cast and yields an empty vector.
    if (auto* vr = dynamic_cast<CVolRatioDoc*>(task.get()))
        values.assign(vr->ratios.begin(), vr->ratios.end());
    if (auto* oq = dynamic_cast<CMBLFDoc*>(task.get()))
        values.assign(oq->openFlags.begin(), oq->openFlags.end());
    return values;
}

void GoodsPageFixture::SetLineValues(const std::vector<double>& values)
{
    // Writes by position, so values must not be longer than the task's lines.
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        if (auto* vr = dynamic_cast<CVolRatioDoc*>(task.get()))
            vr->ratios[static_cast<int>(i)] = values[i];
        if (auto* oq = dynamic_cast<CMBLFDoc*>(task.get()))
            oq->openFlags[static_cast<int>(i)] = static_cast<std::int32_t>(values[i]);
    }
}

void GoodsPageFixture::AddLines(const std::vector<int>& records)
{
    for (int record : records)
    {
        CTaskGoods line;
        line.kind = CTaskGoods::kGoodsLine;
        // The record is an index into the catalogue grid's list, not a grid row.
        line.goods = page->GetGoodsGrid()->GetList()[record];
        line.quantity = 100;
        Lines().Add(line);
        // Adding a default value per line keeps the ratio or flag array the same length as the
        // lines.
        if (auto* vr = dynamic_cast<CVolRatioDoc*>(task.get()))
            vr->ratios.Add(1.0);
        if (auto* oq = dynamic_cast<CMBLFDoc*>(task.get()))
            oq->openFlags.Add(0);
    }
    // Lines were changed on the document directly, so the grid is refreshed to show them.
    page->RefreshTaskGrid();
}

void GoodsPageFixture::EditCell(int row, int col, const std::string& text)
{
    CGridCtrl& grid = *page->GetTaskGrid();
    grid.SetGridCursor(row, col);
    grid.EnableCellEditControl();
    ASSERT_TRUE(grid.IsCellEditControlShown()) << "cell " << row << ", " << col;
    // The editor comes back with a reference taken, so it is released at once; the grid still
    // holds it, which keeps its control usable below.
    wxGridCellEditor* cellEditor = grid.GetCellEditor(row, col);
    auto* editor = dynamic_cast<wxTextCtrl*>(cellEditor->GetControl());
    cellEditor->DecRef();
    ASSERT_NE(editor, nullptr);
    // The text is put into the editor as if pasted; DisableCellEditControl then ends the edit and
    // hands the value to the grid.
    editor->SetValue(wxString::FromUTF8(text));
    grid.DisableCellEditControl();
}

void GoodsPageFixture::ClickGridCell(CGridCtrl& grid, int row, int col)
{
    // Aims at the centre of the cell in screen coordinates, and settles so that the pointer has
    // arrived before the click.
    const wxRect cell = grid.CellToRect(row, col);
    wxUIActionSimulator sim;
    sim.MouseMove(grid.ClientToScreen(cell.GetPosition() + wxPoint(cell.width / 2, cell.height / 2)));
    Settle(50);
    sim.MouseClick();
    // The catalogue grids select the row; the page selects the task grid's focus cell.
    ASSERT_TRUE(WaitFor([&] { return grid.GetGridCursorRow() == row && GetSelectedRow(grid) == row; }));
}
