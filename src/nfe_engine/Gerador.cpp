/*
 * Builds an XML document as text in ArquivoFormatoXML and gathers alerts about values that break
 * their rules. wGrupo opens and closes elements and keeps in TagNivel the path that the alerts can
 * quote; wCampo formats a value, checks it and writes its element, and the CNPJ and CPF methods
 * build on it. An alert does not stop the writing, so the caller has to look at ListaDeAlertas.
 * Groups must be closed in the reverse order of their opening, because the tags are written just
 * as they are asked for.
 */
#include "nfe_engine/Gerador.h"

#include "base/DateTime.h"
#include "base/Exception.h"
#include "base/TaxpayerNumber.h"
#include "base/TextConversion.h"
#include "nfe_engine/Validacoes.h"
#include "platform/AtomicFile.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <cmath>

namespace tarvio::nfe_engine {

namespace {

// -1 marks a type that is not decimal and sends formatar on to its switch.
int casasDecimais(TnfTipoCampo tipo) {
  switch (tipo) {
  case TnfTipoCampo::tcDe1:
    return 1;
  case TnfTipoCampo::tcDe2:
    return 2;
  case TnfTipoCampo::tcDe3:
    return 3;
  case TnfTipoCampo::tcDe4:
    return 4;
  case TnfTipoCampo::tcDe5:
    return 5;
  case TnfTipoCampo::tcDe6:
    return 6;
  case TnfTipoCampo::tcDe8:
    return 8;
  case TnfTipoCampo::tcDe10:
    return 10;
  default:
    return -1;
  }
}

// A time without a day, such as 0.75, counts as no date.
bool dataZero(double dia) { return std::trunc(dia) == 0; }

// Fills "7" to "007" for a min of 3; a text that is long enough is never cut.
QString preencherZeros(const QString &texto, int min) {
  return texto.size() < min ? QString(min - texto.size(), QLatin1Char('0')) + texto : texto;
}

// A whole decimal written without its fraction, when SuprimirDecimais asks for it.
QString suprimirDecimais(const QString &texto) {
  const qsizetype dot = texto.indexOf(QLatin1Char('.'));
  if (dot < 0)
    return texto;
  // One digit other than zero keeps the whole fraction: "10.00" becomes "10", but "10.50" stays.
  for (qsizetype i = dot + 1; i < texto.size(); ++i)
    if (texto[i] != QLatin1Char('0'))
      return texto;
  return texto.left(dot);
}

} // namespace

// Gives the text of a value and whether it counts as empty. min and max are changed for decimals,
// and wCampo goes on to check the length against the changed limits.
TGerador::Formatado TGerador::formatar(TnfTipoCampo Tipo, int &min, int &max, int ocorrencias,
                                       const TValorCampo &valor, const QString &ID,
                                       const QString &TAG, const QString &Descricao) {
  using T = TnfTipoCampo;
  Formatado f;
  if (const int casas = casasDecimais(Tipo); casas >= 0) {
    QString texto;
    // A value that decimal() refuses is treated as zero, with two places whatever the type.
    const bool numero = valor.decimal(casas, texto);
    if (!numero)
      texto = QStringLiteral("0.00");
    // Judged on the characters, so "-0.00" is zero as well. It has to come before DecimalChar is
    // put in, since a comma would not pass the test.
    const bool zero = !numero || std::all_of(texto.begin(), texto.end(), [](QChar c) {
      return c == QLatin1Char('0') || c == QLatin1Char('.') || c == QLatin1Char('-');
    });
    if (Opcoes.SuprimirDecimais) {
      texto = suprimirDecimais(texto);
    } else {
      // The limits count digits only, so the separator gets a place of its own: with min 4, "1.50"
      // is filled to "01.50".
      ++min;
      ++max;
    }
    if (Opcoes.DecimalChar != QLatin1String("."))
      texto.replace(QLatin1Char('.'), Opcoes.DecimalChar);
    f.texto = preencherZeros(texto, min);
    // Zero is empty only for an optional field; a mandatory one is written with its zeros.
    f.vazio = zero && ocorrencias == kOpcional;
    return f;
  }
  switch (Tipo) {
  case T::tcStr:
    f.texto = valor.texto().trimmed();
    f.vazio = f.texto.isEmpty();
    break;
  case T::tcStrOrig:
    f.texto = valor.texto();
    f.vazio = f.texto.isEmpty();
    break;
  case T::tcNumStr:
    f.texto = valor.texto().trimmed();
    // Taken before the zeros are added: with min 3 an empty text becomes "000" and would pass for
    // a value.
    f.vazio = f.texto.isEmpty();
    f.texto = preencherZeros(f.texto, min);
    break;
  case T::tcInt:
  case T::tcInt64: {
    int64_t numero = 0;
    if (!valor.inteiro(numero))
      numero = 0;
    f.texto = preencherZeros(QString::number(numero), min);
    // As for decimals, a mandatory 0 is a value and is written.
    f.vazio = numero == 0 && ocorrencias == kOpcional;
    break;
  }
  case T::tcEsp:
    f.texto = valor.texto().trimmed();
    f.vazio = f.texto.isEmpty();
    if (f.vazio || !somenteDigitos(f.texto))
      wAlerta(ID, TAG, Descricao, kConteudoInvalido);
    break;
  case T::tcDat:
  case T::tcDatCFe:
  case T::tcDatVcto: {
    const double dia = valor.data();
    f.vazio = dataZero(dia);
    const QString formato = Tipo == T::tcDat      ? QStringLiteral("yyyy-MM-dd")
                            : Tipo == T::tcDatCFe ? QStringLiteral("yyyyMMdd")
                                                  : QStringLiteral("dd/MM/yyyy");
    f.texto = f.vazio ? QString() : base::toQDate(dia).toString(formato);
    break;
  }
  case T::tcDatHor:
  case T::tcDatHorCFe: {
    const double dia = valor.data();
    f.vazio = dataZero(dia);
    const QString formato = Tipo == T::tcDatHor ? QStringLiteral("yyyy-MM-ddTHH:mm:ss")
                                                : QStringLiteral("yyyyMMddHHmmss");
    f.texto = f.vazio ? QString() : base::toQDateTime(dia).toString(formato);
    break;
  }
  case T::tcHor:
  case T::tcHorCFe: {
    const QTime hora = base::toQTime(valor.data());
    // Midnight cannot be told from a missing time, so 00:00:00 is empty.
    f.vazio = hora.hour() == 0 && hora.minute() == 0 && hora.second() == 0;
    f.texto = f.vazio ? QString()
                      : hora.toString(Tipo == T::tcHor ? QStringLiteral("HH:mm:ss")
                                                       : QStringLiteral("HHmmss"));
    break;
  }
  case T::tcBoolStr:
    f.texto = valor.logico() ? QStringLiteral("true") : QStringLiteral("false");
    f.vazio = false;
    break;
  default: // tcDe7 and tcDatBol are not formatted here
    break;
  }
  return f;
}

// Works in the order format, check, alert, write. A negative ocorrencias drops the field
// altogether, without an alert.
void TGerador::wCampo(TnfTipoCampo Tipo, const QString &ID, const QString &TAG, int min, int max,
                      int ocorrencias, const TValorCampo &valor, const QString &Descricao,
                      TTratamentoTexto Tratamento, const QString &Atributo) {
  if (ocorrencias < 0)
    return;
  const QString id = ID.trimmed();
  const QString tag = Prefixo.isEmpty() ? TAG.trimmed() : Prefixo + TAG.trimmed();
  const QString atributo = Atributo.trimmed();
  const Formatado f = formatar(Tipo, min, max, ocorrencias, valor, id, tag, Descricao);

  // An empty field has length 0 even if formatar filled its text with zeros, so it is not measured
  // against min.
  const qsizetype tamanho = f.vazio ? 0 : f.texto.size();
  QString alerta;
  // With min 0 a mandatory field may be empty without an alert; wCampoCNPJ and wCampoCPF use this
  // for their empty tags.
  if (ocorrencias == kObrigatorio && f.vazio && min > 0)
    alerta = kNenhumValor;
  else if (tamanho > 0 && tamanho < min)
    alerta = kMenorQueMinimo;
  if (tamanho > max)
    alerta = kMaiorQueMaximo;
  // Quotes the value as the caller gave it, not the filled or formatted text.
  if (!alerta.isEmpty() && tamanho > 0)
    alerta += QStringLiteral(" [") + valor.texto() + QLatin1Char(']');
  if (!alerta.isEmpty())
    wAlerta(id, tag, Descricao, alerta);

  // By now the alerts are recorded; a validating run leaves the field out of the document.
  if (Opcoes.SomenteValidar)
    return;
  const QString abertura = atributo.isEmpty() ? tag : tag + QLatin1Char(' ') + atributo;
  // An optional empty field leaves no trace, while a mandatory one still gets an empty tag below.
  if (f.vazio && ocorrencias == kOpcional)
    return;
  if (f.vazio) {
    if (Opcoes.IdentarXML)
      escreverLinha(QLatin1Char('<') + tag + QStringLiteral("/>"));
    else if (Opcoes.TagVaziaNoFormatoResumido)
      ArquivoFormatoXML += QLatin1Char('<') + abertura + QStringLiteral("/>");
    else
      ArquivoFormatoXML +=
          QLatin1Char('<') + abertura + QStringLiteral("></") + tag + QLatin1Char('>');
    return;
  }
  // Comes after the length check, so limits apply to the characters before escaping: "A&B" counts
  // as 3 although it is written as "A&amp;B".
  const QString conteudo = tratar(f.texto, Tratamento);
  if (Opcoes.IdentarXML) {
    escreverLinha(QLatin1Char('<') + abertura + QLatin1Char('>') + conteudo + QStringLiteral("</") +
                  tag + QLatin1Char('>'));
    return;
  }
  ArquivoFormatoXML.append(QLatin1Char('<')).append(abertura).append(QLatin1Char('>'));
  ArquivoFormatoXML.append(conteudo)
      .append(QStringLiteral("</"))
      .append(tag)
      .append(QLatin1Char('>'));
}

// Filtrar escapes as part of its work, Escapar changes nothing but the markup signs, and Nenhum is
// for content that is already XML.
QString TGerador::tratar(const QString &texto, TTratamentoTexto tratamento) const {
  switch (tratamento) {
  case TTratamentoTexto::Filtrar:
    return FiltrarTexto(texto);
  case TTratamentoTexto::Escapar:
    return EscaparTexto(texto);
  case TTratamentoTexto::Nenhum:
    break;
  }
  return texto;
}

// Whether the tag starts with one of the "|"-separated entries of the list.
bool TGerador::comecaCom(QStringView tag, QStringView lista) const {
  // An entry matches as a prefix: "det" also covers "detPag". wGrupo passes closing tags with
  // their "/", so only an entry that starts with "/" matches those.
  qsizetype inicio = 0;
  while (inicio < lista.size()) {
    qsizetype fim = lista.indexOf(QLatin1Char('|'), inicio);
    if (fim < 0)
      fim = lista.size();
    // Skips the empty entry of a doubled "|", which would otherwise match every tag. The
    // comparison of the first characters just saves the longer one.
    if (fim > inicio && !tag.isEmpty() && tag.front() == lista[inicio] &&
        tag.startsWith(lista.sliced(inicio, fim - inicio)))
      return true;
    inicio = fim + 1;
  }
  return false;
}

void TGerador::escreverLinha(const QString &texto) {
  // The level can fall below zero when more groups are closed than opened; the lower bound keeps
  // the width valid.
  ArquivoFormatoXML +=
      QString(Opcoes.TamanhoIdentacao * std::max(0, Opcoes.NivelIdentacao), QLatin1Char(' ')) +
      texto + QStringLiteral("\r\n");
}

// The slash in TAG tells the form: "x" opens, "/x" closes and "x/" stands alone. The prefix goes
// behind a leading slash, so "/x" with prefix "p:" becomes "/p:x".
void TGerador::wGrupo(const QString &TAG, const QString &ID, bool Identar) {
  const bool fechamento = TAG.startsWith(QLatin1Char('/'));
  const bool autoFechado = !fechamento && TAG.endsWith(QLatin1Char('/'));
  const QString texto = Prefixo.isEmpty() ? TAG
                        : fechamento      ? QLatin1Char('/') + Prefixo + TAG.mid(1)
                                          : Prefixo + TAG;
  IDNivel = ID.toUpper();

  // A self-closed tag stays out of the path, because no closing call would take it off again.
  if (!autoFechado && !comecaCom(texto, IgnorarTagNivel)) {
    if (!fechamento)
      TagNivel.append(QLatin1Char('<')).append(texto).append(QLatin1Char('>'));
    else
      fecharTagNivel(QStringView(texto).sliced(1));
  }

  const bool ignorarIdentacao = comecaCom(texto, IgnorarTagIdentacao);
  // A closing tag lowers the level before its line is written and an opening tag raises it
  // afterwards, so both stand in the same column. The level is kept up even when nothing is
  // indented.
  if (fechamento)
    --Opcoes.NivelIdentacao;
  // From level 2, an ignored opening tag is written at level 1 and its children at level 2.
  if (ignorarIdentacao)
    --Opcoes.NivelIdentacao;
  if (Opcoes.IdentarXML && Identar)
    escreverLinha(QLatin1Char('<') + texto + QLatin1Char('>'));
  else
    ArquivoFormatoXML.append(QLatin1Char('<')).append(texto).append(QLatin1Char('>'));
  if (!fechamento && !autoFechado)
    ++Opcoes.NivelIdentacao;
}

// Takes the piece of a group that closes off TagNivel: the last one, in a well-nested document.
void TGerador::fecharTagNivel(QStringView nome) {
  const QStringView nivel = TagNivel;
  const qsizetype n = nome.size();
  // Compares from the end without building a string. With "<NFe><ide>" and "ide", the "<" is
  // looked for at 10 - 3 - 2 = 5, and cutting there leaves "<NFe>".
  const bool ultima = nivel.size() >= n + 2 && nivel.back() == QLatin1Char('>') &&
                      nivel[nivel.size() - n - 2] == QLatin1Char('<') &&
                      nivel.sliced(nivel.size() - n - 1, n) == nome;
  if (ultima) {
    TagNivel.truncate(nivel.size() - n - 2);
    return;
  }
  // Cuts at the last piece that begins this way, along with anything that was left open after it.
  if (nome == QString(Prefixo + QStringLiteral("det"))) {
    // The opening piece carries nItem, so the closing one cannot match it by name.
    const qsizetype inicio =
        TagNivel.lastIndexOf(QLatin1Char('<') + Prefixo + QStringLiteral("det"));
    if (inicio >= 0)
      TagNivel.truncate(inicio);
    return;
  }
  QString peca;
  peca.append(QLatin1Char('<')).append(nome).append(QLatin1Char('>'));
  // A group closed out of order loses only its own piece, and a name that is not in the path
  // changes nothing.
  const qsizetype inicio = TagNivel.lastIndexOf(peca);
  if (inicio >= 0)
    TagNivel.remove(inicio, peca.size());
}

// The number of digits picks the tag: 1 to 11 give a CPF, all other lengths, none included, a
// CNPJ. A CNPJ that has lost leading zeros is therefore recognised only while it has at least 12
// digits.
void TGerador::wCampoCNPJCPF(const QString &id1, const QString &id2, const QString &cnpjcpf,
                             TZerosAEsquerda zeros, TOcorrencia ocorrencia) {
  const bool PreencheZeros = zeros == TZerosAEsquerda::Preencher;
  const bool obrigatorio = ocorrencia == TOcorrencia::Obrigatoria;
  QString digitos = base::digitsOnly(cnpjcpf.trimmed());
  const int ocorrencias = obrigatorio ? kObrigatorio : kOpcional;
  const qsizetype n = digitos.size();
  if (n >= 1 && n <= 11) {
    if (PreencheZeros && n != 11)
      digitos = preencherZeros(digitos, 11);
    wCampo(TnfTipoCampo::tcStr, id2, QStringLiteral("CPF"), 0, 11, ocorrencias, digitos);
    if (!base::isValidCpf(digitos))
      wAlerta(id2, QStringLiteral("CPF"), QStringLiteral("CPF"), kConteudoInvalido);
  } else {
    // An empty optional number is not filled, as fourteen zeros would be written where the tag
    // should be absent.
    if (PreencheZeros && n != 14 && (obrigatorio || n > 0))
      digitos = preencherZeros(digitos, 14);
    wCampo(TnfTipoCampo::tcStr, id1, QStringLiteral("CNPJ"), 0, 14, ocorrencias, digitos);
    if (!digitos.isEmpty() && !base::isValidCnpj(digitos))
      wAlerta(id1, QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), kConteudoInvalido);
  }
  // Catches lengths that were not filled up and those above 14, which filling does not shorten.
  // This alert comes on top of the one for an invalid number.
  const qsizetype tamanho = digitos.size();
  if (tamanho != 0 && tamanho != 11 && tamanho != 14)
    wAlerta(id1 + QLatin1Char('-') + id2, QStringLiteral("CNPJ-CPF"), QStringLiteral("CNPJ/CPF"),
            kConteudoInvalido);
}

void TGerador::wCampoCNPJ(const QString &ID, const QString &CNPJ, TOcorrencia ocorrencia,
                          int cPais) {
  // For any other country the tag is written empty; as a mandatory field with min 0 it raises no
  // alert.
  if (cPais != 1058) {
    wCampo(TnfTipoCampo::tcStr, ID, QStringLiteral("CNPJ"), 0, 0, kObrigatorio, QString());
    return;
  }
  const QString digitos = base::digitsOnly(CNPJ);
  wCampo(TnfTipoCampo::tcEsp, ID, QStringLiteral("CNPJ"), 14, 14,
         ocorrencia == TOcorrencia::Obrigatoria ? kObrigatorio : kOpcional, digitos,
         QStringLiteral("CNPJ(MF)"));
  // An empty number is left out here because formatar has already raised this alert for it. A
  // number of the wrong length can get two alerts, one from wCampo and one from here.
  if (!digitos.isEmpty() && !base::isValidCnpj(digitos))
    wAlerta(ID, QStringLiteral("CNPJ"), QStringLiteral("CNPJ(MF)"), kConteudoInvalido);
}

// Follows wCampoCNPJ step by step, with 11 digits.
void TGerador::wCampoCPF(const QString &ID, const QString &CPF, TOcorrencia ocorrencia, int cPais) {
  if (cPais != 1058) {
    wCampo(TnfTipoCampo::tcStr, ID, QStringLiteral("CPF"), 0, 0, kObrigatorio, QString());
    return;
  }
  const QString digitos = base::digitsOnly(CPF);
  wCampo(TnfTipoCampo::tcEsp, ID, QStringLiteral("CPF"), 11, 11,
         ocorrencia == TOcorrencia::Obrigatoria ? kObrigatorio : kOpcional, digitos,
         QStringLiteral("CPF"));
  if (!digitos.isEmpty() && !base::isValidCpf(digitos))
    wAlerta(ID, QStringLiteral("CPF"), QStringLiteral("CPF"), kConteudoInvalido);
}

void TGerador::wAlerta(const QString &ID, const QString &TAG, const QString &Descricao,
                       const QString &Alerta) {
  if (Alerta.trimmed().isEmpty())
    return;
  QString linha = Opcoes.FormatoAlerta;
  // The marks are replaced one after another in the growing line, so a mark inside an inserted
  // text is replaced too if its turn is still to come. "%TAG%" does not touch "%TAGNIVEL%", which
  // has no "%" after "TAG".
  linha.replace(QStringLiteral("%TAGNIVEL%"), TagNivel);
  linha.replace(QStringLiteral("%TAG%"), TAG);
  linha.replace(QStringLiteral("%ID%"), ID);
  linha.replace(QStringLiteral("%MSG%"), Alerta);
  linha.replace(QStringLiteral("%DESCRICAO%"), Descricao.trimmed());
  ListaDeAlertas.append(linha);
}

// Appends the text as it is: the caller answers for its escaping, and neither TagNivel nor the
// indentation level moves.
void TGerador::wTexto(const QString &Texto) { ArquivoFormatoXML += Texto; }

// Writes only what has been built so far; a failed write is reported by the exception.
void TGerador::SalvarArquivo(const QString &CaminhoArquivo) const {
  if (!platform::writeFileAtomically(CaminhoArquivo, ArquivoFormatoXML.toUtf8()))
    throw base::EDFeException(QStringLiteral("Erro ao salvar."));
}

// wCampo writes its Atributo unfiltered, so the value is filtered here; the escaped quotes keep it
// from ending the attribute early.
QString TGerador::Atributo(const QString &nome, const QString &valor) const {
  return nome + QStringLiteral("=\"") + FiltrarTexto(valor) + QLatin1Char('"');
}

} // namespace tarvio::nfe_engine
