/*
 * Runs the built command as a separate process and judges it by exit status, its two output
 * streams and the files it leaves. Every test works in its own temporary folder, writes the input
 * there and then starts the command. The PDFs are inspected with external tools.
 */
#include "PdfTools.h"
#include "TempDir.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

// tarvio-util danfe as support staff run it: a stored XML in, a PDF out, or a message and exit 1.
namespace {

struct Resultado {
  int status;
  QString saida;
  QString erro;
};

// Blocks until the process ends, at most 60 seconds, and only then reads the exit code and both
// streams, so the result is complete.
Resultado danfe(const QStringList &argumentos) {
  QProcess processo;
  processo.start(QStringLiteral(TARVIO_UTIL_BINARY),
                 QStringList{QStringLiteral("danfe")} << argumentos);
  EXPECT_TRUE(processo.waitForFinished(60000));
  return {processo.exitCode(), QString::fromUtf8(processo.readAllStandardOutput()),
          QString::fromUtf8(processo.readAllStandardError())};
}

// Returns void because ASSERT_TRUE needs it; a failure leaves this helper but not the test that
// called it. The file is closed on return, so its bytes are on disk before the command starts.
void escrever(const QString &caminho, const QByteArray &conteudo) {
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(conteudo);
}

QByteArray fixture() {
  QFile f(QStringLiteral(TARVIO_FIXTURES_DIR "/nfe/venda-regime-normal.xml"));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return f.readAll();
}

} // namespace

TEST(TarvioUtilDanfe, WritesThePdfOfAStoredNFe) {
  tarvio::testing::TempRoot pasta;
  const QString xml = pasta.path() + QStringLiteral("/nota.xml");
  escrever(xml, fixture());
  const QString pdf = pasta.path() + QStringLiteral("/saida.pdf");
  const Resultado r = danfe({xml, QStringLiteral("--pdf"), pdf});
  // Stops here on failure, since the checks below read the PDF.
  ASSERT_EQ(r.status, 0) << r.erro.toStdString();
  // No protocol in the file: said on the output and marked on the page.
  EXPECT_TRUE(r.saida.contains(QStringLiteral("sem protocolo de autorização")));
  EXPECT_TRUE(r.saida.contains(QStringLiteral("PDF: ") + pdf));
  EXPECT_TRUE(tarvio::testing::textoPdf(pdf).contains(QStringLiteral("Nº 000.000.321")));

  // Without --pdf, beside the XML; a PNG logo goes into the issuer's box.
  const QString logo = pasta.path() + QStringLiteral("/logo.png");
  escrever(logo,
           QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAQAAAAECAIAAAAmkwkpAAAAEElEQVR4nGMQUGi"
                                  "AIwbiOAAXQwsBt2LYgQAAAABJRU5ErkJggg==")); // 4 × 4 blue
  const Resultado comLogo = danfe({xml, QStringLiteral("--logo"), logo});
  ASSERT_EQ(comLogo.status, 0) << comLogo.erro.toStdString();
  const QString aoLado = pasta.path() + QStringLiteral("/nota.pdf");
  EXPECT_TRUE(QFileInfo::exists(aoLado));
  // The tool prints one row for each image below its header. Trimming removes the last line break,
  // which would otherwise count as a fourth line.
  EXPECT_EQ(tarvio::testing::executarFerramenta(QStringLiteral("pdfimages"),
                                                {QStringLiteral("-list"), aoLado})
                .trimmed()
                .split(QLatin1Char('\n'))
                .size(),
            3); // two header lines and the logo
}

TEST(TarvioUtilDanfe, BadInputGivesAMessageExitOneAndNoPdf) {
  tarvio::testing::TempRoot pasta;
  const QByteArray nfe = fixture();
  const struct Case {
    const char *nome;
    QByteArray conteudo;
  } cases[] = {
      {"truncado.xml", nfe.left(nfe.size() / 2)},
      {"outro.xml", "<?xml version=\"1.0\"?><cteProc versao=\"4.00\"><CTe/></cteProc>"},
      {"vazio.xml", ""},
      {"texto.xml", "isto não é XML"},
  };
  for (const Case &c : cases) {
    const QString xml = pasta.path() + QLatin1Char('/') + QString::fromLatin1(c.nome);
    escrever(xml, c.conteudo);
    // The output name is the same for every case, so a PDF left by one would also fail those after
    // it.
    const QString pdf = pasta.path() + QStringLiteral("/saida.pdf");
    const Resultado r = danfe({xml, QStringLiteral("--pdf"), pdf});
    EXPECT_EQ(r.status, 1) << c.nome;
    EXPECT_TRUE(r.erro.startsWith(xml + QStringLiteral(": "))) << r.erro.toStdString();
    // Beyond the path, the colon and the space, at least nine more characters must follow.
    EXPECT_GT(r.erro.trimmed().size(), xml.size() + 10) << c.nome; // a reason follows
    EXPECT_FALSE(QFileInfo::exists(pdf)) << c.nome;
  }
  EXPECT_EQ(danfe({pasta.path() + QStringLiteral("/nao-existe.xml")}).status, 1);
  // A missing argument has its own status, 2, apart from the 1 of an unusable input.
  EXPECT_EQ(danfe({}).status, 2);
}
