/*
 * Checks an installation step by step and writes a line for each result. Every step is a function
 * that returns a detail text or throws; Checks::run turns either outcome into a line and remembers
 * a failure. The general checks come first, then the two databases, and the companies only when
 * the KOLT database could be opened. For each company, the profile check sets up the engine that
 * the certificate and address checks then read, so that order must be kept.
 */
#include "app/InstallationCheck.h"

#include "app/Installation.h"
#include "base/Exception.h"
#include "base/FormatSettings.h"
#include "common/Comum.h"
#include "common/ConfiguraMotorNFe.h"
#include "data/ModuloDados_CRM.h"
#include "data/ModuloDados_Comum.h"
#include "data/ModuloDados_KOLT.h"
#include "nfe_engine/MotorNFe.h"
#include "platform/Clock.h"
#include "platform/DataRoot.h"
#include "platform/InstallationSettings.h"
#include "platform/Notice.h"

#include <QDir>
#include <QFileInfo>
#include <functional>

namespace tarvio::app {

namespace {

// Swallows notices: a failing module is reported by its check line instead.
class SilentNotice final : public platform::Notice {
public:
  void show(const QString &, Kind) override {}
};

// The services every sale needs.
const char *const kServicos[] = {"NfeAutorizacao", "NfeRetAutorizacao", "NfeConsultaProtocolo"};

// Holds the sink by reference, so the sink must outlive this object. Once set, failed_ is never
// cleared, so a later success does not hide an earlier failure.
class Checks {
public:
  explicit Checks(const LineSink &out) : out_(out) {}

  // Runs one check: its detail on success, the exception's text on failure.
  bool run(const QString &what, const std::function<QString()> &check) {
    // check() runs while the line is being built, so a check that throws leaves no "OK" line
    // behind.
    try {
      out_(QStringLiteral("OK     %1: %2").arg(what, check()));
      return true;
    } catch (const std::exception &e) {
      // The program's own exceptions carry a QString, taken as it is; for others what() is read as
      // UTF-8.
      const auto *own = dynamic_cast<const base::Exception *>(&e);
      fail(what, own ? own->message() : QString::fromUtf8(e.what()));
      return false;
    }
  }
  void fail(const QString &what, const QString &why) {
    QString text = why;
    // simplified() below joins the blanks that this leaves, so "a\r\nb" is written as "a b" and
    // the failure stays on one line.
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    out_(QStringLiteral("FALHA  %1: %2").arg(what, text.simplified()));
    failed_ = true;
  }
  bool failed() const { return failed_; }

private:
  const LineSink &out_;
  bool failed_ = false;
};

QString schemaFolderCheck(const platform::InstallationSettings &settings) {
  const QString folder = platform::mapPath(settings.schemaFolder);
  // This one file stands for the whole folder; it is only looked for, not opened.
  if (!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("nfe_v4.00.xsd"))))
    throw base::Exception(QStringLiteral("a pasta ") + folder +
                          QStringLiteral(" não tem os schemas do leiaute 4.00 (nfe_v4.00.xsd)"));
  return folder;
}

QString serviceTableCheck(const platform::InstallationSettings &settings) {
  if (const QString problem = serviceTableProblem(settings); !problem.isEmpty())
    throw base::Exception(problem);
  return serviceTableInUse(settings);
}

QString crmCheck(data::TMD_CRM &crm) {
  crm.DataModuleCreate();
  crm.ZConnection1.ensureConnected();
  return crm.ZConnection1.attachTarget();
}

// The KOLT connection file is created at the program's start when missing; a check creates
// nothing, so a missing file is a failure here.
QString koltCheck(data::TMD_KOLT &kolt) {
  const QString file = platform::mapPath(data::TMD_KOLT::ConnectionFile);
  if (!QFileInfo::exists(file))
    throw base::Exception(QStringLiteral("o arquivo de conexão ") + file +
                          QStringLiteral(" não existe (o programa o cria ao iniciar)"));
  kolt.DataModuleCreate();
  // A failure that the module flags instead of throwing becomes an exception here, so that run can
  // report it.
  if (kolt.terminateRequested())
    throw base::Exception(kolt.failureText());
  return kolt.ZConnection1.attachTarget();
}

QString certificateCheck(nfe_engine::TMotorNFe &motor) {
  // The SSL settings are applied before the certificate is loaded, and its data is read only after
  // the load.
  motor.AplicarConfiguracoesSSL();
  motor.SSL.CarregarCertificado();
  const nfe_engine::TDadosCertificado &dados = motor.SSL.DadosCertificado();
  const QString detail =
      QStringLiteral("série %1, %2, válido até %3")
          .arg(motor.SSL.NumeroSerie(), dados.RazaoSocial, base::DateToStr(dados.DataVenc));
  // The expiry is compared with the program's clock. The detail is built before this test so that
  // the failure line also shows the series, the holder and the date.
  if (dados.DataVenc < platform::processClock().Now())
    throw base::Exception(QStringLiteral("certificado vencido: ") + detail);
  return detail;
}

QString addressesCheck(nfe_engine::TMotorNFe &motor) {
  const nfe_engine::TConfiguracoesWebServices &ws = motor.Configuracoes.WebServices;
  QStringList found;
  for (const char *servico : kServicos) {
    // Declared inside the loop, so each lookup starts from 4.0 whatever the previous call left in
    // it.
    double versao = 4.0;
    QString url, namespaceServico, soapAction;
    motor.WebServices.LerServicoDeParams(QStringLiteral("NFe"), ws.UF, ws.Ambiente,
                                         QLatin1String(servico), versao, url, namespaceServico,
                                         soapAction);
    found << url;
  }
  return found.join(QStringLiteral(" "));
}

void checkCompanies(Checks &checks, data::TMD_KOLT &kolt) {
  data::TTable &empresas = kolt.TbCadEmpresas;
  empresas.Open();
  if (empresas.Eof())
    checks.fail(QStringLiteral("Empresas"), QStringLiteral("CadEmpresas não tem nenhuma empresa"));
  // One module and one Comum serve all companies in turn; the profile check below refills them for
  // the current row.
  data::TMD_Comum md;
  comum::Comum comum;
  for (empresas.First(); !empresas.Eof(); empresas.Next()) {
    const QString empresa =
        QStringLiteral("Empresa ") + empresas.FieldByName(QStringLiteral("CodEmpresa")).AsString();
    // When the profile fails, the other two checks are skipped, as the engine could still hold the
    // settings of the company before. The loop then moves on to the next row.
    if (!checks.run(empresa + QStringLiteral(" perfil"), [&] {
          comum.CarregarDadosEmpresa(kolt);
          comum::ConfiguraGeralMotorNFe(md, comum);
          comum::configuraCertificadoMotorNFe(md.MotorNFe1, comum);
          const auto &ws = md.MotorNFe1.Configuracoes.WebServices;
          return QStringLiteral("UF %1, ambiente %2")
              .arg(ws.UF, ws.Ambiente == nfe_engine::TnfTipoAmbiente::taProducao
                              ? QStringLiteral("produção")
                              : QStringLiteral("homologação"));
        }))
      continue;
    // The result is not needed here: the addresses are checked even when the certificate fails,
    // and Checks keeps the failure.
    checks.run(empresa + QStringLiteral(" certificado"),
               [&] { return certificateCheck(md.MotorNFe1); });
    checks.run(empresa + QStringLiteral(" endereços SEFAZ"),
               [&] { return addressesCheck(md.MotorNFe1); });
  }
  empresas.Close();
}

} // namespace

int runInstallationCheck(const LineSink &out) {
  Checks checks(out);
  const platform::InstallationSettings settings = platform::InstallationSettings::current();
  checks.run(QStringLiteral("Raiz de dados"), [] {
    const QString root = platform::DataRoot::get();
    if (!QFileInfo(root).isDir())
      throw base::Exception(QStringLiteral("a pasta ") + root + QStringLiteral(" não existe"));
    return root;
  });
  checks.run(QStringLiteral("Tabela de serviços"), [&] { return serviceTableCheck(settings); });
  checks.run(QStringLiteral("Schemas"), [&] { return schemaFolderCheck(settings); });

  data::TMD_CRM crm;
  checks.run(QStringLiteral("Banco CRM"), [&] { return crmCheck(crm); });
  SilentNotice notice;
  data::TMD_KOLT kolt(notice);
  // koltCheck prepares the module whose company table is walked next, so without it no company
  // line is written. Failures of single companies are recorded by the nested runs and do not
  // throw, so the "Empresas" line only tells that the walk reached its end.
  if (checks.run(QStringLiteral("Banco KOLT"), [&] { return koltCheck(kolt); }))
    checks.run(QStringLiteral("Empresas"), [&] {
      checkCompanies(checks, kolt);
      return QStringLiteral("verificadas");
    });
  out(checks.failed() ? QStringLiteral("Verificação: há falhas")
                      : QStringLiteral("Verificação: tudo certo"));
  // One failed check among many is enough for 1.
  return checks.failed() ? 1 : 0;
}

} // namespace tarvio::app
