#pragma once

// The libharu side of a DocumentoPdf, shared by the document and its pages only.

#include "platform/pdf/CaixaTexto.h"
#include "platform/pdf/DocumentoPdf.h"
#include "platform/pdf/ErroHaru.h"

#include <QByteArray>
#include <array>
#include <hpdf.h>
#include <optional>
#include <utility>
#include <vector>

namespace tarvio::platform::pdf {

struct FonteCarregada {
  HPDF_Font fonte = nullptr;
  Larguras larguras{};
  double ascendente = 0;  // thousandths of the font size, from the top of the font's box
  double descendente = 0; // to the baseline, and from it to the box's bottom
};

struct DocumentoPdf::Estado {
  Estado();
  ~Estado();
  Estado(const Estado &) = delete;
  Estado &operator=(const Estado &) = delete;

  // Loaded on first use; the metrics come from libharu's own tables of the standard fonts.
  const FonteCarregada &fonte(Fonte qual);
  // One image object per distinct PNG, however many pages draw it.
  HPDF_Image imagemPng(const QByteArray &png);

  ErroHaru erro; // before doc: libharu reports into it until the document is freed
  HPDF_Doc doc = nullptr;
  std::array<std::optional<FonteCarregada>, 3> fontes;
  std::vector<std::pair<QByteArray, HPDF_Image>> imagens;
};

} // namespace tarvio::platform::pdf
