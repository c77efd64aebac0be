/*
 * Holds the XMLDSig namespace and algorithm identifiers. Verifiers compare them as literal
 * strings, so a change of even one character breaks recognition.
 */
#pragma once

namespace tarvio::nfe_engine::xmldsig {

// W3C XML-Signature Syntax and Processing 1.0, Canonical XML 1.0 and RFC 6931.
inline constexpr auto kNamespace = "http://www.w3.org/2000/09/xmldsig#";
inline constexpr auto kC14N = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
inline constexpr auto kEnvelopedSignature = "http://www.w3.org/2000/09/xmldsig#enveloped-signature";
inline constexpr auto kRsaSha1 = "http://www.w3.org/2000/09/xmldsig#rsa-sha1";
inline constexpr auto kSha1 = "http://www.w3.org/2000/09/xmldsig#sha1";
inline constexpr auto kRsaSha256 = "http://www.w3.org/2001/04/xmldsig-more#rsa-sha256";
// The SHA-256 and SHA-512 digests belong to the XML Encryption namespace, hence a prefix unlike
// that of SHA-1.
inline constexpr auto kSha256 = "http://www.w3.org/2001/04/xmlenc#sha256";
inline constexpr auto kRsaSha512 = "http://www.w3.org/2001/04/xmldsig-more#rsa-sha512";
inline constexpr auto kSha512 = "http://www.w3.org/2001/04/xmlenc#sha512";

} // namespace tarvio::nfe_engine::xmldsig
