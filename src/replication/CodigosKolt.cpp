/*
 * Translates fields of an NF-e into the codes and text forms the ERP's tables hold. The functions
 * keep no state and do not depend on each other; they can be called in any order. Where a code may
 * have no counterpart the result is an empty optional, which lets the caller leave that column
 * unwritten instead of storing a wrong value.
 */
#include "replication/CodigosKolt.h"

#include "base/TaxpayerNumber.h"
#include "common/TextRoutines.h"
#include "nfe_engine/NFeEnumCodes.h"

namespace tarvio::replication {

namespace {

using namespace nfe_engine;

constexpr char kLetras[] = "ABCDEFGHIJKLMNOPQRSTUVX";
// One less than the array's size, which counts the terminating zero: 23 letters.
constexpr int kQuantasLetras = sizeof kLetras - 1;

const QStringList kCstNormal = {QStringLiteral("00"), QStringLiteral("10"), QStringLiteral("20"),
                                QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("41"),
                                QStringLiteral("50"), QStringLiteral("51"), QStringLiteral("60"),
                                QStringLiteral("70"), QStringLiteral("90")};
const QStringList kCsosn = {QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103"),
                            QStringLiteral("201"), QStringLiteral("202"), QStringLiteral("203"),
                            QStringLiteral("300"), QStringLiteral("400"), QStringLiteral("500"),
                            QStringLiteral("900")};

bool numeroInteiro(const QString &texto, qint64 &valor) {
  bool ok = false;
  valor = texto.toLongLong(&ok);
  return ok;
}

} // namespace

// Each full round of 23 adds an "X" in front. The comparison is strict so that 23 itself stays "X"
// and 46 becomes "XX". n must be at least 1, since n - 1 is used as an index.
QString LetrasParcela(int n) {
  QString prefixo;
  while (n > kQuantasLetras) {
    prefixo += QLatin1Char('X');
    n -= kQuantasLetras;
  }
  return prefixo + QLatin1Char(kLetras[n - 1]);
}

QString formatarCPFCNPJ(const QString &numero) {
  if (numero.size() == 11)
    return base::formatCpf(numero);
  if (numero.size() == 14)
    return base::formatCnpj(numero);
  return numero;
}

QString indInscEstadual(TnfindIEDest indicador) {
  switch (indicador) {
  case TnfindIEDest::inContribuinte:
    return QStringLiteral("1-CONTRIBUINTE DE ICMS");
  case TnfindIEDest::inIsento:
    return QStringLiteral("2-CONTRIBUINTE ISENTO");
  case TnfindIEDest::inNaoContribuinte:
    return QStringLiteral("9-NÃO CONTRIBUINTE");
  }
  return {};
}

std::optional<QString> tipoCliente(const TDest &dest) {
  // Tested before the lengths, so a customer abroad is "J" whatever the number looks like.
  if (dest.EnderDest.UF == QLatin1String("EX"))
    return QStringLiteral("J");
  if (dest.CNPJCPF.size() == 11)
    return QStringLiteral("F");
  if (dest.CNPJCPF.size() == 14)
    return QStringLiteral("J");
  return std::nullopt;
}

std::optional<QString> freteConta(TnfModalidadeFrete modalidade) {
  switch (modalidade) {
  case TnfModalidadeFrete::mfContaEmitente:
    return QStringLiteral("E");
  case TnfModalidadeFrete::mfContaDestinatario:
    return QStringLiteral("D");
  case TnfModalidadeFrete::mfContaTerceiros:
    return QStringLiteral("T");
  case TnfModalidadeFrete::mfSemFrete:
    return QStringLiteral("S");
  default:
    return std::nullopt;
  }
}

QString situacaoVenda(const TNFe &nfe) {
  // The later tests overrule the earlier ones: a complementary NF-e with status 301 ends as
  // "NFIFE", not "NFC". Status 110 alone changes nothing; the first 12 characters of the reason
  // must match as well.
  QString situacao = nfe.Ide.finNFe == TnfFinalidadeNFe::fnComplementar ? QStringLiteral("NFC")
                                                                        : QStringLiteral("NF");
  const QString motivo = nfe.procNFe.xMotivo.left(12);
  if (nfe.procNFe.cStat == 110 && motivo == QLatin1String("Uso Denegado"))
    situacao = QStringLiteral("NFD");
  if (nfe.procNFe.cStat == 110 && motivo == QLatin1String("Cancelamento"))
    situacao = QStringLiteral("C");
  if (nfe.procNFe.cStat == 301)
    situacao = QStringLiteral("NFIFE");
  if (nfe.procNFe.cStat == 302)
    situacao = QStringLiteral("NFIFD");
  return situacao;
}

// The tax regime decides which of the two codes is read, and the lists decide whether it is
// accepted. Origin "0" with CST "60" gives "060", and with CSOSN "102" gives "0102". Origins
// outside the three tested here give no code at all.
std::optional<QString> sitTributaria(const TICMS &icms, TnfCRT regime) {
  const QString origem = Codigo(icms.orig);
  if (icms.orig != TnfOrigemMercadoria::oeNacional &&
      icms.orig != TnfOrigemMercadoria::oeEstrangeiraImportacaoDireta &&
      icms.orig != TnfOrigemMercadoria::oeEstrangeiraAdquiridaBrasil)
    return std::nullopt;
  if (regime == TnfCRT::crtRegimeNormal) {
    const QString cst = Codigo(icms.CST);
    return kCstNormal.contains(cst) ? std::optional(origem + cst) : std::nullopt;
  }
  if (regime == TnfCRT::crtSimplesNacional || regime == TnfCRT::crtSimplesExcessoReceita) {
    const QString csosn = Codigo(icms.CSOSN);
    return kCsosn.contains(csosn) ? std::optional(origem + csosn) : std::nullopt;
  }
  return std::nullopt;
}

Telefone telefoneCliente(const QString &fone) {
  qint64 valor = 0;
  // Going through a number drops leading zeros, so "011987654321" becomes area code "11" and
  // number "987654321". With fewer than 10 digits there is no area code to split off.
  const QString t =
      numeroInteiro(comum::LimparTexto(fone), valor) ? QString::number(valor) : QStringLiteral("0");
  if (t.size() < 10)
    return {QString(), t};
  return {t.left(2), t.mid(2, 12)};
}

QString cepKolt(int cep) {
  const QString texto = QString::number(cep);
  // A CEP held as an integer has lost its leading zero: 1234567 comes back as "01234567".
  return texto.size() == 8 ? texto : QStringLiteral("0") + texto;
}

Logradouro logradouroCliente(const QString &xLgr, const QString &nro) {
  qint64 valor = 0;
  if (numeroInteiro(nro.trimmed(), valor) && valor != 0)
    return {xLgr.toUpper(), nro.toUpper()};
  const QString digitos = comum::SomenteNumeros(xLgr);
  const QString rua = xLgr.toUpper();
  // Searching for an empty text would find it at position 0 and cut the whole street, hence the
  // -1. "Rua das Flores 120" with number "S/N" gives "RUA DAS FLORES" and "120". Digits that are
  // not adjacent, as in "Rua 7 casa 12", are not found as "712": the street stays whole and "712"
  // is the number.
  const qsizetype corte = digitos.isEmpty() ? -1 : rua.indexOf(digitos);
  return {(corte < 0 ? rua : rua.left(corte)).trimmed(), digitos};
}

} // namespace tarvio::replication
