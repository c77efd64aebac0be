#pragma once

#include "base/Currency.h"
#include "nfe/EmissorNFe.h"
#include "nfe/NumeracaoNFe.h"

#include <QString>
#include <functional>

namespace tarvio::comum {
class Comum;
}

namespace tarvio::data {
class TDataSet;
class TMD_CRM;
class TMD_KOLT;
class TMemTable;
} // namespace tarvio::data

namespace tarvio::nfe {

// Unit ProcessarNotaFiscalBoleto: the pending sales of MD_CRM.QyVendas become NF-e. Each sale is
// claimed, its items go to one company (the one its seller record names) or, product by product,
// to companies 3 and 4; each company's items are handed to the NF-e builder with the company's
// profile and next number; the outcome goes to ErrosGerais or VendasLogMov; the sale is closed as
// "PD" and released. Errors of the builder are recorded; any other error is thrown and leaves the
// sale claimed until the next cycle releases it.
class TProcessarNotaFiscalBoleto {
public:
  TProcessarNotaFiscalBoleto(data::TMD_CRM &crm, data::TMD_KOLT &kolt, comum::Comum &comum,
                             EmissorNFe &emissor, std::function<void()> processEvents);

  // Walks QyVendas from its current row to the end.
  void ProcessarNotaFiscalBoleto();

  // Asked before each sale, never within one: true stops the walk there, leaving the remaining
  // sales untouched.
  std::function<bool()> paradaSolicitada = [] { return false; };

private:
  struct Venda {
    int NumeroVenda = 0;
    int NumeroCli = 0;
    QString Situacao;
    base::Currency ValorFrete;
    base::Currency ValorODA;
  };

  Venda vendaAtual();
  int empresaDoVendedor(const Venda &venda);
  bool reservar(const Venda &venda);
  void processarDividida(const Venda &venda);
  void processarEmpresaUnica(const Venda &venda, int codEmpresa);
  void selecionarItens(const Venda &venda, const std::function<void(data::TDataSet &)> &colocar);
  void colocarDividida(data::TDataSet &item);
  void abrirClienteECustomizacao(const Venda &venda);
  void faturarEmpresa(const Venda &venda, int codEmpresa, data::TMemTable &itens,
                      NumeracaoAusente ausente, const std::optional<ParteDaVenda> &parte);
  QString prepararEmpresa(int codEmpresa, NumeracaoAusente ausente);
  ResultadoEmissao emitir(const std::optional<ParteDaVenda> &parte);
  void concluir(const Venda &venda);

  data::TMD_CRM &crm_;
  data::TMD_KOLT &kolt_;
  comum::Comum &comum_;
  EmissorNFe &emissor_;
  std::function<void()> processEvents_;
  QString NomeUsuarioVenda;
};

} // namespace tarvio::nfe
