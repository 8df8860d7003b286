#pragma once

#include <string>
#include <utility>

#include "Element/BoxData.h"

// A goods list as the catalogue fills it: the records plus the query that filled them. The
// query text is copied with the list but never archived.
class CBoxList : public CBoxDataArray
{
public:
    using CBoxDataArray::CBoxDataArray;

    const std::string& GetSQL() const { return m_strSQL; }
    void SetSQL(std::string sql) { m_strSQL = std::move(sql); }

private:
    std::string m_strSQL;
};
