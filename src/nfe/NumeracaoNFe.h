#pragma once

namespace tarvio::data {
class TMD_KOLT;
}

namespace tarvio::nfe {

// What to do when the company has no NumeroNF row.
enum class NumeracaoAusente { Criar, Recusar };

// The number of the company's latest "NF" invoice in the KOLT Vendas issued in the last 15 days;
// 0 when there is none.
int ultimaNFeRecente(data::TMD_KOLT &kolt, int codEmpresa);

// Positions TbNumeroNF on the company's row. A missing row is created with NumeroNF 0 under
// Criar; under Recusar the answer is false and nothing is written.
bool posicionarNumeroNF(data::TMD_KOLT &kolt, int codEmpresa, NumeracaoAusente ausente);

// Brings the current TbNumeroNF row up to `ultimaEmitida` when it is behind, and gives the number
// of the next NF-e: NumeroNF + 1.
int proximoNumeroNFe(data::TMD_KOLT &kolt, int ultimaEmitida);

} // namespace tarvio::nfe
