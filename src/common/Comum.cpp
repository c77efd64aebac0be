#include "common/Comum.h"

#include "common/PositionalRecords.h"
#include "data/ModuloDados_KOLT.h"
#include "data/SchemaNames.h"

namespace tarvio::comum {

namespace {

// The text of a column of the current row; a column the table lacks raises the data layer's
// field-not-found error.
auto columnText(data::TDataSet &dataSet) {
  return [&dataSet](const QString &column) { return dataSet.FieldByName(column).AsString(); };
}

} // namespace

void Comum::CarregarDadosEmpresa(data::TMD_KOLT &kolt) {
  const QStringList colunas = kolt.ZConnection1.GetColumnNames(data::kolt::CadEmpresas);
  if (hasLongProfileForm(colunas)) {
    DadosEmpresa = buildRecord({companyProfileLayout(), retrySettingsLayout()},
                               columnText(kolt.TbCadEmpresas), RecordEnd::ClosingSeparator);
    return;
  }
  DadosEmpresa =
      buildRecord({companyProfileLayout()}, columnText(kolt.TbCadEmpresas), RecordEnd::Open);
}

void Comum::CarregarCustomizacao(data::TMD_KOLT &kolt) {
  DadosCustomizacao =
      buildRecord({customisationLayout()}, columnText(kolt.TbCustomizacao), RecordEnd::Open);
}

} // namespace tarvio::comum
