#pragma once

#include "controls/GridTextRenderer.h"

// A text cell drawn with a left indent (20 pixels unless set).
class CIndentGridCell : public CGridTextRenderer
{
public:
    CIndentGridCell() : CGridTextRenderer(20) {}

    void SetIndent(int indent) { m_indent = indent; }
    int GetIndent() const { return m_indent; }
    wxGridCellRenderer* Clone() const override { return new CIndentGridCell(*this); }
};
