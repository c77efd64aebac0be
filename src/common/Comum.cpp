#include "common/Comum.h"

#include "base/TextConversion.h"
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

// The password passes through the Windows 8-bit code page of Brazilian installations
// (Windows-1252), so a character outside it becomes "?" as it did on Windows.
QString senhaNaPaginaDeCodigo(const QString &senha) {
  return base::fromWindows1252(base::toWindows1252(senha));
}

} // namespace

void Comum::CarregarDadosEmpresa(data::TMD_KOLT &kolt) {
  data::TDataSet &empresa = kolt.TbCadEmpresas;
  const bool longo = hasLongProfileForm(kolt.ZConnection1.GetColumnNames(data::kolt::CadEmpresas));
  QString perfil =
      longo ? buildRecord({companyProfileLayout(), retrySettingsLayout()}, columnText(empresa),
                          RecordEnd::ClosingSeparator)
            : buildRecord({companyProfileLayout()}, columnText(empresa), RecordEnd::Open);
  const QString senha =
      senhaNaPaginaDeCodigo(empresa.FieldByName(QStringLiteral("SenhaCert")).AsString());
  SenhaCertificado.emplace().assign(senha);
  DadosEmpresa = std::move(perfil);
}

void Comum::CarregarCustomizacao(data::TMD_KOLT &kolt) {
  DadosCustomizacao =
      buildRecord({customisationLayout()}, columnText(kolt.TbCustomizacao), RecordEnd::Open);
}

} // namespace tarvio::comum
