// tarvio-util enviar: resends an NF-e file by hand through the engine, as the program sends it.
// A document without signature is signed with the store certificate; a signed one goes as it
// stands, since its signature is what the authority must receive. Either is validated against the
// schemas and transmitted, and the authorised document is written as its nfeProc under its key.
#include "ArquivoEntrada.h"
#include "SchemaFolder.h"
#include "UtilCommand.h"

#include "base/Exception.h"
#include "nfe_engine/ArquivoXML.h"
#include "nfe_engine/ExtrairNFe.h"
#include "nfe_engine/MotorNFe.h"
#include "platform/DataRoot.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <iterator>

namespace tarvio::util {

namespace {

using nfe_engine::NotaFiscal;
using nfe_engine::TMotorNFe;

constexpr auto kPasswordVariable = "TARVIO_CERT_SENHA";
constexpr auto kLote = "1";
// The program's own folders, under the data root.
const QString kPastaXML = QStringLiteral("C:\\Kolt80\\Tarvio\\XML");

struct EnviarArgs {
  QString serie;
  QString certificados;
  QString uf;
  bool producao = false;
  QString schemas;
  QString raizes;
  QString servicos;
  QString pasta;
  QString arquivo;
};

// Folders and files are made absolute here: the engine would put a relative one under the root.
struct OpcaoComValor {
  const char *nome;
  QString EnviarArgs::*campo;
  bool caminho;
};
const OpcaoComValor kOpcoes[] = {
    {"--serie", &EnviarArgs::serie, false},  {"--certificados", &EnviarArgs::certificados, true},
    {"--uf", &EnviarArgs::uf, false},        {"--schemas", &EnviarArgs::schemas, true},
    {"--raizes", &EnviarArgs::raizes, true}, {"--servicos", &EnviarArgs::servicos, true},
    {"--pasta", &EnviarArgs::pasta, true},
};

bool parseArgs(QStringList args, EnviarArgs &out) {
  while (!args.isEmpty()) {
    const QString arg = args.takeFirst();
    if (arg == QLatin1String("--producao")) {
      out.producao = true;
      continue;
    }
    const auto opcao =
        std::find_if(std::begin(kOpcoes), std::end(kOpcoes),
                     [&](const OpcaoComValor &o) { return arg == QLatin1String(o.nome); });
    if (opcao != std::end(kOpcoes)) {
      if (args.isEmpty())
        return false;
      const QString valor = args.takeFirst();
      out.*(opcao->campo) = opcao->caminho ? QDir().absoluteFilePath(valor) : valor;
      continue;
    }
    if (arg.startsWith(QLatin1String("--")) || !out.arquivo.isEmpty())
      return false;
    out.arquivo = arg;
  }
  return !out.serie.isEmpty() && !out.arquivo.isEmpty();
}

QString pastaSchemas(const EnviarArgs &args) {
  if (!args.schemas.isEmpty())
    return args.schemas;
  return defaultSchemaFolder();
}

void configurar(TMotorNFe &motor, const EnviarArgs &args) {
  nfe_engine::TConfiguracoes &c = motor.Configuracoes;
  c.Geral.setSSLLib(nfe_engine::TSSLLib::libWinCrypt);
  c.Arquivos.PathNFe = args.pasta.isEmpty() ? kPastaXML : args.pasta;
  c.Arquivos.PathSalvar = c.Arquivos.PathNFe;
  c.Arquivos.PathSchemas = pastaSchemas(args);
  c.Arquivos.IniServicos = args.servicos;
  c.Arquivos.Salvar = true;
  c.Arquivos.SalvarApenasNFeProcessadas = true;
  c.WebServices.Ambiente = args.producao ? nfe_engine::TnfTipoAmbiente::taProducao
                                         : nfe_engine::TnfTipoAmbiente::taHomologacao;
  c.WebServices.PathRaizesAdicionais = args.raizes;
  c.Certificados.setNumeroSerie(args.serie);
  c.Certificados.setSenha(qEnvironmentVariable(kPasswordVariable));
  motor.SSL.storeFolder = args.certificados;
}

// The reader keeps the wall-clock times but not their UTC offset; a document signed here is
// written with the offset of its own dhEmi rather than that of this machine.
void manterFuso(TMotorNFe &motor, const QString &xml) {
  static const QRegularExpression dhEmi(
      QStringLiteral(R"(<dhEmi>[^<]{19}([+-]\d\d:\d\d)</dhEmi>)"));
  nfe_engine::TTimeZoneConf &fuso = motor.Configuracoes.WebServices.TimeZoneConf;
  const QString offset = dhEmi.match(xml).captured(1);
  if (offset.isEmpty()) {
    fuso.ModoDeteccao = nfe_engine::TTimeZoneModo::tzPorUF;
    return;
  }
  fuso.ModoDeteccao = nfe_engine::TTimeZoneModo::tzManual;
  fuso.setTimeZoneStr(offset);
}

// A signed file (or an nfeProc) is sent as its NFe element stands; the protocol that comes back
// is attached to that element.
void assinarSeNecessario(NotaFiscal &nota, const QString &xml) {
  if (nota.NFe.signature.SignatureValue.isEmpty()) {
    nota.Assinar();
    return;
  }
  nota.XMLAssinado = nfe_engine::ComDeclaracaoUTF8(nfe_engine::ExtrairNFe(xml));
}

void imprimir(const NotaFiscal &nota, QTextStream &out) {
  const nfe_engine::TProcNFe &proc = nota.NFe.procNFe;
  out << "Chave: " << nota.NumID() << "\n"
      << "cStat: " << proc.cStat << "\n"
      << "xMotivo: " << proc.xMotivo << "\n"
      << "Protocolo: " << proc.nProt << "\n"
      << "Arquivo: " << nota.NomeArq << "\n";
}

int enviar(const EnviarArgs &args, QTextStream &out, QTextStream &err) {
  if (!qEnvironmentVariableIsSet(kPasswordVariable)) {
    err << "Defina a senha do certificado na variável de ambiente " << kPasswordVariable << "\n";
    return 2;
  }
  const QString xml = LerArquivoXml(args.arquivo);
  // The engine falls back to its built-in table, the authorities' real addresses, when the
  // named file is missing: a mistyped name must not send the document there.
  if (!args.servicos.isEmpty() && !QFile::exists(args.servicos)) {
    err << "Arquivo: " << args.servicos << " não encontrado\n";
    return 1;
  }

  platform::DataRoot::set(platform::DataRoot::resolve());
  TMotorNFe motor;
  configurar(motor, args);
  // Writing the nfeProc reports its failure here, not by an exception.
  QString erroAoGravar;
  motor.OnErro = [&](const QString &mensagem, const QString &causa) {
    erroAoGravar = mensagem + QLatin1Char(' ') + causa;
  };
  NotaFiscal &nota = motor.NotasFiscais.Add();
  nota.LerXML(xml);
  motor.Configuracoes.WebServices.UF = args.uf.isEmpty() ? nota.NFe.Emit.EnderEmit.UF : args.uf;
  manterFuso(motor, xml);
  assinarSeNecessario(nota, xml);
  nota.Validar();
  motor.WebServices.Envia(QString::fromLatin1(kLote));
  imprimir(nota, out);
  if (!erroAoGravar.isEmpty() || !QFile::exists(nota.NomeArq)) {
    out.flush();
    err << (erroAoGravar.isEmpty() ? QStringLiteral("Erro ao salvar.") : erroAoGravar) << "\n";
    return 1;
  }
  return 0;
}

int run(const QStringList &arguments) {
  QTextStream out(stdout);
  QTextStream err(stderr);
  EnviarArgs args;
  if (!parseArgs(arguments, args)) {
    err << "Uso: tarvio-util enviar --serie NUMERO [--certificados PASTA] [--uf UF] [--producao] "
           "[--schemas PASTA] [--raizes PASTA] [--servicos ARQUIVO.ini] [--pasta PASTA] "
           "ARQUIVO.xml\n";
    return 2;
  }
  try {
    return enviar(args, out, err);
  } catch (const base::Exception &e) {
    out.flush();
    err << e.message() << "\n";
    return 1;
  }
}

const bool registered = registerCommand(
    {QStringLiteral("enviar"),
     QStringLiteral(
         "  enviar --serie NUMERO [--certificados PASTA] [--uf UF] [--producao]\n"
         "         [--schemas PASTA] [--raizes PASTA] [--servicos ARQUIVO.ini] [--pasta PASTA]\n"
         "         ARQUIVO.xml\n"
         "      assina a NF-e quando ainda não assinada (certificado de número de série NUMERO,\n"
         "      senha na variável de ambiente TARVIO_CERT_SENHA), valida e transmite à SEFAZ da\n"
         "      UF (padrão: a do emitente) em homologação, ou em produção com --producao;\n"
         "      imprime cStat, xMotivo, o protocolo e o nfeProc gravado na pasta (padrão:\n"
         "      C:\\Kolt80\\Tarvio\\XML sob a raiz de dados). --raizes: pasta de raízes\n"
         "      confiáveis adicionais; --servicos: tabela de serviços no lugar da embutida"),
     &run});

} // namespace

} // namespace tarvio::util
