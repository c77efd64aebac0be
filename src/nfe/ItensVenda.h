#pragma once

#include <functional>

namespace tarvio::data {
class TDataSet;
class TMemTable;
} // namespace tarvio::data

namespace tarvio::nfe {

// Appends to `destino` the sale item on which `item` stands. Every column the memory table
// defines takes the item's column of the same name, so columns added to the item tables are
// carried without change here; a column the item lacks stays empty. The rates and tax values
// move as numbers, every other column as text in the process formats.
void copiarItem(data::TDataSet &item, data::TMemTable &destino);

// Appends every row of `origem`, from its first, to `destino` (tables of the same columns).
void copiarItens(data::TMemTable &origem, data::TMemTable &destino);

// Deletes the rows one at a time, letting the window breathe before each.
void esvaziarItens(data::TMemTable &tabela, const std::function<void()> &processEvents);

} // namespace tarvio::nfe
