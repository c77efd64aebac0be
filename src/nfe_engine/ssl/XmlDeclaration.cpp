/*
 * Extracts, strips and inspects the XML declaration of a text; extraction and removal share one
 * pattern, so they agree on where it ends.
 */
#include "nfe_engine/ssl/XmlDeclaration.h"

#include <QRegularExpression>

namespace tarvio::nfe_engine {

namespace {

const QRegularExpression &declarationPattern() {
  // The whitespace required after xml keeps an xml-stylesheet instruction from matching.
  static const QRegularExpression pattern(QStringLiteral(R"(^\s*<\?xml\s[^>]*\?>)"));
  return pattern;
}

} // namespace

QString xmlDeclaration(const QString &text) {
  return declarationPattern().match(text).captured().trimmed();
}

QString withoutXmlDeclaration(const QString &text) {
  const QRegularExpressionMatch match = declarationPattern().match(text);
  // Whitespace after the declaration is kept.
  return match.hasMatch() ? text.mid(match.capturedEnd()) : text;
}

bool declaresUtf8(const QString &text) {
  static const QRegularExpression utf8(QStringLiteral(R"(encoding\s*=\s*["']UTF-8["'])"),
                                       QRegularExpression::CaseInsensitiveOption);
  return utf8.match(text.left(50)).hasMatch();
}

} // namespace tarvio::nfe_engine
