#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace tarvio::data {

// Lines of a statement's text, built line by line.
class TStrings {
public:
  void Clear();
  void Add(const QString &line);
  // All lines, each ended by a line break.
  QString Text() const;
  void setText(const QString &text);
  int Count() const { return static_cast<int>(lines_.size()); }
  const QString &operator[](int index) const { return lines_.at(index); }

  // Called after every change (the owning query closes and re-reads its parameters).
  std::function<void()> OnChange;

private:
  void changed();
  QStringList lines_;
};

} // namespace tarvio::data
