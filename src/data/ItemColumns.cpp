/*
 * Builds the column layout shared by the in-memory item tables from two constant arrays, and a
 * list of names from the second array alone. Both results are made on the first call and then
 * handed out by reference, so callers share one copy. An entry added to kExtraColumns reaches the
 * layout and the name list together, while one added to kItemColumns changes only the layout.
 */
#include "data/ItemColumns.h"

namespace tarvio::data {

namespace {

// Names are decoded as Latin-1, so they must stay within that set.
struct Column {
  const char *name;
  FieldKind kind;
  // Width of a String column; the other kinds carry 0 here.
  int size;
};

// clang-format off
constexpr Column kItemColumns[] = {
    {"NUMEROVENDA", FieldKind::Integer, 0},  {"NUMEROLANC", FieldKind::Integer, 0},
    {"EMISSAO", FieldKind::Date, 0},         {"CODGRUPO", FieldKind::String, 16},
    {"CODPRODUTO", FieldKind::String, 30},   {"DESCRICAO", FieldKind::String, 240},
    {"SITTRIBUTARIA", FieldKind::String, 8}, {"CLASFISCAL", FieldKind::String, 16},
    {"CFOP", FieldKind::String, 8},          {"CEST", FieldKind::String, 16},
    {"UNIDADE", FieldKind::String, 2},       {"QUANTIDADE", FieldKind::Float, 0},
    {"DESCONTO", FieldKind::Float, 0},       {"ALIQUOTAIPI", FieldKind::Float, 0},
    {"ALIQUOTAICMS", FieldKind::Float, 0},   {"VALORUNITITEM", FieldKind::Float, 0},
    {"VALORTOTALITEM", FieldKind::Float, 0}, {"VALORIPI", FieldKind::Float, 0},
    {"VALORICMS", FieldKind::Float, 0},
};

// Amounts and rates are exact numbers; the three codes are texts ("9-OUTROS", "4", "999").
constexpr Column kExtraColumns[] = {
    {"BASEICMSST", FieldKind::Exact, 0},           {"ALIQUOTAICMSST", FieldKind::Exact, 0},
    {"VALORICMSST", FieldKind::Exact, 0},          {"ALIQUOTAICMSREDVENDA", FieldKind::Exact, 0},
    {"BASEICMSREDVENDA", FieldKind::Exact, 0},     {"VALORICMSREDVENDA", FieldKind::Exact, 0},
    {"VALORICMSVENDA", FieldKind::Exact, 0},       {"VALORICMSRETANTCOMP", FieldKind::Exact, 0},
    {"ALIQUOTAICMSFCPRETANTCOMP", FieldKind::Exact, 0}, {"ALIQUOTAFCP", FieldKind::Exact, 0},
    {"MOTDESICMS_NFE", FieldKind::String, 60},     {"MODBC_NFE", FieldKind::String, 60},
    {"MODBCST_NFE", FieldKind::String, 60},        {"ALIQUOTAIPIVENDA", FieldKind::Exact, 0},
    {"CENQIPI_NFE", FieldKind::String, 3},         {"CSTIPI_NFE", FieldKind::String, 2},
};
// clang-format on

ColumnDef definition(const Column &c) {
  ColumnDef d;
  d.name = QString::fromLatin1(c.name);
  d.kind = c.kind;
  d.size = c.size;
  return d;
}

} // namespace

const std::vector<ColumnDef> &itemColumns() {
  // A function-local static is initialised once, even with several threads calling, so the
  // returned reference stays valid until the program ends.
  static const std::vector<ColumnDef> columns = [] {
    std::vector<ColumnDef> defs;
    for (const Column &c : kItemColumns)
      defs.push_back(definition(c));
    // Appending second fixes the positions: NUMEROVENDA is 0, VALORICMS 18, BASEICMSST 19 and
    // CSTIPI_NFE 34.
    for (const Column &c : kExtraColumns)
      defs.push_back(definition(c));
    return defs;
  }();
  return columns;
}

const QStringList &extraItemColumnNames() {
  static const QStringList names = [] {
    QStringList n;
    // Follows the array's order, so name 0, BASEICMSST, is column 19 of itemColumns().
    for (const Column &c : kExtraColumns)
      n << QString::fromLatin1(c.name);
    return n;
  }();
  return names;
}

} // namespace tarvio::data
