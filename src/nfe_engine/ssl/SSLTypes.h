#pragma once

#include <QString>

namespace tarvio::nfe_engine {

enum class TSSLLib { libNone, libOpenSSL, libCapicom, libCapicomSoap, libWinCrypt, libCustom };
enum class TSSLCryptLib { cryNone, cryOpenSSL, cryCapicom, cryWinCrypt };
enum class TSSLHttpLib { httpNone, httpWinINet, httpWinHttp, httpOpenSSL, httpIndy };
enum class TSSLXmlSignLib { xsNone, xsXmlSec, xsMsXml, xsMsXmlCapicom, xsLibXml2 };
enum class TSSLDgst {
  dgstMD2,
  dgstMD4,
  dgstMD5,
  dgstRMD160,
  dgstSHA,
  dgstSHA1,
  dgstSHA256,
  dgstSHA512
};
enum class TSSLHashOutput { outHexa, outBase64, outBinary };
enum class TSSLStoreLocation {
  slMemory,
  slLocalMachine,
  slCurrentUser,
  slActiveDirectory,
  slSmartCard
};
enum class TSSLTipoCertificado { tpcDesconhecido, tpcA1, tpcA3 };
enum class TSSLType {
  LT_all,
  LT_SSLv2,
  LT_SSLv3,
  LT_TLSv1,
  LT_TLSv1_1,
  LT_TLSv1_2,
  LT_TLSv1_3,
  LT_SSHv2
};

// The three back-ends that one SSLLib value stands for.
struct SSLLibBackends {
  TSSLCryptLib crypt;
  TSSLHttpLib http;
  TSSLXmlSignLib xmlSign;
};

// libCustom stands for no fixed set and gives none.
bool backendsOfLib(TSSLLib lib, SSLLibBackends &backends);
// The SSLLib value of three back-ends chosen one by one; libCustom when no row matches.
TSSLLib libOfBackends(const SSLLibBackends &backends);

// Value names as the messages show them ("dgstSHA1", "xsXmlSec").
QString nomeDigest(TSSLDgst digest);
QString nomeXmlSignLib(TSSLXmlSignLib lib);

} // namespace tarvio::nfe_engine
