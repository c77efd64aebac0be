#pragma once

#include "nfe_engine/ValorCampo.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace tarvio::nfe_engine {

enum class TnfTipoCampo : uint8_t {
  tcStr,
  tcInt,
  tcDat,
  tcDatHor,
  tcEsp,
  tcDe2,
  tcDe3,
  tcDe4,
  tcDe5,
  tcDe6,
  tcDe7,
  tcDe8,
  tcDe10,
  tcHor,
  tcDatCFe,
  tcHorCFe,
  tcDatVcto,
  tcDatHorCFe,
  tcBoolStr,
  tcStrOrig,
  tcNumStr,
  tcInt64,
  tcDe1,
  tcDatBol,
  tcDe4ou2, // a rate of the NF-e: tcDe4 from layout 3.10 on, tcDe2 before; resolved by its writer
  tcDe10ou4 // a unit value of the NF-e: tcDe10 from layout 2.00 on, tcDe4 before; likewise
};

// The alert messages of the field writer.
inline const QString kNenhumValor = QStringLiteral("Nenhum valor informado");
inline const QString kMenorQueMinimo = QStringLiteral("Tamanho menor que o mínimo permitido");
inline const QString kMaiorQueMaximo = QStringLiteral("Tamanho maior que o máximo permitido");
inline const QString kConteudoInvalido = QStringLiteral("Conteúdo inválido");

inline const QString kFormatoAlertaPadrao =
    QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");

struct TGeradorOpcoes {
  bool IdentarXML = false;
  int TamanhoIdentacao = 3;
  int NivelIdentacao = 0; // state of the writer, not a setting
  QString FormatoAlerta = kFormatoAlertaPadrao;
  bool RetirarEspacos = true;
  bool RetirarAcentos = true;
  bool SuprimirDecimais = false;
  bool SomenteValidar = false;
  bool TagVaziaNoFormatoResumido = true;
  QString DecimalChar = QStringLiteral(".");
  QString QuebraLinha;
};

// What the field writer does to a value's text before it goes between the tags.
enum class TTratamentoTexto : uint8_t {
  Filtrar, // the text filter: our own data, written in the form the layout wants
  Escapar, // XML escaping only: text from outside (the authority's protocol) kept as it came
  Nenhum   // copied as it is: already XML (a CDATA section) or plain base64
};

// Whether a field (or a group of fields) must be present.
enum class TOcorrencia : uint8_t { Obrigatoria, Opcional };
// Whether a short CNPJ/CPF is left-padded with zeros to its full length.
enum class TZerosAEsquerda : uint8_t { Preencher, Manter };

// Forward-only XML text writer: opening and closing tags and complete leaf elements appended to
// one buffer in the order asked. Bad data never raises; it becomes an alert line.
class TGerador {
public:
  QString ArquivoFormatoXML;
  QStringList ListaDeAlertas;
  QString TagNivel; // the opening tags of the groups open now, used in alert lines
  QString IDNivel;
  TGeradorOpcoes Opcoes;
  QString Prefixo;
  QString IgnorarTagNivel;     // "|"-separated tag beginnings left out of TagNivel
  QString IgnorarTagIdentacao; // "|"-separated tag beginnings that leave the indentation alone

  // `TAG` is everything between the angle brackets; "/x" closes x, "x/" is self-closing.
  void wGrupo(const QString &TAG, const QString &ID = {}, bool Identar = true);
  // ocorrencias: 1 mandatory, 0 optional, negative skips the field altogether.
  void wCampo(TnfTipoCampo Tipo, const QString &ID, const QString &TAG, int min, int max,
              int ocorrencias, const TValorCampo &valor, const QString &Descricao = {},
              TTratamentoTexto Tratamento = TTratamentoTexto::Filtrar,
              const QString &Atributo = {});
  void wCampoCNPJCPF(const QString &id1, const QString &id2, const QString &cnpjcpf,
                     TZerosAEsquerda zeros = TZerosAEsquerda::Preencher,
                     TOcorrencia ocorrencia = TOcorrencia::Obrigatoria);
  void wCampoCNPJ(const QString &ID, const QString &CNPJ, TOcorrencia ocorrencia, int cPais = 1058);
  void wCampoCPF(const QString &ID, const QString &CPF, TOcorrencia ocorrencia, int cPais = 1058);
  void wAlerta(const QString &ID, const QString &TAG, const QString &Descricao,
               const QString &Alerta);
  // Appends a pre-built fragment unchanged.
  void wTexto(const QString &Texto);
  // Writes the XML output as UTF-8; throws EDFeException when the file cannot be written. The
  // companion text layout is never loaded by this engine, so it is left out.
  void SalvarArquivo(const QString &CaminhoArquivo) const;

  // The text filter of every written value: accents, non-ASCII, XML escaping, spaces, breaks.
  QString FiltrarTexto(const QString &texto) const;
  // The five XML special characters as entities; nothing else changes.
  static QString EscaparTexto(QString texto);
  // `nome="valor"` with the value passed through the text filter, for attributes of group tags.
  QString Atributo(const QString &nome, const QString &valor) const;

  static constexpr int kObrigatorio = 1;
  static constexpr int kOpcional = 0;

private:
  struct Formatado {
    QString texto;
    bool vazio = true;
  };
  Formatado formatar(TnfTipoCampo Tipo, int &min, int &max, int ocorrencias,
                     const TValorCampo &valor, const QString &ID, const QString &TAG,
                     const QString &Descricao);
  QString tratar(const QString &texto, TTratamentoTexto tratamento) const;
  bool comecaCom(QStringView tag, QStringView lista) const;
  void fecharTagNivel(QStringView nome);
  void escreverLinha(const QString &texto);
};

} // namespace tarvio::nfe_engine
