#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstddef>
#include <vector>

namespace tarvio::nfe_engine {
class TNFe;
}

namespace tarvio::nfe_engine::danfe {

// The values a DANFE shows, each formatted once.
enum class Campo {
  Nenhum,
  Recebemos,
  EmitenteNome,
  EmitenteEndereco,
  TipoNF,
  Numero,
  Serie,
  Chave,
  NaturezaOperacao,
  Protocolo,
  EmitenteIE,
  EmitenteIEST,
  EmitenteCNPJ,
  DestNome,
  DestCNPJ,
  DataEmissao,
  DestEndereco,
  DestBairro,
  DestCEP,
  DataSaida,
  DestMunicipio,
  DestFone,
  DestUF,
  DestIE,
  HoraSaida,
  Duplicatas,
  vBC,
  vICMS,
  vBCST,
  vST,
  vII,
  vICMSUFRemet,
  vFCPUFDest,
  vProd,
  vFrete,
  vSeg,
  vDesc,
  vOutro,
  vIPI,
  vICMSUFDest,
  vTotTrib,
  vNF,
  TranspNome,
  ModFrete,
  RNTC,
  Placa,
  PlacaUF,
  TranspCNPJ,
  TranspEndereco,
  TranspMunicipio,
  TranspUF,
  TranspIE,
  VolQuantidade,
  VolEspecie,
  VolMarca,
  VolNumeracao,
  PesoBruto,
  PesoLiquido,
  InfComplementares,
  ReservadoFisco,
};
inline constexpr std::size_t kTotalCampos = static_cast<std::size_t>(Campo::ReservadoFisco) + 1;

// The columns of the item table.
enum class ColunaItem {
  Codigo,
  Descricao,
  NCM,
  CST,
  CFOP,
  Unidade,
  Quantidade,
  ValorUnitario,
  ValorTotal,
  Desconto,
  BaseICMS,
  ValorICMS,
  ValorIPI,
  AliquotaICMS,
  AliquotaIPI,
};
inline constexpr std::size_t kTotalColunas = static_cast<std::size_t>(ColunaItem::AliquotaIPI) + 1;
using LinhaItem = std::array<QString, kTotalColunas>;

struct CamposDanfe {
  std::array<QString, kTotalCampos> textos;
  std::vector<LinhaItem> itens;
  QString chave; // the 44 digits, for the barcode
  QString aviso; // across the items when the document has no fiscal value; empty otherwise
  bool regimeNormal = true; // "O/CST" in the item table, else "O/CSOSN"
  bool paisagem = false;

  const QString &operator[](Campo c) const { return textos[static_cast<std::size_t>(c)]; }
  QString &operator[](Campo c) { return textos[static_cast<std::size_t>(c)]; }
};

// Everything the DANFE of the document shows. Throws "O documento não é uma NF-e modelo 55"
// or "A NF-e não tem chave de acesso válida" before anything is drawn.
CamposDanfe preencherCamposDanfe(const TNFe &nfe);

} // namespace tarvio::nfe_engine::danfe
