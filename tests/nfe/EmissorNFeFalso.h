#pragma once

#include "base/Exception.h"
#include "common/Comum.h"
#include "data/ModuloDados_CRM.h"
#include "data/ModuloDados_KOLT.h"
#include "nfe/EmissorNFe.h"

#include <QHash>
#include <QMap>
#include <QStringList>
#include <vector>

namespace tarvio::nfe::testing {

// One call of the builder: what the processing had left in place for it.
struct ChamadaNFe {
  int CodEmpresaAtual = 0;
  int NumeroNFAtual = 0;
  int RegimeTributarioAtual = 0;
  QString DadosEmpresa;
  QString DadosCustomizacao;
  int NumeroNFGravado = -1; // KOLT NumeroNF of the company as stored when the builder ran
  int NumeroVenda = 0;      // the row QyVendas stands on
  QString Cliente;          // QyCadClientes' Nome
  std::optional<ParteDaVenda> parte;
  std::vector<QHash<QString, QString>> itens; // FDMemVendasItens, every column as text

  QStringList produtos() const {
    QStringList p;
    for (const auto &item : itens)
      p << item.value("CODPRODUTO");
    return p;
  }
};

// The builder as a test double: records every call and fails for the companies a test names,
// by leaving a message (`recusar`) or by throwing one (`lancar`).
class EmissorNFeFalso final : public EmissorNFe {
public:
  EmissorNFeFalso(comum::Comum &comum, data::TMD_CRM &crm, data::TMD_KOLT &kolt)
      : comum_(comum), crm_(crm), kolt_(kolt) {}

  std::vector<ChamadaNFe> chamadas;
  QMap<int, QString> recusar;
  QMap<int, QString> lancar;

  QList<int> empresas() const {
    QList<int> e;
    for (const ChamadaNFe &c : chamadas)
      e << c.CodEmpresaAtual;
    return e;
  }

  ResultadoEmissao GerarXMLNFe(const std::optional<ParteDaVenda> &parte) override {
    ChamadaNFe c;
    c.CodEmpresaAtual = comum_.CodEmpresaAtual;
    c.NumeroNFAtual = comum_.NumeroNFAtual;
    c.RegimeTributarioAtual = comum_.RegimeTributarioAtual;
    c.DadosEmpresa = comum_.DadosEmpresa;
    c.DadosCustomizacao = comum_.DadosCustomizacao;
    const auto stored = kolt_.ZConnection1.execute(
        "SELECT NumeroNF FROM NumeroNF WHERE CodEmpresa = ?", {comum_.CodEmpresaAtual});
    if (!stored.rows.empty())
      c.NumeroNFGravado = stored.rows[0][0].toInt();
    c.NumeroVenda = crm_.QyVendas.FieldByName("NumeroVenda").AsInteger();
    c.Cliente = crm_.QyCadClientes.FieldByName("Nome").AsString();
    c.parte = parte;
    data::TMemTable &m = kolt_.FDMemVendasItens;
    for (m.First(); !m.Eof(); m.Next()) {
      QHash<QString, QString> item;
      for (int i = 0; i < m.FieldCount(); ++i)
        item.insert(m.Fields(i).FieldName().toUpper(), m.Fields(i).AsString());
      c.itens.push_back(item);
    }
    chamadas.push_back(c);
    if (lancar.contains(c.CodEmpresaAtual))
      throw base::Exception(lancar.value(c.CodEmpresaAtual));
    comum_.MensagemErroNFe = recusar.value(c.CodEmpresaAtual);
    return ResultadoEmissao::Emitida;
  }
  bool empresaLiberada(int codEmpresa) override { return !bloqueadas.contains(codEmpresa); }
  void resolverPendentes() override {}

  // Companies whose earlier NF-e has no known fate.
  QList<int> bloqueadas;

private:
  comum::Comum &comum_;
  data::TMD_CRM &crm_;
  data::TMD_KOLT &kolt_;
};

} // namespace tarvio::nfe::testing
