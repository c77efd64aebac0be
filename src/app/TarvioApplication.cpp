/*
 * Builds and connects the objects of one run. The data modules come first, then the NF-e emitter
 * and the sale and order processing that work on them, and last the cycle, which receives
 * references to the rest. They share one stop token, one error log and one Comum_. If the KOLT
 * module asks for the end, construction stops half-way, so terminateRequested() must be tested
 * before cycle() is used.
 */
#include "app/TarvioApplication.h"

#include "app/CycleDataModules.h"
#include "app/DataSetModel.h"
#include "app/MenuPrincipal.h"
#include "app/PedidosBoleto.h"
#include "app/ProcessamentoNotaFiscal.h"
#include "base/Exception.h"
#include "data/ModuloDados_CRM.h"
#include "data/ModuloDados_Comum.h"
#include "data/ModuloDados_KOLT.h"
#include "nfe/EmissaoNFe.h"
#include "platform/Notice.h"
#include "replication/EnviarDadosKolt.h"

namespace tarvio::app {

namespace {

// One line per NF-e attempt of the headless run.
QString linhaTentativa(const nfe::TentativaNFe &t) {
  // The arg calls fill %1 to %6 in order, so the text and the chain must change together.
  return QStringLiteral("NF-e: venda %1 empresa %2 número %3 status %4 (%5) boletos %6")
      .arg(t.NumeroVenda)
      .arg(t.CodEmpresa)
      .arg(t.NumeroNFe)
      .arg(t.cStat)
      .arg(t.situacao)
      .arg(t.boletos);
}

} // namespace

TarvioApplication::TarvioApplication(RunMode mode, platform::Notice &notice, LineSink out)
    : notice_(notice), errorLog_(ErrorLog::defaultPath()), headlessView_(out) {
  // Stays null in a headless run; view() relies on that to pick the headless view.
  if (mode == RunMode::Window)
    MenuPrincipalForm1_ = std::make_unique<TMenuPrincipalForm1>();
  createDataModules();
  if (terminateRequested())
    return;

  // Looks the view up on each call instead of keeping a reference to one.
  const auto processEvents = [this] { view().processEvents(); };
  database_ = std::make_unique<CycleDataModules>(*MD_CRM_, *MD_KOLT_, processEvents);
  const auto registrarErro = [this](const QString &mensagem) { errorLog_.write(mensagem); };
  const boleto::AmbienteBoleto ambiente{*MD_CRM_, *MD_KOLT_, *MD_Comum_, Comum_, registrarErro};
  emissor_ = std::make_unique<nfe::TEmissaoNFe>(
      ambiente,
      [ambiente](const nfe_engine::TNFe &nfe, const QString &xml, int venda, int cliente) {
        // The captured bundle is const inside the lambda, so each call works on its own modifiable
        // copy.
        boleto::AmbienteBoleto a = ambiente;
        replication::copiarNFeKolt(a, nfe, xml, {venda, cliente});
      },
      [out](const nfe::TentativaNFe &t) { out(linhaTentativa(t)); });
  vendas_ = std::make_unique<ProcessamentoNotaFiscal>(*MD_CRM_, *MD_KOLT_, Comum_, *emissor_,
                                                      processEvents, stop_);
  pedidos_ = std::make_unique<PedidosBoleto>(
      boleto::AmbienteBoleto{*MD_CRM_, *MD_KOLT_, *MD_Comum_, Comum_, registrarErro}, processEvents,
      stop_);
  cycle_ = std::make_unique<EmissionCycle>(*database_, view(), *vendas_, *pedidos_, notice_,
                                           errorLog_, stop_);
  // Connected last because the show handler dereferences cycle_, which must exist before the
  // window is shown.
  if (MenuPrincipalForm1_) {
    DataSource1_ = std::make_unique<DataSetModel>(MD_CRM_->QyVendas);
    MenuPrincipalForm1_->setDataSource(DataSource1_.get());
    MenuPrincipalForm1_->setFormShowHandler([this] { cycle_->FormShow(); });
  }
}

// Members are destroyed in reverse order of declaration, so DataSource1_ goes while the window
// still exists.
TarvioApplication::~TarvioApplication() {
  // The window lets go of the grid's model before the model goes.
  if (MenuPrincipalForm1_)
    MenuPrincipalForm1_->setDataSource(nullptr);
}

// A failure of the CRM connection is shown and the program goes on; the KOLT module shows its
// own and asks for the end of the program.
void TarvioApplication::createDataModules() {
  MD_CRM_ = std::make_unique<data::TMD_CRM>();
  try {
    // If this throws, the module object remains, so the references taken from it later are still
    // valid.
    MD_CRM_->DataModuleCreate();
  } catch (const base::Exception &e) {
    errorLog_.write(e.message());
    notice_.show(e.message(), platform::Notice::Kind::Error);
  }
  MD_Comum_ = std::make_unique<data::TMD_Comum>();
  MD_KOLT_ = std::make_unique<data::TMD_KOLT>(notice_);
  // The failure tested next comes back as a flag, not an exception; here its text is only logged.
  MD_KOLT_->DataModuleCreate();
  if (MD_KOLT_->terminateRequested())
    errorLog_.write(MD_KOLT_->failureText());
}

bool TarvioApplication::terminateRequested() const { return MD_KOLT_->terminateRequested(); }

MenuPrincipalView &TarvioApplication::view() {
  if (MenuPrincipalForm1_)
    return *MenuPrincipalForm1_;
  return headlessView_;
}

} // namespace tarvio::app
