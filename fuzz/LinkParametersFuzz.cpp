// A link's parameters and the link itself, as whoever made the link wrote them: any bytes
// read, a clear error or parameters within the caps; and any text as an opened link.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "sdk/links/LinkParameters.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  sdk::links::LinkParameters parameters;
  if (sdk::links::parseLinkParameters(text, parameters).empty() && !sdk::links::checkLinkParameters(parameters).empty())
    std::abort();
  if (auto code = sdk::links::codeOfLink(text, "links.jollivo.test"); code && code->size() > sdk::links::kMaxCodeLength)
    std::abort();
  (void)sdk::links::isOpenableTarget(text);
  return 0;
}
