/*
 * Turns the sale's transport row into the freight mode, carrier, vehicle and at most one volume of
 * the document. The row's columns are read through one accessor that yields blank text when there
 * is no row, so a sale without transport data runs the same path. The carrier's details come from
 * a second query, in the KOLT database, made only when a carrier name is present.
 */
#include "nfe/NFeTransporte.h"

#include "base/FormatSettings.h"
#include "common/TextRoutines.h"
#include "data/ModuloDados_CRM.h"
#include "data/ModuloDados_KOLT.h"
#include "nfe/ConsultaNFe.h"
#include "nfe/VendaNFe.h"
#include "nfe_engine/NFe.h"

namespace tarvio::nfe {

using comum::LimparTexto;
using namespace nfe_engine;

namespace {

// A digit with no pair here, such as 5, leaves modFrete as it was.
constexpr std::pair<int, TnfModalidadeFrete> kModalidades[] = {
    {0, TnfModalidadeFrete::mfContaEmitente},       {1, TnfModalidadeFrete::mfContaDestinatario},
    {2, TnfModalidadeFrete::mfContaTerceiros},      {3, TnfModalidadeFrete::mfProprioRemetente},
    {4, TnfModalidadeFrete::mfProprioDestinatario}, {9, TnfModalidadeFrete::mfSemFrete}};

// The three fixed names stand for transport without a registered carrier, so only the name is
// written and no query is made.
void transportadora(VendaNFe &v, const QString &nome, TTransporta &t) {
  if (nome == u"RETIRA" || nome == u"O PRÓPRIO" || nome == u"NOSSO CARRO") {
    t.xNome = nome;
    return;
  }
  const auto q =
      abrirConsulta(v.entrada.kolt.ZConnection1, QStringLiteral("QyCadTransportadora"),
                    {"SELECT *", "FROM CadTransportadora", "WHERE", "Nome = :Par0"}, {nome});
  const auto col = [&](const char *c) { return q->FieldByName(QLatin1String(c)).AsString(); };
  for (q->First(); !q->Eof(); q->Next()) {
    // The name is compared again in code, exact in case and accents, since a database may match
    // more loosely. The first exact row wins; with none, the carrier group stays empty, name
    // included.
    if (col("Nome") != nome)
      continue;
    if (col("Tipo") == u"F")
      t.CNPJCPF = LimparTexto(col("CPF"));
    else if (col("Tipo") == u"J")
      t.CNPJCPF = LimparTexto(col("CNPJ"));
    t.xNome = col("Nome");
    t.IE = LimparTexto(col("InscEstadual"));
    if (!col("Endereco").isEmpty())
      t.xEnder = col("Endereco") + QStringLiteral(", ") + col("Numero");
    t.xMun = col("Cidade");
    t.UF = col("Estado");
    return;
  }
}

// Blank or unreadable weights become 0 instead of raising.
base::Currency decimal(const QString &texto) {
  return base::Currency::fromDouble(base::StrToFloatDef(texto.trimmed(), 0));
}

} // namespace

void preencherTransporte(VendaNFe &v) {
  const auto q = abrirConsulta(
      v.entrada.crm.ZConnection1, QStringLiteral("QyVendasTransp"),
      {"SELECT * FROM VendasTransp", "WHERE", "NumeroVenda = :Par0 and", "CodEmpresa  = :Par1"},
      {v.numeroVenda(), v.codEmpresa()});
  const auto col = [&](const char *c) {
    return q->IsEmpty() ? QString() : q->FieldByName(QLatin1String(c)).AsString();
  };
  TTransp &t = v.nfe.Transp;
  // A blank FreteConta counts as 0, which is freight on the issuer's account.
  const int conta = comum::firstDigit(col("FreteConta"), 0);
  for (const auto &[codigo, modalidade] : kModalidades)
    if (codigo == conta)
      t.modFrete = modalidade;
  if (const QString nome = col("Transporte"); !nome.isEmpty())
    transportadora(v, nome, t.Transporta);
  t.veicTransp.placa = LimparTexto(col("PlacaVeiculo"));
  t.veicTransp.UF = col("UFVeiculo");
  t.veicTransp.RNTC = col("ANTT");
  const bool volume = !col("EspecieTransp").isEmpty() || !col("QuantidadeTransp").isEmpty() ||
                      !col("MarcaTransp").isEmpty() || !col("Numero").isEmpty() ||
                      !col("PesoLiquido").isEmpty() || !col("PesoBruto").isEmpty();
  // Returning before Vol.New() keeps an empty volume out of the document; a single filled column
  // is enough to create one.
  if (!volume)
    return;
  TVolCollectionItem &vol = t.Vol.New();
  vol.qVol = inteiro(col("QuantidadeTransp"));
  vol.esp = col("EspecieTransp");
  vol.marca = col("MarcaTransp");
  vol.nVol = col("Numero");
  vol.pesoL = decimal(col("PesoLiquido"));
  vol.pesoB = decimal(col("PesoBruto"));
}

} // namespace tarvio::nfe
