#pragma once

// Why a table operation on the catalogue did not succeed.
enum class CatalogueFailure
{
    none,     // it succeeded
    held,     // another program holds the catalogue locked
    changed,  // the row changed in the catalogue since it was read: nothing written
    gone,     // the row is no longer in the catalogue
    other     // any other database error
};
