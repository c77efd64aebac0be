/*
 * Walks a selection of sales or orders and writes a line for each row. Both classes hand their
 * selection, sink and event callback to logRows and differ only in the words they print. Nothing
 * here opens or rewinds the selection, so the walk starts at the row where the caller left it.
 */
#include "app/LoggingProcessing.h"

#include "app/StopToken.h"
#include "data/TDataSet.h"

namespace tarvio::app {

namespace {

void logRows(data::TDataSet &selection, const QString &unit, const QString &row,
             const LineSink &out, const std::function<void()> &processEvents,
             const StopToken &stop) {
  // The stop is tested before a row is begun, so a request that arrives during processEvents still
  // lets the current row be written.
  while (!selection.Eof() && !stop.requested()) {
    processEvents();
    const auto field = [&](const char *name) {
      return selection.FieldByName(QString::fromLatin1(name)).AsString();
    };
    // This form of arg fills all markers in one pass, so a field value containing "%1" is printed
    // unchanged.
    out(QStringLiteral("%1: %2 %3 Situacao=%4 Status=%5 NumeroCli=%6")
            .arg(unit, row, field("NumeroVenda"), field("Situacao"), field("Status"),
                 field("NumeroCli")));
    selection.Next();
  }
}

} // namespace

LoggingProcessamentoVendas::LoggingProcessamentoVendas(data::TDataSet &QyVendas, LineSink out,
                                                       std::function<void()> processEvents,
                                                       const StopToken &stop)
    : QyVendas_(QyVendas), out_(std::move(out)), processEvents_(std::move(processEvents)),
      stop_(stop) {}

void LoggingProcessamentoVendas::ProcessarNotaFiscalBoleto() {
  logRows(QyVendas_, QStringLiteral("ProcessarNotaFiscalBoleto"), QStringLiteral("venda"), out_,
          processEvents_, stop_);
}

LoggingProcessamentoPedidos::LoggingProcessamentoPedidos(data::TDataSet &QyVendas, LineSink out,
                                                         std::function<void()> processEvents,
                                                         const StopToken &stop)
    : QyVendas_(QyVendas), out_(std::move(out)), processEvents_(std::move(processEvents)),
      stop_(stop) {}

void LoggingProcessamentoPedidos::ProcessaBoletoPedido() {
  logRows(QyVendas_, QStringLiteral("ProcessaBoletoPedido"), QStringLiteral("pedido"), out_,
          processEvents_, stop_);
}

} // namespace tarvio::app
