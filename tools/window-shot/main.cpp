// tarvio-window-shot ROOT OUT.png
//
// Opens the data modules on the databases under ROOT, shows the real main window (offscreen
// unless QT_QPA_PLATFORM says otherwise) and runs one cycle whose sale processing saves a picture
// of the window while the pending sales fill the grid. Nothing in the databases is changed.

#include "app/CycleDataModules.h"
#include "app/DataSetModel.h"
#include "app/EmissionCycle.h"
#include "app/ErrorLog.h"
#include "app/MenuPrincipal.h"
#include "app/ProcessamentoPedidos.h"
#include "app/ProcessamentoVendas.h"
#include "base/FormatSettings.h"
#include "data/ModuloDados_CRM.h"
#include "data/ModuloDados_KOLT.h"
#include "platform/DataRoot.h"
#include "platform/Notice.h"

#include <QApplication>
#include <QPixmap>
#include <cstdio>

using namespace tarvio;

namespace {

class Snapshot final : public app::ProcessamentoVendas, public app::ProcessamentoPedidos {
public:
  Snapshot(app::TMenuPrincipalForm1 &form, QString file) : form_(form), file_(std::move(file)) {}
  bool saved = false;

  void ProcessarNotaFiscalBoleto() override {
    form_.processEvents();
    saved = form_.grab().save(file_, "PNG");
  }
  void ProcessaBoletoPedido() override {}
  void ResolverPendentes() override {}

private:
  app::TMenuPrincipalForm1 &form_;
  QString file_;
};

} // namespace

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fputs("uso: tarvio-window-shot RAIZ SAIDA.png\n", stderr);
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qtApp(argc, argv);
  platform::DataRoot::set(QString::fromLocal8Bit(argv[1]));
  base::FormatSettings::applyBrazilian();
  platform::LogNotice notice;

  app::TMenuPrincipalForm1 form;
  data::TMD_CRM crm;
  crm.DataModuleCreate();
  data::TMD_KOLT kolt(notice);
  kolt.DataModuleCreate();
  if (kolt.terminateRequested())
    return 1;

  app::DataSetModel DataSource1(crm.QyVendas);
  form.setDataSource(&DataSource1);
  app::CycleDataModules database(crm, kolt, [&form] { form.processEvents(); });
  Snapshot snapshot(form, QString::fromLocal8Bit(argv[2]));
  app::ErrorLog log(app::ErrorLog::defaultPath());
  app::EmissionCycle cycle(database, form, snapshot, snapshot, notice, log);
  form.setFormShowHandler([&cycle] { cycle.FormShow(); });
  form.show();
  const bool ok = cycle.runTimer1();
  form.setDataSource(nullptr);
  if (!snapshot.saved) {
    std::fputs("tarvio-window-shot: nenhuma venda pendente, nada foi salvo\n", stderr);
    return 1;
  }
  return ok ? 0 : 1;
}
