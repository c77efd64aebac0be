#pragma once

#include "boleto/engine/BoletoTypes.h"

#include <QString>
#include <memory>
#include <optional>

namespace tarvio::boleto {

class TBanco;
class TBancoClass;

// One row of the bank table: how a bank code selects a collection type, the bank's identity and
// sizes, and the layout class that implements it (none yet for some banks).
struct TBancoIdentidade {
  int Codigo;
  const char *Layout; // for bank 104 the boleto setting that tells its two layouts apart
  TTipoCobranca Tipo;
  int Numero;
  int Digito;
  const char *Nome; // UTF-8
  int TamanhoAgencia;
  int TamanhoConta;
  int TamanhoCarteira;
  int TamanhoMaximoNossoNum; // 0: computed by the layout
  int LayoutVersaoArquivo;
  int LayoutVersaoLote;
  std::unique_ptr<TBancoClass> (*Criar)(TBanco &owner);
};

// The row of a collection type; throws for a type outside the table.
const TBancoIdentidade &identidadeDoBanco(TTipoCobranca tipo);

// The collection type of a bank code; bank 104 needs its layout "SIGCB" or "SICOB". Empty for a
// code (or a 104 layout) that the table does not hold.
std::optional<TTipoCobranca> tipoCobrancaDoBanco(int codigo, const QString &layout = QString());

// Whether the collection type has a layout class of its own (cobNenhum has none).
bool temLeiaute(TTipoCobranca tipo);

// The layout object of a collection type: the bank's class, or the base class for cobNenhum and
// for a type without a layout.
std::unique_ptr<TBancoClass> criarLayoutBanco(TTipoCobranca tipo, TBanco &owner);

} // namespace tarvio::boleto
