/*
 * Runs GerarBoletoNFe once per row of a table of settings and compares what it leaves in the two
 * databases with what the row expects. Each row overrides settings of company 1 and, where needed,
 * the customer's billing address or document. The test inserts that data, opens the settings,
 * builds one instalment and makes the call inside a unit of work over CRM and KOLT. It then reads
 * back the counters, the numbers kept on both sides, the stored PDF and the stored remittance. The
 * last checks look for leftovers: files in the folder, logged errors and titles still in the
 * engine's list.
 */
#include "boleto/GerarBoletoNFe.h"

#include "BoletoDatabaseTest.h"
#include "base/DateTime.h"
#include "base/Exception.h"
#include "data/UnitOfWork.h"

namespace tarvio::boleto::teste {
namespace {

// A field of the stored remittance: record (0 the header), first position (from 1) and text.
struct Campo {
  int registro;
  int posicao;
  const char *texto;
};

// One scenario, written with designated initialisers, so a row names just what differs from the
// defaults below. With an empty config the stored remittance is a 400-column one, the title takes
// number 10 and the counters end at 11/7: the number advances by one and the remittance counter by
// two from 10/5.
struct CasoNFe {
  const char *nome;
  Colunas config;
  const char *numeroFat = "987A";
  int indice = 1;
  const char *enderecoCobranca = nullptr; // a CadClientesCob row with this endereco
  const char *documentoPagador = nullptr; // the customer's cpf_cnpj instead of a CPF
  // What the instalment leaves: KOLT CtrlFaturamento.NossoNumero (nullptr: no row), CRM
  // CtrlBoleto.NossoNumero, NOSSONUMEROPROXIMO/NUMREMESSA, the record width of the stored
  // remittance (0: nothing stored) and fields of it.
  const char *nossoNumeroKolt = nullptr;
  // Left null when the CRM should hold the same number as KOLT; the test then falls back to
  // nossoNumeroKolt. The ASSOCIARNNNF row is where the two sides differ, 773 against 80.
  const char *nossoNumeroCrm = nullptr;
  const char *contadores = nullptr;
  // Also decides whether a PDF is expected: a width above 0 demands one and 0 demands that none
  // exists.
  int largura = 0;
  std::vector<Campo> remessa = {};
  // The call must throw base::Exception, and the counters must still read as they were inserted.
  bool falha = false;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of CasoNFe. A failing row is then reported by its name and not as a dump of the struct's bytes.
void PrintTo(const CasoNFe &c, std::ostream *os) { *os << c.nome; }

// Must stay above kCasos, whose rows copy it: objects in one translation unit are initialised in
// the order of their definitions.
const Colunas kCaixa = {{"AGENCIA", QStringLiteral("1234")},
                        {"CONTACORRENTE", QStringLiteral("98765")},
                        {"CODIGOCEDENTE", QStringLiteral("654321")}};

// The base is taken by value, so appending a row's own settings leaves kCaixa unchanged for the
// next row that uses it.
Colunas com(Colunas base, const Colunas &mais) {
  base.insert(base.end(), mais.begin(), mais.end());
  return base;
}

// NUMBANCO is matched differently per bank: "001-9" still selects Banco do Brasil, while "104-0"
// does not select Caixa and the call fails. For 104 the LAYOUT then picks the variant, SIGCB
// giving 240 columns and SICOB 400. Rows that leave NUMBANCO out are written for bank 341. In the
// ASSOCIARNNNF row the number is 77 followed by instalment 3, hence 773, and the number counter
// stays at 10 while the remittance counter still moves to 7.
const CasoNFe kCasos[] = {
    {.nome = "contador_no_fim_recomeca_em_1",
     .config = {{"NOSSONUMEROPROXIMO", QStringLiteral("500")},
                {"NOSSONUMEROFIM", QStringLiteral("500")}},
     .nossoNumeroKolt = "1",
     .nossoNumeroCrm = "1",
     .contadores = "2/7",
     .largura = 400,
     .remessa = {{1, 63, "00000001"}}},
    {.nome = "ASSOCIARNNNF_S_liga_o_numero_a_parcela",
     .config = {{"ASSOCIARNNNF", QStringLiteral("S")}},
     .numeroFat = "77C",
     .indice = 3,
     .nossoNumeroKolt = "773",
     .nossoNumeroCrm = "80",
     .contadores = "10/7",
     .largura = 400,
     .remessa = {{1, 63, "00000773"}, {1, 111, "77C       "}}},
    {.nome = "ACEITE_SIM",
     .config = {},
     .nossoNumeroKolt = "10",
     .contadores = "11/7",
     .largura = 400,
     .remessa = {{1, 150, "A"}}},
    {.nome = "ACEITE_sim_em_minusculas_nao_aceita",
     .config = {{"ACEITE", QStringLiteral("sim")}},
     .nossoNumeroKolt = "10",
     .contadores = "11/7",
     .largura = 400,
     .remessa = {{1, 150, "N"}}},
    {.nome = "SOLUCAO_de_outro_sistema_so_os_contadores",
     .config = {{"SOLUCAO", QStringLiteral("OUTRO")}},
     .contadores = "10/0"},
    {.nome = "SOLUCAO_de_outro_sistema_ainda_recomeca_a_faixa",
     .config = {{"SOLUCAO", QStringLiteral("OUTRO")},
                {"NOSSONUMEROPROXIMO", QStringLiteral("1000")}},
     .contadores = "1/0"},
    {.nome = "104_com_digito_nao_escolhe_a_Caixa",
     .config =
         com(kCaixa, {{"NUMBANCO", QStringLiteral("104-0")}, {"LAYOUT", QStringLiteral("SIGCB")}}),
     .contadores = "10/5",
     .falha = true},
    {.nome = "104_SIGCB_e_a_Caixa_em_240",
     .config = com(kCaixa, {{"NUMBANCO", QStringLiteral("104")},
                            {"LAYOUT", QStringLiteral("SIGCB")},
                            {"CARTEIRA", QStringLiteral("RG")}}),
     .nossoNumeroKolt = "10",
     .contadores = "11/7",
     .largura = 240,
     .remessa = {{0, 1, "104"}}},
    {.nome = "104_SICOB_e_a_Caixa_SICOB_em_400",
     .config = {{"NUMBANCO", QStringLiteral("104")},
                {"LAYOUT", QStringLiteral("SICOB")},
                {"CONTACORRENTE", QStringLiteral("12345678")},
                {"DIGITOCC", QStringLiteral("9")},
                {"CODIGOCEDENTE", QStringLiteral("87012345678")},
                {"CONVENIO", QStringLiteral("123456")},
                {"CARTEIRA", QStringLiteral("CR")}},
     .nossoNumeroKolt = "10",
     .contadores = "11/7",
     .largura = 400,
     .remessa = {{0, 77, "104"}}},
    {.nome = "001_com_digito_e_o_Banco_do_Brasil",
     .config = {{"NUMBANCO", QStringLiteral("001-9")},
                {"DIGITOAG", QStringLiteral("5")},
                {"CONVENIO", QStringLiteral("123456")},
                {"MODALIDADE", QStringLiteral("019")},
                {"CARTEIRA", QStringLiteral("17")}},
     .nossoNumeroKolt = "10",
     .contadores = "11/7",
     .largura = 400,
     .remessa = {{0, 77, "001"}}},
    {.nome = "341_com_240_e_CNAB_240",
     .config = {{"LAYOUT", QStringLiteral("240")}},
     .nossoNumeroKolt = "10",
     .contadores = "11/7",
     .largura = 240,
     .remessa = {{0, 1, "341"}}},
    {.nome = "341_com_ponto_e_CNAB_400",
     .config = {{"LAYOUT", QStringLiteral(".")}},
     .nossoNumeroKolt = "10",
     .contadores = "11/7",
     .largura = 400,
     .remessa = {{0, 77, "341"}}},
    {.nome = "endereco_de_cobranca_em_branco_fica_o_da_nota",
     .config = {},
     .enderecoCobranca = "   ",
     .nossoNumeroKolt = "10",
     .contadores = "11/7",
     .largura = 400,
     .remessa = {{1, 275, "RUA A"}, {1, 327, "01310100"}}},
    {.nome = "endereco_de_cobranca_preenchido",
     .config = {},
     .enderecoCobranca = "RUA DA COBRANCA",
     .nossoNumeroKolt = "10",
     .contadores = "11/7",
     .largura = 400,
     .remessa = {{1, 275, "RUA DA COBRANCA"}, {1, 327, "04567000"}}},
    {.nome = "pagador_com_CPF_e_pessoa_fisica",
     .config = {},
     .nossoNumeroKolt = "10",
     .contadores = "11/7",
     .largura = 400,
     .remessa = {{1, 219, "0100011144477735"}}},
    {.nome = "pagador_com_CNPJ_e_pessoa_juridica",
     .config = {},
     .documentoPagador = "11.222.333/0001-81",
     .nossoNumeroKolt = "10",
     .contadores = "11/7",
     .largura = 400,
     .remessa = {{1, 219, "0211222333000181"}}},
};

class GerarBoletoNFeCaso : public BoletoDatabaseTest,
                           public ::testing::WithParamInterface<CasoNFe> {};

TEST_P(GerarBoletoNFeCaso, WritesWhatTheSettingsAsk) {
  const CasoNFe &c = GetParam();
  inserirConfig(1, c.config);
  // The row carries its own CEP, 04567-000, even when the street is blank. In the blank case the
  // remittance must show 01310100, which proves that the address falls back as a whole and not
  // field by field.
  if (c.enderecoCobranca)
    crm.ZConnection1.execute(QStringLiteral("INSERT INTO CadClientesCob (CodCliente, endereco, "
                                            "numero, bairro, cidade, uf, cep) VALUES (77, ?, "
                                            "'5', 'VILA', 'SANTOS', 'SP', '04567-000')"),
                             {QString::fromLatin1(c.enderecoCobranca)});
  if (c.documentoPagador)
    crm.ZConnection1.execute(QStringLiteral("UPDATE CadClientes SET CPF_CNPJ = ?"),
                             {QString::fromLatin1(c.documentoPagador)});
  // NumeroFat starts as the plain index, 1 or 3, so the later check can tell whether the call
  // replaced it with the instalment's number, such as 987A.
  crm.ZConnection1.execute(QStringLiteral("INSERT INTO CtrlFaturamento (NumeroVenda, CodEmpresa, "
                                          "NumeroFat) VALUES (500, 1, ?)"),
                           {QString::number(c.indice)});
  abrirConfig(1);
  ParcelaNFe entrada;
  entrada.parcela = {QString::fromLatin1(c.numeroFat), base::EncodeDate(2031, 4, 1),
                     base::Currency::fromInt(200)};
  entrada.indice = c.indice;
  entrada.numeroVendaKolt = 41;
  entrada.numeroVendaCrm = 500;
  entrada.codClienteCrm = 77;

  // As the copy into KOLT runs it: inside one unit of work over both databases.
  const auto gerar = [&] {
    // If the call throws, Commit is never reached. The failing row relies on this when it expects
    // the counters at 10/5 and no number in either database.
    data::UnitOfWork unidade(crm.ZConnection1, kolt.ZConnection1);
    GerarBoletoNFe(ambiente, entrada);
    unidade.Commit();
  };
  if (c.falha)
    EXPECT_THROW(gerar(), base::Exception);
  else
    gerar();

  EXPECT_EQ(contadores(1), QString::fromLatin1(c.contadores));
  const QString nossoKolt =
      koltScalar(QStringLiteral("SELECT NossoNumero FROM CtrlFaturamento WHERE "
                                "NumeroVenda = 41 AND CodEmpresa = 1"))
          .toString();
  // A null expectation is compared as an empty string, which is how the missing row reads here.
  EXPECT_EQ(nossoKolt, QString::fromLatin1(c.nossoNumeroKolt ? c.nossoNumeroKolt : ""));
  const char *nossoCrm = c.nossoNumeroCrm ? c.nossoNumeroCrm : c.nossoNumeroKolt;
  EXPECT_EQ(ctrlBoleto("NossoNumero"), QString::fromLatin1(nossoCrm ? nossoCrm : ""));
  // The CRM's control row of the instalment takes its number only when a boleto was made.
  EXPECT_EQ(crmScalar(QStringLiteral("SELECT NumeroFat FROM CtrlFaturamento")).toString(),
            nossoCrm ? QString::fromLatin1(c.numeroFat) : QString::number(c.indice));
  const QStringList registros = linhasRemessa(QString::fromLatin1(c.numeroFat));
  EXPECT_EQ(
      arquivoGravado("VendasArqPDFBoleto", QString::fromLatin1(c.numeroFat)).startsWith("%PDF"),
      c.largura > 0);
  if (c.largura == 0) {
    EXPECT_TRUE(registros.isEmpty());
  } else {
    // Fatal on purpose: the lines below index the records, and a remittance has at least a header,
    // a detail and a trailer.
    ASSERT_GE(registros.size(), 3);
    for (const QString &r : registros)
      EXPECT_EQ(r.size(), c.largura) << r.toStdString();
    // The record type sits in column 1 of a CNAB 400 record and in column 8 of a CNAB 240 one,
    // hence index 0 or 7.
    EXPECT_EQ(registros[0].at(c.largura == 400 ? 0 : 7), QLatin1Char('0')) << "header first";
  }
  for (const Campo &campo : c.remessa) {
    ASSERT_LT(campo.registro, registros.size());
    const QString esperado = QString::fromLatin1(campo.texto);
    // Positions count from 1 as in the bank layouts, so {1, 63, "00000773"} compares mid(62, 8) of
    // the first record after the header.
    EXPECT_EQ(registros[campo.registro].mid(campo.posicao - 1, esperado.size()), esperado)
        << "record " << campo.registro << " at " << campo.posicao;
  }
  EXPECT_TRUE(arquivosNaPasta(1).isEmpty()) << arquivosNaPasta(1).join(' ').toStdString();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  // Holds for the failing row too: a title left in the engine's list could end up in the next
  // remittance.
  EXPECT_EQ(componentes.MotorBoleto1.ListadeBoletos.Count(), 0);
}

// The row's name becomes part of the test's name, so it must be unique and made of ASCII letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Configuracoes, GerarBoletoNFeCaso, ::testing::ValuesIn(kCasos),
                         [](const auto &info) { return std::string(info.param.nome); });

} // namespace
} // namespace tarvio::boleto::teste
