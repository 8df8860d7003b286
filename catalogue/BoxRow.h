#pragma once

class CBoxData;
class CDynamicRecordset;

// The 82 goods columns of tables BOX and SET_BOX: identifiers as 32 hexadecimal digits, units by
// name, lengths in mm, weights in g.

// Fills the record from the current row; columns the result lacks leave their fields alone.
void ReadBoxRow(CBoxData& goods, CDynamicRecordset& rs);
// Writes every goods column into the row being added or edited.
void WriteBoxRow(CDynamicRecordset& rs, const CBoxData& goods);
