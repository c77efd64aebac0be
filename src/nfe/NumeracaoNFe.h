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

// NumeroNF holds the company's last number taken. Every change is a conditional update of the
// stored value, never a write of a value read earlier: two copies of the program on one server
// share the row, and each sees the other's changes only in the database.

// Raises the company's NumeroNF to `numero` when it is below; it never goes back.
void elevarNumeroNF(data::TMD_KOLT &kolt, int codEmpresa, int numero);

// Brings NumeroNF up to `ultimaEmitida` when it is behind, and gives the number of the next NF-e:
// NumeroNF + 1 as stored now.
int proximoNumeroNFe(data::TMD_KOLT &kolt, int codEmpresa, int ultimaEmitida);

// Takes `numero` as its NF-e is about to leave: NumeroNF goes from numero - 1 to numero. False
// when another copy of the program took it first (the row moved on, or is being changed at this
// moment); the NF-e is then built again with proximoNumeroNFe.
bool tomarNumeroNFe(data::TMD_KOLT &kolt, int codEmpresa, int numero);

// Gives a taken number back when the authority keeps no NF-e with it, unless a later number was
// taken meanwhile (that one then stands, and this number stays unused).
void devolverNumeroNFe(data::TMD_KOLT &kolt, int codEmpresa, int numero);

} // namespace tarvio::nfe
