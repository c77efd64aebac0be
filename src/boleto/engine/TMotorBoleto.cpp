/*
 * Drives the two outputs of a list of titles: the remittance file and, through the linked
 * renderer, the PDFs. For a remittance it checks the data, settles the path, collects the records
 * in memory and only then writes them. The bank object supplies the content of the records, while
 * this code fixes their order. Engine and renderer point at each other, and setBoletoFC changes
 * both ends together.
 */
#include "boleto/engine/TMotorBoleto.h"

#include "base/Exception.h"
#include "boleto/engine/BoletoText.h"
#include "boleto/engine/ConferenciaBoleto.h"
#include "boleto/engine/RegistrosRemessa.h"
#include "boleto/engine/TBancoClass.h"
#include "boleto/engine/TBoletoFCClass.h"
#include "platform/AtomicFile.h"
#include "platform/DataRoot.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

namespace tarvio::boleto {

using base::Exception;

TMotorBoleto::TMotorBoleto() = default;

// The renderer is not owned here and may live longer, so its pointer back to this engine is
// cleared.
TMotorBoleto::~TMotorBoleto() { setBoletoFC(nullptr); }

// The constructor of the title reads Banco and Cedente, so both must be set up before titles are
// added.
TTitulo &TMotorBoleto::CriarTituloNaLista() { return ListadeBoletos.Add(TTitulo(*this)); }

int TMotorBoleto::IndiceDoTitulo(const TTitulo &titulo) const {
  // Titles are compared by address, not by content: a copy of a listed title gives -1, and two
  // titles with equal data keep separate positions.
  for (int i = 0; i < ListadeBoletos.Count(); ++i)
    if (&ListadeBoletos[i] == &titulo)
      return i;
  return -1;
}

void TMotorBoleto::checarListaNaoVazia() const {
  if (ListadeBoletos.Count() == 0)
    throw Exception(QStringLiteral("Lista de Boletos está vazia"));
}

// When several fields are missing, the first check that throws decides the message, so this order
// is visible to the user.
void TMotorBoleto::ChecarDadosObrigatorios() {
  EhObrigatorioNomeBeneficiario();
  EhObrigatorioConta();
  EhObrigatorioContaDV();
  EhObrigatorioAgencia();
  EhObrigatorioAgenciaDV();
}

void TMotorBoleto::EhObrigatorioAgencia() { Banco.BancoClass().EhObrigatorioAgencia(); }
void TMotorBoleto::EhObrigatorioAgenciaDV() { Banco.BancoClass().EhObrigatorioAgenciaDV(); }
void TMotorBoleto::EhObrigatorioConta() { Banco.BancoClass().EhObrigatorioConta(); }
void TMotorBoleto::EhObrigatorioContaDV() { Banco.BancoClass().EhObrigatorioContaDV(); }
void TMotorBoleto::EhObrigatorioNomeBeneficiario() {
  Banco.BancoClass().EhObrigatorioNomeBeneficiario();
}

QString TMotorBoleto::GerarRemessa(int numeroRemessa) {
  // GerarRemessaStream repeats these two checks because it can be called directly; here they run
  // early so that an empty list or missing data does not create the folder.
  checarListaNaoVazia();
  ChecarDadosObrigatorios();
  const QString pasta = platform::mapPath(DirArqRemessa);
  if (!pasta.isEmpty())
    QDir().mkpath(pasta);
  // The result of mkpath is not needed, because this test also catches a folder that could not be
  // created.
  if (pasta.isEmpty() || !QFileInfo(pasta).isDir())
    throw Exception(QStringLiteral("Diretório inválido:") + kQuebraLinha + DirArqRemessa);

  // The whole content goes to memory first, so an exception while building records leaves an
  // existing file as it was.
  QBuffer conteudo;
  conteudo.open(QIODevice::WriteOnly);
  const QString caminho = GerarRemessaStream(numeroRemessa, conteudo);
  if (!platform::writeFileAtomically(caminho, conteudo.data()))
    throw Exception(QStringLiteral("Não foi possível gravar o arquivo de remessa:") + kQuebraLinha +
                    caminho);
  return caminho;
}

QString TMotorBoleto::GerarRemessaStream(int numeroRemessa, QIODevice &stream) {
  checarListaNaoVazia();
  ChecarDadosObrigatorios();
  conferirRemessa();
  const QString caminho = caminhoRemessa();
  RegistrosRemessa remessa(RemoveAcentosArqRemessa ? RegistrosRemessa::Acentos::Remover
                                                   : RegistrosRemessa::Acentos::Manter);
  // A record of 400 characters and its line break for each title, with the header and trailer.
  remessa.reserve((ListadeBoletos.Count() + 2) * 402);
  // The stream receives its bytes only after the last record is built, so a title that throws half
  // way leaves it untouched.
  registrosRemessa(numeroRemessa, remessa);
  stream.write(remessa.bytes());
  return caminho;
}

// Everything is checked before the first record, so a refused remittance writes nothing.
void TMotorBoleto::conferirRemessa() const {
  conferirBanco(Banco);
  conferirFormatoRemessa(Banco, LayoutRemessa);
  for (const TTitulo &titulo : ListadeBoletos) {
    conferirTitulo(Banco, titulo);
    conferirInstrucoesRemessa(Banco, titulo);
  }
}

// A name given by the caller must stay inside DirArqRemessa.
QString TMotorBoleto::caminhoRemessa() {
  if (NomeArqRemessa.isEmpty())
    return Banco.CalcularNomeArquivoRemessa();
  if (NomeArqRemessa.contains(QLatin1Char('/')) || NomeArqRemessa.contains(QLatin1Char('\\')) ||
      NomeArqRemessa == QLatin1String("..") || NomeArqRemessa == QLatin1String("."))
    throw Exception(QStringLiteral("Nome de arquivo de remessa inválido: ") + NomeArqRemessa);
  return platform::joinPath(platform::mapPath(DirArqRemessa), NomeArqRemessa);
}

// The records in file order. The CNAB 240 counters start from zero for every file, also after
// one that failed half way.
void TMotorBoleto::registrosRemessa(int numeroRemessa, RegistrosRemessa &remessa) {
  TBancoClass &layout = Banco.BancoClass();
  // The 400 layout functions append to remessa themselves, whereas the 240 ones below return text
  // that is appended here.
  if (LayoutRemessa == TLayoutRemessa::c400) {
    Banco.GerarRegistroHeader400(numeroRemessa, remessa);
    for (TTitulo &titulo : ListadeBoletos)
      Banco.GerarRegistroTransacao400(titulo, remessa);
    Banco.GerarRegistroTrailler400(remessa);
    return;
  }
  layout.QtdRegsLote = 0;
  layout.QtdRegsCobranca = 0;
  layout.VlrRegsCobranca = base::Currency();
  remessa.append(Banco.GerarRegistroHeader240(numeroRemessa));
  for (TTitulo &titulo : ListadeBoletos) {
    const QString segmentos = Banco.GerarRegistroTransacao240(titulo);
    // A title for which the layout returns no segments adds no empty record.
    if (!segmentos.isEmpty())
      remessa.append(segmentos);
  }
  // The trailer is built from the records collected so far, before it is appended itself, so it
  // must stay last.
  remessa.append(Banco.GerarRegistroTrailler240(remessa));
}

// The old renderer is unlinked before the new one is stored, so it no longer reaches this engine.
// Passing the current renderer again changes nothing, and nullptr only unlinks.
void TMotorBoleto::setBoletoFC(TBoletoFCClass *renderer) {
  if (boletoFC_ != nullptr && boletoFC_ != renderer)
    boletoFC_->MotorBoleto = nullptr;
  boletoFC_ = renderer;
  if (renderer != nullptr)
    renderer->MotorBoleto = this;
}

QString TMotorBoleto::GerarPDF(int indice) {
  if (boletoFC_ == nullptr)
    throw Exception(QStringLiteral("Nenhum componente \"BoletoFC\" associado"));
  // Only the required data is checked here; the renderer's GerarPDF checks the list and the index.
  ChecarDadosObrigatorios();
  return boletoFC_->GerarPDF(indice);
}

} // namespace tarvio::boleto
