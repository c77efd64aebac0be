/*
 * Translates between a state's numeric code and its two letters by scanning one table of 27
 * entries in either direction.
 */
#include "nfe_engine/ws/CodigosUF.h"

namespace tarvio::nfe_engine {
namespace {

struct UF {
  int codigo;
  const char *sigla;
};

constexpr UF ufs[] = {
    {11, "RO"}, {12, "AC"}, {13, "AM"}, {14, "RR"}, {15, "PA"}, {16, "AP"}, {17, "TO"},
    {21, "MA"}, {22, "PI"}, {23, "CE"}, {24, "RN"}, {25, "PB"}, {26, "PE"}, {27, "AL"},
    {28, "SE"}, {29, "BA"}, {31, "MG"}, {32, "ES"}, {33, "RJ"}, {35, "SP"}, {41, "PR"},
    {42, "SC"}, {43, "RS"}, {50, "MS"}, {51, "MT"}, {52, "GO"}, {53, "DF"},
};

} // namespace

QString SiglaDaUF(int codigo) {
  for (const UF &uf : ufs)
    if (uf.codigo == codigo)
      return QLatin1String(uf.sigla);
  return QString();
}

// Case is ignored, so sp gives 35, but surrounding spaces prevent a match. No state has code 0,
// which leaves it free to mean unknown.
int CodigoDaUF(const QString &sigla) {
  for (const UF &uf : ufs)
    if (sigla.compare(QLatin1String(uf.sigla), Qt::CaseInsensitive) == 0)
      return uf.codigo;
  return 0;
}

} // namespace tarvio::nfe_engine
