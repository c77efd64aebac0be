/*
 * Decodes PNG bytes held in memory through libpng's simplified API: begin reads the header, the
 * size is checked, the output format is chosen, and finish writes the pixels into a buffer sized
 * from both.
 */
#include "platform/pdf/ImagemPng.h"

#include "base/Exception.h"

#include <QString>
#include <png.h>

namespace tarvio::platform::pdf {

namespace {

// Owns the decoder's state on every path.
struct LeituraPng {
  png_image imagem{};
  LeituraPng() { imagem.version = PNG_IMAGE_VERSION; }
  ~LeituraPng() { png_image_free(&imagem); }
  LeituraPng(const LeituraPng &) = delete;
  LeituraPng &operator=(const LeituraPng &) = delete;

  [[noreturn]] void falhar() const {
    throw base::Exception(QStringLiteral("Imagem PNG inválida: ") +
                          QString::fromLatin1(imagem.message));
  }
};

// Logos and stamps, not photographs: anything larger is refused rather than decoded.
constexpr png_uint_32 kLadoMaximo = 8192;

} // namespace

ImagemRgb decodificarPng(const QByteArray &png) {
  LeituraPng leitura;
  if (!png_image_begin_read_from_memory(&leitura.imagem, png.constData(),
                                        static_cast<std::size_t>(png.size())))
    leitura.falhar();
  // Checked before the buffer exists, because the header alone sets its size: at the limit it
  // takes 8192 × 8192 × 3 = 201,326,592 bytes.
  if (leitura.imagem.width > kLadoMaximo || leitura.imagem.height > kLadoMaximo)
    throw base::Exception(QStringLiteral("Imagem PNG inválida: %1 x %2 pixels")
                              .arg(leitura.imagem.width)
                              .arg(leitura.imagem.height));
  leitura.imagem.format = PNG_FORMAT_RGB;
  ImagemRgb rgb{leitura.imagem.width, leitura.imagem.height, QByteArray()};
  // The format must be set by now, since PNG_IMAGE_SIZE counts its three channels: 10 × 4 pixels
  // take 120 bytes.
  rgb.pixels.resize(static_cast<qsizetype>(PNG_IMAGE_SIZE(leitura.imagem)));
  const png_color branco{255, 255, 255};
  if (!png_image_finish_read(&leitura.imagem, &branco, rgb.pixels.data(), 0, nullptr))
    leitura.falhar();
  return rgb;
}

} // namespace tarvio::platform::pdf
