#pragma once

class wxTextCtrl;

// A selection of an edit (character positions) that filters read, shift and put back.
class CEditSelection
{
public:
    // Reads the edit's current selection.
    explicit CEditSelection(wxTextCtrl& edit);

    // Sets this selection on the edit, held to the edit's text.
    void Apply() const;
    void Offset(long delta) { Offset(delta, delta); }
    void Offset(long startDelta, long endDelta);
    void Set(long start, long end);
    long GetStart() const { return m_start; }
    long GetEnd() const { return m_end; }

private:
    wxTextCtrl& m_edit;
    long m_start = 0;
    long m_end = 0;
};
