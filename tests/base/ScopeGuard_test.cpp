/*
 * Checks that cleanup tied to a scope runs once on leaving it, also by exception, and is skipped
 * after dismiss() or for a null handle.
 */
#include "base/CFree.h"
#include "base/ScopeGuard.h"

#include <gtest/gtest.h>

#include <stdexcept>

using tarvio::base::CPtr;
using tarvio::base::ScopeGuard;

namespace {

// The deleter is a template argument and cannot capture, so it counts in a file-level variable.
int freed = 0;
void countFree(int *) { ++freed; }

} // namespace

TEST(ScopeGuard, RunsOnEveryWayOutUnlessDismissed) {
  int runs = 0;
  try {
    const ScopeGuard guard([&] { ++runs; });
    throw std::runtime_error("falha");
  } catch (const std::runtime_error &) {
  }
  EXPECT_EQ(runs, 1);
  {
    ScopeGuard guard([&] { ++runs; });
    guard.dismiss();
  }
  EXPECT_EQ(runs, 1);
}

TEST(CFree, FreesAHandleOnceAndANullOneNever) {
  int handle = 0;
  freed = 0;
  { const CPtr<int, countFree> owned(&handle); }
  { const CPtr<int, countFree> empty; }
  EXPECT_EQ(freed, 1);
}
