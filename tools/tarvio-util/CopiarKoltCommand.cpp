// tarvio-util copiar-kolt: copies an authorised NF-e (nfeProc file) into the KOLT database, as
// the emission does after the authorisation; a document already copied is left as it is.
#include "UtilCommand.h"

#include "base/Exception.h"
#include "boleto/Consulta.h"
#include "common/Comum.h"
#include "common/TextRoutines.h"
#include "data/ModuloDados_CRM.h"
#include "data/ModuloDados_Comum.h"
#include "data/ModuloDados_KOLT.h"
#include "nfe_engine/NFeR.h"
#include "platform/Notice.h"
#include "replication/EnviarDadosKolt.h"

#include <QFile>
#include <QTextStream>

namespace tarvio::util {

namespace {

// Sends the notices of the data module to standard error, whatever their kind, as the command has
// no window. The temporary stream flushes when it is destroyed at the end of the statement.
class ErroNotice final : public platform::Notice {
public:
  void show(const QString &text, Kind) override { QTextStream(stderr) << text << "\n"; }
};

// The issuing company is the one whose CNPJ is the document's issuer.
void carregarEmpresa(data::TMD_KOLT &kolt, comum::Comum &comum, const QString &cnpj) {
  data::TTable &empresas = kolt.TbCadEmpresas;
  empresas.Open();
  // The match is handled inside the loop, while the cursor stands on the company's row; moving on
  // first would lose the row that CodEmpresa is read from.
  for (empresas.First(); !empresas.Eof(); empresas.Next()) {
    // Only the table's value goes through LimparTexto; cnpj is compared just as the document gives
    // it.
    if (comum::LimparTexto(empresas.FieldByName(QStringLiteral("CNPJ")).AsString()) != cnpj)
      continue;
    comum.CarregarDadosEmpresa(kolt);
    comum.CodEmpresaAtual = empresas.FieldByName(QStringLiteral("CodEmpresa")).AsInteger();
    return;
  }
  throw base::Exception(QStringLiteral("Empresa de CNPJ %1 não cadastrada no KOLT").arg(cnpj));
}

// The CRM sale is the one that recorded the document's key.
replication::VendaCrm vendaCrm(data::TMD_CRM &crm, const QString &chave) {
  // The key is bound to :Par0 as the first value of the list. A false result is reported as no
  // sale having recorded the key; otherwise only the current row is read.
  if (!boleto::abrirConsulta(crm.Query1,
                             {"SELECT v.NumeroVenda, v.NumeroCli FROM VendasChaveProtNFe c",
                              "JOIN Vendas v ON v.NumeroVenda = c.NumeroVenda", "WHERE",
                              "c.ChaveAcesso = :Par0"},
                             {chave}))
    throw base::Exception(QStringLiteral("Nenhuma venda do CRM registrou a chave ") + chave);
  // Both numbers are copied out before the query is closed, since the fields belong to its open
  // row.
  const replication::VendaCrm venda{
      crm.Query1.FieldByName(QStringLiteral("NumeroVenda")).AsInteger(),
      crm.Query1.FieldByName(QStringLiteral("NumeroCli")).AsInteger()};
  crm.Query1.Close();
  return venda;
}

// The document of an nfeProc file whose protocol authorises its use (cStat 100, or 150 when
// authorised late) and names its key. Every refusal names the file.
nfe_engine::TNFe lerNFeAutorizada(const QString &caminho, QString &xml) {
  // The caller gets the raw text back through xml as well, because the copy needs both the text
  // and the parsed document.
  QFile arquivo(caminho);
  if (!arquivo.open(QIODevice::ReadOnly))
    throw base::Exception(QStringLiteral("Arquivo não encontrado: ") + caminho);
  xml = QString::fromUtf8(arquivo.readAll());
  nfe_engine::TNFe nfe;
  // The reader's own message does not name the file, so it is wrapped in one that does.
  try {
    nfe_engine::TNFeR(nfe).LerXml(xml);
  } catch (const base::Exception &e) {
    throw base::Exception(
        QStringLiteral("%1 não é uma NF-e autorizada (nfeProc): %2").arg(caminho, e.message()));
  }
  // The three checks go from general to specific: a protocol is present, it authorises, and it
  // belongs to this document. A missing protocol thus gets its own message instead of one about a
  // status.
  const nfe_engine::TProcNFe &protocolo = nfe.procNFe;
  if (protocolo.chNFe.isEmpty())
    throw base::Exception(
        QStringLiteral("O arquivo não traz o protocolo de autorização (nfeProc): ") + caminho);
  if (protocolo.cStat != 100 && protocolo.cStat != 150)
    throw base::Exception(QStringLiteral("O protocolo de %1 não autoriza o uso da NF-e: %2 - %3")
                              .arg(caminho)
                              .arg(protocolo.cStat)
                              .arg(protocolo.xMotivo));
  // The ID of the document is its key with "NFe" in front, so a protocol pasted from another
  // document is caught here.
  if (nfe.infNFe.ID != QStringLiteral("NFe") + protocolo.chNFe)
    throw base::Exception(QStringLiteral("O protocolo de %1 é da chave %2, não da NF-e do arquivo")
                              .arg(caminho, protocolo.chNFe));
  return nfe;
}

// The file is checked completely before a data module is created, so a wrong file never reaches
// the databases. Returns 2 for wrong usage, 1 for a failure, and 0 also when the document had been
// copied before.
int run(const QStringList &args) {
  QTextStream out(stdout);
  QTextStream err(stderr);
  if (args.size() != 1) {
    err << "Uso: tarvio-util copiar-kolt ARQUIVO-nfe.xml\n";
    return 2;
  }
  try {
    QString xml;
    const nfe_engine::TNFe nfe = lerNFeAutorizada(args.first(), xml);
    // Declared before kolt, which is built with it, so that it is destroyed after it.
    ErroNotice notice;
    data::TMD_CRM crm;
    crm.DataModuleCreate();
    data::TMD_KOLT kolt(notice);
    kolt.DataModuleCreate();
    // Nothing is printed here; what the module has to say goes through notice.
    if (kolt.terminateRequested())
      return 1;
    data::TMD_Comum componentes;
    comum::Comum comum;
    // The company and the invoice number are set in comum before the copy, which receives them
    // through ambiente.
    carregarEmpresa(kolt, comum, nfe.Emit.CNPJCPF);
    comum.NumeroNFAtual = nfe.Ide.nNF;
    // Messages from the copy go to standard error. The callback captures err by reference, so it
    // must not be kept beyond this function.
    boleto::AmbienteBoleto ambiente{crm, kolt, componentes, comum,
                                    [&err](const QString &m) { err << m << "\n"; }};
    const auto resultado =
        replication::copiarNFeKolt(ambiente, nfe, xml, vendaCrm(crm, nfe.procNFe.chNFe));
    // A document that was ignored is turned into an error, so that a script does not take exit
    // code 0 for a copy.
    if (resultado == replication::ResultadoCopia::Ignorado)
      throw base::Exception(
          QStringLiteral("NF-e %1: não é da empresa que a emitiu; nada foi copiado")
              .arg(nfe.Ide.nNF));
    out << "NF-e " << nfe.Ide.nNF << ": "
        << (resultado == replication::ResultadoCopia::Copiado ? "copiada"
                                                              : "já copiada antes; nada mudou")
        << "\n";
  } catch (const base::Exception &e) {
    err << e.message() << "\n";
    return 1;
  }
  return 0;
}

// Evaluated at program start, which adds the command and its help text to the tool's list.
const bool registered = registerCommand(
    {QStringLiteral("copiar-kolt"),
     QStringLiteral(
         "  copiar-kolt ARQUIVO-nfe.xml\n"
         "      copia a NF-e autorizada (nfeProc) para o banco do KOLT, com as parcelas\n"
         "      e os boletos; uma NF-e já copiada fica como está"),
     &run});

} // namespace

} // namespace tarvio::util
