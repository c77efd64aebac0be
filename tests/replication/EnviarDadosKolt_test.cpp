/*
 * Calls copiarNFeKolt inside the test process and checks what it writes to the Kolt and CRM
 * databases. The fixture joins the data modules, the shared company state and an error collector
 * into one AmbienteBoleto, and notaFiscal supplies an authorised document. Hooks on BeforeExecute
 * make chosen statements fail, which separates failures that undo the whole copy from those that
 * are only logged. The last two tests cover helper functions and need no database.
 */
#include "replication/EnviarDadosKolt.h"

#include "FixtureDatabases.h"
#include "RecordingNotice.h"
#include "TempDir.h"
#include "base/DateTime.h"
#include "common/Comum.h"
#include "data/DatabaseError.h"
#include "data/ModuloDados_CRM.h"
#include "data/ModuloDados_Comum.h"
#include "data/ModuloDados_KOLT.h"
#include "platform/DataRoot.h"
#include "platform/Notice.h"
#include "replication/CodigosKolt.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

namespace tarvio::replication {
namespace {

using base::Currency;
using namespace nfe_engine;

// The application object is made on the first call and never deleted, so every fixture shares the
// single instance Qt allows.
QCoreApplication &qtApp() {
  // QCoreApplication keeps a reference to argc and uses argv for its whole life, so both must be
  // static.
  static int argc = 1;
  static char name[] = "replication_tests";
  static char *argv[] = {name, nullptr};
  static QCoreApplication *app = new QCoreApplication(argc, argv);
  return *app;
}

// The profile is positional: 20 fields joined by 19 bars. Unset fields stay as empty text to keep
// the later ones at their index.
QString perfil() {
  QStringList campos(20);
  campos[3] = QStringLiteral("11.222.333/0001-81");
  campos[7] = QStringLiteral("SP");
  campos[9] = QStringLiteral("SAO PAULO");
  campos[11] = QStringLiteral("RUA DO COMERCIO");
  campos[12] = QStringLiteral("10");
  campos[14] = QStringLiteral("CENTRO");
  campos[15] = QStringLiteral("01001000");
  return campos.join(QLatin1Char('|'));
}

// An authorised sale whose totals agree: items of 100 + 250 + 250 make 600, and so do three
// instalments of 200. Several values are deliberately unlike their stored form, such as mixed case
// and bare digits, so that the conversions show in the result.
TNFe notaFiscal() {
  TNFe nfe;
  nfe.Ide.nNF = 987;
  nfe.Ide.natOp = QStringLiteral("VENDA");
  nfe.Ide.tpNF = TnfTipoNFe::tnSaida;
  nfe.Ide.dEmi = base::EncodeDate(2025, 3, 1);
  nfe.Ide.dSaiEnt = base::EncodeDate(2025, 3, 1);
  nfe.Ide.hSaiEnt = base::EncodeTime(14, 30, 5);
  nfe.Emit.CNPJCPF = QStringLiteral("11222333000181");
  nfe.Emit.CRT = TnfCRT::crtRegimeNormal;
  nfe.Dest.CNPJCPF = QStringLiteral("11144477735");
  nfe.Dest.xNome = QStringLiteral("José da Silva");
  nfe.Dest.indIEDest = TnfindIEDest::inNaoContribuinte;
  auto &e = nfe.Dest.EnderDest;
  // The house number sits in the street and nro says S/N. The copy is expected to split this into
  // RUA DAS FLORES and 120.
  e.xLgr = QStringLiteral("Rua das Flores 120");
  e.nro = QStringLiteral("S/N");
  e.xBairro = QStringLiteral("Centro");
  e.xMun = QStringLiteral("São Paulo");
  e.cMun = 3550308;
  e.UF = QStringLiteral("SP");
  // As an integer the postal code has lost its leading zero; the stored text must be 01310100.
  e.CEP = 1310100;
  e.fone = QStringLiteral("11987654321");
  nfe.Entrega.cMun = 3550308;
  nfe.Entrega.xLgr = QStringLiteral("Av. Paulista");
  nfe.Entrega.nro = QStringLiteral("1000");
  nfe.Entrega.UF = QStringLiteral("SP");
  nfe.Entrega.CEP = 1310100;
  // The expected sale code is 5405, from item 2, the first to reach the highest value of 250. Item
  // 3 only ties with it, and choosing by sum would give 5102 with 350.
  const char *cfops[] = {"5102", "5405", "5102"};
  const int totais[] = {100, 250, 250};
  for (int i = 0; i < 3; ++i) {
    auto &det = nfe.Det.New();
    det.Prod.nItem = i + 1;
    det.Prod.cProd = QStringLiteral("p%1").arg(i + 1);
    det.Prod.xProd = QStringLiteral("produto %1").arg(i + 1);
    det.Prod.uCom = QStringLiteral("un");
    det.Prod.CFOP = QString::fromLatin1(cfops[i]);
    det.Prod.qCom = Currency::fromInt(1);
    det.Prod.vUnCom = totais[i];
    det.Prod.vProd = Currency::fromInt(totais[i]);
    // Origin and CST together form the stored tax code: national with 00 gives 000, imported with
    // 00 gives 100, imported with 41 gives 141.
    det.Imposto.ICMS.orig = i == 0 ? TnfOrigemMercadoria::oeNacional
                                   : TnfOrigemMercadoria::oeEstrangeiraImportacaoDireta;
    det.Imposto.ICMS.CST = i == 2 ? TnfCSTIcms::cst41 : TnfCSTIcms::cst00;
  }
  nfe.Total.ICMSTot.vProd = Currency::fromInt(600);
  nfe.Total.ICMSTot.vNF = Currency::fromInt(600);
  nfe.Transp.modFrete = TnfModalidadeFrete::mfContaDestinatario;
  nfe.Transp.Transporta.CNPJCPF = QStringLiteral("11222333000181");
  nfe.Transp.Transporta.xNome = QStringLiteral("Transportes Rápidos");
  for (int n = 0; n < 3; ++n) {
    auto &dup = nfe.Cobr.Dup.New();
    dup.nDup = QStringLiteral("00%1").arg(n + 1);
    // The instalments fall due on the first of April, May and June.
    dup.dVenc = base::EncodeDate(2025, 4 + n, 1);
    dup.vDup = Currency::fromInt(200);
  }
  nfe.InfAdic.infCpl = QStringLiteral("PEDIDO 42");
  // These three fields make the document count as authorised; its number 987 also appears inside
  // the key.
  nfe.procNFe.chNFe = QStringLiteral("35250311222333000181550010000009871000009870");
  nfe.procNFe.nProt = QStringLiteral("135250000000001");
  nfe.procNFe.cStat = 100;
  return nfe;
}

class CopiaKoltTest : public ::testing::Test {
protected:
  // Members are built in declaration order, so notice exists before kolt takes it. The connection
  // files are written before the modules are created, since nothing here names a database to them.
  CopiaKoltTest() : kolt(notice) {
    qtApp();
    bases.writeConnectionFiles();
    crm.DataModuleCreate();
    kolt.DataModuleCreate();
    comum.DadosEmpresa = perfil();
    // Company 1 selects the ConfigBoletos row inserted below, and the current number equals nNF of
    // the document.
    comum.CodEmpresaAtual = 1;
    comum.NumeroNFAtual = 987;
    // The CPF is punctuated here but bare digits in the document, and the address differs from the
    // document's.
    crm.ZConnection1.execute(QStringLiteral(
        "INSERT INTO CadClientes (CodCliente, Nome, CPF_CNPJ, Endereco_NF, Numero_NF, Bairro_NF, "
        "Cidade_NF, UF_NF, Cep_NF) VALUES (77, 'JOSE DA SILVA', '111.444.777-35', 'RUA A', '1', "
        "'CENTRO', 'SAO PAULO', 'SP', '01310-100')"));
    crm.ZConnection1.execute(
        QStringLiteral("INSERT INTO Vendas (NumeroVenda, Situacao, Status, NumeroCli) "
                       "VALUES (500, 'PNF', -1, 77)"));
    // The counters start at 10 for the bank number and 5 for the remittance; the tests derive
    // their expected values from these.
    kolt.ZConnection1.execute(QStringLiteral(
        "INSERT INTO ConfigBoletos (CODEMPRESA, NUMBANCO, AGENCIA, CONTACORRENTE, DIGITOCC, "
        "ACEITE, CARTEIRA, CEDENTE, CPF_CNPJ, ASSOCIARNNNF, NOSSONUMEROFIM, NOSSONUMEROPROXIMO, "
        "LAYOUT, NUMREMESSA, SOLUCAO, REMESSAAPOSIMPRESSAO) VALUES (1, '341', '1234', '98765', "
        "'4', 'SIM', '109', 'COMERCIO TARVIO LTDA', '11.222.333/0001-81', 'N', '1000', '10', "
        "'400', 5, 'TARVIO', 'N')"));
  }

  // The XML is only a stub, so the client, item and instalment values checked later must come from
  // nfe. The pair 500 and 77 names the seeded sale and client.
  ResultadoCopia copiar(const TNFe &nfe) {
    return copiarNFeKolt(ambiente, nfe, QStringLiteral("<nfeProc/>"), {500, 77});
  }

  QVariant koltScalar(const QString &sql) {
    const auto r = kolt.ZConnection1.execute(sql);
    return r.rows.empty() ? QVariant() : r.rows.front().front();
  }
  QVariant crmScalar(const QString &sql) {
    const auto r = crm.ZConnection1.execute(sql);
    return r.rows.empty() ? QVariant() : r.rows.front().front();
  }

  // Every row of every table the copy writes, as text: what "nothing changed" compares.
  QStringList retrato() {
    // Kolt tables enter with full rows, but the three CRM tables only as a name and a count, such
    // as CtrlBoleto3 after a copy.
    QStringList linhas;
    for (const char *t :
         {"CadClientes", "CadClientesEnt", "Vendas", "VendasXMLNFe", "VendasCodFiscalOP",
          "CadTransportadora", "VendasTransp", "VendasChaveProtNFe", "VendasDadosAdicionais",
          "VendasFatura", "CtrlFaturamento", "ContaCorrente", "VendasFaturaFormaPagto",
          "VendasItens", "ConfigBoletos"})
      for (const auto &row :
           kolt.ZConnection1.execute(QStringLiteral("SELECT * FROM %1").arg(t)).rows) {
        QStringList celulas;
        for (const QVariant &v : row)
          celulas << v.toString();
        linhas << QString::fromLatin1(t) + QLatin1Char(':') + celulas.join(QLatin1Char('|'));
      }
    for (const char *t : {"CtrlBoleto", "VendasArqTXTBoleto", "VendasArqPDFBoleto"})
      linhas << QString::fromLatin1(t) +
                    crmScalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)).toString();
    return linhas;
  }

  // The Windows path is mapped into the data root. QDir sorts by name, so the result can be
  // compared with a fixed list, and a folder that does not exist reads as empty.
  QStringList arquivosNaPasta() {
    return QDir(platform::mapPath(QStringLiteral("C:\\Kolt80\\Dados\\1_Boleto\\")))
        .entryList(QDir::Files);
  }

  testing::TempRoot root;
  testing::FixtureDatabases bases;
  tarvio::testing::RecordingNotice notice;
  data::TMD_CRM crm;
  data::TMD_KOLT kolt;
  data::TMD_Comum componentes;
  comum::Comum comum;
  QStringList erros;
  // Declared last because it is built from the members above. Its callback collects error messages
  // in erros.
  boleto::AmbienteBoleto ambiente{crm, kolt, componentes, comum,
                                  [this](const QString &m) { erros << m; }};
};

TEST_F(CopiaKoltTest, CopiesTheDocumentWithItsBoletosOnceAndOnlyOnce) {
  ASSERT_EQ(copiar(notaFiscal()), ResultadoCopia::Copiado)
      << erros.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();

  const auto cliente = kolt.ZConnection1.execute(QStringLiteral(
      "SELECT Nome, Tipo, Endereco_NF, Numero_NF, Cep_NF, DDD1_NF, Fone1_NF, IndInscEstadual "
      "FROM CadClientes WHERE CPF_CNPJ = '111.444.777-35'"));
  ASSERT_EQ(cliente.rows.size(), 1u);
  EXPECT_EQ(cliente.rows[0][0].toString(), QStringLiteral("JOSÉ DA SILVA"));
  EXPECT_EQ(cliente.rows[0][1].toString(), QStringLiteral("F"));
  EXPECT_EQ(cliente.rows[0][2].toString(), QStringLiteral("RUA DAS FLORES"));
  EXPECT_EQ(cliente.rows[0][3].toString(), QStringLiteral("120"));
  EXPECT_EQ(cliente.rows[0][4].toString(), QStringLiteral("01310100"));
  EXPECT_EQ(cliente.rows[0][5].toString(), QStringLiteral("11"));
  EXPECT_EQ(cliente.rows[0][6].toString(), QStringLiteral("987654321"));
  EXPECT_EQ(cliente.rows[0][7].toString(), QStringLiteral("9-NÃO CONTRIBUINTE"));
  EXPECT_EQ(koltScalar(QStringLiteral("SELECT Endereco FROM CadClientesEnt")).toString(),
            QStringLiteral("AV. PAULISTA"));
  // Four columns joined without separators: NFS covers Situacao and TipoNF, then come the time
  // 14:30:05 and the total 600.00.
  EXPECT_EQ(koltScalar(QStringLiteral("SELECT Situacao || TipoNF || HoraSaida || TotalGeral FROM "
                                      "Vendas WHERE NumeroNFe = 987"))
                .toString(),
            QStringLiteral("NFS14:30:05600.00"));
  EXPECT_EQ(koltScalar(QStringLiteral("SELECT CodFiscalOP || NatOperacao FROM VendasCodFiscalOP"))
                .toString(),
            QStringLiteral("5405VENDA"));
  EXPECT_EQ(koltScalar(QStringLiteral("SELECT CNPJ || Tipo FROM CadTransportadora")).toString(),
            QStringLiteral("11.222.333/0001-81J"));
  EXPECT_EQ(koltScalar(QStringLiteral("SELECT FreteConta FROM VendasTransp")).toString(),
            QStringLiteral("D"));
  EXPECT_EQ(koltScalar(QStringLiteral("SELECT Protocolo FROM VendasChaveProtNFe")).toString(),
            QStringLiteral("135250000000001"));
  EXPECT_EQ(
      koltScalar(QStringLiteral("SELECT DadosAdicionais FROM VendasDadosAdicionais")).toString(),
      QStringLiteral("PEDIDO 42"));
  EXPECT_EQ(koltScalar(QStringLiteral("SELECT LIST(NumeroFat, ',') FROM (SELECT NumeroFat FROM "
                                      "VendasFatura ORDER BY NumeroFat)"))
                .toString(),
            QStringLiteral("987A,987B,987C"));
  // The bank number rises by one per instalment, the remittance number by two: 5 leads to 6, 8 and
  // 10.
  EXPECT_EQ(koltScalar(QStringLiteral("SELECT LIST(NossoNumero || '/' || NumRemessa, ',') FROM "
                                      "(SELECT * FROM CtrlFaturamento ORDER BY NumeroFat)"))
                .toString(),
            QStringLiteral("10/6,11/8,12/10"));
  EXPECT_EQ(koltScalar(QStringLiteral("SELECT COUNT(*) FROM ContaCorrente")).toInt(), 3);
  EXPECT_EQ(koltScalar(QStringLiteral("SELECT FormaPagto FROM VendasFaturaFormaPagto")).toString(),
            QStringLiteral("BOLETO"));
  // LIST skips nulls, so an item without a tax code would vanish from the text; COALESCE makes it
  // show as a dash.
  EXPECT_EQ(koltScalar(QStringLiteral("SELECT LIST(COALESCE(SitTributaria, '-'), ',') FROM "
                                      "(SELECT * FROM VendasItens ORDER BY NumeroLanc)"))
                .toString(),
            QStringLiteral("000,100,141"));
  // The counters left for the next document: 10 + 3 = 13 and 5 + 3 × 2 = 11.
  EXPECT_EQ(koltScalar(QStringLiteral("SELECT NOSSONUMEROPROXIMO || '/' || NUMREMESSA FROM "
                                      "ConfigBoletos"))
                .toString(),
            QStringLiteral("13/11"));
  EXPECT_EQ(
      crmScalar(QStringLiteral("SELECT COUNT(*) FROM CtrlBoleto WHERE NumeroVenda = 500")).toInt(),
      3);
  EXPECT_EQ(crmScalar(QStringLiteral("SELECT COUNT(*) FROM VendasArqTXTBoleto")).toInt(), 3);
  EXPECT_EQ(crmScalar(QStringLiteral("SELECT COUNT(*) FROM VendasArqPDFBoleto")).toInt(), 3);
  // Once the text and PDF of a boleto are stored in the database, no file stays in the folder.
  EXPECT_TRUE(arquivosNaPasta().isEmpty()) << arquivosNaPasta().join(' ').toStdString();

  const QStringList antes = retrato();
  EXPECT_EQ(copiar(notaFiscal()), ResultadoCopia::JaCopiado);
  EXPECT_EQ(retrato(), antes);
}

TEST_F(CopiaKoltTest, AFailureInTheMiddleLeavesNoRowOfTheDocument) {
  const QStringList antes = retrato();
  // The hook sees each Kolt statement before it runs, and its exception stands in for a database
  // failure. Both the quoted and the plain spelling of the table name are matched.
  kolt.ZConnection1.BeforeExecute = [](const QString &sql) {
    if (sql.startsWith(QLatin1String("INSERT INTO \"VENDASITENS\""), Qt::CaseInsensitive) ||
        sql.contains(QLatin1String("INSERT INTO VENDASITENS"), Qt::CaseInsensitive))
      throw data::EDatabaseError(QStringLiteral("falha injetada"));
  };
  EXPECT_THROW(copiar(notaFiscal()), data::EDatabaseError);
  // The hook must go before the second copy, which inserts items again.
  kolt.ZConnection1.BeforeExecute = nullptr;
  // The snapshot spans both databases, so the CRM boleto rows have to be undone along with the
  // Kolt rows.
  EXPECT_EQ(retrato(), antes);
  // The boletos issued before the failure went with it, so the same document copies cleanly later.
  EXPECT_EQ(copiar(notaFiscal()), ResultadoCopia::Copiado);
  EXPECT_EQ(koltScalar(QStringLiteral("SELECT COUNT(*) FROM VendasFatura")).toInt(), 3);
}

TEST_F(CopiaKoltTest, ABlobThatCannotBeStoredLeavesItsFileAndALogLine) {
  // Only the text insert fails here, and on the CRM side. Unlike a failed item insert, this does
  // not stop the copy: the file stays on disk in place of the row and one message is logged per
  // instalment.
  crm.ZConnection1.BeforeExecute = [](const QString &sql) {
    if (sql.contains(QLatin1String("VendasArqTXTBoleto"), Qt::CaseInsensitive) &&
        sql.startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive))
      throw data::EDatabaseError(QStringLiteral("falha injetada"));
  };
  ASSERT_EQ(copiar(notaFiscal()), ResultadoCopia::Copiado);
  EXPECT_EQ(arquivosNaPasta(), (QStringList{QStringLiteral("987A.txt"), QStringLiteral("987B.txt"),
                                            QStringLiteral("987C.txt")}));
  ASSERT_EQ(erros.size(), 3);
  EXPECT_TRUE(erros[0].contains(QStringLiteral("venda 500, parcela 987A")))
      << erros[0].toStdString();
  // The PDF inserts do not match the hook, so all three are stored, and the bank numbers are used
  // up as in a normal copy.
  EXPECT_EQ(crmScalar(QStringLiteral("SELECT COUNT(*) FROM VendasArqPDFBoleto")).toInt(), 3);
  EXPECT_EQ(koltScalar(QStringLiteral("SELECT NOSSONUMEROPROXIMO FROM ConfigBoletos")).toString(),
            QStringLiteral("13"));
}

// There are 23 letters, A to V and then X, with W left out. Each full round of 23 puts another X
// in front: 24 is X plus A, 46 is X plus X, and 47 starts the third round as XXA.
TEST(CodigosKolt, InstalmentLettersStayUniquePastTheTwentyThird) {
  EXPECT_EQ(LetrasParcela(1), QStringLiteral("A"));
  EXPECT_EQ(LetrasParcela(22), QStringLiteral("V"));
  EXPECT_EQ(LetrasParcela(23), QStringLiteral("X"));
  EXPECT_EQ(LetrasParcela(24), QStringLiteral("XA"));
  EXPECT_EQ(LetrasParcela(46), QStringLiteral("XX"));
  EXPECT_EQ(LetrasParcela(47), QStringLiteral("XXA"));
  // A set drops duplicates, so a size of 100 proves that the first hundred codes all differ.
  QSet<QString> vistas;
  for (int n = 1; n <= 100; ++n)
    vistas.insert(LetrasParcela(n));
  EXPECT_EQ(vistas.size(), 100);
}

// With 10 or 11 digits the first two are the area code; 8 digits have none. Punctuated text is not
// taken apart: it gives an empty area code and the number 0.
TEST(CodigosKolt, TelephonesKeepEveryDigit) {
  struct Caso {
    const char *fone, *ddd, *numero;
  } casos[] = {{"11987654321", "11", "987654321"},
               {"1133334444", "11", "33334444"},
               {"33334444", "", "33334444"},
               {"(11) 3333-4444", "", "0"}};
  for (const Caso &c : casos) {
    const Telefone t = telefoneCliente(QString::fromLatin1(c.fone));
    EXPECT_EQ(t.ddd, QString::fromLatin1(c.ddd)) << c.fone;
    EXPECT_EQ(t.numero, QString::fromLatin1(c.numero)) << c.fone;
  }
}

} // namespace
} // namespace tarvio::replication
