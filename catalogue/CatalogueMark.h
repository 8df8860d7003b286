#pragma once

#include <string>

class CDatabase;

// Where the catalogue stands on a connection. Records read at one mark are current for as long as
// the mark stays the same: it moves with every row the connection writes, with every change
// another connection (another copy of the program) commits, and when the connection opens again.
struct CCatalogueMark
{
    unsigned long opening = 0;  // the connection's opening number; 0: no mark could be read
    std::string ownChanges;     // rows this connection has written since it opened
    std::string otherChanges;   // moves when another connection commits a change

    bool IsKnown() const { return opening != 0; }
    // Two known marks that are the same: nothing changed between them.
    bool IsSameAs(const CCatalogueMark& other) const
    {
        return IsKnown() && opening == other.opening && ownChanges == other.ownChanges &&
               otherChanges == other.otherChanges;
    }
};

// The connection's mark now; an unknown one when it cannot be read (a closed connection, a
// driver that refuses the question). Never raises.
CCatalogueMark ReadCatalogueMark(CDatabase& database);
