#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/prntbase.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>

#include "DialogDriver.h"
#include "Element/BoxData.h"
#include "Element/ContainerData.h"
#include "Element/GoodsQty.h"
#include "Element/GoodsSet.h"
#include "UiHarness.h"
#include "app/AboutDlg.h"
#include "app/ConfigDlg.h"
#include "catalogue/ui/ContainerDlg.h"
#include "catalogue/ui/GoodsDlg.h"
#include "catalogue/ui/GoodsSetDlg.h"
#include "controls/PageTabCtrl.h"
#include "controls/PrintPreviewWindow.h"
#include "presentation/ui/ExportFormatDlg.h"
#include "presentation/ui/ExportPictureDlg.h"
#include "presentation/ui/ImportFormatDlg.h"
#include "support/CatalogueFixtures.h"
#include "tasks/IniFile.h"
#include "presentation/XlsLayout.h"

namespace
{
// The screen the dialogs must fit, less a window manager's title bar above each.
const wxSize kSmallScreen(1024, 768);
// The least screen the catalogue's details dialogs still fit.
const wxSize kLeastScreen(800, 600);
constexpr int kTitleBar = 40;

std::string Describe(const wxWindow& window)
{
    return wxString(window.GetClassInfo()->GetClassName()).utf8_string() + " " + std::to_string(window.GetId()) + " \"" +
           window.GetLabel().utf8_string() + "\"";
}

bool IsScrolledContent(const wxWindow& window)
{
    for (const wxWindow* up = window.GetParent(); up; up = up->GetParent())
        if (dynamic_cast<const wxGrid*>(up) || up->IsTopLevel())
            return dynamic_cast<const wxGrid*>(up) != nullptr;
    return false;
}

// Controls whose text or arrows are cut when they get less than the width they ask for.
bool AsksForItsWidth(const wxWindow& window)
{
    return dynamic_cast<const wxStaticText*>(&window) || dynamic_cast<const wxCheckBox*>(&window) ||
           dynamic_cast<const wxRadioButton*>(&window) || dynamic_cast<const wxSpinButton*>(&window);
}

// Every control shown lies inside its parent on the screen; a label, a check box, a radio or a
// spin has the width it asks for, a button the width of its text.
void ExpectEveryControlVisible(wxWindow& parent, const std::string& dialog)
{
    // A pixel of leeway for the frame GTK draws around a bordered child.
    const wxRect area = parent.GetScreenRect().Inflate(1);
    for (wxWindow* child : parent.GetChildren())
    {
        if (child->IsTopLevel() || !child->IsShownOnScreen() || IsScrolledContent(*child))
            continue;
        const wxRect rect = child->GetScreenRect();
        EXPECT_TRUE(area.Contains(rect)) << dialog << ": " << Describe(*child) << " at " << rect.x << "," << rect.y
                                         << " " << rect.width << "x" << rect.height << " lies outside its parent "
                                         << Describe(parent) << " at " << area.x << "," << area.y << " "
                                         << area.width << "x" << area.height;
        if (AsksForItsWidth(*child))
        {
            EXPECT_GE(rect.width, child->GetBestSize().x - 1) << dialog << ": " << Describe(*child) << " is cut";
        }
        else if (dynamic_cast<const wxButton*>(child))
        {
            EXPECT_GE(rect.width, child->GetTextExtent(child->GetLabel()).x + 4)
                << dialog << ": " << Describe(*child) << " is cut";
        }
        ExpectEveryControlVisible(*child, dialog);
    }
}

// The window lies on a screen of that size (1024 x 768 unless told) with its title bar, every
// control visible; its picture is saved as small-screen-NAME.png.
void ExpectFitsSmallScreen(wxTopLevelWindow& window, const std::string& name, wxSize screen = kSmallScreen)
{
    SettleAfterFirstShow();
    const wxSize size = window.GetSize();
    EXPECT_LE(size.x, screen.x) << name << " is " << size.x << " px wide";
    EXPECT_LE(size.y, screen.y - kTitleBar) << name << " is " << size.y << " px high";
    // On a small screen itself the window lies wholly on it.
    const wxRect display = wxDisplay(&window).GetClientArea();
    if (display.width <= screen.x)
    {
        EXPECT_TRUE(display.Contains(window.GetScreenRect())) << name;
    }
    ExpectEveryControlVisible(window, name);
    EXPECT_TRUE(SaveWindowPng(window, ShotPath() + "small-screen-" + name + ".png"));
}

class CBlankPages : public wxPrintout
{
public:
    bool HasPage(int page) override { return page >= 1 && page <= 2; }
    void GetPageInfo(int* minPage, int* maxPage, int* from, int* to) override
    {
        *minPage = *from = 1;
        *maxPage = *to = 2;
    }
    bool OnPrintPage(int) override { return GetDC() != nullptr; }
};

class DialogSmallScreenTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The main window as it stands maximised on the small screen.
        frame = ShowTestFrame("主窗口", wxPoint(0, 0), wxSize(kSmallScreen.x, kSmallScreen.y - kTitleBar));
        wxTheApp->SetTopWindow(frame);
    }

    void TearDown() override
    {
        wxTheApp->SetTopWindow(nullptr);
        CloseTestFrame(frame);
    }

    wxFrame* frame = nullptr;
};
}  // namespace

TEST_F(DialogSmallScreenTest, CatalogueDialogsFitASmallScreen)
{
    CBoxData goods;
    CBoxData::InitNew(goods);
    goods.NAME = "纸箱";
    {
        CGoodsDlg dialog(frame);
        dialog.SetRecord(&goods);
        RunModal(dialog, [&] {
            ExpectFitsSmallScreen(dialog, "goods-size");
            dialog.GetTabs()->SelectPage(1);
            ExpectFitsSmallScreen(dialog, "goods-restrict");
        });
    }
    {
        CContainerData container;
        CContainerData::InitNew(container);
        container.NAME = "20GP";
        CContainerDlg dialog(frame);
        dialog.SetRecord(&container);
        RunModal(dialog, [&] { ExpectFitsSmallScreen(dialog, "container"); });
    }
    {
        CGoodsSet set;
        set.SET_NAME = "套";
        set.AddBox(FullGoods(0, "甲"), 2);
        set.AddBox(FullGoods(1, "乙"), 3);
        CGoodsSetDlg dialog(set, frame);
        RunModal(dialog, [&] { ExpectFitsSmallScreen(dialog, "goods-set"); });
    }
}

// The goods dialog on the least screen: both tabs whole (wider, the toolkit squeezed the size
// page's controls below their own least widths).
TEST_F(DialogSmallScreenTest, GoodsDialogFitsAnEightHundredBySixHundredScreen)
{
    CBoxData goods;
    CBoxData::InitNew(goods);
    goods.NAME = "纸箱";
    CGoodsDlg dialog(frame);
    dialog.SetRecord(&goods);
    RunModal(dialog, [&] {
        ExpectFitsSmallScreen(dialog, "goods-size-800", kLeastScreen);
        dialog.GetTabs()->SelectPage(1);
        ExpectFitsSmallScreen(dialog, "goods-restrict-800", kLeastScreen);
    });
}

TEST_F(DialogSmallScreenTest, FormatAndPictureDialogsFitASmallScreen)
{
    CGoodsQtyArray goods;
    CGoodsQty item;
    CBoxData::InitNew(item.goods);
    item.goods.NAME = "纸箱";
    item.count = 10;
    goods.Add(item);
    {
        CXlsLayout layout;
        layout.SetBuiltIn();
        CExportFormatDlg dialog(frame);
        dialog.SetLayout(&layout);
        dialog.SetPreviewGoods(&goods);
        RunModal(dialog, [&] { ExpectFitsSmallScreen(dialog, "export-format"); });
    }
    {
        CXlsLayout layout;
        layout.SetBuiltIn();
        CSheetTable table;
        for (int r = 0; r < 4; ++r)
        {
            std::vector<CSharedText>& row = table.rows.emplace_back();
            for (int c = 0; c < 12; ++c)
                row.push_back(r == 0 ? "标题" + std::to_string(c + 1) : std::to_string(r * 100 + c));
        }
        CImportFormatDlg dialog(frame);
        dialog.SetLayout(&layout);
        dialog.SetSheetTable(&table);
        RunModal(dialog, [&] { ExpectFitsSmallScreen(dialog, "import-format"); });
    }
    {
        CExportPictureDlg dialog(frame);
        dialog.width = 1024;
        dialog.height = 768;
        RunModal(dialog, [&] { ExpectFitsSmallScreen(dialog, "export-picture"); });
    }
}

TEST_F(DialogSmallScreenTest, ShellDialogsAndThePreviewFitASmallScreen)
{
    {
        CIniFile config;
        config.SetValue("Main", "DBPath", "Palvoriant.MDB", true);
        config.SetValue("Algorithm", "MaxBlockSingleBox", "-1", true);
        config.SetValue("Algorithm", "ComputeLevel", "3", true);
        CConfigDlg dialog(config, "/tmp/", frame);
        RunModal(dialog, [&] { ExpectFitsSmallScreen(dialog, "settings"); });
    }
    {
        CAboutDlg dialog(frame);
        RunModal(dialog, [&] { ExpectFitsSmallScreen(dialog, "about"); });
    }
    wxPreviewFrame* preview = ShowPrintPreview(new CBlankPages, new CBlankPages, frame, wxString::FromUTF8("打印预览"));
    ASSERT_NE(preview, nullptr);
    ExpectFitsSmallScreen(*preview, "preview");
    preview->Close(true);
    Settle(100);
}
