/*
 * Reads an X.509 certificate through OpenSSL into plain Qt values. lerDadosCertificado drives the
 * file-local helpers, and its subject text must be filled in before the holder's document is
 * looked up, because cnpjDoCertificado parses that text first and turns to the subject alternative
 * name only when it yields nothing. Helpers report an absent or unreadable value as an empty
 * result, or as kZeroDate for a date. No state is kept between calls.
 */
#include "nfe_engine/ssl/CertificateData.h"

#include "base/TaxpayerNumber.h"
#include "base/TextConversion.h"
#include "nfe_engine/ssl/OpenSSLSupport.h"

#include <QDateTime>
#include <openssl/bn.h>

#include <ctime>

namespace tarvio::nfe_engine {

namespace {

constexpr auto kOidCnpj = "2.16.76.1.3.3";         // ICP-Brasil: CNPJ of the company
constexpr auto kOidPessoaFisica = "2.16.76.1.3.1"; // birth date (8), CPF (11), NIS, RG…

// Windows-style distinguished name: most specific first, ", " between entries, UTF-8 values.
QString nameText(X509_NAME *name) {
  const openssl::BioPtr bio(BIO_new(BIO_s_mem()));
  // The RFC 2253 preset gives the reversed order but escapes bytes above 127 and separates with a
  // bare comma. Clearing ESC_MSB keeps accented letters as UTF-8, and the separator bits are
  // cleared before the new separator is set because they form one field.
  const unsigned long flags =
      ((XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB) & ~XN_FLAG_SEP_MASK) | XN_FLAG_SEP_CPLUS_SPC;
  X509_NAME_print_ex(bio.get(), name, 0, flags);
  char *data = nullptr;
  const long length = BIO_get_mem_data(bio.get(), &data);
  // data points into the BIO's own memory, so the text is copied before bio goes out of scope.
  return QString::fromUtf8(data, length);
}

QString commonName(X509_NAME *name) {
  // Starting from -1 includes entry 0 in the search; the first common name in encoding order wins.
  const int index = X509_NAME_get_index_by_NID(name, NID_commonName, -1);
  if (index < 0)
    return {};
  unsigned char *utf8 = nullptr;
  const int length =
      ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, index)));
  const openssl::BytesPtr owned(utf8);
  if (length < 0)
    return {};
  return QString::fromUtf8(reinterpret_cast<const char *>(owned.get()), length);
}

base::TDateTime dateOf(const ASN1_TIME *time) {
  std::tm tm{};
  if (ASN1_TIME_to_tm(time, &tm) != 1)
    return base::kZeroDate;
  // tm counts years from 1900 and months from 0, so March 2025 arrives as 125 and 2. Certificate
  // times are UTC and are converted to local time below.
  const QDateTime utc(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday),
                      QTime(tm.tm_hour, tm.tm_min, tm.tm_sec), Qt::UTC);
  return base::fromQDateTime(utc.toLocalTime());
}

QString thumbprint(X509 *certificate) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  X509_digest(certificate, EVP_sha1(), digest, &length);
  return QByteArray(reinterpret_cast<const char *>(digest), length).toHex().toUpper();
}

QByteArray derOf(X509 *certificate) {
  unsigned char *der = nullptr;
  // Given a null pointer, i2d_X509 allocates the buffer itself, and owned then frees it on both
  // return paths.
  const int length = i2d_X509(certificate, &der);
  const openssl::BytesPtr owned(der);
  if (length <= 0)
    return {};
  return QByteArray(reinterpret_cast<const char *>(owned.get()), length);
}

// The text of an other-name value, whatever string type the authority chose to encode it in.
QString otherNameText(const OTHERNAME *otherName) {
  const ASN1_TYPE *value = otherName->value;
  // These types do not keep an ASN1_STRING in the value union, so asn1_string must not be read for
  // them.
  if (!value || value->type == V_ASN1_BOOLEAN || value->type == V_ASN1_NULL ||
      value->type == V_ASN1_OBJECT)
    return {};
  const ASN1_STRING *text = value->value.asn1_string;
  // Latin-1 maps one byte to one character, which keeps the fixed offsets used by
  // cnpjDoCertificado equal to byte offsets.
  return QString::fromLatin1(reinterpret_cast<const char *>(ASN1_STRING_get0_data(text)),
                             ASN1_STRING_length(text));
}

QString otherName(X509 *certificate, const char *oid) {
  const openssl::GeneralNamesPtr names(static_cast<GENERAL_NAMES *>(
      X509_get_ext_d2i(certificate, NID_subject_alt_name, nullptr, nullptr)));
  if (!names)
    return {};
  for (int i = 0; i < sk_GENERAL_NAME_num(names.get()); ++i) {
    const GENERAL_NAME *name = sk_GENERAL_NAME_value(names.get(), i);
    if (name->type != GEN_OTHERNAME)
      continue;
    char text[80];
    // The final 1 forces the dotted number even for an identifier OpenSSL has a name for; the
    // comparison with oid depends on it.
    OBJ_obj2txt(text, sizeof text, name->d.otherName->type_id, 1);
    if (qstrcmp(text, oid) == 0)
      return otherNameText(name->d.otherName);
  }
  return {};
}

QString cnpjDoSubject(const QString &subjectName) {
  const qsizetype cn = subjectName.indexOf(QLatin1String("CN="));
  if (cn < 0)
    return {};
  const qsizetype colon = subjectName.indexOf(u':', cn);
  if (colon < 0)
    return {};
  // Fourteen characters cover a CNPJ. For a CPF, "CN=NAME:12345678909, OU=X" gives "12345678909,
  // O", which digitsOnly reduces to the eleven digits.
  const QString digits = base::digitsOnly(subjectName.mid(colon + 1, 14));
  return base::isValidCnpj(digits) || base::isValidCpf(digits) ? digits : QString();
}

// "00A1" becomes "A1"; a string of zeros becomes empty, so zero serials of different lengths still
// compare equal.
QString withoutLeadingZeros(const QString &hex) {
  qsizetype first = 0;
  while (first < hex.size() && hex.at(first) == u'0')
    ++first;
  return hex.mid(first);
}

} // namespace

QString serialHex(X509 *certificate) {
  const ASN1_INTEGER *serial = X509_get0_serialNumber(certificate);
  const QByteArray magnitude(reinterpret_cast<const char *>(serial->data), serial->length);
  return magnitude.toHex().toUpper();
}

bool serialMatches(X509 *certificate, const QString &numeroSerie) {
  // The comparison is case-sensitive and serialHex yields upper case, so numeroSerie must arrive
  // in upper case and without separators.
  return withoutLeadingZeros(numeroSerie) == withoutLeadingZeros(serialHex(certificate));
}

QString cnpjDoCertificado(const QString &subjectName, X509 *certificate) {
  const QString fromSubject = cnpjDoSubject(subjectName);
  if (!fromSubject.isEmpty())
    return fromSubject;
  const QString cnpj = otherName(certificate, kOidCnpj);
  if (!cnpj.isEmpty())
    return cnpj.left(14);
  // The first 8 characters are the birth date, so the CPF occupies positions 8 to 18. A missing
  // other-name gives empty text, and mid keeps it empty.
  return otherName(certificate, kOidPessoaFisica).mid(8, 11);
}

TDadosCertificado lerDadosCertificado(X509 *certificate) {
  TDadosCertificado dados;
  dados.NumeroSerie = serialHex(certificate);
  dados.ThumbPrint = thumbprint(certificate);
  dados.SubjectName = nameText(X509_get_subject_name(certificate));
  dados.IssuerName = nameText(X509_get_issuer_name(certificate));
  // The common name may read "NAME:CNPJ"; only the part before the first colon is the name.
  dados.RazaoSocial = commonName(X509_get_subject_name(certificate)).section(u':', 0, 0);
  dados.Certificadora = commonName(X509_get_issuer_name(certificate));
  dados.CNPJ = cnpjDoCertificado(dados.SubjectName, certificate);
  dados.DataInicioValidade = dateOf(X509_get0_notBefore(certificate));
  dados.DataVenc = dateOf(X509_get0_notAfter(certificate));
  dados.Tipo = TSSLTipoCertificado::tpcA1;
  dados.DER64base = QString::fromLatin1(derOf(certificate).toBase64());
  return dados;
}

} // namespace tarvio::nfe_engine
