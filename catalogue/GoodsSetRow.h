#pragma once

class CDynamicRecordset;
class CGoodsSet;

// The columns of table SET_TABLE: SET_ID, SET_NAME, SET_DESCRIPTION, BASE_ID, identifiers as 32
// hexadecimal digits.
void ReadSetRow(CGoodsSet& set, CDynamicRecordset& rs);
void WriteSetRow(CDynamicRecordset& rs, const CGoodsSet& set);
