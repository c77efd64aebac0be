#pragma once

#include <QTemporaryDir>

namespace tarvio::testing {

// A fresh folder that is removed with the object; also installed as the data root.
class TempRoot {
public:
  TempRoot();
  ~TempRoot();
  QString path() const { return dir_.path(); }

private:
  QTemporaryDir dir_;
  QString previousRoot_;
};

} // namespace tarvio::testing
