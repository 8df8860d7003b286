#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/Database.h"
#include "support/CatalogueFixtures.h"

// A connection to a new, empty catalogue.
class CatalogueTest : public testing::Test
{
protected:
    void SetUp() override;

    // Runs one statement on the catalogue (odd rows, triggers, damage).
    void Exec(const std::string& sql);
    // Every row of a query, each value as text ("NULL" for NULL).
    std::vector<std::vector<std::string>> Rows(const std::string& sql);
    // The first value of a query.
    std::string Value(const std::string& sql);
    int Count(const std::string& table);

    CTempFolder m_folder;
    std::string m_path;
    CDatabase m_db;
};
