/*
 * Pins which column sits at which position of the records that buildRecord joins, since readers
 * fetch values by number through ExtrairCampo. Most records here give each column its own name as
 * value, so a field read back names the column found there, and empty text marks a reserved
 * position or one past the end. Moving, adding or dropping a layout entry shifts the positions
 * after it and shows up here. The last test covers the choice between the long and the short
 * profile by the table's column names.
 */
#include "common/PositionalRecords.h"

#include "common/TextRoutines.h"

#include <QMap>
#include <gtest/gtest.h>

namespace tarvio::comum {
namespace {

const auto columnName = [](const QString &column) { return column; };

// The retry layout has to come second: its three columns then follow the profile's 95 positions.
QString longProfile() {
  return buildRecord({companyProfileLayout(), retrySettingsLayout()}, columnName,
                     RecordEnd::ClosingSeparator);
}

TEST(PositionalRecords, ProfilePositionsHoldTheirColumns) {
  // Every position that some reader takes out of the profile, and the ones always empty.
  const std::pair<int, const char *> positions[] = {
      {1, "CodEmpresa"},
      {2, "RazaoSocial"},
      {4, "CNPJ"},
      {8, "UF"},
      {9, "CodUF"},
      {16, "Cep"},
      {19, "DDD1"},
      {20, "Fone1"},
      {21, ""},
      {24, ""},
      {25, "CaminhoLogoDanfe"},
      {26, "CaminhoLogoOrcPed"},
      {27, ""},
      {30, ""},
      {31, "Padrao"},
      {32, "SerieNFe"},
      {33, "AmbienteNFe"},
      {35, "AliquotaPIS"},
      {36, "AliquotaCofins"},
      {41, "RegimeTributario"},
      {43, "AliquotaCredSN"},
      {46, "TributarPISCofinsST"},
      {50, "TipoDanfe"},
      {55, "QtdeCasasDecQTDE"},
      {56, "SerieRPS"},
      {70, "CodTributacaoMun"},
      {71, ""},
      {72, ""},
      {73, "UsuarioWSPref"},
      {76, "CaminhoSchemasPref"},
      {77, ""},
      {80, ""},
      {81, "AjusteTimeZone"},
      {82, "TributarDifalSimples"},
      {85, "AliquotaISS"},
      {86, "SegurancaSSL"},
      {88, ""},
      {89, "NumSerieCert"},
      {92, "TMFDemaisCamposDanfe"},
      {95, "TMFRazaoSocialDanfe"},
      {96, "IntervaloTentativas"},
      {97, "Tentativas"},
      {98, "TimeOut"},
      {99, ""},
  };
  const QString record = longProfile();
  for (const auto &[position, column] : positions)
    EXPECT_EQ(ExtrairCampo(position, QStringLiteral("|"), record), QString::fromLatin1(column))
        << "position " << position;
  // 98 positions have 97 separators between them, and the closing one makes 98. It adds no value,
  // so position 99 reads as empty.
  EXPECT_EQ(record.count(QLatin1Char('|')), 98);
  EXPECT_TRUE(record.endsWith(QStringLiteral("|TimeOut|")));
}

TEST(PositionalRecords, ShortProfileHasNoRetrySettingsAndNoClosingSeparator) {
  const QString record = buildRecord({companyProfileLayout()}, columnName, RecordEnd::Open);
  EXPECT_EQ(record.count(QLatin1Char('|')), 94);
  EXPECT_TRUE(record.endsWith(QStringLiteral("|TMFRazaoSocialDanfe")));
  // Reading past the end gives empty text, so a reader can ask for the retry settings without
  // first finding out which form it holds.
  for (int position = 96; position <= 98; ++position)
    EXPECT_EQ(ExtrairCampo(position, QStringLiteral("|"), record), QString());
}

// Values go into the record as they are. With "Rua A|B" as Endereco, position 12 keeps "Rua A", 13
// becomes "B", and each later column moves up by one: Numero to 14, AmbienteNFe from 33 to 34,
// TimeOut from 98 to 99. A line break does the same because ExtrairCampo ends a field there,
// counting CR-LF once.
TEST(PositionalRecords, SeparatorOrLineBreakInAValueShiftsLaterPositions) {
  for (const QString &value :
       {QStringLiteral("Rua A|B"), QStringLiteral("Rua A\r\nB"), QStringLiteral("Rua A\nB")}) {
    const auto withStreet = [&](const QString &column) {
      return column == u"Endereco" ? value : column;
    };
    const QString record = buildRecord({companyProfileLayout(), retrySettingsLayout()}, withStreet,
                                       RecordEnd::ClosingSeparator);
    EXPECT_EQ(ExtrairCampo(12, QStringLiteral("|"), record), QStringLiteral("Rua A"));
    EXPECT_EQ(ExtrairCampo(13, QStringLiteral("|"), record), QStringLiteral("B"));
    EXPECT_EQ(ExtrairCampo(14, QStringLiteral("|"), record), QStringLiteral("Numero"));
    EXPECT_EQ(ExtrairCampo(34, QStringLiteral("|"), record), QStringLiteral("AmbienteNFe"));
    EXPECT_EQ(ExtrairCampo(99, QStringLiteral("|"), record), QStringLiteral("TimeOut"));
  }
}

// Positions 8, 11, 12 and 18 are empty but hold their place, which keeps the columns after them at
// their numbers. Thirty positions with an open end have 29 separators.
TEST(PositionalRecords, CustomisationHasThirtyPositions) {
  const QString record = buildRecord({customisationLayout()}, columnName, RecordEnd::Open);
  const std::pair<int, const char *> positions[] = {
      {1, "ExibirModulos"},
      {7, "FormatoImp"},
      {8, ""},
      {9, "AjustarNumNFAuto"},
      {11, ""},
      {12, ""},
      {13, "FormatoLeiautePDOSVL"},
      {18, ""},
      {19, "ExibirVendedor"},
      {21, "AliqICMSOrigFCPDest"},
      {30, "GerarNFAposPedido"},
      {31, ""},
  };
  for (const auto &[position, column] : positions)
    EXPECT_EQ(ExtrairCampo(position, QStringLiteral("|"), record), QString::fromLatin1(column))
        << "position " << position;
  EXPECT_EQ(record.count(QLatin1Char('|')), 29);
}

// The match ignores case, but order matters: a table whose first column is TMFDemaisCamposDanfe
// counts as short, just like one without that column.
TEST(PositionalRecords, LongFormNeedsTheFontColumnAfterTheFirst) {
  const std::pair<QStringList, bool> cases[] = {
      {{"CODEMPRESA", "RAZAOSOCIAL", "TMFDEMAISCAMPOSDANFE"}, true},
      {{"CodEmpresa", "TMFDemaisCamposDanfe"}, true},
      {{"TMFDEMAISCAMPOSDANFE", "CODEMPRESA"}, false},
      {{"CODEMPRESA", "RAZAOSOCIAL"}, false},
      {{}, false},
  };
  for (const auto &[columns, expected] : cases)
    EXPECT_EQ(hasLongProfileForm(columns), expected) << columns.join(',').toStdString();
}

} // namespace
} // namespace tarvio::comum
