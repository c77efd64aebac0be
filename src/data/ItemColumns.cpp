#include "data/ItemColumns.h"

namespace tarvio::data {

const std::vector<ColumnDef> &itemColumns() {
  static const std::vector<ColumnDef> columns = [] {
    struct Column {
      const char *name;
      FieldKind kind;
      int size;
    };
    static constexpr Column table[] = {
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
    std::vector<ColumnDef> defs;
    for (const Column &c : table) {
      ColumnDef d;
      d.name = QString::fromLatin1(c.name);
      d.kind = c.kind;
      d.size = c.size;
      defs.push_back(d);
    }
    return defs;
  }();
  return columns;
}

} // namespace tarvio::data
