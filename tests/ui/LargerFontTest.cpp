// Under a larger font the goods and container dialogs draw every edit and unit combo whole: each
// as tall as its text needs.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>

#include "DialogDriver.h"
#include "GtkFontScope.h"
#include "UiHarness.h"
#include "Element/BoxData.h"
#include "Element/ContainerData.h"
#include "catalogue/ui/ContainerDlg.h"
#include "catalogue/ui/GoodsDlg.h"
#include "controls/LeastSize.h"

namespace
{
// The fonts looked at: the usual one, the one users raised, and a far larger one.
const char* const kFonts[] = {"", "Sans 15", "Sans 22"};

// Every shown window of the kinds asked for under the root, its own pages included.
void CollectShown(wxWindow& root, const std::function<bool(wxWindow&)>& wanted, std::vector<wxWindow*>& found)
{
    for (wxWindow* child : root.GetChildren())
    {
        if (!child->IsShown())
            continue;
        if (wanted(*child))
            found.push_back(child);
        CollectShown(*child, wanted, found);
    }
}

bool IsEditOrCombo(wxWindow& window)
{
    return dynamic_cast<wxTextCtrl*>(&window) != nullptr || dynamic_cast<wxChoice*>(&window) != nullptr;
}

// Each edit and combo of the dialog is as tall as the theme needs to draw its text whole.
void ExpectEditsWhole(wxWindow& dialog)
{
    std::vector<wxWindow*> controls;
    CollectShown(dialog, IsEditOrCombo, controls);
    ASSERT_FALSE(controls.empty());
    for (wxWindow* control : controls)
    {
        SCOPED_TRACE(control->GetId());
        // A combo draws its text inside a button of the theme's own least height; an edit only
        // needs its text inside its frame.
        int least = 0;
        if (dynamic_cast<wxChoice*>(control) != nullptr)
            gtk_widget_get_preferred_height(control->GetHandle(), &least, nullptr);
        else
            least = TextWithFrame(*control, dynamic_cast<wxTextCtrl*>(control)->GetValue() + wxString::FromUTF8("名")).y;
        EXPECT_GE(control->GetSize().y, least)
            << "clipped at top and bottom";
    }
}

std::string SizesOf(wxWindow& dialog)
{
    std::vector<wxWindow*> controls;
    CollectShown(dialog, IsEditOrCombo, controls);
    std::string sizes;
    for (wxWindow* control : controls)
        sizes += std::to_string(control->GetSize().y) + " ";
    return sizes + std::to_string(dialog.GetSize().y);
}

std::string FontSuffix(const char* font)
{
    return *font == 0 ? "usual" : std::string(font).substr(5);
}

template <class Dialog, class Record>
void ExpectDialogWhole(const char* name, Record& record)
{
    for (const char* font : kFonts)
    {
        SCOPED_TRACE(std::string(name) + " " + font);
        const CGtkFontScope fontUsed(font);
        Dialog dialog;
        dialog.SetRecord(&record);
        RunModal(dialog, [&] {
            EXPECT_TRUE(WaitForSteady([&] { return SizesOf(dialog); }));
            ExpectEditsWhole(dialog);
            SaveWindowPng(dialog, ShotPath() + name + "-font-" + FontSuffix(font) + ".png");
        });
    }
}
}  // namespace

TEST(LargerFontTest, GoodsDialogEditsAndUnitCombosAreWhole)
{
    CBoxData record;
    CBoxData::InitNew(record);
    record.NAME = "纸箱";
    ExpectDialogWhole<CGoodsDlg>("goods-dialog", record);
}

TEST(LargerFontTest, ContainerDialogEditsAndUnitCombosAreWhole)
{
    CContainerData record;
    CContainerData::InitNew(record);
    record.NAME = "20GP";
    ExpectDialogWhole<CContainerDlg>("container-dialog", record);
}
