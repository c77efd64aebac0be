#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace tarvio::boleto {

class TMotorBoleto;

enum class TFiltro { fiNenhum, fiPDF, fiHTML, fiJPG };

enum class TBoletoLayOut {
  lPadrao,
  lCarne,
  lFatura,
  lPadraoEntrega,
  lReciboTopo,
  lPadraoEntrega2,
  lFaturaDetal,
  lTermica80mm,
  lPadraoPIX,
  lPrestaServicos,
  lCarneA5
};

// The renderer base: what the engine asks of the component that draws the boleto page. A
// renderer implements Imprimir, which draws the titles of its engine (all of them, or only
// IndiceImprimirIndividual when that is 0 or more) into NomeArquivo with the filter Filtro.
class TBoletoFCClass {
public:
  TBoletoFCClass() = default;
  // Unlinks itself from its engine.
  virtual ~TBoletoFCClass();
  TBoletoFCClass(const TBoletoFCClass &) = delete;
  TBoletoFCClass &operator=(const TBoletoFCClass &) = delete;

  // The engine whose titles are drawn; TMotorBoleto::setBoletoFC sets it.
  TMotorBoleto *MotorBoleto = nullptr;
  QString DirLogo;
  TFiltro Filtro = TFiltro::fiNenhum;
  TBoletoLayOut LayOut = TBoletoLayOut::lPadrao;
  bool MostrarPreview = false;
  bool MostrarSetup = false;
  bool MostrarProgresso = true;
  QString NomeArquivo;
  int NumCopias = 1;
  QString PrinterName;
  QString SoftwareHouse;
  QString PdfSenha;
  QString TituloPreview;
  bool AlterarEscalaPadrao = false;
  int NovaEscala = 96;
  int IndiceImprimirIndividual = -1;
  bool CalcularNomeArquivoPDFIndividual = true;
  double MargemSuperior = 0;
  double MargemInferior = 0;
  double MargemEsquerda = 0;
  double MargemDireita = 0;
  // Supplies the logo of a bank (by its number), as PNG bytes, instead of the logo file.
  std::function<void(QByteArray &png, int numeroBanco)> OnObterLogo;

  virtual void Imprimir() = 0;
  // Writes the PDF of all titles, or of IndiceImprimirIndividual, and returns its path. Throws
  // "Componente não está associado a MotorBoleto", "Lista de Boletos está vazia" or
  // "Nenhum Título encontrado na Lista de Boletos".
  virtual QString GerarPDF();
  // The same for one title; IndiceImprimirIndividual is the index during the call only.
  virtual QString GerarPDF(int indice);

  // DirLogo (or "Logos" beside the executable) + the three-digit bank number + ".png", or
  // ".bmp" when no PNG exists.
  QString ArquivoLogo(int numeroBanco) const;

private:
  QString resolverNomeBase() const;
  QString caminhoPDF(const QString &nomeBase) const;
};

} // namespace tarvio::boleto
