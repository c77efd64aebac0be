/*
 * Holds the fixed table of banks and answers lookups on it. tipoCobrancaDoBanco turns a bank code
 * and layout name into a TTipoCobranca; that type then finds the row for the identity data, for
 * the test whether a layout is written, and for the factory that builds it. A type has one row,
 * while a code may have several, as 104 does. Adding a bank's layout means including its header
 * and putting its criar instance in the row.
 */
#include "boleto/engine/BankTable.h"

#include "base/Exception.h"
#include "boleto/engine/TBancoClass.h"
#include "boleto/engine/banks/BancoBrasil.h"
#include "boleto/engine/banks/Bradesco.h"
#include "boleto/engine/banks/Caixa.h"
#include "boleto/engine/banks/CaixaSicob.h"
#include "boleto/engine/banks/Itau.h"
#include "boleto/engine/banks/Santander.h"
#include "boleto/engine/banks/Sicoob.h"
#include "boleto/engine/banks/Sicredi.h"

namespace tarvio::boleto {

namespace {

// Gives the layout classes one common signature, so the table can store a plain function pointer;
// each call builds a new object that the caller owns.
template <typename Layout> std::unique_ptr<TBancoClass> criar(TBanco &owner) {
  return std::make_unique<Layout>(owner);
}

using enum TTipoCobranca;

// Code, layout, type, number, digit, name, agency / account / wallet / max. nosso número,
// file / batch layout versions, factory (nullptr until the bank's layout is written).
const TBancoIdentidade kBancos[] = {
    {1, "", cobBancoDoBrasil, 1, 9, "Banco do Brasil", 4, 12, 2, 0, 0, 0, &criar<TBancoBrasil>},
    {3, "", cobBancoDaAmazonia, 3, 5, "Banco da Amazônia", 3, 7, 3, 16, 0, 0, nullptr},
    {4, "", cobBancoDoNordeste, 4, 3, "Banco do Nordeste", 4, 7, 2, 7, 0, 0, nullptr},
    {21, "", cobBanestes, 21, 3, "Banestes", 3, 11, 2, 8, 40, 40, nullptr},
    {33, "", cobSantander, 33, 7, "BANCO SANTANDER", 4, 11, 3, 12, 40, 30, &criar<TBancoSantander>},
    {41, "", cobBanrisul, 41, 8, "Banrisul", 4, 12, 1, 8, 40, 20, nullptr},
    {47, "", cobBanese, 47, 7, "Banese", 2, 9, 2, 9, 0, 0, nullptr},
    {70, "", cobBRB, 70, 1, "BRB", 3, 6, 3, 12, 75, 0, nullptr},
    {84, "", cobUniprimeNortePR, 84, 1, "SISPRIME", 4, 7, 2, 11, 0, 0, nullptr},
    {85, "", cobBancoCECRED, 85, 1, "AILOS", 4, 8, 2, 17, 87, 45, nullptr},
    {91, "", cobUnicredRS, 91, 4, "UNICRED", 4, 7, 3, 10, 0, 0, nullptr},
    {97, "", cobCrediSIS, 97, 3, "CrediSIS", 4, 12, 2, 6, 0, 0, nullptr},
    {99, "", cobUniprime, 99, 10, "Uniprime", 4, 7, 2, 11, 0, 0, nullptr},
    {104, "SIGCB", cobCaixaEconomica, 104, 0, "Caixa Economica Federal", 5, 10, 2, 15, 50, 30,
     &criar<TCaixaEconomica>},
    {104, "SICOB", cobCaixaSicob, 104, 0, "Caixa Economica Federal", 5, 8, 0, 0, 0, 0,
     &criar<TCaixaEconomicaSICOB>},
    {136, "", cobUnicredES, 136, 8, "UNICRED DO BRASIL", 4, 10, 2, 10, 85, 44, nullptr},
    {237, "", cobBradesco, 237, 2, "BRADESCO", 4, 7, 2, 11, 84, 42, &criar<TBancoBradesco>},
    {246, "", cobBancoABCBrasil, 246, 2, "ABC Brasil", 4, 8, 3, 10, 0, 0, nullptr},
    {341, "", cobItau, 341, 7, "BANCO ITAU SA", 4, 5, 3, 8, 40, 30, &criar<TBancoItau>},
    {389, "", cobBancoMercantil, 389, 1, "Banco Mercantil", 4, 10, 2, 6, 0, 0, nullptr},
    {399, "", cobHSBC, 399, 9, "HSBC", 4, 5, 3, 13, 0, 0, nullptr},
    {422, "", cobBancoSafra, 422, 7, "Banco Safra", 5, 8, 1, 9, 87, 45, nullptr},
    {643, "", cobBancoPine, 643, 2, "Pine", 4, 6, 3, 10, 0, 0, nullptr},
    {707, "", cobDaycoval, 707, 2, "Banco Daycoval", 4, 7, 3, 10, 0, 0, nullptr},
    {745, "", cobCitiBank, 745, 5, "CITIBANK", 5, 12, 3, 11, 0, 0, nullptr},
    {748, "", cobSicred, 748, 10, "Sicredi", 4, 5, 1, 5, 81, 40, &criar<TBancoSicredi>},
    {756, "", cobBancoob, 756, 0, "SICOOB", 4, 12, 1, 7, 81, 40, &criar<TBancoSicoob>},
};

const TBancoIdentidade *linhaDoTipo(TTipoCobranca tipo) {
  // The first match wins, so a type entered twice would leave its later row unreachable by type.
  for (const TBancoIdentidade &linha : kBancos)
    if (linha.Tipo == tipo)
      return &linha;
  return nullptr;
}

} // namespace

// The reference points into the static table and stays valid while the program runs. A type
// without a row raises here, whereas criarLayoutBanco falls back.
const TBancoIdentidade &identidadeDoBanco(TTipoCobranca tipo) {
  if (const TBancoIdentidade *linha = linhaDoTipo(tipo))
    return *linha;
  throw base::Exception(
      QStringLiteral("Tipo de cobrança sem banco na tabela: %1").arg(static_cast<int>(tipo)));
}

std::optional<TTipoCobranca> tipoCobrancaDoBanco(int codigo, const QString &layout) {
  for (const TBancoIdentidade &linha : kBancos) {
    if (linha.Codigo != codigo)
      continue;
    // A row with an empty layout accepts whatever layout is asked for, so it must follow any named
    // rows of the same code. For 104 and "SICOB" the SIGCB row fails and the next gives
    // cobCaixaSicob; "sicob" in lower case gives nullopt.
    if (*linha.Layout == '\0' || layout == QLatin1String(linha.Layout))
      return linha.Tipo;
  }
  return std::nullopt;
}

bool temLeiaute(TTipoCobranca tipo) {
  const TBancoIdentidade *linha = linhaDoTipo(tipo);
  // False for cobBanrisul, whose row has no factory, and true for cobItau.
  return linha != nullptr && linha->Criar != nullptr;
}

std::unique_ptr<TBancoClass> criarLayoutBanco(TTipoCobranca tipo, TBanco &owner) {
  const TBancoIdentidade *linha = linhaDoTipo(tipo);
  // A type with no row or no factory gets the base class instead of null, so only temLeiaute tells
  // a caller whether the bank has its own layout.
  if (linha == nullptr || linha->Criar == nullptr)
    return std::make_unique<TBancoClass>(owner);
  return linha->Criar(owner);
}

} // namespace tarvio::boleto
