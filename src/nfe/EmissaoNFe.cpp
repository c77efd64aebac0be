/*
 * Takes the NF-e of a sale from building to an answer, and later settles those left without one.
 * GerarXMLNFe repeats build and finalizar, moving to another number while the current one is used
 * or disputed. finalizar writes a pending record before transmitting; a lost answer leaves that
 * record in place and puts the company in bloqueadas_. empresaLiberada and resolverPendentes read
 * the records back and ask for their keys through resolver, which shares autorizada with the
 * direct path. All of them work on the one engine and the one Comum held in ambiente_, so the
 * current company there must be the right one before each step.
 */
#include "nfe/EmissaoNFe.h"

#include "base/DateTime.h"
#include "base/Exception.h"
#include "common/Comum.h"
#include "common/ConfiguraMotorNFe.h"
#include "common/TextRoutines.h"
#include "data/ModuloDados_CRM.h"
#include "data/ModuloDados_Comum.h"
#include "data/ModuloDados_KOLT.h"
#include "nfe/ClienteKolt.h"
#include "nfe/ComandoSql.h"
#include "nfe/GerarXMLNFe.h"
#include "nfe/NFNaoEmitidas.h"
#include "nfe/NumeracaoNFe.h"
#include "nfe/PassosAutorizada.h"
#include "nfe/PontoDeParada.h"
#include "nfe/ResultadoNFe.h"
#include "nfe/StatusNFe.h"
#include "nfe_engine/MotorNFe.h"
#include "nfe_engine/ws/ProcNFeTexto.h"
#include "platform/Clock.h"
#include "platform/DataRoot.h"

#include <QDir>

namespace tarvio::nfe {

namespace {

using nfe_engine::NotaFiscal;
using nfe_engine::TMotorNFe;

const QString kSemConexao = QStringLiteral("Sem conexão com a internet");
const QString kSemConexaoResposta =
    QStringLiteral("</cStat><xMotivo>Sem conexão com a internet</xMotivo></infProt>");
const QString kVersaoProc = QStringLiteral("4.00");
// The authority does not know the key: nothing was issued under it.
constexpr int kNaoConsta = 217;
// Each loss costs a rebuild and a signature only; so many in a row mean the row is not moving as
// two copies move it.
constexpr int kLimiteNumeroDisputado = 20;

// The program's own exception carries its text as a QString, so it is tried first; the what() of
// other exceptions is read as UTF-8.
QString textoDoErro(const std::exception &e) {
  if (const auto *b = dynamic_cast<const base::Exception *>(&e))
    return b->message().trimmed();
  return QString::fromUtf8(e.what()).trimmed();
}

// The nfeProc of the answer: the engine writes it for status 100; for a denial the protocol
// held in procNFe is attached to the signed document here.
QString textoNFeProc(const NotaFiscal &nota) {
  // A text that already has the nfeProc root is returned as it is, so the protocol is not wrapped
  // around it twice.
  if (nota.XMLOriginal.contains(QStringLiteral("<nfeProc")))
    return nota.XMLOriginal;
  // With no protocol there is nothing to attach, and the signed document goes out alone.
  if (nota.NFe.procNFe.XML_prot.isEmpty())
    return nota.XMLAssinado;
  // The signed document becomes a child of nfeProc, and an XML declaration may stand only at the
  // very start of a text, so it is stripped first.
  return nfe_engine::GerarNFeProc(nfe_engine::SemDeclaracaoXML(nota.XMLAssinado),
                                  nota.NFe.procNFe.XML_prot, kVersaoProc);
}

// The duplicate check: the same company, KOLT customer, day and total already in the KOLT Vendas.
QString notaJaEmitida(data::TMD_KOLT &kolt, int codEmpresa, int codCliente, const QDate &dia,
                      const base::Currency &total) {
  data::TQuery &q = kolt.Query2;
  prepararSql(q,
              {"SELECT CodEmpresa,NumeroCli,DataEmissao,NumeroNFe,TotalGeral FROM Vendas", "WHERE",
               "(CodEmpresa)  = :Par0 and", "(NumeroCli)   = :Par1 and",
               "(DataEmissao) = :Par2 and", "(TotalGeral)  = :Par3"},
              {codEmpresa, codCliente, dia, total.toPlainText()});
  q.Open();
  // The number is copied out before Close ends the row. An empty result means no duplicate; with
  // several matches the first row's number is given.
  const QString numero =
      q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("NumeroNFe")).AsString();
  q.Close();
  return numero;
}

} // namespace

TEmissaoNFe::TEmissaoNFe(boleto::AmbienteBoleto ambiente, CopiaKolt copiar, RelatoNFe relatar,
                         int limiteNumeroUsado)
    : ambiente_(std::move(ambiente)), copiar_(std::move(copiar)), relatar_(std::move(relatar)),
      limiteNumeroUsado_(limiteNumeroUsado) {}

// Each turn builds the whole document again, because the number is part of both the key and the
// signed content. The sale, customer, company and items in registro stay the same across turns;
// the number and series are taken from each new document.
ResultadoEmissao TEmissaoNFe::GerarXMLNFe(const std::optional<ParteDaVenda> &parte) {
  comum::Comum &comum = ambiente_.comum;
  PendenciaNFe registro;
  registro.NumeroVenda =
      ambiente_.crm.QyVendas.FieldByName(QStringLiteral("NumeroVenda")).AsInteger();
  registro.NumeroCli = ambiente_.crm.QyVendas.FieldByName(QStringLiteral("NumeroCli")).AsInteger();
  registro.CodEmpresa = comum.CodEmpresaAtual;
  for (const ItemDaNFe &item : itensDaTabela(ambiente_.kolt.FDMemVendasItens))
    registro.Lancamentos << item.NumeroLanc;

  int usados = 0;
  int disputados = 0;
  for (;;) {
    // The builder is a temporary, but the document belongs to the engine's NotasFiscais, so the
    // reference outlives the builder. It holds until the next turn clears that list.
    NotaFiscal &nota =
        TGerarXMLNFe({ambiente_.crm, ambiente_.kolt, ambiente_.componentes, comum, parte})
            .GerarXMLNFe();
    registro.NumeroNFe = nota.NFe.Ide.nNF;
    registro.Serie = nota.NFe.Ide.serie;
    const Final fim = finalizar(nota, registro);
    if (fim.numeroDisputado) {
      // Lost races are counted apart from used numbers, so they do not eat into
      // limiteNumeroUsado_. With the limit of 20, nineteen losses each move to another number and
      // the twentieth throws.
      if (++disputados >= kLimiteNumeroDisputado)
        throw base::Exception(QStringLiteral("A numeração da empresa %1 foi tomada por outra "
                                             "cópia do programa %2 vezes seguidas.")
                                  .arg(registro.CodEmpresa)
                                  .arg(disputados));
      avancarNumero();
      continue;
    }
    // Neither flag is set, so the document has reached its end for this run: issued, invalid,
    // duplicate, rejected or pending.
    if (!fim.numeroUsado)
      return fim.resultado;
    // With a limit of 10, nine used numbers each lead to a new build; the tenth records the
    // authority's last reason and stops without advancing the number.
    if (++usados >= limiteNumeroUsado_) {
      registrarNaoEmitida(ambiente_.crm, registro.NumeroVenda, registro.NumeroCli,
                          registro.CodEmpresa, fim.motivo,
                          itensDaTabela(ambiente_.kolt.FDMemVendasItens));
      return ResultadoEmissao::Registrada;
    }
    avancarNumero();
  }
}

// The number was used, here or by another copy of the program: it is stored at once, so it is
// never offered again, and the next free one is read.
void TEmissaoNFe::avancarNumero() {
  comum::Comum &comum = ambiente_.comum;
  comum.NumeroNFAtual =
      proximoNumeroNFe(ambiente_.kolt, comum.CodEmpresaAtual, comum.NumeroNFAtual);
  // The caller takes a message that is not empty as a failure, so text left by the abandoned
  // attempt must not reach the next one.
  comum.MensagemErroNFe.clear();
}

// Carries a built document through signing, validation, duplicate check, number, transmission and
// answer. A default Final, returned as {}, has both flags false and the result Registrada, which
// ends the loop in GerarXMLNFe.
TEmissaoNFe::Final TEmissaoNFe::finalizar(NotaFiscal &nota, const PendenciaNFe &base) {
  comum::Comum &comum = ambiente_.comum;
  TMotorNFe &motor = ambiente_.componentes.MotorNFe1;
  const QString cpfCnpj =
      ambiente_.crm.QyCadClientes.FieldByName(QStringLiteral("CPF_CNPJ")).AsString();
  const QDate hoje = base::toQDate(platform::processClock().Date());
  const base::Currency total = nota.NFe.Total.ICMSTot.vNF;

  // Assinar signs with the company's certificate, so the certificate has to be configured before
  // it.
  comum::configuraCertificadoMotorNFe(motor, comum);
  motor.NotasFiscais.Assinar();
  motor.NotasFiscais.Items(0).GravarXML();
  PendenciaNFe registro = base;
  // The Id of an NF-e is "NFe" followed by the 44-digit key, 47 characters in all; the last 44 are
  // the key alone.
  registro.Chave = nota.NFe.infNFe.ID.right(44);

  QString erro;
  try {
    motor.NotasFiscais.Validar();
  } catch (const std::exception &e) {
    // The failure is kept as text instead of leaving the method, so that it can be recorded
    // against the sale below.
    erro = textoDoErro(e);
  }
  const std::vector<ItemDaNFe> itens = itensDaTabela(ambiente_.kolt.FDMemVendasItens);
  if (!erro.isEmpty()) {
    // The reason stored is the part of the validation text between "TAG:" and "Element". The
    // report carries status 0 because the authority was not asked.
    registrarNaoEmitida(
        ambiente_.crm, registro.NumeroVenda, registro.NumeroCli, registro.CodEmpresa,
        comum::TextoEntre(erro, QStringLiteral("TAG:"), QStringLiteral("Element")), itens);
    relatar(registro, 0, QStringLiteral("inválida"));
    return {};
  }

  // The customer's KOLT code has to exist before the duplicate check, which filters Vendas by it.
  const int cliente = clienteKolt(ambiente_.kolt, nota.NFe, cpfCnpj);
  if (const QString numero =
          notaJaEmitida(ambiente_.kolt, registro.CodEmpresa, cliente, hoje, total);
      !numero.isEmpty()) {
    // A duplicate gets no row in NFNaoEmitidas. The message is what tells the caller of it, since
    // the returned result is the plain default.
    comum.MensagemErroNFe = QStringLiteral("Nota já emitida com o número: ") + numero;
    relatar(registro, 0, QStringLiteral("já emitida"));
    return {};
  }

  // The number is taken only now, so an invalid NF-e or a duplicate costs none; another copy of
  // the program that took it first has the NF-e built again with the next one.
  if (!tomarNumeroNFe(ambiente_.kolt, registro.CodEmpresa, registro.NumeroNFe)) {
    // No pending record exists yet and the number belongs to the other copy, so there is nothing
    // to undo.
    Final fim;
    fim.numeroDisputado = true;
    return fim;
  }
  // From here the NF-e may exist at the authority: its record is on disk before it leaves.
  gravarPendencia(registro, nota.XMLAssinado);
  pontoDeParada("antes-envio");
  try {
    motor.WebServices.Envia(QStringLiteral("0"), false, false);
  } catch (const std::exception &e) {
    // An exception here does not prove that the document failed to arrive. Its text is only kept,
    // and the status read below decides.
    erro = textoDoErro(e);
  }
  const QString resposta = motor.WebServices.Retorno.RetWS();
  pontoDeParada("apos-envio");
  // Copied by value because Consultar may replace procNFe.cStat, while the report and the search
  // for the reason need the status of the transmission.
  const int cStat = nota.NFe.procNFe.cStat;
  switch (decidirStatus(cStat)) {
  case DecisaoStatus::Autorizada:
    return autorizada(nota, registro, cStat);
  case DecisaoStatus::SemResposta:
    semResposta(registro, erro);
    return {};
  case DecisaoStatus::NumeroUsado: {
    // The key itself may be the one already used (an earlier transmission of this document).
    try {
      motor.Consultar();
    } catch (const std::exception &e) {
      // The query failed too, so the fate is as unknown as without an answer, and the pending
      // record must stay.
      semResposta(registro, textoDoErro(e));
      return {};
    }
    if (decidirStatus(nota.NFe.procNFe.cStat) == DecisaoStatus::Autorizada)
      return autorizada(nota, registro, nota.NFe.procNFe.cStat);
    // The record is dropped but the number is not given back with devolverNumeroNFe: it is in use,
    // and the caller moves past it.
    removerPendencia(registro.Chave);
    relatar(registro, cStat, QStringLiteral("número já utilizado"));
    Final fim;
    fim.numeroUsado = true;
    fim.motivo = comum::TextoEntre(resposta, QString::number(cStat) + "</cStat><xMotivo>",
                                   QStringLiteral("</xMotivo></infProt>"));
    return fim;
  }
  case DecisaoStatus::Rejeitada:
    break;
  }
  // The search starts at the document's own status: for cStat 539 it takes what follows
  // "539</cStat><xMotivo>", so a batch status with another code earlier in the answer is passed
  // over. The reason is stored before the pending record is removed; if the program stops in
  // between, the key is still asked for later instead of the rejection being lost.
  registrarNaoEmitida(ambiente_.crm, registro.NumeroVenda, registro.NumeroCli, registro.CodEmpresa,
                      comum::TextoEntre(resposta, QString::number(cStat) + "</cStat><xMotivo>",
                                        QStringLiteral("</xMotivo></infProt>")),
                      itens);
  removerPendencia(registro.Chave);
  devolverNumeroNFe(ambiente_.kolt, registro.CodEmpresa, registro.NumeroNFe);
  relatar(registro, cStat, QStringLiteral("rejeitada"));
  return {};
}

// Used both right after a transmission and from resolver. The report comes after the steps, so an
// exception in them leaves nothing reported as authorised here; finalizar lets it through, while
// resolver logs it and returns false.
TEmissaoNFe::Final TEmissaoNFe::autorizada(NotaFiscal &nota, const PendenciaNFe &registro,
                                           int cStat) {
  const PassosFeitos feitos =
      executarPassosAutorizada(ambiente_, copiar_, {registro, nota.NFe, textoNFeProc(nota)});
  relatar(registro, cStat, QStringLiteral("autorizada"), feitos.boletos);
  Final fim;
  fim.resultado = ResultadoEmissao::Emitida;
  return fim;
}

// The fate is unknown: the reason is recorded and the items return to "N", but the record and
// the number stay until the key is answered; the company issues nothing more this cycle.
void TEmissaoNFe::semResposta(const PendenciaNFe &registro, const QString &erro) {
  if (!erro.isEmpty())
    ambiente_.registrarErro(QStringLiteral("NF-e %1 da empresa %2 (chave %3) sem resposta: ")
                                .arg(registro.NumeroNFe)
                                .arg(registro.CodEmpresa)
                                .arg(registro.Chave) +
                            erro);
  registrarNaoEmitida(ambiente_.crm, registro.NumeroVenda, registro.NumeroCli, registro.CodEmpresa,
                      kSemConexao,
                      itensDaVenda(ambiente_.crm, registro.NumeroVenda, registro.Lancamentos));
  bloqueadas_.insert(registro.CodEmpresa);
  relatar(registro, 0, QStringLiteral("pendente"));
}

bool TEmissaoNFe::empresaLiberada(int codEmpresa) {
  // The company already failed to settle in this cycle, so the answer is given without asking the
  // authority again.
  if (bloqueadas_.contains(codEmpresa))
    return false;
  // The company is compared first, so records of other companies cause no query. The loop ends at
  // the first key that stays unknown, since one is enough to hold the company.
  for (const PendenciaNFe &p : lerPendencias())
    if (p.CodEmpresa == codEmpresa && !resolver(p)) {
      bloqueadas_.insert(codEmpresa);
      return false;
    }
  return true;
}

void TEmissaoNFe::resolverPendentes() {
  // Blocks last for one cycle; without this a company would stay held after its key could be
  // answered.
  bloqueadas_.clear();
  // One failure skips the company's remaining records. With pending records of companies 1, 1 and
  // 2 and no answer for the first, the second is not asked but company 2 still is.
  for (const PendenciaNFe &p : lerPendencias())
    if (!bloqueadas_.contains(p.CodEmpresa) && !resolver(p))
      bloqueadas_.insert(p.CodEmpresa);
}

// Puts Comum and the engine on the company of a pending NF-e, and leaves them there afterwards.
// The order matters: the table is placed on the company's row before its data is loaded, and both
// engine set-ups take what was loaded. An unknown company throws, which resolver turns into an
// NF-e that is still pending.
void TEmissaoNFe::prepararEmpresa(int codEmpresa) {
  comum::Comum &comum = ambiente_.comum;
  data::TTable &empresas = ambiente_.kolt.TbCadEmpresas;
  empresas.Open();
  if (!empresas.Locate(QStringLiteral("CodEmpresa"), {codEmpresa}))
    throw base::Exception(
        QStringLiteral("Empresa %1 não cadastrada em CadEmpresas: a NF-e pendente não foi "
                       "consultada.")
            .arg(codEmpresa));
  comum.CarregarDadosEmpresa(ambiente_.kolt);
  comum.CodEmpresaAtual = codEmpresa;
  comum::ConfiguraGeralMotorNFe(ambiente_.componentes, comum);
  comum::configuraCertificadoMotorNFe(ambiente_.componentes.MotorNFe1, comum);
}

// The key is asked with the document read back from its signed XML, so an authorised one gets
// its protocol attached and runs the authorised steps as if it had just been answered.
bool TEmissaoNFe::resolver(const PendenciaNFe &registro) {
  TMotorNFe &motor = ambiente_.componentes.MotorNFe1;
  const QString xml = xmlPendente(registro.Chave);
  try {
    prepararEmpresa(registro.CodEmpresa);
    // Thrown inside the try so that a missing document is logged like any other failure and the
    // NF-e stays pending.
    if (xml.isEmpty())
      throw base::Exception(QStringLiteral("XML assinado não encontrado."));
    NotaFiscal &nota = motor.NotasFiscais.Add();
    nota.LerXML(xml);
    // textoNFeProc wraps XMLAssinado, so it receives the stored text unchanged; the signature
    // covers that exact content.
    nota.XMLAssinado = xml;
    motor.Consultar();
    const nfe_engine::TNFeConsulta &consulta = motor.WebServices.Consulta;
    // The protocol's status speaks of the document and comes first. When there is no protocol its
    // status is 0 and the query's own is used, as with 217.
    const int cStat = consulta.protNFe.cStat > 0 ? consulta.protNFe.cStat : consulta.cStat;
    if (decidirStatus(cStat) == DecisaoStatus::Autorizada) {
      nfe_engine::TProcNFe &proc = nota.NFe.procNFe;
      // Without a protocol number in the document, the fields are taken from the query's answer.
      // The assignment replaces the whole structure, so XML_prot is saved before it and put back
      // after.
      if (proc.nProt.isEmpty()) {
        const QString xmlProc = proc.XML_prot;
        proc = consulta.protNFe;
        proc.XML_prot = xmlProc;
      }
      autorizada(nota, registro, cStat);
      // finalizar only returns Emitida and leaves this record to others. Here the Final is
      // dropped, so the success is recorded on the spot.
      registrarSucesso(ambiente_.crm, registro.NumeroVenda, registro.CodEmpresa,
                       nomeUsuarioDaVenda(ambiente_.crm, registro.NumeroVenda));
      return true;
    }
    if (cStat == kNaoConsta) {
      removerPendencia(registro.Chave);
      devolverNumeroNFe(ambiente_.kolt, registro.CodEmpresa, registro.NumeroNFe);
      relatar(registro, cStat, QStringLiteral("não consta na SEFAZ"));
      return true;
    }
    // Tests the protocol and not cStat: only a protocol shows that the authority judged this
    // document, so only then may the number be given back.
    if (consulta.protNFe.cStat > 0) {
      registrarNaoEmitida(ambiente_.crm, registro.NumeroVenda, registro.NumeroCli,
                          registro.CodEmpresa, consulta.protNFe.xMotivo,
                          itensDaVenda(ambiente_.crm, registro.NumeroVenda, registro.Lancamentos));
      removerPendencia(registro.Chave);
      devolverNumeroNFe(ambiente_.kolt, registro.CodEmpresa, registro.NumeroNFe);
      relatar(registro, cStat, QStringLiteral("rejeitada"));
      return true;
    }
    // What remains is a status of the query alone, which says nothing about the document. It is
    // logged and the NF-e stays pending.
    ambiente_.registrarErro(QStringLiteral("NF-e pendente %1 da empresa %2 (chave %3): %4 %5")
                                .arg(registro.NumeroNFe)
                                .arg(registro.CodEmpresa)
                                .arg(registro.Chave)
                                .arg(cStat)
                                .arg(consulta.XMotivo));
  } catch (const std::exception &e) {
    ambiente_.registrarErro(QStringLiteral("NF-e pendente %1 da empresa %2 (chave %3): ")
                                .arg(registro.NumeroNFe)
                                .arg(registro.CodEmpresa)
                                .arg(registro.Chave) +
                            textoDoErro(e));
  }
  // Reached after an inconclusive answer and after an exception alike; both are reported with
  // status 0.
  relatar(registro, 0, QStringLiteral("pendente"));
  return false;
}

void TEmissaoNFe::relatar(const PendenciaNFe &r, int cStat, const QString &situacao, int boletos) {
  // Calling an empty std::function throws, so this test is what makes the report optional.
  if (relatar_)
    relatar_({r.NumeroVenda, r.CodEmpresa, r.NumeroNFe, cStat, situacao, boletos});
}

} // namespace tarvio::nfe
