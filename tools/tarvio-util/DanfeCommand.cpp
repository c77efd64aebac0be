// tarvio-util danfe: the DANFE of a stored NF-e, for support staff to print.
#include "UtilCommand.h"

#include "base/Exception.h"
#include "nfe_engine/NFe.h"
#include "nfe_engine/danfe/DanfePDF.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace tarvio::util {

namespace {

// An empty pdf selects the default path beside the XML; an empty logo means none is drawn from a
// file.
struct Opcoes {
  QString xml;
  QString pdf;
  QString logo;
};

// Only the PDF path is made absolute; the XML and logo paths stay as typed, so error messages show
// the XML as the user wrote it. An option without its value, an unknown option or a second XML is
// refused.
bool lerOpcoes(const QStringList &args, Opcoes &opcoes) {
  for (int i = 0; i < args.size(); ++i) {
    const QString &arg = args[i];
    const bool temValor = i + 1 < args.size();
    if (arg == QLatin1String("--pdf") && temValor)
      opcoes.pdf = QDir().absoluteFilePath(args[++i]);
    else if (arg == QLatin1String("--logo") && temValor)
      opcoes.logo = args[++i];
    else if (!arg.startsWith(QLatin1String("--")) && opcoes.xml.isEmpty())
      opcoes.xml = arg;
    else
      return false;
  }
  return !opcoes.xml.isEmpty();
}

QByteArray lerArquivo(const QString &caminho) {
  QFile arquivo(caminho);
  if (!arquivo.open(QIODevice::ReadOnly))
    throw base::Exception(QStringLiteral("Não foi possível ler o arquivo: ") + caminho);
  return arquivo.readAll();
}

// Beside the XML, with its name: nota.xml gives nota.pdf.
QString pdfAoLado(const QString &xml) {
  // completeBaseName drops only the last suffix, so nota.v2.xml gives nota.v2.pdf. The folder is
  // that of the XML, not the current one.
  const QFileInfo info(xml);
  return info.absoluteDir().absoluteFilePath(info.completeBaseName() + QStringLiteral(".pdf"));
}

// Returns 2 for wrong usage and 1 for an error while reading or writing.
int run(const QStringList &args) {
  QTextStream out(stdout);
  QTextStream err(stderr);
  Opcoes opcoes;
  if (!lerOpcoes(args, opcoes)) {
    err << "Uso: tarvio-util danfe ARQUIVO.xml [--pdf SAIDA.pdf] [--logo IMAGEM.png]\n";
    return 2;
  }
  try {
    nfe_engine::TNFe nfe;
    nfe.SetXMLString(QString::fromUtf8(lerArquivo(opcoes.xml)));
    // Read before the PDF is written, so an unreadable logo stops the command without leaving a
    // file.
    const QByteArray logo = opcoes.logo.isEmpty() ? QByteArray() : lerArquivo(opcoes.logo);
    const QString destino = opcoes.pdf.isEmpty() ? pdfAoLado(opcoes.xml) : opcoes.pdf;
    nfe_engine::danfe::gravarDanfePdf(nfe, destino, logo);
    // Only a warning: the PDF has been written and the exit code stays 0.
    if (nfe.procNFe.nProt.isEmpty())
      out << "Aviso: NF-e sem protocolo de autorização; o DANFE foi marcado sem valor fiscal\n";
    out << "PDF: " << destino << "\n";
  } catch (const base::Exception &e) {
    // Keeps output already produced ahead of the error message.
    out.flush();
    err << opcoes.xml << ": " << e.message() << "\n";
    return 1;
  }
  return 0;
}

// Adds the command at program start through the initialiser; the value itself is not read here.
const bool registered = registerCommand(
    {QStringLiteral("danfe"),
     QStringLiteral("  danfe ARQUIVO.xml [--pdf SAIDA.pdf] [--logo IMAGEM.png]\n"
                    "      o DANFE (PDF) de uma NF-e guardada (nfeProc, ou NFe sem protocolo);\n"
                    "      sem --pdf, grava ARQUIVO.pdf ao lado do XML"),
     &run});

} // namespace

} // namespace tarvio::util
