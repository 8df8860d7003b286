#pragma once

#include "app/ModeView.h"

class CMBLFDoc;
class CMBLFTree;
class CMBMCDoc;
class CMBMCTree;
class CSBMCDoc;
class CSBMCTree;
class CVolRatioDoc;
class CVolRatioTree;

// The views of the four kinds of task; they differ only in their tree, their goods and containers
// pages, their report source and the members of the task they show.

// Many-goods task: goods lines, container types with count limits.
class CMBMCView : public CModeView
{
public:
    CMBMCView();

protected:
    bool CreateKindWindows(CLoadTaskDoc& task) override;
    void FillGoodsSection() override;
    void FillContainerSection() override;
    void FillPlanSection() override;

private:
    CMBMCDoc* m_kindTask = nullptr;
    CMBMCTree* m_kindTree = nullptr;
};

// Single-goods task: the one goods or set, container records.
class CSBMCView : public CModeView
{
public:
    CSBMCView();

protected:
    bool CreateKindWindows(CLoadTaskDoc& task) override;
    void FillGoodsSection() override;
    void FillContainerSection() override;
    void FillPlanSection() override;

private:
    CSBMCDoc* m_kindTask = nullptr;
    CSBMCTree* m_kindTree = nullptr;
};

// Volume-ratio task: goods lines with their ratios, container records.
class CVolRatioView : public CModeView
{
public:
    CVolRatioView();

protected:
    bool CreateKindWindows(CLoadTaskDoc& task) override;
    void FillGoodsSection() override;
    void FillContainerSection() override;
    void FillPlanSection() override;

private:
    CVolRatioDoc* m_kindTask = nullptr;
    CVolRatioTree* m_kindTree = nullptr;
};

// Open-quantity task: goods lines with their open flags, container types.
class CMBLFView : public CModeView
{
public:
    CMBLFView();

protected:
    bool CreateKindWindows(CLoadTaskDoc& task) override;
    void FillGoodsSection() override;
    void FillContainerSection() override;
    void FillPlanSection() override;

private:
    CMBLFDoc* m_kindTask = nullptr;
    CMBLFTree* m_kindTree = nullptr;
};
