#pragma once

#include <QByteArray>
#include <QString>
#include <array>

namespace tarvio::boleto {

// The bytes of a remittance file, written record by record: each entry (one record, or several
// already joined by CR LF) goes into the one byte buffer in the file's code page, Latin-1, and
// ends in CR LF. The code-page work is done on each short entry as it comes, with the same
// result as the general conversions over the whole text.
class RegistrosRemessa {
public:
  enum class Acentos { Manter, Remover };

  explicit RegistrosRemessa(Acentos acentos);

  void reserve(qsizetype bytes) { bytes_.reserve(bytes); }
  void append(const QString &entrada);
  // Entries appended so far; the layouts number their records by it.
  qsizetype size() const { return entradas_; }
  const QByteArray &bytes() const { return bytes_; }

private:
  Acentos acentos_;
  const std::array<char, 256> &tabela_;
  QByteArray bytes_;
  qsizetype entradas_ = 0;
};

} // namespace tarvio::boleto
