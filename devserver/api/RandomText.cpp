#include "devserver/api/RandomText.h"

#include <openssl/rand.h>

#include <stdexcept>

namespace devserver {

std::string randomText(size_t length, std::string_view alphabet) {
  std::string bytes(length, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(length)) != 1)
    throw std::runtime_error("no random bytes");
  std::string text;
  for (unsigned char byte : bytes) text.push_back(alphabet[byte % alphabet.size()]);
  return text;
}

}  // namespace devserver
