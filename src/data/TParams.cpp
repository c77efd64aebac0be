/*
 * Turns named markers into positional ones and keeps the link between the two. parse fills params_
 * with one entry per distinct name and markers_ with one index per "?", and markerValues follows
 * markers_ to repeat values where a name recurs. For "a = :X or b = :y or c = :x" the markers are
 * 0, 1, 0. Each parse rebuilds params_, so a TParam reference must not be kept across it.
 */
#include "data/TParams.h"

#include "data/DatabaseError.h"

namespace tarvio::data {

namespace {

bool isNameChar(QChar c) {
  return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Index just after a quoted text or comment that starts at `i`, or `i` when none starts there.
qsizetype skipLiteral(const QString &sql, qsizetype i) {
  const QChar c = sql[i];
  if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
    qsizetype j = i + 1;
    while (j < sql.size()) {
      // A doubled quote is part of the text: in 'it''s' the pair is stepped over by 2 and the last
      // quote ends it. An unclosed text runs to the end of the statement.
      if (sql[j] == c && (j + 1 >= sql.size() || sql[j + 1] != c))
        return j + 1;
      j += sql[j] == c ? 2 : 1;
    }
    return sql.size();
  }
  if (sql.mid(i, 2) == QLatin1String("--")) {
    const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
    return end < 0 ? sql.size() : end + 1;
  }
  if (sql.mid(i, 2) == QLatin1String("/*")) {
    const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
    return end < 0 ? sql.size() : end + 2;
  }
  return i;
}

} // namespace

TParam *TParams::FindParam(const QString &name) {
  for (TParam &p : params_)
    if (p.Name().compare(name, Qt::CaseInsensitive) == 0)
      return &p;
  return nullptr;
}

TParam &TParams::ParamByName(const QString &name) {
  if (TParam *p = FindParam(name))
    return *p;
  throw EDatabaseError(QStringLiteral("%1: Parameter '%2' not found").arg(owner_, name));
}

QString TParams::parse(const QString &sql) {
  std::vector<TParam> previous = std::move(params_);
  params_.clear();
  markers_.clear();
  QString text;
  for (qsizetype i = 0; i < sql.size();) {
    const qsizetype after = skipLiteral(sql, i);
    if (after != i) {
      text += sql.mid(i, after - i);
      i = after;
      continue;
    }
    // For ":Par0" at 0, end reaches 5 and the name is the 4 characters after the colon. For
    // another character, or a lone colon, end stays at i + 1 and the character is copied.
    qsizetype end = i + 1;
    while (sql[i] == QLatin1Char(':') && end < sql.size() && isNameChar(sql[end]))
      ++end;
    if (end == i + 1) {
      text += sql[i++];
      continue;
    }
    const QString name = sql.mid(i + 1, end - i - 1);
    TParam *known = FindParam(name);
    if (known == nullptr) {
      params_.emplace_back(name);
      for (const TParam &old : previous)
        if (old.Name().compare(name, Qt::CaseInsensitive) == 0)
          params_.back().setValue(old.Value());
      // Taken after emplace_back, which may move the elements and invalidate earlier pointers.
      known = &params_.back();
    }
    markers_.push_back(static_cast<int>(known - params_.data()));
    text += QLatin1Char('?');
    i = end;
  }
  return text;
}

QVariantList TParams::markerValues() const {
  QVariantList values;
  for (const int index : markers_)
    values.append(params_[index].Value());
  return values;
}

} // namespace tarvio::data
