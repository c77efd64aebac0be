/*
 * Carries out, in a fixed order, what remains to be done once the authority holds an NF-e: storing
 * its XML, copying it, marking the sale and advancing the number. The pending record is removed
 * last, so an error that escapes an earlier step leaves it in place and the whole sequence can run
 * again. A failed copy into KOLT is logged and does not stop the steps, nor does a base::Exception
 * from the loan step. Several steps share crm.Query5, so each must finish with its rows before the
 * next one prepares it.
 */
#include "nfe/PassosAutorizada.h"

#include "base/Exception.h"
#include "boleto/AmbienteBoleto.h"
#include "common/Comum.h"
#include "common/ConfiguraMotorNFe.h"
#include "data/ModuloDados_CRM.h"
#include "data/ModuloDados_KOLT.h"
#include "data/SalesStates.h"
#include "nfe/ComandoSql.h"
#include "nfe/NumeracaoNFe.h"
#include "nfe/PontoDeParada.h"
#include "nfe/ResultadoNFe.h"
#include "nfe_engine/NFe.h"
#include "platform/DataRoot.h"

#include <QDir>
#include <QFile>

namespace tarvio::nfe {

namespace {

const QString kCodEmpresa = QStringLiteral("CodEmpresa");
const QString kComodato = QStringLiteral("COMODATO");

// The file the engine wrote with the protocol, when it is there; else the text held (the engine
// writes no nfeProc for a denied NF-e, and a failed write loses nothing).
QString xmlArmazenado(const QString &caminho, const QString &xml) {
  QFile arquivo(platform::mapPath(caminho));
  if (arquivo.open(QIODevice::ReadOnly)) {
    const QString conteudo = QString::fromUtf8(arquivo.readAll());
    // The file may exist without the protocol, so its presence is not enough: only text containing
    // nfeProc replaces the one held in memory.
    if (conteudo.contains(QStringLiteral("<nfeProc")))
      return conteudo;
  }
  return xml;
}

void gravarVendasXMLNFe(data::TMD_CRM &crm, int codEmpresa, int numeroNFe, const QString &xml) {
  data::TQuery &q = crm.Query5;
  prepararSql(
      q,
      {"SELECT * FROM VendasXMLNFe", "WHERE", "(CodEmpresa) = :Par0 and", "(NumeroNFe)  = :Par1"},
      {codEmpresa, numeroNFe});
  q.Open();
  // One row per company and number: a repeated run edits the row it finds, so the XML is replaced
  // and not duplicated.
  if (q.IsEmpty()) {
    q.Append();
    q.FieldByName(kCodEmpresa).setAsInteger(codEmpresa);
    q.FieldByName(QStringLiteral("NumeroNFe")).setAsInteger(numeroNFe);
  } else {
    q.Edit();
  }
  q.FieldByName(QStringLiteral("XML")).setAsString(xml);
  q.Post();
  q.Close();
}

// The output folder holds only what is being issued: every XML and PDF goes once the document
// is stored (the pending copy lives in its own folder).
void esvaziarPastaXML() {
  QDir pasta(platform::mapPath(comum::kPastaXMLNFe));
  // Only files directly in the folder and with these two extensions are removed; subfolders and
  // anything else stay.
  for (const QString &nome :
       pasta.entryList({QStringLiteral("*.xml"), QStringLiteral("*.pdf")}, QDir::Files))
    pasta.remove(nome);
}

// A failure here must not hold up the other steps, so it goes to the error log with number,
// company and key, and the result stays at false and 0. The fields are set only after copiar
// returns, which keeps them from claiming a copy that raised halfway.
PassosFeitos copiarKolt(boleto::AmbienteBoleto &ambiente, const CopiaKolt &copiar,
                        const NFeAutorizada &nota) {
  PassosFeitos feitos;
  try {
    copiar(nota.nfe, nota.xml, nota.registro.NumeroVenda, nota.registro.NumeroCli);
    feitos.copiadaKolt = true;
    feitos.boletos = nota.nfe.Cobr.Dup.Count();
  } catch (const base::Exception &e) {
    ambiente.registrarErro(QStringLiteral("Cópia no KOLT da NF-e %1 da empresa %2 (chave %3): ")
                               .arg(nota.registro.NumeroNFe)
                               .arg(nota.registro.CodEmpresa)
                               .arg(nota.registro.Chave) +
                           e.message());
  } catch (const std::exception &e) {
    ambiente.registrarErro(QStringLiteral("Cópia no KOLT da NF-e %1 da empresa %2 (chave %3): ")
                               .arg(nota.registro.NumeroNFe)
                               .arg(nota.registro.CodEmpresa)
                               .arg(nota.registro.Chave) +
                           QString::fromUtf8(e.what()));
  }
  return feitos;
}

void apagarNaoEmitida(data::TMD_CRM &crm, int numeroVenda, int codEmpresa) {
  prepararSql(
      crm.Query5,
      {"DELETE", "FROM NFNaoEmitidas", "WHERE", "NumeroVenda = :Par0 and", "CodEmpresa  = :Par1"},
      {numeroVenda, codEmpresa});
  crm.Query5.ExecSQL();
}

void gravarChaveProtocolo(data::TMD_CRM &crm, const PendenciaNFe &r, const QString &protocolo) {
  data::TTable &t = crm.TbVendasChaveProtNFe;
  t.Open();
  // Sale, company and customer together identify the row. The key fields are written only on
  // insertion, while key and protocol are written every time.
  if (t.Locate(QStringLiteral("NumeroVenda;CodEmpresa;NumeroCli"),
               {r.NumeroVenda, r.CodEmpresa, r.NumeroCli})) {
    t.Edit();
  } else {
    t.Append();
    t.FieldByName(QStringLiteral("NumeroVenda")).setAsInteger(r.NumeroVenda);
    t.FieldByName(kCodEmpresa).setAsInteger(r.CodEmpresa);
    t.FieldByName(QStringLiteral("NumeroCli")).setAsInteger(r.NumeroCli);
  }
  t.FieldByName(QStringLiteral("ChaveAcesso")).setAsString(r.Chave);
  t.FieldByName(QStringLiteral("Protocolo")).setAsString(protocolo);
  t.Post();
  t.Close();
}

// The first loan item of the sale names the customer's loan record by field 2 of its
// description; a description without a number there raises the conversion error.
void marcarComodato(data::TMD_CRM &crm, const PendenciaNFe &r) {
  // This and q below are the same Query5. The description is therefore copied into campo and the
  // query closed before the second SELECT is prepared.
  data::TQuery &itens = crm.Query5;
  prepararSql(
      itens,
      {"SELECT *", "FROM VendasItens", "WHERE", "NumeroVenda = :Par0", "Order By NumeroLanc"},
      {r.NumeroVenda});
  itens.Open();
  if (!itens.Locate(QStringLiteral("CodGrupo"), {kComodato})) {
    itens.Close();
    return;
  }
  const QString campo = comum::ExtrairCampo(
      2, QStringLiteral("|"), itens.FieldByName(QStringLiteral("Descricao")).AsString());
  itens.Close();
  bool ok = false;
  // Spaces around the number are accepted, so " 57 " reads as 57; blank text is not a number and
  // raises.
  const int lancamento = campo.trimmed().toInt(&ok);
  if (!ok)
    throw base::Exception(QStringLiteral("'%1' is not a valid integer value").arg(campo));
  data::TQuery &q = crm.Query5;
  prepararSql(q,
              {"SELECT * FROM CadClientesComodFerandi WHERE (CodCliente) = :Par0 and "
               "(NumLancamento) = :Par1"},
              {r.NumeroCli, lancamento});
  q.Open();
  // The row is touched only when it holds another number, so a repeated run writes nothing. A loan
  // record that does not exist is passed over without an error.
  if (!q.IsEmpty() && q.FieldByName(QStringLiteral("NumeroNFe")).AsInteger() != r.NumeroNFe) {
    q.Edit();
    q.FieldByName(QStringLiteral("NumeroNFe")).setAsInteger(r.NumeroNFe);
    q.Post();
  }
  q.Close();
}

} // namespace

PassosFeitos executarPassosAutorizada(boleto::AmbienteBoleto &ambiente, const CopiaKolt &copiar,
                                      const NFeAutorizada &nota) {
  const PendenciaNFe &r = nota.registro;
  data::TMD_CRM &crm = ambiente.crm;
  // These are shared with the rest of the program and are set from the record, since the NF-e
  // being finished may belong to another company than the one last worked on.
  ambiente.comum.CodEmpresaAtual = r.CodEmpresa;
  ambiente.comum.NumeroNFAtual = r.NumeroNFe;
  ambiente.comum.CaminhoArquivo =
      comum::kPastaXMLNFe + QLatin1Char('\\') + r.Chave + QStringLiteral("-nfe.xml");
  // The XML has to be picked up now, because esvaziarPastaXML deletes the engine's file further
  // down. Both the storage and the copy into KOLT receive this same text. The record and the
  // document are held by reference, so nota must outlive it.
  const NFeAutorizada armazenada{r, nota.nfe,
                                 xmlArmazenado(ambiente.comum.CaminhoArquivo, nota.xml)};

  gravarVendasXMLNFe(crm, r.CodEmpresa, r.NumeroNFe, armazenada.xml);
  pontoDeParada("apos-xml");
  const PassosFeitos feitos = copiarKolt(ambiente, copiar, armazenada);
  pontoDeParada("apos-kolt");
  esvaziarPastaXML();
  marcarItens(crm, r.NumeroVenda, itensDaVenda(crm, r.NumeroVenda, r.Lancamentos),
              data::crm::EmitiuNFeSim);
  apagarNaoEmitida(crm, r.NumeroVenda, r.CodEmpresa);
  gravarChaveProtocolo(crm, r, nota.nfe.procNFe.nProt);
  // This can only raise the number, so finishing an older pending NF-e does not move the company's
  // numbering back.
  elevarNumeroNF(ambiente.kolt, r.CodEmpresa, r.NumeroNFe);
  pontoDeParada("apos-numero");
  // A loan description without its number must not keep an authorised NF-e pending for ever.
  try {
    marcarComodato(crm, r);
  } catch (const base::Exception &e) {
    ambiente.registrarErro(
        QStringLiteral("Comodato da NF-e %1 da empresa %2: ").arg(r.NumeroNFe).arg(r.CodEmpresa) +
        e.message());
  }
  // Reached only when the steps above have returned or had their failure logged; removing the
  // record earlier would lose the means to resume.
  removerPendencia(r.Chave);
  return feitos;
}

} // namespace tarvio::nfe
