#pragma once
// Coroutines: long actions written as one method that waits.
//
//   Coroutine Open() {
//     co_await WaitForSeconds(delay);   // scaled seconds, at least one frame
//     co_await nullptr;                 // the next frame
//     co_await StartCoroutine(Swing()); // another coroutine, to its end
//   }
//
// A coroutine runs to its first wait inside StartCoroutine, belongs to the component that started it
// and stops when that component's object is hidden or destroyed. While it runs it keeps the memory of
// the object whose method it is, so its fields stay readable even after that object is destroyed.
// Coroutines take their arguments by value: a reference parameter would outlive what it names.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <source_location>
#include <type_traits>
#include <utility>

#include "engine/core/object.h"

namespace engine {

class MonoBehaviour;
struct CoroutineState;

/// How a suspended coroutine waits.
struct CoroutineWait {
  enum class Kind : uint8_t {
    None,
    Frame,
    Seconds,
    RealSeconds,
    FixedUpdate,
    EndOfFrame,
    Coroutine,
    Condition
  };
  Kind kind = Kind::None;
  double until = 0;        ///< Seconds, scaled or real, for the timed kinds.
  int64_t afterFrame = 0;  ///< Never resumes in this frame or an earlier one.
  uint32_t coroutine = 0, coroutineGeneration = 0;
  std::function<bool()> done;  ///< For conditions: resumes once it returns true.
};

/// A started coroutine: wait for it with co_await, or stop it with StopCoroutine.
class CoroutineHandle {
 public:
  CoroutineHandle() = default;
  CoroutineHandle(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
  bool running() const;
  explicit operator bool() const { return running(); }
  uint32_t index() const { return index_; }
  uint32_t generation() const { return generation_; }

 private:
  uint32_t index_ = 0, generation_ = 0;
};

/// The return type of a coroutine method.
class [[nodiscard]] Coroutine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  /// What a wait expression hands the scheduler.
  struct Awaiter {
    CoroutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle handle) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    promise_type() = default;
    /// A member coroutine pins its object: `self` is the object whose method this is.
    template <class Self, class... Args>
    requires std::is_base_of_v<Object, std::remove_cvref_t<Self>>
    explicit promise_type(Self& self, Args&&...) : pinned(&self) { self.Pin(); }
    ~promise_type() {
      if (pinned) pinned->Unpin();
    }

    Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    Awaiter await_transform(Awaiter awaiter) { return awaiter; }
    /// `co_await nullptr` waits for the next frame.
    Awaiter await_transform(std::nullptr_t) { return {CoroutineWait{CoroutineWait::Kind::Frame}}; }
    Awaiter await_transform(CoroutineHandle other);
    /// Awaiting a coroutine directly starts it under the same owner and waits for its end.
    Awaiter await_transform(Coroutine&& other);
    /// Anything with isDone(), such as a web request or an unload, is waited for until it is done.
    template <class T>
    requires requires(T& t) {
      { t->isDone() } -> std::convertible_to<bool>;
    }
    Awaiter await_transform(T&& operation) {
      return Condition([operation]() { return !operation || operation->isDone(); });
    }
    template <class T>
    requires requires(T& t) {
      { t.isDone() } -> std::convertible_to<bool>;
    }
    Awaiter await_transform(T&& operation) {
      return Condition([operation]() { return operation.isDone(); });
    }
    static Awaiter Condition(std::function<bool()> done) {
      CoroutineWait wait{CoroutineWait::Kind::Condition};
      wait.done = std::move(done);
      return {std::move(wait)};
    }

    Object* pinned = nullptr;
    CoroutineState* state = nullptr;  ///< Set by the scheduler when the coroutine starts.
    std::exception_ptr error;
  };

  Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Coroutine& operator=(Coroutine&& other) noexcept {
    if (this != &other) {
      Release();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Coroutine() { Release(); }

  /// Hands the coroutine's frame over to the scheduler.
  Handle Take() { return std::exchange(handle_, {}); }

 private:
  explicit Coroutine(Handle handle) : handle_(handle) {}
  void Release() {
    if (handle_) handle_.destroy();
  }
  Handle handle_;
};

/// Waits `seconds` of scaled game time, and at least until the next frame.
inline Coroutine::Awaiter WaitForSeconds(float seconds) {
  CoroutineWait wait{CoroutineWait::Kind::Seconds};
  wait.until = seconds;
  return {std::move(wait)};
}
/// Waits `seconds` of real time, whatever the time scale.
inline Coroutine::Awaiter WaitForSecondsRealtime(float seconds) {
  CoroutineWait wait{CoroutineWait::Kind::RealSeconds};
  wait.until = seconds;
  return {std::move(wait)};
}
/// Waits until after the next fixed step's physics.
inline Coroutine::Awaiter WaitForFixedUpdate() { return {CoroutineWait{CoroutineWait::Kind::FixedUpdate}}; }
/// Waits until the end of the frame, after drawing.
inline Coroutine::Awaiter WaitForEndOfFrame() { return {CoroutineWait{CoroutineWait::Kind::EndOfFrame}}; }
/// Waits until `done` returns true, testing once a frame.
inline Coroutine::Awaiter WaitUntil(std::function<bool()> done) {
  return Coroutine::promise_type::Condition(std::move(done));
}
inline Coroutine::Awaiter WaitWhile(std::function<bool()> busy) {
  return Coroutine::promise_type::Condition([busy = std::move(busy)] { return !busy(); });
}

}  // namespace engine
