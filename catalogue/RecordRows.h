#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "catalogue/DBFieldValue.h"

// The rows of a record set's result. The column descriptions (names and types) are held once,
// by the record set's current-row values; a row here holds only its values, packed into one
// string: per column a NULL flag and, when not NULL, the value in its type's size (texts and
// long data with their length). A catalogue of a million goods fits in memory this way.
class CRecordRows
{
public:
    std::size_t GetCount() const { return m_rows.size(); }
    void Clear() { m_rows.clear(); }

    // Appends the values of a row, or replaces those of row index; the fields' types say how
    // each value is packed.
    void Append(const std::vector<CDBFieldValue>& fields);
    void Replace(std::size_t index, const std::vector<CDBFieldValue>& fields);

    // Puts the values of row index into fields, which have the row's column types; each field
    // is left unwritten.
    void Read(std::size_t index, std::vector<CDBFieldValue>& fields) const;

    // The values of a row packed as a row here holds them: two rows of one query hold the same
    // values when their packed forms are equal.
    static std::string Pack(const std::vector<CDBFieldValue>& fields);

private:

    std::vector<std::string> m_rows;
};
