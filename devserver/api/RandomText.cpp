#include "devserver/api/RandomText.h"

#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <mutex>
#include <stdexcept>

namespace devserver {
namespace {

class Keystream {
 public:
  void seed(uint64_t seed) {
    std::array<unsigned char, 8> bytes;
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(seed >> (8 * i));
    SHA256(bytes.data(), bytes.size(), key_.data());
    restart();
  }

  unsigned char next() {
    if (!keyed_) {
      if (RAND_bytes(key_.data(), static_cast<int>(key_.size())) != 1) throw std::runtime_error("no random bytes");
      restart();
    }
    if (used_ == block_.size()) refill();
    return block_[used_++];
  }

 private:
  void restart() {
    keyed_ = true;
    counter_ = 0;
    used_ = block_.size();
  }
  void refill() {
    std::array<unsigned char, 40> input{};
    std::copy(key_.begin(), key_.end(), input.begin());
    for (size_t i = 0; i < 8; ++i) input[32 + i] = static_cast<unsigned char>(counter_ >> (8 * i));
    ++counter_;
    SHA256(input.data(), input.size(), block_.data());
    used_ = 0;
  }

  std::array<unsigned char, SHA256_DIGEST_LENGTH> key_{}, block_{};
  bool keyed_ = false;
  uint64_t counter_ = 0;
  size_t used_ = 0;
};

std::mutex mutex;
Keystream stream;

}  // namespace

void seedRandomText(uint64_t seed) {
  std::lock_guard lock(mutex);
  stream.seed(seed);
}

std::string randomText(size_t length, std::string_view alphabet) {
  // Bytes at or above the last whole multiple of the alphabet's size are drawn again, so
  // every character is equally likely.
  const unsigned limit = 256 - 256 % alphabet.size();
  std::lock_guard lock(mutex);
  std::string text;
  text.reserve(length);
  while (text.size() < length) {
    unsigned byte = stream.next();
    if (byte < limit) text.push_back(alphabet[byte % alphabet.size()]);
  }
  return text;
}

}  // namespace devserver
