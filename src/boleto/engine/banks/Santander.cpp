#include "boleto/engine/banks/Santander.h"

#include "base/Exception.h"
#include "base/TextConversion.h"
#include "boleto/engine/BoletoText.h"
#include "boleto/engine/CamposRemessa.h"
#include "boleto/engine/CnabRecord.h"
#include "boleto/engine/TMotorBoleto.h"

#include <QHash>

namespace tarvio::boleto {

namespace {

using base::digitsOnly;

// Document kinds by CNAB 400 code; any other kind is written as it is.
const QHash<QString, QString> &especies400() {
  static const QHash<QString, QString> table = {{"DM", "01"},  {"NP", "02"}, {"NS", "03"},
                                                {"RC", "05"},  {"DS", "06"}, {"LC", "07"},
                                                {"BDP", "08"}, {"BCC", "19"}};
  return table;
}

// Document kinds by CNAB 240 code; the bank accepts no others.
const QHash<QString, QString> &especies240() {
  static const QHash<QString, QString> table = {{"DM", "02"}, {"DS", "04"}, {"NP", "12"},
                                                {"NR", "13"}, {"RC", "17"}, {"AP", "20"},
                                                {"CH", "97"}, {"ND", "98"}};
  return table;
}

// The old one-digit wallets print under their current numbers.
const QHash<int, QString> &carteirasAtuais() {
  static const QHash<int, QString> table = {{4, "102"}, {5, "101"}, {6, "201"}};
  return table;
}

} // namespace

TBancoSantander::TBancoSantander(TBanco &owner) : TBancoClass(owner, TTipoCobranca::cobSantander) {
  DensidadeGravacao = QStringLiteral("0");
  ModuloMultiplicadorFinal = 9;
  CodigosMoraAceitos = QStringLiteral("123456");
}

QString TBancoSantander::DocumentoDigitoNossoNumero(TTitulo &t) {
  if (Motor().LayoutRemessa == TLayoutRemessa::c240)
    return t.NossoNumero();
  return ultimosSemCorte(t.NossoNumero(), 7, QStringLiteral("Nosso Número da remessa CNAB 400"));
}

// Wallets "4", "5" and "6" (as given or zero-filled) become 102, 101 and 201 in the title; then
// the 12-digit number, a blank and its digit (number alone under web-service version "V1").
QString TBancoSantander::MontarCampoNossoNumero(TTitulo &t) {
  bool ok = false;
  const int carteira = t.Carteira().trimmed().toInt(&ok);
  if (ok && carteirasAtuais().contains(carteira))
    t.setCarteira(carteirasAtuais().value(carteira));
  const QString numero = zeroFill(t.NossoNumero(), 12);
  if (Motor().Configuracoes.WebService.VersaoDF == QLatin1String("V1"))
    return numero;
  return numero + QLatin1Char(' ') + CalcularDigitoVerificador(t);
}

QString TBancoSantander::DefineCampoLivreCodigoBarras(TTitulo &t) {
  const TCedente &c = Cedente();
  return CnabRecord(25)
      .text(QStringLiteral("9"))                      // 20
      .num(c.CodigoCedente.trimmed(), 7)              // 21-27
      .num(digitsOnly(MontarCampoNossoNumero(t)), 13) // 28-40
      .text(QStringLiteral("0"))                      // 41
      .num(c.Modalidade.trimmed(), 3)                 // 42-44
      .str();
}

QString TBancoSantander::MontarCampoCodigoCedente(TTitulo &) {
  const TCedente &c = Cedente();
  return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QLatin1Char('/') + c.CodigoCedente;
}

// CNAB 240 takes only its listed kinds (or their codes); CNAB 400 writes an unknown kind as is.
QString TBancoSantander::DefineEspecieDoc(TTitulo &t) {
  const QString especie = t.EspecieDoc.trimmed().toUpper();
  if (Motor().LayoutRemessa == TLayoutRemessa::c400)
    return especies400().value(especie, padLeft(t.EspecieDoc.trimmed(), 2));
  if (const auto codigo = especies240().constFind(especie); codigo != especies240().cend())
    return *codigo;
  if (especies240().values().contains(especie))
    return especie;
  throw base::Exception(QStringLiteral("Espécie de documento informada incorretamente!"));
}

QString TBancoSantander::CodigoInstrucoesRemessa(TTitulo &t) {
  return Motor().LayoutRemessa == TLayoutRemessa::c240 ? protestoBaixa240(t) : protesto400(t);
}

QString TBancoSantander::codigoChavePix(TTipoChavePIX tipo) {
  static const QHash<TTipoChavePIX, QString> table = {{TTipoChavePIX::tchEmail, "4"},
                                                      {TTipoChavePIX::tchCPF, "1"},
                                                      {TTipoChavePIX::tchCNPJ, "2"},
                                                      {TTipoChavePIX::tchCelular, "3"},
                                                      {TTipoChavePIX::tchAleatoria, "5"}};
  return table.value(tipo);
}

// Digits of agency and its digit (5).
QString TBancoSantander::blocoAgencia(const TCedente &c) {
  return zeroFill(digitsOnly(c.Agencia()) + c.AgenciaDigito, 5);
}

} // namespace tarvio::boleto
