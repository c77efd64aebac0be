#pragma once

// Checks that every bank test makes of a remittance file, and the run of the support utility
// over a bank's fixture.

#include "base/Exception.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>

namespace boletotest {

inline QString brancos(int n) { return QString(n, QLatin1Char(' ')); }
inline QString zeros(int n) { return QString(n, QLatin1Char('0')); }

// Six digits: a record number, or a count of records.
inline QString numeroRegistro(int64_t n) {
  return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

// The records of a remittance file; every record, the last one too, ends in CR LF.
inline QStringList registros(const QByteArray &arquivo) {
  QStringList linhas = QString::fromLatin1(arquivo).split(QStringLiteral("\r\n"));
  EXPECT_EQ(linhas.takeLast(), QString()) << "CR LF after the last record";
  return linhas;
}

// The whole content of a file the engine wrote.
inline QByteArray conteudo(const QString &caminho) {
  QFile arquivo(caminho);
  EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly)) << caminho.toStdString();
  return arquivo.readAll();
}

inline ::testing::AssertionResult larguraFixa(const QStringList &r, int largura) {
  for (int i = 0; i < r.size(); ++i)
    if (r[i].size() != largura)
      return ::testing::AssertionFailure()
             << "record " << i << " has " << r[i].size() << " characters, not " << largura;
  return ::testing::AssertionSuccess();
}

// CNAB 400: records numbered 1 to n in positions 395-400.
inline ::testing::AssertionResult numeradosEmSequencia(const QStringList &r) {
  for (int i = 0; i < r.size(); ++i)
    if (r[i].right(6) != numeroRegistro(i + 1))
      return ::testing::AssertionFailure()
             << "record " << i << " is numbered " << r[i].right(6).toStdString();
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult emMaiusculas(const QStringList &r) {
  for (int i = 0; i < r.size(); ++i)
    if (r[i] != r[i].toUpper())
      return ::testing::AssertionFailure() << "record " << i << " in lower case";
  return ::testing::AssertionSuccess();
}

// CNAB 400 records of 400 characters, numbered 1 to n.
inline ::testing::AssertionResult cnab400(const QStringList &r) {
  if (::testing::AssertionResult largura = larguraFixa(r, 400); !largura)
    return largura;
  return numeradosEmSequencia(r);
}

// CNAB 240 trailers of a one-batch file: the batch counts every record but the file header and
// trailer (positions 18-23), the file counts them all (positions 24-29).
inline ::testing::AssertionResult trailers240(const QStringList &r) {
  const int64_t n = r.size();
  if (n < 4)
    return ::testing::AssertionFailure() << n << " records";
  if (r[n - 2].mid(17, 6) != numeroRegistro(n - 2))
    return ::testing::AssertionFailure()
           << "batch trailer counts " << r[n - 2].mid(17, 6).toStdString();
  if (r[n - 1].mid(23, 6) != numeroRegistro(n))
    return ::testing::AssertionFailure()
           << "file trailer counts " << r[n - 1].mid(23, 6).toStdString();
  return ::testing::AssertionSuccess();
}

// The message of the engine's exception, "(nenhum erro)" when there is none.
inline QString mensagemErro(const std::function<void()> &acao) {
  try {
    acao();
  } catch (const tarvio::base::Exception &e) {
    return e.message();
  }
  return QStringLiteral("(nenhum erro)");
}

// Runs "tarvio-util boleto <fixture> --remessa <pasta>" on a fixture of tests/fixtures/boleto;
// gives the lines it printed.
inline void rodarTarvioUtil(const char *fixture, const QString &pasta, QStringList &linhas) {
  const QString util = QStringLiteral(TARVIO_UTIL_BINARY);
  ASSERT_TRUE(QFileInfo(util).isExecutable()) << "build tarvio-util first: " << util.toStdString();
  QProcess processo;
  processo.start(util, {QStringLiteral("boleto"),
                        QStringLiteral(TARVIO_FIXTURES_DIR "/boleto/") + QLatin1String(fixture),
                        QStringLiteral("--remessa"), pasta});
  ASSERT_TRUE(processo.waitForFinished(30000));
  EXPECT_EQ(processo.exitCode(), 0) << processo.readAllStandardError().toStdString();
  linhas = QString::fromUtf8(processo.readAllStandardOutput()).split('\n');
}

// The value of a "Label: value" line the utility printed.
inline QString valorImpresso(const QString &linha) {
  return linha.section(QStringLiteral(": "), 1);
}

} // namespace boletotest
