/*
 * Holds lines and calls OnChange after each change, once per Add but only once for a whole
 * setText.
 */
#include "data/TStrings.h"

#include <QRegularExpression>

namespace tarvio::data {

void TStrings::Clear() {
  lines_.clear();
  changed();
}

void TStrings::Add(const QString &line) {
  lines_.append(line);
  changed();
}

QString TStrings::Text() const {
  QString text;
  for (const QString &line : lines_)
    text += line + QStringLiteral("\r\n");
  return text;
}

void TStrings::setText(const QString &text) {
  static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
  lines_ = text.split(lineBreak);
  // A final line break leaves an empty last piece: "a\r\nb\r\n" splits into three, and dropping it
  // gives back the two lines Text wrote.
  if (!lines_.isEmpty() && lines_.back().isEmpty())
    lines_.removeLast();
  changed();
}

void TStrings::changed() {
  if (OnChange)
    OnChange();
}

} // namespace tarvio::data
