#pragma once
// A completion that runs at most once. It is move-only, and running it uses it up: a
// second run, or a run of an empty one, does nothing. Wrapper operations take their
// completions as this type, so a completion can be handed along but never fire twice. It
// sits in the engine so every layer above has the one type (the framework knows it as
// vintor::OnceCallback).
//
//   OnceCallback<void(const Reply&)> done = [](const Reply& r) { ... };
//   std::move(done).Run(result);   // done is empty from here on
//
// An armed completion must not vanish: destroying or overwriting one that never ran logs an
// error and fails a debug assertion. An operation whose contract is to stay silent says so
// with Abandon(), beside a comment giving the reason:
//
//   if (!IsInitialized()) return std::move(done).Abandon();  // never answers uninitialised
//
// Abandoning one abandons what it carries: the completions in its captures stay silent too.
//
// A routine whose contract is to stay silent when it is stopped takes its completion as a
// SilentIfStopped, so the frame going early abandons it instead of failing:
//
//   engine::Routine Fetch(SilentIfStopped<void(bool)> done) { co_await ...; std::move(done).Run(true); }
//
// It may hold a move-only function, so a completion can carry another along in its captures:
//
//   OnceCallback<void(bool)> outer = [inner = std::move(done)](bool ok) mutable { std::move(inner).Run(ok); };
//
// Not thread-safe: each completion lives on one thread at a time (the main thread).
#include <cassert>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/Log.h"

namespace engine {

// While one lives on this thread, armed completions destroyed here count as abandoned: for
// the teardown of a call whose wrapper is gone, which takes its completions along.
class AbandonScope {
 public:
  AbandonScope() { ++active; }
  ~AbandonScope() { --active; }
  AbandonScope(const AbandonScope&) = delete;
  AbandonScope& operator=(const AbandonScope&) = delete;

  static inline thread_local int active = 0;
};

template <class Signature>
class OnceCallback;

template <class T>
struct IsStdFunction : std::false_type {};
template <class Signature>
struct IsStdFunction<std::function<Signature>> : std::true_type {};

template <class... Args>
class OnceCallback<void(Args...)> {
 public:
  OnceCallback() = default;
  OnceCallback(std::nullptr_t) {}
  template <class F>
    requires std::is_invocable_v<F&, Args...> && (!std::is_same_v<std::decay_t<F>, OnceCallback>)
  OnceCallback(F&& f) {
    // An empty std::function or a null pointer makes an empty completion, as it always did.
    if constexpr (std::is_pointer_v<std::decay_t<F>> || IsStdFunction<std::decay_t<F>>::value)
      if (f == nullptr) return;
    fn_ = std::make_unique<Held<std::decay_t<F>>>(std::forward<F>(f));
  }

  OnceCallback(OnceCallback&& other) noexcept : fn_(std::exchange(other.fn_, nullptr)) {}
  OnceCallback& operator=(OnceCallback&& other) noexcept {
    if (this != &other) {
      if (fn_) Dropped();
      fn_ = std::exchange(other.fn_, nullptr);
    }
    return *this;
  }
  OnceCallback(const OnceCallback&) = delete;
  OnceCallback& operator=(const OnceCallback&) = delete;
  ~OnceCallback() {
    if (fn_) Dropped();
  }

  explicit operator bool() const { return static_cast<bool>(fn_); }

  // Takes the function out before calling it, so a completion that drops its own owner
  // (or runs again from inside) finds it already used.
  void Run(Args... args) && {
    if (!fn_) return;
    std::unique_ptr<Callable> fn = std::move(fn_);
    fn->Call(std::forward<Args>(args)...);
  }

  // Uses the completion up without answering, for the operations documented to stay silent.
  void Abandon() && {
    AbandonScope carried;
    fn_ = nullptr;
  }

 private:
  static void Dropped() {
    if (AbandonScope::active > 0) return;
    engine::logError("a completion was destroyed without an answer or an Abandon()");
    assert(false && "a completion was destroyed without an answer or an Abandon()");
  }

  struct Callable {
    virtual ~Callable() = default;
    virtual void Call(Args&&... args) = 0;
  };
  template <class F>
  struct Held final : Callable {
    template <class G>
    explicit Held(G&& g) : f(std::forward<G>(g)) {}
    void Call(Args&&... args) override { f(std::forward<Args>(args)...); }
    F f;
  };

  std::unique_ptr<Callable> fn_;
};

// Holds the completion of a routine whose contract is to stay silent when it is stopped.
// Taken by value, it lives in the routine's frame, and abandons the completion when the frame
// goes before the completion ran, also when the routine never started. Shared between racing
// paths, the last one to let it go does the same.
template <class Signature>
class SilentIfStopped;

template <class... Args>
class SilentIfStopped<void(Args...)> {
 public:
  template <class F>
    requires std::is_constructible_v<OnceCallback<void(Args...)>, F&&> &&
             (!std::is_same_v<std::decay_t<F>, SilentIfStopped>)
  SilentIfStopped(F&& done) : done_(std::forward<F>(done)) {}
  SilentIfStopped(SilentIfStopped&&) noexcept = default;
  SilentIfStopped& operator=(SilentIfStopped&&) = delete;
  ~SilentIfStopped() { std::move(done_).Abandon(); }

  void Run(Args... args) && { std::move(done_).Run(std::forward<Args>(args)...); }

 private:
  OnceCallback<void(Args...)> done_;
};

}  // namespace engine
