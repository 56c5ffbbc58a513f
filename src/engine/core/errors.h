#pragma once
// The errors a script can raise. Each ends the one handler or coroutine step that raised it; the frame
// loop catches it and logs it with the object, the component and the handler.

#include <stdexcept>
#include <string>

namespace engine {

/// Base of every error that ends a script handler.
class ScriptError : public std::runtime_error {
 public:
  explicit ScriptError(const std::string& what) : std::runtime_error(what) {}
  /// The engine-style name of the error, as it appears in the log.
  virtual const char* kind() const noexcept { return "Exception"; }
};

/// A `Ref` was used while unset or after its object was destroyed.
class NullReferenceException : public ScriptError {
 public:
  using ScriptError::ScriptError;
  const char* kind() const noexcept override { return "NullReferenceException"; }
};

/// A script's array or list was indexed outside its bounds.
class IndexOutOfRangeException : public ScriptError {
 public:
  using ScriptError::ScriptError;
  const char* kind() const noexcept override { return "IndexOutOfRangeException"; }
};

/// A call got an argument it cannot use.
class ArgumentException : public ScriptError {
 public:
  using ScriptError::ScriptError;
  const char* kind() const noexcept override { return "ArgumentException"; }
};

/// An argument outside the range a call accepts.
class ArgumentOutOfRangeException : public ArgumentException {
 public:
  using ArgumentException::ArgumentException;
  const char* kind() const noexcept override { return "ArgumentOutOfRangeException"; }
};

/// A call that is not valid in the object's current state.
class InvalidOperationException : public ScriptError {
 public:
  using ScriptError::ScriptError;
  const char* kind() const noexcept override { return "InvalidOperationException"; }
};

/// A value could not be turned into the type that was asked for.
class InvalidCastException : public ScriptError {
 public:
  using ScriptError::ScriptError;
  const char* kind() const noexcept override { return "InvalidCastException"; }
};

/// A key that a dictionary does not hold.
class KeyNotFoundException : public ScriptError {
 public:
  using ScriptError::ScriptError;
  const char* kind() const noexcept override { return "KeyNotFoundException"; }
};

}  // namespace engine
