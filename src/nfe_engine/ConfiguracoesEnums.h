#pragma once

#include <cstdint>

namespace tarvio::nfe_engine {

enum class TpcnModeloDF : uint8_t { moNFe, moNFCe };
enum class TpcnVersaoDF : uint8_t { ve200, ve300, ve310, ve400 };
enum class TpcnVersaoQrCode : uint8_t { veqr000, veqr100, veqr200 };

// When the writer forces tags that some authorities demand (rejections 938 and 906).
enum class TForcarGeracaoTag : uint8_t {
  fgtNunca,
  fgtSomenteProducao,
  fgtSomenteHomologacao,
  fgtSempre
};

// When the writer appends the Signature element.
enum class TGerarTagAssinatura : uint8_t {
  taSempre,
  taNunca,
  taSomenteSeAssinada,
  taSomenteParaNaoAssinada
};

// Sub-folders under the NF-e folder, in the order listed.
enum class TOrdenacaoPath : uint8_t { opCNPJ, opIE, opModelo, opAno, opMes, opDia, opLiteral };

// The model number (55, 65) and the layout version (4.00) of the settings.
int ModeloNumero(TpcnModeloDF modelo);
double VersaoNumero(TpcnVersaoDF versao);

} // namespace tarvio::nfe_engine
