#pragma once
// A completion that runs at most once. It is move-only, and running it uses it up: a
// second run, or a run of an empty one, does nothing. Wrapper operations take their
// completions as this type, so a completion can be handed along but never fire twice.
//
//   OnceCallback<void(QBAPIResponse<bool>)> done = [](QBAPIResponse<bool> r) { ... };
//   std::move(done).Run(result);   // done is empty from here on
//
// Not thread-safe: each completion lives on one thread at a time (the main thread).
#include <functional>
#include <utility>

namespace quenbrook {

template <class Signature>
class OnceCallback;

template <class... Args>
class OnceCallback<void(Args...)> {
 public:
  OnceCallback() = default;
  OnceCallback(std::nullptr_t) {}
  template <class F>
    requires std::is_invocable_v<F&, Args...> && (!std::is_same_v<std::decay_t<F>, OnceCallback>)
  OnceCallback(F&& f) : fn_(std::forward<F>(f)) {}

  OnceCallback(OnceCallback&&) noexcept = default;
  OnceCallback& operator=(OnceCallback&&) noexcept = default;
  OnceCallback(const OnceCallback&) = delete;
  OnceCallback& operator=(const OnceCallback&) = delete;

  explicit operator bool() const { return static_cast<bool>(fn_); }

  // Takes the function out before calling it, so a completion that drops its own owner
  // (or runs again from inside) finds it already used.
  void Run(Args... args) && {
    if (!fn_) return;
    auto fn = std::exchange(fn_, nullptr);
    fn(std::forward<Args>(args)...);
  }

 private:
  std::function<void(Args...)> fn_;
};

}  // namespace quenbrook
