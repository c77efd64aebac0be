#pragma once

#include "data/TConnection.h"

namespace tarvio::data {

// The columns that identify one row of each table, used only when the table has no primary key
// (a table with one is always written back by it). Tables the program only inserts into or only
// reads whole are listed too where a key exists, so an edit never falls back to guessing.
const RowKeyTable &crmRowKeys();
const RowKeyTable &koltRowKeys();

} // namespace tarvio::data
