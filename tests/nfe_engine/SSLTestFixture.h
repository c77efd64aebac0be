#pragma once

#include "TempDir.h"
#include "TestCertificates.h"
#include "base/Exception.h"
#include "nfe_engine/ssl/DFeSSL.h"

#include <gtest/gtest.h>

namespace tarvio::testing {

// A temporary data root with the test certificates in its store "My", and a service configured
// as the program configures it (libWinCrypt) for the company certificate.
class SSLTestFixture : public ::testing::Test {
protected:
  SSLTestFixture() : certificates(root.path()) {
    ssl.setSSLLib(nfe_engine::TSSLLib::libWinCrypt);
    ssl.setNumeroSerie(certificates.empresa().serial);
    ssl.setSenha(TestCertificates::password());
  }

  TempRoot root;
  TestCertificates certificates;
  nfe_engine::TDFeSSL ssl;
};

} // namespace tarvio::testing
