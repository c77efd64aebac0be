#pragma once

#include <QByteArray>

namespace tarvio::platform::pdf {

// A PNG decoded to 8-bit RGB, any transparency laid over white paper.
struct ImagemRgb {
  unsigned largura = 0;
  unsigned altura = 0;
  QByteArray pixels; // largura × altura × 3 bytes, row by row from the top
};

// libpng's own decoder, whose errors come back as a status: libharu's PNG reader aborts the
// process on a damaged file, so a PNG reaches libharu only as decoded pixels. Throws "Imagem PNG
// inválida: <libpng's reason>".
ImagemRgb decodificarPng(const QByteArray &png);

} // namespace tarvio::platform::pdf
