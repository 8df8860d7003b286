#pragma once

class CContainerData;
class CDynamicRecordset;

// The 18 container columns of table CON: identifier as 32 hexadecimal digits, units by name,
// lengths in mm, weights in g.

// Fills the record from the current row; columns the result lacks leave their fields alone.
void ReadContainerRow(CContainerData& container, CDynamicRecordset& rs);
// Writes every container column into the row being added or edited.
void WriteContainerRow(CDynamicRecordset& rs, const CContainerData& container);
