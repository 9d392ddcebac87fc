// The JSON parser over any text: a document or JsonParseError, never a crash, and the same
// whether the text is copied first or read in place from a string with room past its end. A
// document's digest, made as its canonical text is written, is the digest of that text written
// whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/JsonText.h"
#include "framework/UtilHash.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto doc = vintor::TryParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
  std::string roomy(reinterpret_cast<const char*>(data), size);
  roomy.reserve(size + 64);  // the parser's padding
  const auto inPlace = vintor::TryParseJson(roomy);
  if (doc.has_value() != inPlace.has_value() || (doc && vintor::WriteJson(*doc) != vintor::WriteJson(*inPlace)))
    std::abort();
  if (!doc || doc->isNull()) return 0;
  const std::string canonical = vintor::WriteJson(*doc, vintor::ControlChars::Raw, vintor::MemberOrder::Canonical);
  if (vintor::Util::SortAndGenerateHash(*doc) != vintor::Util::SHA1Encode(canonical)) std::abort();
  return 0;
}
