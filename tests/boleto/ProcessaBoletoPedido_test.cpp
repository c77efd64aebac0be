/*
 * Runs TProcessaBoletoPedido over orders waiting for boletos and checks what becomes of the order,
 * its titles, the counters and the files. The fixture registers companies 3 and 4, and its helpers
 * insert an order with its instalments, open the query of waiting orders and run the unit. An
 * order goes from PDB/0 through the claimed PDB/-1 to PD/0, so its final state tells how far it
 * got. Two tests hook the CRM connection's BeforeExecute to make a chosen statement fail midway.
 */
#include "boleto/ProcessaBoletoPedido.h"

#include "BoletoDatabaseTest.h"
#include "base/Exception.h"
#include "data/DatabaseError.h"

#include <QSet>

namespace tarvio::boleto::teste {
namespace {

// Orders of customer 77 asking for boletos, issued by companies 3 and 4 (counters at 10 and 50).
class PedidosTest : public BoletoDatabaseTest {
protected:
  PedidosTest() {
    // Company 9 is deliberately absent from this list; the test of order 601 depends on that.
    for (const int empresa : {3, 4})
      kolt.ZConnection1.execute(
          QStringLiteral("INSERT INTO CadEmpresas (CodEmpresa, RazaoSocial, CNPJ, UF, Municipio, "
                         "Endereco, Numero, Bairro, Cep) VALUES (?, 'COMERCIO TARVIO LTDA', "
                         "'11.222.333/0001-81', 'SP', 'SAO PAULO', 'RUA DO COMERCIO', '10', "
                         "'CENTRO', '01001-000')"),
          {empresa});
    inserirConfig(3);
    inserirConfig(4, {{"NOSSONUMEROPROXIMO", QStringLiteral("50")}});
  }

  // An order "PDB"/0 and its seller row; a null company means "split between 3 and 4".
  void pedido(int numero, const QVariant &empresa) {
    crm.ZConnection1.execute(QStringLiteral("INSERT INTO Vendas (NumeroVenda, Situacao, Status, "
                                            "NumeroCli) VALUES (?, 'PDB', 0, 77)"),
                             {numero});
    crm.ZConnection1.execute(
        QStringLiteral("INSERT INTO VendasVendedor (NumeroVenda, CodEmpresa) VALUES (?, ?)"),
        {numero, empresa});
  }

  // The VendasFatura row of an order and company: slots 1 to 4, slot 2 without its number.
  void faturas(int numero, int empresa) {
    // NumeroFat2 is not among the columns, so slot 2 has a date and a value but a null number.
    // Slot 3 is written with "/" where the others use "-", to show what a character that file
    // names cannot hold does to the stored number and to the name of the file.
    crm.ZConnection1.execute(
        QStringLiteral(
            "INSERT INTO VendasFatura (NumeroVenda, CodEmpresa, NumeroFat1, VencimentoFat1, "
            "ValorFat1, VencimentoFat2, ValorFat2, NumeroFat3, VencimentoFat3, ValorFat3, "
            "NumeroFat4, VencimentoFat4, ValorFat4) VALUES (?, ?, ?, '2031-05-01', 100, "
            "'2031-06-01', 110, ?, '2031-07-01', 120, ?, '2031-08-01', 130)"),
        {numero, empresa, QStringLiteral("%1-1").arg(numero), QStringLiteral("%1/3").arg(numero),
         QStringLiteral("%1-4").arg(numero)});
  }

  // What the cycle hands over: the orders "PDB"/0 by number, on the first.
  void processar() {
    // Ordered by number so that the order meant to fail, 601, runs before 602. An order already
    // claimed, with Status -1, is not selected.
    abrirConsulta(crm.QyVendas, {"SELECT * FROM Vendas", "WHERE Situacao = 'PDB' AND Status = 0",
                                 "ORDER BY NumeroVenda"});
    TProcessaBoletoPedido unidade(ambiente, [this] { ++mensagensProcessadas; });
    unidade.ProcessaBoletoPedido();
  }

  // Gives both columns as one text, so PDB/0 is waiting, PDB/-1 is claimed and PD/0 is done.
  QString estado(int numero) {
    return crmScalar(QStringLiteral("SELECT Situacao || '/' || Status FROM Vendas WHERE "
                                    "NumeroVenda = %1")
                         .arg(numero))
        .toString();
  }

  int mensagensProcessadas = 0;
};

TEST_F(PedidosTest, ASplitOrderGetsItsBoletosFromTheCompanyThatHasItsInstalments) {
  pedido(600, QVariant());
  faturas(600, 4);
  processar();

  EXPECT_EQ(estado(600), QStringLiteral("PD/0"));
  // Three titles were made but the callback ran once: it counts orders, not instalments.
  EXPECT_EQ(mensagensProcessadas, 1);
  // Slot 2 has no number and is skipped; "-" and "/" stay in the instalment's number.
  EXPECT_EQ(ctrlBoleto("NumeroFat"), QStringLiteral("600-1,600-4,600/3"));
  EXPECT_EQ(ctrlBoleto("CodEmpresa"), QStringLiteral("4,4,4"));
  // The lists follow the text order of NumeroFat, where "-" sorts before "/", and not the order of
  // issue. Slots 1, 3 and 4 took 50, 51 and 52, so the last two appear swapped.
  EXPECT_EQ(ctrlBoleto("NossoNumero"), QStringLiteral("50,52,51"));
  // Each title moves the remittance counter by two and keeps the value in between: from 5 they
  // hold 6, 8 and 10 in slot order, and the counter ends at 11.
  EXPECT_EQ(ctrlBoleto("NumRemessa"), QStringLiteral("6,10,8"));
  EXPECT_EQ(ctrlBoleto("ValorFat"), QStringLiteral("100.00,130.00,120.00"));
  // Company 3 also could have issued this split order, but it has no VendasFatura row, so its
  // counters must not move.
  EXPECT_EQ(contadores(3), QStringLiteral("10/5"));
  EXPECT_EQ(contadores(4), QStringLiteral("53/11"));
  // Unlike the boleto of an invoice, that of an order leaves no CtrlFaturamento row in either
  // database.
  EXPECT_EQ(crmScalar("SELECT COUNT(*) FROM CtrlFaturamento").toInt(), 0);
  EXPECT_EQ(koltScalar("SELECT COUNT(*) FROM CtrlFaturamento").toInt(), 0);
  for (const char *numero : {"600-1", "600/3", "600-4"}) {
    SCOPED_TRACE(numero);
    EXPECT_TRUE(
        arquivoGravado("VendasArqPDFBoleto", QString::fromLatin1(numero)).startsWith("%PDF"));
    const QStringList registros = linhasRemessa(QString::fromLatin1(numero));
    // Header, detail and trailer: each instalment gets a remittance of its own, and its header
    // starts again at record 1.
    ASSERT_EQ(registros.size(), 3);
    EXPECT_EQ(registros[1].mid(110, 10), QString::fromLatin1(numero).leftJustified(10));
    EXPECT_EQ(registros[0].right(6), QStringLiteral("000001")) << "sequence number 1";
  }
  EXPECT_TRUE(arquivosNaPasta(3).isEmpty());
  EXPECT_TRUE(arquivosNaPasta(4).isEmpty()) << arquivosNaPasta(4).join(' ').toStdString();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(comum.CaminhoArquivo, QStringLiteral("C:\\Kolt80\\Dados\\4_Boleto\\"));
}

TEST_F(PedidosTest, ACompanyThatIsNotRegisteredLeavesItsOrderClaimedAndTheNextOneRuns) {
  pedido(601, 9);
  faturas(601, 9);
  pedido(602, 3);
  faturas(602, 3);
  processar();

  // The failure of one order is kept inside the run, and the order stays claimed so that it is not
  // picked up again at once. The callback still runs for it, which is why the count below is 2.
  EXPECT_EQ(estado(601), QStringLiteral("PDB/-1"));
  EXPECT_EQ(estado(602), QStringLiteral("PD/0"));
  EXPECT_EQ(mensagensProcessadas, 2);
  EXPECT_EQ(ctrlBoleto("NumeroFat"), QStringLiteral("602-1,602-4,602/3"));
  EXPECT_EQ(contadores(3), QStringLiteral("13/11"));
}

// Despite its three instalments, the order ends with the counters at 1/0 and moves on to PD
// without a title or a file.
TEST_F(PedidosTest, AnotherCollectionSystemGetsOnlyTheCounters) {
  kolt.ZConnection1.execute(QStringLiteral("UPDATE ConfigBoletos SET SOLUCAO = 'OUTRO', "
                                           "NOSSONUMEROPROXIMO = '1000' WHERE CODEMPRESA = 4"));
  pedido(603, 4);
  faturas(603, 4);
  processar();

  EXPECT_EQ(estado(603), QStringLiteral("PD/0"));
  EXPECT_EQ(contadores(4), QStringLiteral("1/0"));
  EXPECT_EQ(crmScalar("SELECT COUNT(*) FROM CtrlBoleto").toInt(), 0);
  EXPECT_EQ(crmScalar("SELECT COUNT(*) FROM VendasArqTXTBoleto").toInt(), 0);
  EXPECT_TRUE(arquivosNaPasta(4).isEmpty());
}

// The number is posted before the title is used: a failure burns it, and the order, claimed
// until the next cycle, never gets a number another title already has.
TEST_F(PedidosTest, AFailureAfterTheNumberIsTakenBurnsItInsteadOfHandingItOutTwice) {
  pedido(604, 4);
  faturas(604, 4);
  int inseridos = 0;
  // Throws before the second title's insert is executed. By then slot 1 is complete with number
  // 50, and slot 3 has taken 51.
  crm.ZConnection1.BeforeExecute = [&inseridos](const QString &sql) {
    if (sql.contains(QLatin1String("INSERT INTO CtrlBoleto"), Qt::CaseInsensitive) &&
        ++inseridos == 2)
      throw data::EDatabaseError(QStringLiteral("falha injetada"));
  };
  EXPECT_THROW(processar(), data::EDatabaseError);
  // The hook refers to the local inseridos, so it is removed before that variable goes out of
  // scope.
  crm.ZConnection1.BeforeExecute = nullptr;

  EXPECT_EQ(estado(604), QStringLiteral("PDB/-1"));
  EXPECT_EQ(ctrlBoleto("NossoNumero"), QStringLiteral("50"));
  // Two numbers were taken, 50 and 51, so the next is 52. The remittance counter moved for the
  // first title alone, from 5 to 7.
  EXPECT_EQ(contadores(4), QStringLiteral("52/7"));
  EXPECT_EQ(componentes.MotorBoleto1.ListadeBoletos.Count(), 0);

  // The next cycle releases the claim and the order runs again.
  crm.ZConnection1.execute(QStringLiteral("UPDATE Vendas SET Status = 0 WHERE Status = -1"));
  processar();
  EXPECT_EQ(estado(604), QStringLiteral("PD/0"));
  const QStringList numeros = ctrlBoleto("NossoNumero").split(QLatin1Char(','));
  EXPECT_EQ(QSet<QString>(numeros.begin(), numeros.end()).size(), numeros.size())
      << numeros.join(',').toStdString();
  EXPECT_FALSE(numeros.contains(QStringLiteral("51")));
  // The second run issues all three instalments again, with 52, 53 and 54: the number counter goes
  // from 52 to 55 and the remittance counter from 7 to 13.
  EXPECT_EQ(contadores(4), QStringLiteral("55/13"));
}

TEST_F(PedidosTest, AFileThatCannotBeStoredStaysInTheFolderAndIsLogged) {
  pedido(605, 4);
  faturas(605, 4);
  // Unlike the failed title insert above, a failed PDF insert does not leave the run: it is logged
  // and the order still finishes.
  crm.ZConnection1.BeforeExecute = [](const QString &sql) {
    if (sql.contains(QLatin1String("INSERT INTO VendasArqPDFBoleto"), Qt::CaseInsensitive))
      throw data::EDatabaseError(QStringLiteral("falha injetada"));
  };
  processar();

  EXPECT_EQ(estado(605), QStringLiteral("PD/0"));
  // The "/" of 605/3 becomes "-" in the file name, while the log and the tables keep the slash.
  // The remittance texts are not listed here because their own inserts succeeded.
  EXPECT_EQ(arquivosNaPasta(4),
            (QStringList{"boleto_605-1.pdf", "boleto_605-3.pdf", "boleto_605-4.pdf"}));
  // The errors come in slot order, so the entry at index 1 belongs to 605/3.
  ASSERT_EQ(erros.size(), 3);
  EXPECT_TRUE(erros[1].contains(QStringLiteral("venda 605, parcela 605/3")))
      << erros[1].toStdString();
  EXPECT_TRUE(erros[1].contains(QStringLiteral("falha injetada")));
  EXPECT_EQ(crmScalar("SELECT COUNT(*) FROM VendasArqTXTBoleto").toInt(), 3);
  EXPECT_EQ(crmScalar("SELECT COUNT(*) FROM VendasArqPDFBoleto").toInt(), 0);
  EXPECT_EQ(ctrlBoleto("NossoNumero"), QStringLiteral("50,52,51"));
  EXPECT_EQ(contadores(4), QStringLiteral("53/11"));
}

} // namespace
} // namespace tarvio::boleto::teste
