#pragma once

#include "base/CFree.h"
#include "base/Exception.h"

#include <QString>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace tarvio::nfe_engine::openssl {

using X509Ptr = base::CPtr<X509, X509_free>;
using EvpPkeyPtr = base::CPtr<EVP_PKEY, EVP_PKEY_free>;
using EvpMdPtr = base::CPtr<EVP_MD, EVP_MD_free>;
using EvpMdCtxPtr = base::CPtr<EVP_MD_CTX, EVP_MD_CTX_free>;
using Pkcs12Ptr = base::CPtr<PKCS12, PKCS12_free>;
using BioPtr = base::CPtr<BIO, BIO_free_all>;
using GeneralNamesPtr = base::CPtr<GENERAL_NAMES, GENERAL_NAMES_free>;

inline void freeX509Stack(STACK_OF(X509) * stack) { sk_X509_pop_free(stack, X509_free); }
using X509StackPtr = base::CPtr<STACK_OF(X509), freeX509Stack>;

// `OPENSSL_free` is a macro, so bytes the library allocated for us are released through this.
inline void freeBytes(unsigned char *bytes) { OPENSSL_free(bytes); }
using BytesPtr = base::CPtr<unsigned char, freeBytes>;

// The one way OpenSSL failures become engine errors: the step's message, then " , erro: $" and
// the library's error code in hexadecimal. The error queue is emptied.
base::EDFeException failure(const QString &message);

// Forgets errors left by an attempt whose failure was expected and handled.
void clearErrors();

} // namespace tarvio::nfe_engine::openssl
