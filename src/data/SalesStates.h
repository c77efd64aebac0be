#pragma once

#include <QLatin1String>

// The state codes that drive the processing, and the transitions of a CRM sale. Every transition
// is a single-row update whose WHERE clause repeats the expected old value, so a row that another
// program changed meanwhile is left as it is.

namespace tarvio::data::crm {

// Servicos.Tarvio: only this exact value pauses the service.
inline constexpr QLatin1String ServicoPausado("P");

// Vendas.Situacao
inline constexpr QLatin1String SituacaoPNF("PNF");   // sale waiting for its NF-e
inline constexpr QLatin1String SituacaoPNFC("PNFC"); // the same, handled exactly like "PNF"
inline constexpr QLatin1String SituacaoPDB("PDB");   // order waiting for its boletos
inline constexpr QLatin1String SituacaoPD("PD");     // handled; never selected again

// Vendas.Status
inline constexpr int StatusLivre = 0;
inline constexpr int StatusReservada = -1; // claimed by a run that is processing the row

// VendasItens.EmitiuNFe; only an empty value or "N" is put on an invoice.
inline constexpr QLatin1String EmitiuNFeVazio("");
inline constexpr QLatin1String EmitiuNFeNao("N");      // not invoiced, eligible again
inline constexpr QLatin1String EmitiuNFeSim("S");      // invoiced
inline constexpr QLatin1String EmitiuNFeExcluido("0"); // its product is never invoiced

struct StatusTransition {
  int from;
  int to;
};

struct SituacaoTransition {
  QLatin1String from;
  QLatin1String to;
};

// Start of every cycle, for every row: a claim left by an interrupted run is released.
inline constexpr StatusTransition LiberarReservasAntigas{StatusReservada, StatusLivre};
// Claim of one sale or order before it is processed.
inline constexpr StatusTransition Reservar{StatusLivre, StatusReservada};
// Release of one sale or order after it was closed.
inline constexpr StatusTransition Liberar{StatusReservada, StatusLivre};
// Done, whatever the invoice's outcome (errors are recorded elsewhere).
inline constexpr SituacaoTransition ConcluirPNF{SituacaoPNF, SituacaoPD};
inline constexpr SituacaoTransition ConcluirPNFC{SituacaoPNFC, SituacaoPD};
inline constexpr SituacaoTransition ConcluirPDB{SituacaoPDB, SituacaoPD};

} // namespace tarvio::data::crm

namespace tarvio::data::kolt {

// Vendas.Situacao of an invoice copied into the ERP; the rules are applied in this order and a
// later match replaces an earlier one.
inline constexpr QLatin1String SituacaoNF("NF");       // purpose normal, adjustment or return
inline constexpr QLatin1String SituacaoNFC("NFC");     // complementary
inline constexpr QLatin1String SituacaoNFD("NFD");     // status 110, reason "Uso Denegado…"
inline constexpr QLatin1String SituacaoC("C");         // status 110, reason "Cancelamento…"
inline constexpr QLatin1String SituacaoNFIFE("NFIFE"); // status 301
inline constexpr QLatin1String SituacaoNFIFD("NFIFD"); // status 302

// Vendas.Status and Vendas.TipoNF of a copied invoice.
inline constexpr int StatusCopiada = 1;
inline constexpr QLatin1String TipoNFSaida("S");
inline constexpr QLatin1String TipoNFEntrada("E");

} // namespace tarvio::data::kolt
