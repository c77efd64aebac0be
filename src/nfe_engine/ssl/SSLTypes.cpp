/*
 * Maps a library choice to its three back-ends and back again through a single table, and gives
 * enum values their text names by position. A combination that fits no row is reported as
 * libCustom, which has no row of its own.
 */
#include "nfe_engine/ssl/SSLTypes.h"

#include <array>
#include <cstddef>

namespace tarvio::nfe_engine {

namespace {

struct LibRow {
  TSSLLib lib;
  SSLLibBackends backends;
};

// Each triple of back-ends appears once, which keeps the reverse lookup in libOfBackends
// unambiguous; a repeated triple would resolve to the earlier row.
constexpr std::array<LibRow, 5> kLibTable{{
    {TSSLLib::libNone, {TSSLCryptLib::cryNone, TSSLHttpLib::httpNone, TSSLXmlSignLib::xsNone}},
    {TSSLLib::libOpenSSL,
     {TSSLCryptLib::cryOpenSSL, TSSLHttpLib::httpOpenSSL, TSSLXmlSignLib::xsLibXml2}},
    {TSSLLib::libCapicom,
     {TSSLCryptLib::cryCapicom, TSSLHttpLib::httpWinINet, TSSLXmlSignLib::xsMsXmlCapicom}},
    {TSSLLib::libCapicomSoap,
     {TSSLCryptLib::cryCapicom, TSSLHttpLib::httpIndy, TSSLXmlSignLib::xsMsXmlCapicom}},
    {TSSLLib::libWinCrypt,
     {TSSLCryptLib::cryWinCrypt, TSSLHttpLib::httpWinHttp, TSSLXmlSignLib::xsLibXml2}},
}};

// Indexed by the enum's numeric value, so the order must follow TSSLDgst: dgstSHA256 is 6 and
// picks the seventh name.
constexpr std::array<const char *, 8> kDigestNames{"dgstMD2",    "dgstMD4",   "dgstMD5",
                                                   "dgstRMD160", "dgstSHA",   "dgstSHA1",
                                                   "dgstSHA256", "dgstSHA512"};

constexpr std::array<const char *, 5> kXmlSignLibNames{"xsNone", "xsXmlSec", "xsMsXml",
                                                       "xsMsXmlCapicom", "xsLibXml2"};

bool sameBackends(const SSLLibBackends &a, const SSLLibBackends &b) {
  return a.crypt == b.crypt && a.http == b.http && a.xmlSign == b.xmlSign;
}

} // namespace

bool backendsOfLib(TSSLLib lib, SSLLibBackends &backends) {
  for (const LibRow &row : kLibTable) {
    if (row.lib != lib)
      continue;
    backends = row.backends;
    return true;
  }
  // The caller's backends are left untouched here.
  return false;
}

TSSLLib libOfBackends(const SSLLibBackends &backends) {
  for (const LibRow &row : kLibTable)
    if (sameBackends(row.backends, backends))
      return row.lib;
  return TSSLLib::libCustom;
}

QString nomeDigest(TSSLDgst digest) {
  // A value beyond the table makes at() throw std::out_of_range instead of reading past the end.
  return QString::fromLatin1(kDigestNames.at(static_cast<std::size_t>(digest)));
}

QString nomeXmlSignLib(TSSLXmlSignLib lib) {
  return QString::fromLatin1(kXmlSignLibNames.at(static_cast<std::size_t>(lib)));
}

} // namespace tarvio::nfe_engine
