#pragma once
// The writer's text handed on piece by piece as it is made, for a reader that only passes
// it through (a digest): a large document's text is then never held whole.
#include <string_view>

#include "framework/JsonText.h"

namespace vintor {

class JsonTextSink {
 public:
  virtual ~JsonTextSink() = default;
  // The next piece of the text, good only during the call. A piece never ends inside a
  // character: the bytes of one UTF-8 sequence all come in the same piece.
  virtual void take(std::string_view piece) = 0;
};

// The text AppendJson would write, handed to `sink` in order, in pieces of some kilobytes.
void WriteJsonInPieces(const JsonValue& value, JsonTextSink& sink, ControlChars control = ControlChars::Raw,
                       MemberOrder order = MemberOrder::Document);

}  // namespace vintor
