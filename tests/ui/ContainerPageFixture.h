#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/event.h>

#include "TopFrameTest.h"
#include "app/ContainerPage.h"
#include "controls/GridCtrl.h"
#include "support/TempFolder.h"
#include "tasks/LoadTaskDoc.h"

class CContainerData;

// The four kinds of task, each with its container page.
enum class TaskKind { volumeRatio, singleGoods, manyGoods, openQuantity };
const char* NameOf(TaskKind kind);
constexpr TaskKind kAllKinds[] = {TaskKind::volumeRatio, TaskKind::singleGoods, TaskKind::manyGoods,
                                  TaskKind::openQuantity};

// A task view that only counts the container refills it is told to make.
class CRefillCountingView : public wxEvtHandler, public CTaskDocView
{
public:
    CRefillCountingView();
    void RefreshAll() override {}
    void ShowPage(int) override {}
    int containerRefills = 0;
};

// A container page of one kind filling a shown frame, on a temporary catalogue.
class ContainerPageFixture : public TopFrameTest
{
protected:
    void TearDown() override;

    // A new catalogue from the schema, with the starter records (three containers) or empty.
    void UseCatalogue(bool withStarter = true);
    // A new task of the kind and its page over the whole frame; any page before goes.
    void MakePage(TaskKind kind);
    void DestroyPage();

    // The task's containers and, for the kinds that keep them, their count limits.
    std::vector<CContainerData> TaskContainers() const;
    std::vector<int> Limits() const;
    // Puts a container straight into the task, as a loaded file would hold it.
    void AddToTask(const CContainerData& container, int limit = -1);

    CContainerList& CatalogueList() const;
    // The catalogue's records as the database holds them now.
    static std::vector<CContainerData> StoredContainers();
    // Selects a whole row of a grid, as a click would.
    static void SelectGridRow(CGridCtrl& grid, int row);
    void SelectCatalogueRow(int row);
    void SelectTaskRow(int row);

    CTempFolder folder;
    TaskKind kind = TaskKind::volumeRatio;
    std::unique_ptr<CLoadTaskDoc> task;
    CContainerPage* page = nullptr;
    CRefillCountingView view;

private:
    template <typename Doc, typename Page>
    bool MakeKindPage();

    int m_catalogues = 0;
};
