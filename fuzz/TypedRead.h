#pragma once
// The typed reads of the object model fail in three documented ways: FormatError for text
// that is no number, InvalidCastError for a kind that does not convert, std::overflow_error
// for a number out of the type's range. A fuzz target lets those through; anything else (a
// crash, undefined behaviour, another exception) is a fault.
#include <stdexcept>

#include "framework/Errors.h"

template <class Read>
void TypedRead(Read read) {
  try {
    (void)read();
  } catch (const vintor::FormatError&) {
  } catch (const vintor::InvalidCastError&) {
  } catch (const std::overflow_error&) {
  }
}
