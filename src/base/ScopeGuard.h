#pragma once

#include <utility>

namespace tarvio::base {

// Runs an action when the scope ends, on every path out of it (return or exception), unless
// dismissed: `ScopeGuard restore([&] { status = idle; });`.
template <typename Action> class [[nodiscard]] ScopeGuard {
public:
  explicit ScopeGuard(Action action) : action_(std::move(action)) {}
  ~ScopeGuard() {
    if (active_)
      action_();
  }
  ScopeGuard(const ScopeGuard &) = delete;
  ScopeGuard &operator=(const ScopeGuard &) = delete;

  // The work succeeded: the action is not needed.
  void dismiss() noexcept { active_ = false; }

private:
  Action action_;
  bool active_ = true;
};

} // namespace tarvio::base
