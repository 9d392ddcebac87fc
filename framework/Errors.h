#pragma once
// The error kinds the framework raises where a caller handed it a value it cannot use.
// Everything else is a standard exception: std::overflow_error (a number out of range for
// the type asked for), std::out_of_range (a missing key read through an indexer, an index
// outside a list), std::invalid_argument (an argument outside the operation's contract),
// std::logic_error (an operation that needs elements it did not get).
#include <stdexcept>
#include <string>

namespace vintor {

// Text that is not a number of the wanted type ("1.5" read as an integer, "abc").
struct FormatError : std::invalid_argument {
  using std::invalid_argument::invalid_argument;
};

// A value of another kind than the one asked for (a string read as a boolean, an array
// where a document was expected).
struct InvalidCastError : std::logic_error {
  using std::logic_error::logic_error;
};

// Text that is not JSON.
struct JsonParseError : std::runtime_error {
  JsonParseError() : std::runtime_error("Invalid JSON string") {}
};

}  // namespace vintor
