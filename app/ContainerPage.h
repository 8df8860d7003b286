#pragma once

#include <variant>

#include "app/TaskPage.h"
#include "controls/BitmapImageList.h"
#include "platform/MessageHook.h"

class CContainerArray;
class CContainerData;
class CContainerGrid;
class CContainerLimitArray;
class CContainerList;
class CGridCtrl;
class CGuid;
class CLoadTaskDoc;
class CSplitBar;
class CTaskDocView;

// The container page of a task window: the catalogue's container types above a split bar, the
// task's container types below. Buttons, a context menu and double clicks copy catalogue records
// into the task, remove them, edit them, write them back to the catalogue and add them to it.
// Each kind of task derives a page that says where its task keeps the container types and how it
// answers a type chosen twice.
class CContainerPage : public CTaskPage
{
public:
    enum
    {
        kCatalogueGridId = 121,
        kTaskGridId = 122,
        kSelectId = 1127,
        kUnselectId = 1128,
        kModifyId = 1129,
        kNewId = 1139,
        kPropertiesId = 1140,
        kDeleteId = 1141,
        kImportId = 1160,
        kMenuId = 143,
        kUnselectCommand = 32792,
        kModifyCommand = 32831,
        kImportCommand = 32832
    };

    CLoadTaskDoc* GetDocument() const { return m_document; }
    CContainerGrid* GetCatalogueGrid() const { return m_catalogueGrid; }
    CGridCtrl* GetTaskGrid() const { return m_taskGrid; }
    CSplitBar* GetSplitBar() const { return m_splitBar; }

    // Refills the task grid from the task.
    virtual void RefreshTaskGrid();
    // Adds the catalogue container selected above to the task.
    virtual void Select();
    // Removes the selected task container.
    virtual void Unselect();
    // Edits the selected task container and offers to write it back to the catalogue.
    virtual void Modify();
    // Adds the selected task container to the catalogue.
    virtual void ImportToDatabase();

    // Asks whether the catalogue record with the container's ID should take the edit; true when
    // it was written. A container the list does not hold asks nothing.
    bool UpdateContainerInDatabase(CContainerList& list, const CContainerData& container);
    // Tells the view to refill its container section once the loop runs.
    void NotifyContainersChanged();

protected:
    // How a kind answers a container type that is already in the task.
    struct AlreadyChosen
    {
        int messageId;
        MessageIcon icon;
    };

    // A new container type gets initialLimit when the task keeps count limits.
    explicit CContainerPage(AlreadyChosen alreadyChosen, int initialLimit = 0);

    // Build the page's windows in parent (the view's page area) and fill them, for a task that
    // keeps plain container records or container types with count limits; view is the task
    // view told of container changes. False, with no window, when one cannot be made.
    bool CreatePage(wxWindow* parent, CLoadTaskDoc& task, CContainerArray& containers, CTaskDocView* view);
    bool CreatePage(wxWindow* parent, CLoadTaskDoc& task, CContainerLimitArray& types, CTaskDocView* view);

    void OnActivatePage() override { RefreshTaskGrid(); }

    // The task grid with columnCount columns: the header row and, per container, its number,
    // name and description. The kind fills its further columns, then calls FitTaskGrid.
    void FillContainerColumns(int columnCount);
    void FitTaskGrid();

    // The index of the task container selected in the task grid; -1 when there is none.
    int SelectedEntry() const;
    // Marks the task changed (every change of the task does, so closing asks to save it).
    void MarkModified();

private:
    int EntryCount() const;
    // The entries are the task's: a const page may still hand them out for change.
    CContainerData& EntryContainer(int index) const;
    bool HoldsContainer(const CGuid& id) const;
    void AppendEntry(const CContainerData& container);
    void RemoveEntry(int index);
    // The catalogue record selected above, or -1.
    int SelectedCatalogueRecord() const;
    // Marks the task changed and tells the view.
    void ContainersChanged();
    void PostToCatalogue(int command);

    bool CreateWindows(wxWindow* parent);
    void BindEvents();
    void RegisterContextMenu();
    void CreateButtons();
    void PlaceSplitBar();
    void LayOut();

    AlreadyChosen m_alreadyChosen;
    int m_initialLimit = 0;
    CLoadTaskDoc* m_document = nullptr;
    std::variant<CContainerArray*, CContainerLimitArray*> m_entries;
    CTaskDocView* m_view = nullptr;

    CContainerGrid* m_catalogueGrid = nullptr;
    CGridCtrl* m_taskGrid = nullptr;
    CBitmapImageList m_images;
    CSplitBar* m_splitBar = nullptr;
    int m_laidOutHeight = 0;  // the page's height at the last layout or placing of the bar
};
