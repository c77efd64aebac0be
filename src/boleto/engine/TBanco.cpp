/*
 * Represents the selected bank by forwarding its questions to a layout object, which holds the
 * bank's numbers and rules. Choosing another kind replaces that object, so every forwarded answer
 * changes with it. The bank itself keeps only the kind, its owner and the payment place text, and
 * adds checks around the barcode.
 */
#include "boleto/engine/TBanco.h"

#include "boleto/engine/BankTable.h"
#include "boleto/engine/ConferenciaBoleto.h"
#include "boleto/engine/TBancoClass.h"

namespace tarvio::boleto {

// Starts with the cobNenhum layout so that forwarding works before a bank is chosen. The layout
// receives this object while it is still being constructed.
TBanco::TBanco(TMotorBoleto &owner)
    : owner_(&owner), layout_(criarLayoutBanco(TTipoCobranca::cobNenhum, *this)) {}

TBanco::~TBanco() = default;

void TBanco::setTipoCobranca(TTipoCobranca tipo) {
  if (tipo == tipoCobranca_)
    return;
  // A text equal to the old layout's default is dropped so that the new bank's default can take
  // over, while a custom text survives. This must precede the replacement of layout_, since it
  // compares with the old one.
  if (localPagamento_ == layout_->GetLocalPagamento())
    localPagamento_.clear();
  // If creating the layout throws, the old layout and kind both remain and still match.
  layout_ = criarLayoutBanco(tipo, *this);
  tipoCobranca_ = tipo;
}

QString TBanco::LocalPagamento() {
  // Empty means not set: the layout's default is fetched on first use and kept, which is why this
  // getter is not const.
  if (localPagamento_.isEmpty())
    localPagamento_ = layout_->GetLocalPagamento();
  return localPagamento_;
}

void TBanco::setLocalPagamento(const QString &value) {
  // Only trailing blanks are removed. A text of blanks becomes empty and so brings the default
  // back.
  QString trimmed = value;
  while (!trimmed.isEmpty() && trimmed.back().isSpace())
    trimmed.chop(1);
  localPagamento_ = trimmed;
}

int TBanco::Numero() const { return layout_->Numero; }
int TBanco::Digito() const { return layout_->Digito; }
QString TBanco::Nome() const { return layout_->Nome; }
int TBanco::TamanhoMaximoNossoNum() const { return layout_->TamanhoMaximoNossoNum; }
int TBanco::TamanhoAgencia() const { return layout_->TamanhoAgencia; }
int TBanco::TamanhoConta() const { return layout_->TamanhoConta; }
int TBanco::TamanhoCarteira() const { return layout_->TamanhoCarteira; }
// The reference points into the current layout, so do not hold it across setTipoCobranca.
const QStringList &TBanco::OrientacoesBanco() const { return layout_->OrientacoesBanco; }
QString TBanco::CodigosMoraAceitos() const { return layout_->CodigosMoraAceitos; }
QString TBanco::CodigosGeracaoAceitos() const { return layout_->CodigosGeracaoAceitos; }

// The one door to a barcode: nothing the bank cannot take gets one, and what is returned is
// always 44 digits.
QString TBanco::MontarCodigoBarras(TTitulo &titulo) {
  // Runs first because the later steps need a real layout, and the title is checked before the
  // layout composes anything from it.
  conferirBanco(*this);
  conferirTitulo(*this, titulo);
  const QString codigoBarras = layout_->MontarCodigoBarras(titulo);
  conferirCodigoBarras(codigoBarras);
  return codigoBarras;
}

QString TBanco::MontarLinhaDigitavel(const QString &codigoBarras, TTitulo &titulo) {
  // Forwards without checks, so pass a barcode that came from MontarCodigoBarras.
  return layout_->MontarLinhaDigitavel(codigoBarras, titulo);
}

QString TBanco::MontarCampoNossoNumero(TTitulo &titulo) {
  return layout_->MontarCampoNossoNumero(titulo);
}

QString TBanco::MontarCampoCodigoCedente(TTitulo &titulo) {
  return layout_->MontarCampoCodigoCedente(titulo);
}

QString TBanco::MontarCampoCarteira(TTitulo &titulo) {
  return layout_->MontarCampoCarteira(titulo);
}

QString TBanco::CalcularDigitoVerificador(TTitulo &titulo) {
  return layout_->CalcularDigitoVerificador(titulo);
}

int TBanco::CalcularTamMaximoNossoNumero(const QString &carteira, const QString &nossoNumero,
                                         const QString &convenio) {
  return layout_->CalcularTamMaximoNossoNumero(carteira, nossoNumero, convenio);
}

QString TBanco::CalcularNomeArquivoRemessa() { return layout_->CalcularNomeArquivoRemessa(); }

// The CNAB 400 steps write into the shared record buffer themselves, whereas the CNAB 240 steps
// return their text for the caller to append.
void TBanco::GerarRegistroHeader400(int numeroRemessa, RegistrosRemessa &remessa) {
  layout_->GerarRegistroHeader400(numeroRemessa, remessa);
}

QString TBanco::GerarRegistroHeader240(int numeroRemessa) {
  return layout_->GerarRegistroHeader240(numeroRemessa);
}

void TBanco::GerarRegistroTransacao400(TTitulo &titulo, RegistrosRemessa &remessa) {
  layout_->GerarRegistroTransacao400(titulo, remessa);
}

QString TBanco::GerarRegistroTransacao240(TTitulo &titulo) {
  return layout_->GerarRegistroTransacao240(titulo);
}

void TBanco::GerarRegistroTrailler400(RegistrosRemessa &remessa) {
  layout_->GerarRegistroTrailler400(remessa);
}

// Returns text like the other 240 steps, but also receives the records written so far.
QString TBanco::GerarRegistroTrailler240(RegistrosRemessa &remessa) {
  return layout_->GerarRegistroTrailler240(remessa);
}

} // namespace tarvio::boleto
