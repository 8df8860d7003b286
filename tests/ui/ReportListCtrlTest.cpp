/*
 * Tests CReportListCtrl inside a shown frame. Each test builds a frame holding a panel with a
 * 300×200 list, settles it after its first show, and closes the frame in TearDown. The tests check
 * the list's style flags, that reads and writes outside the filled cells change nothing, how
 * deleting columns and rows moves cells and clears the selection, and how column widths follow the
 * titles, the content and the list's client width after each resize.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include "UiHarness.h"
#include "controls/ReportListCtrl.h"

namespace
{
class ReportListCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8("列表"), wxPoint(70, 70), wxSize(520, 300));
        panel = new wxPanel(frame);
        list = new CReportListCtrl(panel, wxID_ANY, wxPoint(0, 0), wxSize(300, 200));
        frame->Show();
        SettleAfterFirstShow();
    }
    void TearDown() override
    {
        CloseTestFrame(frame);
    }

    // Two columns and three rows of texts "r,c".
    void Fill()
    {
        list->AddColumn(0, wxString::FromUTF8("类型"));
        list->AddColumn(1, wxString::FromUTF8("说明"));
        for (long row = 0; row < 3; ++row)
        {
            // InsertRow returns the new row's index. Checking it against row proves the rows
            // append in order, so cell (row, column) holds the text "row,column".
            EXPECT_EQ(list->InsertRow(row), row);
            for (int column = 0; column < 2; ++column)
                list->SetCellText(row, column, wxString::Format(wxS("%ld,%d"), row, column));
        }
    }

    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
    CReportListCtrl* list = nullptr;
};

TEST_F(ReportListCtrlTest, IsAReportWithRulesAndSingleSelection)
{
    EXPECT_TRUE(list->HasFlag(wxLC_REPORT));
    EXPECT_TRUE(list->HasFlag(wxLC_SINGLE_SEL));
    EXPECT_TRUE(list->HasFlag(wxLC_HRULES));
    EXPECT_TRUE(list->HasFlag(wxLC_VRULES));
}

TEST_F(ReportListCtrlTest, CellsOutOfRangeAreLeftAlone)
{
    Fill();
    struct Case
    {
        long row;
        int column;
        bool inRange;
    };
    // The first two cases lie inside the 3×2 grid that Fill makes. The others step one past the
    // last column or row, or go below zero.
    const Case cases[] = {{0, 0, true}, {2, 1, true}, {0, 2, false}, {3, 0, false}, {-1, 0, false}, {0, -1, false}};
    for (const Case& c : cases)
    {
        list->SetCellText(c.row, c.column, wxS("new"));
        list->SetItemImage(c.row, c.column, -1);
        wxString text;
        EXPECT_EQ(list->GetCellText(c.row, c.column, text), c.inRange) << c.row << "," << c.column;
        // An in-range cell reads back "new". An out-of-range cell fails GetCellText and still
        // reports image -1.
        if (c.inRange)
            EXPECT_EQ(text, wxS("new"));
        else
            EXPECT_EQ(list->GetItemImage(c.row, c.column), -1);
    }
    // Column 2 (= the count) added nothing: the other cells keep their texts.
    wxString text;
    ASSERT_TRUE(list->GetCellText(1, 1, text));
    EXPECT_EQ(text, wxS("1,1"));
    EXPECT_EQ(list->GetColumnCount(), 2);
    EXPECT_EQ(list->GetRowCount(), 3);
}

TEST_F(ReportListCtrlTest, ColumnsAndRowsComeAndGo)
{
    Fill();
    // Deleting column 0 shifts the 说明 column to index 0, so cell (0,0) now reads "0,1". Index 1 no
    // longer exists, so deleting it fails.
    EXPECT_TRUE(list->DeleteColumn(0));
    EXPECT_EQ(list->GetColumnCount(), 1);
    wxString text;
    ASSERT_TRUE(list->GetCellText(0, 0, text));
    EXPECT_EQ(text, wxS("0,1"));
    EXPECT_FALSE(list->DeleteColumn(1));
    EXPECT_EQ(list->GetColumnCount(), 1);

    EXPECT_EQ(list->GetSelectedItem(), -1);
    list->SelectRow(2);
    EXPECT_EQ(list->GetSelectedItem(), 2);
    list->DeleteRow(0);
    EXPECT_EQ(list->GetRowCount(), 2);
    // DeleteAllRows leaves no selection, so GetSelectedItem falls back to -1 as it was before any
    // row was selected.
    list->DeleteAllRows();
    EXPECT_EQ(list->GetRowCount(), 0);
    EXPECT_EQ(list->GetSelectedItem(), -1);
}

TEST_F(ReportListCtrlTest, AColumnStartsAtFiveQuartersOfItsTitle)
{
    const wxString title = wxString::FromUTF8("一个相当长的标题");
    list->AddColumn(0, wxString::FromUTF8("短"));
    // AddColumn at index 0 again puts the long title first. Its width must be the title's extent ×
    // 5 / 4; for example, an extent of 96 pixels gives 120.
    list->AddColumn(0, title);
    EXPECT_EQ(list->GetColumnWidth(0), list->GetTextExtent(title).x * 5 / 4);
    wxListItem item;
    item.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_FORMAT);
    ASSERT_TRUE(list->GetColumn(0, item));
    EXPECT_EQ(item.GetText(), title);
    EXPECT_EQ(item.GetAlign(), wxLIST_FORMAT_LEFT);
}

TEST_F(ReportListCtrlTest, TheLastColumnFillsTheWidthAfterEachResize)
{
    list->AddColumn(0, wxString::FromUTF8("类型"));
    for (int width : {300, 480, 200, 350})
    {
        list->SetSize(width, 150);
        // Settle(30) lets the resize be handled before the width is read, since the last column is
        // expected to match the client width only after that.
        Settle(30);
        EXPECT_EQ(list->GetColumnWidth(0), list->GetClientSize().x) << width;
    }
    // With a column before it, the last one takes what the first leaves.
    list->AddColumn(0, wxString::FromUTF8("编号"));
    // 编号 went in at index 0, so 类型 is now column 1, the last one, and takes whatever width 编号
    // leaves.
    for (int width : {320, 450})
    {
        list->SetSize(width, 150);
        Settle(30);
        EXPECT_EQ(list->GetColumnWidth(0) + list->GetColumnWidth(1), list->GetClientSize().x) << width;
    }
}

TEST_F(ReportListCtrlTest, AutoSizeTakesTheWiderOfContentAndTitle)
{
    list->AddColumn(0, wxString::FromUTF8("号"));
    list->AddColumn(1, wxString::FromUTF8("说明"));
    list->InsertRow(0);
    const wxString wide = wxString::FromUTF8("一段比标题宽得多的内容文字");
    list->SetCellText(0, 0, wide);
    list->AutoSizeColumns();
    EXPECT_GE(list->GetColumnWidth(0), list->GetTextExtent(wide).x);
    EXPECT_EQ(list->GetColumnWidth(0) + list->GetColumnWidth(1), list->GetClientSize().x);

    // After AutoSizeColumns has widened column 0 to its content, sizing to the header narrows it
    // back below the content but not below its title. The last column still fills the rest.
    list->AutoSizeColumnsToHeader();
    EXPECT_LT(list->GetColumnWidth(0), list->GetTextExtent(wide).x);
    EXPECT_GE(list->GetColumnWidth(0), list->GetTextExtent(wxString::FromUTF8("号")).x);
    EXPECT_EQ(list->GetColumnWidth(0) + list->GetColumnWidth(1), list->GetClientSize().x);
}
}  // namespace
