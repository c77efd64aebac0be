/*
 * Gathers what one title's page prints into a single CamposBoleto: texts, barcode digits, logo and
 * visibility flags. The entry point takes the engine from the title and passes the same object
 * through three helpers, for the bank's values, the title's own and the parties' names and
 * addresses. The software house text and the logo come through the renderer instead, and are
 * filled in last.
 */
#include "boleto/engine/pdf/CamposBoleto.h"

#include "boleto/engine/TBancoClass.h"
#include "boleto/engine/TBoletoFCClass.h"
#include "boleto/engine/TMotorBoleto.h"
#include "boleto/engine/pdf/FormatosBoleto.h"
#include "platform/Clock.h"

#include <QFile>

namespace tarvio::boleto {

namespace {

// Only Bradesco's boletos carry the CIP field.
bool bancoComCIP(TTipoCobranca tipo) {
  return tipo == TTipoCobranca::cobBradesco || tipo == TTipoCobranca::cobBradescoSICOOB;
}

// Tests the eight-byte PNG signature. The literal holds no zero byte, so the whole signature is
// compared; empty data fails the test.
bool ehPng(const QByteArray &bytes) { return bytes.startsWith("\x89PNG\r\n\x1a\n"); }

// The renderer's hook when it has one, else the logo file. The page draws PNG logos only: a
// missing file, or one in another format (the ".bmp" a bank may still have), leaves it empty.
QByteArray logoDoBanco(const TBoletoFCClass &renderer, int numeroBanco) {
  QByteArray logo;
  // A set hook replaces the file completely: if it leaves the array empty, the logo file is not
  // tried.
  if (renderer.OnObterLogo) {
    renderer.OnObterLogo(logo, numeroBanco);
  } else {
    QFile arquivo(renderer.ArquivoLogo(numeroBanco));
    if (arquivo.open(QIODevice::ReadOnly))
      logo = arquivo.readAll();
  }
  return ehPng(logo) ? logo : QByteArray();
}

QString linhasInstrucao(TMotorBoleto &motor, TTitulo &titulo) {
  // A copy, so lines added to this list do not pile up in the title's own messages when its page
  // is filled again.
  QStringList linhas = titulo.Mensagem;
  motor.AdicionarMensagensPadroes(titulo, linhas);
  return linhas.join(QLatin1Char('\n'));
}

base::TDateTime dataProcessamento(const TTitulo &titulo) {
  // A title without a processing date gets today's from the process clock, and the title itself is
  // not updated. A date below the zero date is kept here, but formatarData then prints it as
  // blank.
  return titulo.DataProcessamento != base::kZeroDate ? titulo.DataProcessamento
                                                     : platform::processClock().Date();
}

void preencherBanco(CamposBoleto &c, TMotorBoleto &motor, TTitulo &titulo) {
  TBanco &banco = motor.Banco;
  // Must come before the digitable line, which is built from this barcode.
  c.codigoBarras = banco.MontarCodigoBarras(titulo);
  c[Campo::NumeroBanco] = formatarNumeroBanco(banco.Numero(), banco.Digito());
  c[Campo::LinhaDigitavel] = banco.MontarLinhaDigitavel(c.codigoBarras, titulo);
  c[Campo::CodigoCedente] = banco.MontarCampoCodigoCedente(titulo);
  c[Campo::NossoNumero] = banco.MontarCampoNossoNumero(titulo);
  c[Campo::Carteira] = banco.MontarCampoCarteira(titulo);
  c[Campo::Aceite] = banco.BancoClass().CodigoAceiteSN(titulo);
  c[Campo::OrientacoesBanco] = banco.OrientacoesBanco().join(QLatin1Char('\n'));
  // Kept as a flag of its own because the page also has a dividing rule that depends on the
  // guidance being there.
  c.mostrarOrientacoes = !banco.OrientacoesBanco().isEmpty();
  c.mostrarCIP = bancoComCIP(banco.TipoCobranca());
  // For other banks the text stays empty and the flag false.
  if (c.mostrarCIP)
    c[Campo::CIP] = banco.CIP;
}

void preencherTitulo(CamposBoleto &c, TMotorBoleto &motor, TTitulo &titulo) {
  c[Campo::LocalPagamento] = titulo.LocalPagamento;
  c[Campo::Vencimento] = formatarData(titulo.Vencimento());
  c[Campo::DataDocumento] = formatarData(titulo.DataDocumento);
  c[Campo::NumeroDocumento] = titulo.NumeroDocumento;
  c[Campo::EspecieDoc] = titulo.EspecieDoc;
  c[Campo::DataProcessamento] = formatarData(dataProcessamento(titulo));
  c[Campo::UsoBanco] = titulo.UsoBanco;
  c[Campo::EspecieMoeda] = formatarEspecieMoeda(titulo.EspecieMod);
  c[Campo::ValorDocumento] = formatarValorDocumento(titulo.ValorDocumento());
  c[Campo::Instrucoes] = linhasInstrucao(motor, titulo);
}

void preencherPartes(CamposBoleto &c, const TMotorBoleto &motor, const TTitulo &titulo) {
  c[Campo::Beneficiario] = linhaBeneficiario(motor.Cedente);
  c[Campo::EnderecoBeneficiario] = enderecoBeneficiario(motor.Cedente);
  c[Campo::Pagador] = titulo.Sacado.NomeSacado;
  c[Campo::EnderecoPagador] = enderecoSacado(titulo.Sacado);
  c[Campo::InscricaoPagador] = formatarInscricao(titulo.Sacado.CNPJCPF);
  c[Campo::BeneficiarioFinal] = linhaAvalista(titulo.Sacado.SacadoAvalista);
  c[Campo::EnderecoBeneficiarioFinal] = enderecoAvalista(titulo.Sacado.SacadoAvalista);
}

} // namespace

CamposBoleto preencherCamposBoleto(const TBoletoFCClass &renderer, TTitulo &titulo) {
  TMotorBoleto &motor = titulo.Motor();
  CamposBoleto campos;
  preencherBanco(campos, motor, titulo);
  preencherTitulo(campos, motor, titulo);
  preencherPartes(campos, motor, titulo);
  campos[Campo::SoftwareHouse] = renderer.SoftwareHouse;
  campos.logo = logoDoBanco(renderer, motor.Banco.Numero());
  return campos;
}

} // namespace tarvio::boleto
