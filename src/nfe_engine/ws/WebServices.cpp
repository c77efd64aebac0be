/*
 * Drives the service objects for sending and querying documents, and keeps the service table they
 * look addresses up in. EnviarNFe clears old results, checks the batch, signs, validates and hands
 * over to Envia, which submits it and passes the receipt on to Retorno. Consultar runs the query
 * object once per key. Failures leave as exceptions.
 */
#include "nfe_engine/ws/WebServices.h"

#include "base/Exception.h"
#include "nfe_engine/MotorNFe.h"
#include "nfe_engine/ssl/DFeSSL.h"
#include "nfe_engine/ws/TDFeHttpCurl.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace tarvio::nfe_engine {
namespace {

constexpr int maximoNFe = 50;

// The external table: the configured file, which must exist, or the program's folder +
// "MotorNFeServicos.ini" when that file is there (none: the built-in table).
QString arquivoServicos(const TConfiguracoes &cfg) {
  // A configured name is returned without checking that the file exists; carregarParamsServicos
  // raises the error, so a wrong name is not quietly replaced.
  if (!cfg.Arquivos.IniServicos.trimmed().isEmpty())
    return cfg.Arquivos.IniServicos;
  if (QCoreApplication::instance() == nullptr)
    return QString();
  const QString beside = QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                         cfg.WebServices.ResourceName + QStringLiteral(".ini");
  return QFileInfo::exists(beside) ? beside : QString();
}

} // namespace

// The service objects are declared before motor_ and so are built before it is bound; their
// constructors may keep the reference to this object but must not call motor() or ssl().
TWebServices::TWebServices(TMotorNFe &motor)
    : Enviar(*this), Retorno(*this), Consulta(*this), motor_(motor) {
  registrarTDFeHttpCurl();
}

TDFeSSL &TWebServices::ssl() const { return motor_.SSL; }

const ServiceTable &TWebServices::tabela() {
  TConfiguracoesWebServices &ws = motor_.Configuracoes.WebServices;
  // The lines are compared by content, so an edit made in place also rebuilds the table. A rebuild
  // ends the life of the table returned earlier.
  if (tabela_ && ws.Params == paramsDaTabela_)
    return *tabela_;
  // The loaded lines are stored in the configuration, so the next call finds both lists equal and
  // reads no file.
  if (ws.Params.isEmpty())
    ws.Params = carregarParamsServicos(arquivoServicos(motor_.Configuracoes), ws.ResourceName);
  tabela_.emplace(ws.Params, ws.ResourceName);
  paramsDaTabela_ = ws.Params;
  return *tabela_;
}

void TWebServices::LerServicoDeParams(const QString &ModeloDFe, const QString &UF,
                                      TnfTipoAmbiente TipoAmbiente, const QString &NomeServico,
                                      double &Versao, QString &URL, QString &Servico,
                                      QString &SoapAction) {
  tabela().LerServicoDeParams(motor_.Schemas, motor_.Configuracoes.Arquivos.PathSchemas, ModeloDFe,
                              UF, TipoAmbiente, NomeServico, Versao, URL, Servico, SoapAction);
}

bool TWebServices::Envia(const QString &ALote, bool ASincrono, bool AZipado) {
  Enviar.Lote = ALote;
  Enviar.Sincrono = ASincrono;
  Enviar.Zipado = AZipado;
  if (!Enviar.Executar())
    throw base::EDFeException(Enviar.Msg());
  // A synchronous batch ends here unless the answer has both status 103 and a receipt; then it is
  // polled like an asynchronous one.
  if (ASincrono && (Enviar.Recibo.isEmpty() || Enviar.cStat != 103))
    return true;
  Retorno.Recibo = Enviar.Recibo;
  if (!Retorno.Executar())
    throw base::EDFeException(Retorno.Msg());
  return true;
}

bool TWebServices::EnviarNFe(const QString &ALote, bool Imprimir, bool Sincrono, bool Zipado) {
  Enviar.Clear();
  Retorno.Clear();
  TNotasFiscais &notas = motor_.NotasFiscais;
  if (notas.Count() == 0)
    throw base::EDFeException(QStringLiteral("ERRO: Nenhuma NF-e adicionada ao Lote"));
  // 50 documents pass and 51 raise, before anything is signed.
  if (notas.Count() > maximoNFe)
    throw base::EDFeException(
        QStringLiteral("ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. "
                       "Quantidade atual: ") +
        QString::number(notas.Count()));
  // An exception from signing or validation stops the batch before any request goes out.
  notas.Assinar();
  notas.Validar();
  // No DANFE renderer belongs to the engine, so a print request has nothing to print with.
  return Envia(ALote, Sincrono, Zipado);
}

bool TWebServices::Consultar(const QString &AChave, bool AExtrairEventos) {
  TNotasFiscais &notas = motor_.NotasFiscais;
  if (AChave.isEmpty() && notas.Count() == 0)
    throw base::EDFeException(
        QStringLiteral("ERRO: Nenhuma Nota Fiscal Eletrônica ou Chave Informada!"));
  const auto consultar = [&](const QString &chave) {
    // Cleared for each key so nothing carries over; after several documents, Consulta holds the
    // last query.
    Consulta.Clear();
    Consulta.setNFeChave(chave);
    Consulta.ExtrairEventos = AExtrairEventos;
    Consulta.Executar();
  };
  if (!AChave.isEmpty()) {
    // A query by explicit key discards the documents loaded in the engine.
    notas.Clear();
    consultar(AChave);
    return true;
  }
  for (int i = 0; i < notas.Count(); ++i)
    consultar(notas.Items(i).NumID());
  return true;
}

} // namespace tarvio::nfe_engine
