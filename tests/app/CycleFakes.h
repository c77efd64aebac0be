#pragma once

#include "app/CycleDatabase.h"
#include "app/MenuPrincipalView.h"
#include "app/ProcessamentoPedidos.h"
#include "app/ProcessamentoVendas.h"
#include "base/Exception.h"

#include <QStringList>
#include <functional>

namespace tarvio::app::testing {

// One trail of what the cycle did, in order, across the database, the view and the processing.
struct Trail {
  QStringList events;
  void add(const QString &e) { events.append(e); }
};

class FakeCycleDatabase final : public CycleDatabase {
public:
  explicit FakeCycleDatabase(Trail &trail) : trail_(trail) {}

  bool paused = false;
  bool sales = false;
  bool orders = false;
  // Matched against the names passed to step. selectedNumbers and outcomesOf do not go through
  // step, so they cannot be made to fail here and leave no event.
  QString failAt;         // the step that raises a database error
  QList<int> selection;   // NumeroVenda of the rows of each selection
  OutcomesBySale records; // the outcome records as the processing leaves them

  // The comma runs step first, so the event is recorded, and an error raised, before the answer is
  // given.
  bool servicePaused() override { return step("servicePaused"), paused; }
  void openKoltTables() override { step("openKoltTables"); }
  void releaseStaleClaims() override { step("releaseStaleClaims"); }
  bool selectPendingSales() override { return step("selectPendingSales"), sales; }
  bool selectPendingOrders() override { return step("selectPendingOrders"), orders; }
  QList<int> selectedNumbers() override { return selection; }
  // Reads records at the moment of the call, so changes made by the processing show up as a
  // difference between two calls. A number without a record gets a default one.
  OutcomesBySale outcomesOf(const QList<int> &numbers) override {
    OutcomesBySale found;
    for (const int n : numbers)
      found.insert(n, records.value(n));
    return found;
  }
  void closeCrmDatasets() override { step("closeCrmDatasets"); }
  void emptyMemoryTables() override { step("emptyMemoryTables"); }

private:
  void step(const QString &name) {
    // Recorded before the throw, so the trail also shows the step that failed.
    trail_.add(name);
    if (name == failAt)
      throw base::Exception(QStringLiteral("Erro de banco em ") + name);
  }
  Trail &trail_;
};

class FakeView final : public MenuPrincipalView {
public:
  explicit FakeView(Trail &trail) : trail_(trail) {}

  bool label1Visible = false;
  bool label2Visible = false;
  QString label2 = QStringLiteral("Label2");
  QString label3 = QStringLiteral("Label3");
  // Keeps each text in turn, while label2 holds just the latest; the countdown tests need the
  // whole series.
  QStringList label2Texts;
  QStringList summaries;
  std::function<void()> onLabel3; // lets a test act while a status line is set

  void showWaitMessage() override { trail_.add("showWaitMessage"); }
  void closeWaitMessage() override { trail_.add("closeWaitMessage"); }
  // Visibility and the Label2 text are kept as state and left out of the trail, so the 60
  // countdown texts do not crowd the event list.
  void setLabel1Visible(bool v) override { label1Visible = v; }
  void setLabel2Visible(bool v) override { label2Visible = v; }
  void setLabel2Text(const QString &t) override {
    label2 = t;
    label2Texts.append(t);
  }
  void setLabel3Text(const QString &t) override {
    label3 = t;
    trail_.add("Label3=" + t);
    // Runs after the text is stored and recorded, so a hook that throws still leaves its Label3
    // event behind.
    if (onLabel3)
      onLabel3();
  }
  void repaintLabel3() override {}
  void selectionChanged() override {}
  void showCycleSummary(const QString &line) override { summaries.append(line); }
  void processEvents() override {}

private:
  Trail &trail_;
};

class FakeVendas final : public ProcessamentoVendas {
public:
  explicit FakeVendas(Trail &trail) : trail_(trail) {}
  std::function<void()> during; // what the processing writes
  void ProcessarNotaFiscalBoleto() override {
    trail_.add("ProcessarNotaFiscalBoleto");
    // Runs inside the processing call, after the event, which is where a test changes the outcome
    // records.
    if (during)
      during();
  }
  void ResolverPendentes() override { trail_.add("ResolverPendentes"); }

private:
  Trail &trail_;
};

class FakePedidos final : public ProcessamentoPedidos {
public:
  explicit FakePedidos(Trail &trail) : trail_(trail) {}
  bool fail = false;
  void ProcessaBoletoPedido() override {
    // The event comes first, so a failing call still appears in the trail.
    trail_.add("ProcessaBoletoPedido");
    if (fail)
      throw base::Exception(QStringLiteral("Falha no boleto do pedido"));
  }

private:
  Trail &trail_;
};

} // namespace tarvio::app::testing
