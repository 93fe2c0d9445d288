#pragma once
// The one way a reader or writer fails: it returns a Result, which holds either its value or a
// Failure carrying the user's words and where the fault is. Only the driver and the front ends
// show a Failure to the user.
#include <string>
#include <utility>
#include <variant>

namespace tallis {

// What kind of failure, where the caller acts on it differently from a plain fault.
enum class FailureKind {
  Fault,         // the input or the system failed; the message says why
  AccessDenied,  // the user's rights in the company file do not reach the data
  Declined,      // the user said no (a replace, a correction)
};

// Where a fault lies: a file's sheet and cell, or a table's record. Empty parts are left out.
struct FaultPlace {
  std::string file, sheet, cell, table, record;
  // "file F, sheet S, cell C" / "table T, record R"; empty when nothing is known.
  std::string text() const;
};

struct Failure {
  explicit Failure(std::string text, FailureKind kind = FailureKind::Fault)
      : text(std::move(text)), kind(kind) {}
  Failure(std::string text, FaultPlace where, FailureKind kind = FailureKind::Fault)
      : text(std::move(text)), where(std::move(where)), kind(kind) {}

  std::string text;  // the user's words, complete in themselves
  FaultPlace where;
  FailureKind kind = FailureKind::Fault;
  std::string title;      // the title of the message that shows it; empty: the program's own
  bool critical = false;  // shown as a stop, not as a plain message
  // The text, with the place after it when the text does not already hold it.
  std::string message() const;
};

// What a step that returns nothing else answers on success.
struct Done {};

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() { return std::get<0>(state_); }
  const T& value() const { return std::get<0>(state_); }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  const Failure& failure() const { return std::get<1>(state_); }

 private:
  std::variant<T, Failure> state_;
};

using Status = Result<Done>;

}  // namespace tallis
