#include "nfe/ProcessarNotaFiscalBoleto.h"
#include "data/DatabaseError.h"

#include "base/Exception.h"
#include "common/Comum.h"
#include "common/TextRoutines.h"
#include "data/ModuloDados_CRM.h"
#include "data/ModuloDados_KOLT.h"
#include "data/SalesStates.h"
#include "nfe/ComandoSql.h"
#include "nfe/ItensVenda.h"
#include "nfe/PontoDeParada.h"
#include "nfe/RateioCentavos.h"
#include "nfe/ResultadoNFe.h"

#include <initializer_list>

namespace tarvio::nfe {

namespace {

// Companies that invoice a sale without a company of its own, product by product.
constexpr int kEmpresaDivididaA = 3;
constexpr int kEmpresaDivididaB = 4;

// Loan items: always invoiced by the first of the two companies, under the first line of their
// description.
const QString kGrupoComodato = QStringLiteral("COMODATO");

const QString kCodEmpresa = QStringLiteral("CodEmpresa");
const QString kCodGrupo = QStringLiteral("CodGrupo");
const QString kCodProduto = QStringLiteral("CodProduto");
const QString kDescricao = QStringLiteral("Descricao");
const QString kEmitiuNFe = QStringLiteral("EmitiuNFe");

// A builder that throws without a text still failed: its NF-e must not be taken as issued.
const QString kFalhaSemDescricao = QStringLiteral("Erro sem descrição ao gerar a NF-e.");

QString empresaSemCadastro(int codEmpresa) {
  return QStringLiteral("Empresa %1 não cadastrada em CadEmpresas: a NF-e não foi emitida.")
      .arg(codEmpresa);
}

QString empresaSemNumeracao(int codEmpresa) {
  return QStringLiteral("Empresa %1 sem numeração de NF-e em NumeroNF: a NF-e não foi emitida.")
      .arg(codEmpresa);
}

base::Currency valorDosItens(data::TMemTable &itens) {
  base::Currency soma;
  if (!itens.Active())
    return soma;
  for (itens.First(); !itens.Eof(); itens.Next())
    soma += itens.FieldByName(QStringLiteral("ValorTotalItem")).AsCurrency();
  return soma;
}

} // namespace

TProcessarNotaFiscalBoleto::TProcessarNotaFiscalBoleto(data::TMD_CRM &crm, data::TMD_KOLT &kolt,
                                                       comum::Comum &comum, EmissorNFe &emissor,
                                                       std::function<void()> processEvents)
    : crm_(crm), kolt_(kolt), comum_(comum), emissor_(emissor),
      processEvents_(std::move(processEvents)) {}

void TProcessarNotaFiscalBoleto::ProcessarNotaFiscalBoleto() {
  crm_.TbCadProdutosSomaEnt.Open();
  for (data::TQuery &vendas = crm_.QyVendas; !vendas.Eof() && !paradaSolicitada(); vendas.Next()) {
    processEvents_();
    const Venda venda = vendaAtual();
    const int codEmpresa = empresaDoVendedor(venda);
    // A negative company, or one whose earlier NF-e has no known fate yet, leaves the sale as it
    // is, to be selected again by the next cycle.
    if (codEmpresa == 0 && emissor_.empresaLiberada(kEmpresaDivididaA) &&
        emissor_.empresaLiberada(kEmpresaDivididaB))
      processarDividida(venda);
    else if (codEmpresa > 0 && emissor_.empresaLiberada(codEmpresa))
      processarEmpresaUnica(venda, codEmpresa);
  }
}

TProcessarNotaFiscalBoleto::Venda TProcessarNotaFiscalBoleto::vendaAtual() {
  data::TQuery &q = crm_.QyVendas;
  Venda venda;
  venda.NumeroVenda = q.FieldByName(QStringLiteral("NumeroVenda")).AsInteger();
  venda.NumeroCli = q.FieldByName(QStringLiteral("NumeroCli")).AsInteger();
  venda.Situacao = q.FieldByName(QStringLiteral("Situacao")).AsString();
  venda.ValorFrete = q.FieldByName(QStringLiteral("ValorFrete")).AsCurrency();
  venda.ValorODA = q.FieldByName(QStringLiteral("ValorODA")).AsCurrency();
  return venda;
}

// 0 when the sale has no seller record or its company is null.
int TProcessarNotaFiscalBoleto::empresaDoVendedor(const Venda &venda) {
  data::TQuery &q = crm_.QyVendasVendedor;
  prepararSql(
      q, {"SELECT NumeroVenda,CodEmpresa", "FROM VendasVendedor", "WHERE", "NumeroVenda = :Par0"},
      {venda.NumeroVenda});
  q.Open();
  return q.FieldByName(kCodEmpresa).AsInteger();
}

// Only a claim that changed the row lets the sale be processed: a row that another copy of the
// program or the CRM took meanwhile is left to them.
// The claim also repeats the state the sale was selected in: a sale that another copy of the
// program claimed, closed ("PD") and released after this cycle selected it must not be taken
// again, though its Status is 0 once more.
bool TProcessarNotaFiscalBoleto::reservar(const Venda &venda) {
  prepararSql(
      crm_.Query1,
      {"UPDATE Vendas", "SET Status  = :Par0", "WHERE", "Status      = :Par1 and",
       "Situacao    = :Par2 and", "NumeroVenda = :Par3"},
      {data::crm::Reservar.to, data::crm::Reservar.from, venda.Situacao, venda.NumeroVenda});
  try {
    crm_.Query1.ExecSQL();
  } catch (const data::ELockConflict &) {
    return false; // another copy of the program is claiming it at this moment
  }
  return crm_.Query1.RowsAffected() == 1;
}

void TProcessarNotaFiscalBoleto::processarDividida(const Venda &venda) {
  if (!reservar(venda))
    return;
  selecionarItens(venda, [this](data::TDataSet &item) { colocarDividida(item); });
  crm_.QyCadProdutosFat.Close();
  data::TMemTable &itensA = kolt_.FDMemTable3;
  data::TMemTable &itensB = kolt_.FDMemTable4;
  if (itensA.IsEmpty() && itensB.IsEmpty()) {
    concluir(venda);
    return;
  }
  abrirClienteECustomizacao(venda);
  const std::vector<base::Currency> pesos{valorDosItens(itensA), valorDosItens(itensB)};
  const std::vector<base::Currency> frete = ratear(venda.ValorFrete, pesos);
  const std::vector<base::Currency> oda = ratear(venda.ValorODA, pesos);
  if (!itensA.IsEmpty())
    faturarEmpresa(venda, kEmpresaDivididaA, itensA, NumeracaoAusente::Recusar,
                   ParteDaVenda{frete[0], oda[0]});
  if (!itensB.IsEmpty())
    faturarEmpresa(venda, kEmpresaDivididaB, itensB, NumeracaoAusente::Recusar,
                   ParteDaVenda{frete[1], oda[1]});
  concluir(venda);
}

void TProcessarNotaFiscalBoleto::processarEmpresaUnica(const Venda &venda, int codEmpresa) {
  if (!reservar(venda))
    return;
  data::TMemTable &itens = kolt_.FDMemTable3;
  selecionarItens(venda, [&itens](data::TDataSet &item) { copiarItem(item, itens); });
  if (itens.IsEmpty()) {
    concluir(venda);
    return;
  }
  abrirClienteECustomizacao(venda);
  faturarEmpresa(venda, codEmpresa, itens, NumeracaoAusente::Criar, std::nullopt);
  concluir(venda);
}

// Items of products that are never invoiced are marked "0"; items not yet invoiced ("" or "N")
// are placed.
void TProcessarNotaFiscalBoleto::selecionarItens(
    const Venda &venda, const std::function<void(data::TDataSet &)> &colocar) {
  NomeUsuarioVenda.clear();
  bool usuarioLido = false;
  data::TQuery &itens = crm_.Query2;
  prepararSql(
      itens,
      {"SELECT *", "FROM VendasItens", "WHERE", "NumeroVenda = :Par0", "Order By NumeroLanc"},
      {venda.NumeroVenda});
  itens.Open();
  for (; !itens.Eof(); itens.Next()) {
    processEvents_();
    const QString grupo = itens.FieldByName(kCodGrupo).AsString();
    const QString produto = itens.FieldByName(kCodProduto).AsString();
    data::TField &emitiu = itens.FieldByName(kEmitiuNFe);
    if (crm_.TbCadProdutosSomaEnt.Locate(kCodGrupo + QLatin1Char(';') + kCodProduto,
                                         {grupo, produto})) {
      if (emitiu.AsString() != data::crm::EmitiuNFeExcluido) {
        itens.Edit();
        emitiu.setAsString(data::crm::EmitiuNFeExcluido);
        itens.Post();
      }
      continue;
    }
    const QString flag = emitiu.AsString();
    if (flag != data::crm::EmitiuNFeVazio && flag != data::crm::EmitiuNFeNao)
      continue;
    if (!usuarioLido) {
      NomeUsuarioVenda = nomeUsuarioDaVenda(crm_, venda.NumeroVenda);
      usuarioLido = true;
    }
    colocar(itens);
  }
}

// The first CadProdutosFat row of the product for company 3 or 4 names its company; a product
// with none is left out of both NF-e, its flag unchanged.
void TProcessarNotaFiscalBoleto::colocarDividida(data::TDataSet &item) {
  const QString grupo = item.FieldByName(kCodGrupo).AsString();
  if (grupo == kGrupoComodato) {
    data::TMemTable &destino = kolt_.FDMemTable3;
    copiarItem(item, destino);
    destino.Edit();
    data::TField &descricao = destino.FieldByName(kDescricao);
    descricao.setAsString(comum::ExtrairCampo(1, QStringLiteral("|"), descricao.AsString()));
    destino.Post();
    return;
  }
  data::TQuery &fat = crm_.QyCadProdutosFat;
  prepararSql(
      fat,
      {"SELECT *", "FROM CadProdutosFat",
       "WHERE (CodEmpresa) >= :Par0 and (CodEmpresa) <= :Par1 and (CodGrupo) = :Par2 and "
       "(CodProduto) = :Par3"},
      {kEmpresaDivididaA, kEmpresaDivididaB, grupo, item.FieldByName(kCodProduto).AsString()});
  fat.Open();
  if (fat.IsEmpty())
    return;
  const int empresa = fat.FieldByName(kCodEmpresa).AsInteger();
  if (empresa == kEmpresaDivididaA)
    copiarItem(item, kolt_.FDMemTable3);
  else if (empresa == kEmpresaDivididaB)
    copiarItem(item, kolt_.FDMemTable4);
}

void TProcessarNotaFiscalBoleto::abrirClienteECustomizacao(const Venda &venda) {
  prepararSql(crm_.QyCadClientes, {"SELECT * FROM CadClientes", "WHERE", "CodCliente = :Par0"},
              {venda.NumeroCli});
  crm_.QyCadClientes.Open();
  kolt_.TbCustomizacao.Open();
  comum_.CarregarCustomizacao(kolt_);
  kolt_.TbCustomizacao.Close();
}

// One company's NF-e of the sale. A company without its profile or numbering gets an error of
// its own and no NF-e: the builder would otherwise run with another company's.
void TProcessarNotaFiscalBoleto::faturarEmpresa(const Venda &venda, int codEmpresa,
                                                data::TMemTable &itens, NumeracaoAusente ausente,
                                                const std::optional<ParteDaVenda> &parte) {
  const QString falta = prepararEmpresa(codEmpresa, ausente);
  data::TMemTable &itensNFe = kolt_.FDMemVendasItens;
  copiarItens(itens, itensNFe);
  comum_.MensagemErroNFe.clear();
  ResultadoEmissao resultado = ResultadoEmissao::Registrada;
  if (falta.isEmpty())
    resultado = emitir(parte);
  else
    comum_.MensagemErroNFe = falta;

  // A rejection the builder recorded in NFNaoEmitidas is no movement of the sale: only an NF-e
  // that the authority keeps is.
  if (!comum_.MensagemErroNFe.isEmpty())
    comum_.MensagemErroNFe =
        registrarFalha(crm_, itensNFe, venda.NumeroVenda, codEmpresa, comum_.MensagemErroNFe);
  else if (resultado == ResultadoEmissao::Emitida)
    registrarSucesso(crm_, venda.NumeroVenda, codEmpresa, NomeUsuarioVenda);
  esvaziarItens(itensNFe, processEvents_);
}

// The company's profile, regime and next number; the reason when the company cannot invoice.
QString TProcessarNotaFiscalBoleto::prepararEmpresa(int codEmpresa, NumeracaoAusente ausente) {
  data::TTable &empresas = kolt_.TbCadEmpresas;
  empresas.Open();
  if (!empresas.Locate(kCodEmpresa, {codEmpresa}))
    return empresaSemCadastro(codEmpresa);
  if (!posicionarNumeroNF(kolt_, codEmpresa, ausente))
    return empresaSemNumeracao(codEmpresa);
  comum_.RegimeTributarioAtual =
      comum::firstDigit(empresas.FieldByName(QStringLiteral("RegimeTributario")).AsString(), 1);
  comum_.CarregarDadosEmpresa(kolt_);
  comum_.CodEmpresaAtual = codEmpresa;
  comum_.NumeroNFAtual = proximoNumeroNFe(kolt_, codEmpresa, ultimaNFeRecente(kolt_, codEmpresa));
  return QString();
}

// Every error of the builder becomes the NF-e's failure; none is passed on.
ResultadoEmissao TProcessarNotaFiscalBoleto::emitir(const std::optional<ParteDaVenda> &parte) {
  QString erro;
  try {
    return emissor_.GerarXMLNFe(parte);
  } catch (const base::Exception &e) {
    erro = e.message().trimmed();
  } catch (const std::exception &e) {
    erro = QString::fromUtf8(e.what()).trimmed();
  }
  comum_.MensagemErroNFe = erro.isEmpty() ? kFalhaSemDescricao : erro;
  return ResultadoEmissao::Registrada;
}

void TProcessarNotaFiscalBoleto::concluir(const Venda &venda) {
  pontoDeParada("antes-fechar");
  for (const data::crm::SituacaoTransition &t : {data::crm::ConcluirPNF, data::crm::ConcluirPNFC}) {
    if (venda.Situacao != t.from)
      continue;
    prepararSql(crm_.Query1,
                {"UPDATE Vendas", "SET Situacao = :Par0", "WHERE", "Situacao     = :Par1 and",
                 "NumeroVenda  = :Par2"},
                {QString(t.to), QString(t.from), venda.NumeroVenda});
    crm_.Query1.ExecSQL();
  }
  prepararSql(crm_.Query1,
              {"UPDATE Vendas", "SET Status  = :Par0", "WHERE", "Status      = :Par1 and",
               "NumeroVenda = :Par2"},
              {data::crm::Liberar.to, data::crm::Liberar.from, venda.NumeroVenda});
  crm_.Query1.ExecSQL();
  for (data::TQuery *q : {&crm_.Query3, &crm_.Query4, &crm_.Query5, &crm_.Query6})
    q->Close();
  for (data::TMemTable *t : {&kolt_.FDMemTable3, &kolt_.FDMemTable4, &kolt_.FDMemVendasItens})
    esvaziarItens(*t, processEvents_);
}

} // namespace tarvio::nfe
