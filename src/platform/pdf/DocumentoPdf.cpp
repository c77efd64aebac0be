/*
 * Builds a PDF in memory through libharu and delivers it as bytes or as a file. libharu reports
 * failures into the record erro instead of throwing, so steps on the document are followed by
 * erro.verificar(), which turns a recorded error into an exception before a bad result is passed
 * on. Fonts and images are cached in Estado, since they belong to the document and can serve
 * several of its pages.
 */
#include "platform/pdf/DocumentoPdf.h"

#include "base/Exception.h"
#include "platform/AtomicFile.h"
#include "platform/pdf/EstadoDocumentoPdf.h"
#include "platform/pdf/ImagemPng.h"
#include "platform/pdf/PaginaPdf.h"
#include "platform/pdf/TextoWinAnsi.h"

namespace tarvio::platform::pdf {

namespace {

// libharu's names of the standard fonts, in the order of Fonte.
constexpr const char *kNomesFontes[] = {"Helvetica", "Helvetica-Bold", "Courier"};

FonteCarregada carregarFonte(HPDF_Doc doc, Fonte qual) {
  FonteCarregada f;
  f.fonte = HPDF_GetFont(doc, kNomesFontes[static_cast<int>(qual)], "WinAnsiEncoding");
  // The caller's erro.verificar() raises the recorded error; the early return only avoids
  // measuring with no font.
  if (f.fonte == nullptr)
    return f;
  for (int byte = 0x20; byte < 0x100; ++byte) {
    const auto c = static_cast<HPDF_BYTE>(byte);
    f.larguras[byte] = static_cast<float>(HPDF_Font_TextWidth(f.fonte, &c, 1).width);
  }
  // The font's box rather than its ascender, so an accented capital stays inside a text box.
  const HPDF_Box caixa = HPDF_Font_GetBBox(f.fonte);
  f.ascendente = caixa.top;
  // The box's bottom lies below the baseline and is negative, so the sign is turned: -200 gives
  // 200.
  f.descendente = -caixa.bottom;
  return f;
}

} // namespace

DocumentoPdf::Estado::Estado() {
  // libharu keeps the address of erro for its callback, so an Estado must not move in memory.
  doc = HPDF_New(&ErroHaru::registrar, &erro);
  erro.verificar();
  // Covers a null document with no error recorded, which verificar() lets pass.
  if (doc == nullptr)
    throw base::Exception(QStringLiteral("Erro da biblioteca PDF (libharu): sem memória"));
  // Uncompressed: deflating the content streams took a third of the time of a page, for a page
  // of some 13 KB against 3 KB.
  HPDF_SetCompressionMode(doc, HPDF_COMP_NONE);
  erro.verificar();
}

DocumentoPdf::Estado::~Estado() {
  if (doc != nullptr)
    HPDF_Free(doc);
}

const FonteCarregada &DocumentoPdf::Estado::fonte(Fonte qual) {
  std::optional<FonteCarregada> &f = fontes[static_cast<std::size_t>(qual)];
  if (!f) {
    FonteCarregada carregada = carregarFonte(doc, qual);
    erro.verificar();
    // Stored only after the check, so a failed load is not cached.
    f = carregada;
  }
  return *f;
}

HPDF_Image DocumentoPdf::Estado::imagemPng(const QByteArray &png) {
  // Compares whole PNG contents, so equal bytes from different arrays share one image.
  for (const auto &[bytes, imagem] : imagens)
    if (bytes == png)
      return imagem;
  const ImagemRgb rgb = decodificarPng(png);
  const HPDF_Image imagem =
      HPDF_LoadRawImageFromMem(doc, reinterpret_cast<const HPDF_BYTE *>(rgb.pixels.constData()),
                               rgb.largura, rgb.altura, HPDF_CS_DEVICE_RGB, 8);
  erro.verificar();
  imagens.emplace_back(png, imagem);
  return imagem;
}

DocumentoPdf::DocumentoPdf() : estado_(std::make_unique<Estado>()) {}

DocumentoPdf::~DocumentoPdf() = default;

void DocumentoPdf::setTitulo(const QString &titulo) {
  HPDF_SetInfoAttr(estado_->doc, HPDF_INFO_TITLE, paraWinAnsi(titulo).constData());
  estado_->erro.verificar();
}

PaginaPdf DocumentoPdf::novaPaginaA4(Orientacao orientacao, const Sistema &sistema) {
  const HPDF_Page pagina = HPDF_AddPage(estado_->doc);
  estado_->erro.verificar();
  HPDF_Page_SetSize(pagina, HPDF_PAGE_SIZE_A4,
                    orientacao == Orientacao::Retrato ? HPDF_PAGE_PORTRAIT : HPDF_PAGE_LANDSCAPE);
  estado_->erro.verificar();
  return PaginaPdf(*estado_, pagina, sistema);
}

QByteArray DocumentoPdf::conteudo() {
  HPDF_SaveToStream(estado_->doc);
  estado_->erro.verificar();
  HPDF_UINT32 tamanho = HPDF_GetStreamSize(estado_->doc);
  QByteArray bytes(static_cast<qsizetype>(tamanho), Qt::Uninitialized);
  HPDF_GetContents(estado_->doc, reinterpret_cast<HPDF_BYTE *>(bytes.data()), &tamanho);
  estado_->erro.verificar();
  // HPDF_GetContents sets tamanho to the number of bytes it copied, so the array is cut to that.
  bytes.truncate(static_cast<qsizetype>(tamanho));
  return bytes;
}

void DocumentoPdf::gravar(const QString &caminho) {
  // conteudo() finishes first, so an error of libharu is thrown before the file is touched.
  if (!writeFileAtomically(caminho, conteudo()))
    throw base::Exception(QStringLiteral("Erro ao gravar o arquivo PDF: ") + caminho);
}

} // namespace tarvio::platform::pdf
