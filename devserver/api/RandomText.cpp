#include "devserver/api/RandomText.h"

#include <openssl/rand.h>
#include <openssl/sha.h>

#include <stdexcept>

namespace devserver {

static_assert(SHA256_DIGEST_LENGTH == 32);

void RandomSource::seed(uint64_t seed) {
  std::array<unsigned char, 8> bytes;
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(seed >> (8 * i));
  std::lock_guard lock(mutex_);
  SHA256(bytes.data(), bytes.size(), key_.data());
  restart();
}

std::string RandomSource::text(size_t length, std::string_view alphabet) {
  // Bytes at or above the last whole multiple of the alphabet's size are drawn again, so
  // every character is equally likely.
  const unsigned limit = 256 - 256 % alphabet.size();
  std::lock_guard lock(mutex_);
  std::string text;
  text.reserve(length);
  while (text.size() < length) {
    unsigned byte = next();
    if (byte < limit) text.push_back(alphabet[byte % alphabet.size()]);
  }
  return text;
}

int32_t RandomSource::positiveInt() {
  std::lock_guard lock(mutex_);
  while (true) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = (value << 8) | next();
    value &= 0x7fffffff;
    if (value != 0) return static_cast<int32_t>(value);
  }
}

unsigned char RandomSource::next() {
  if (!keyed_) {
    if (RAND_bytes(key_.data(), static_cast<int>(key_.size())) != 1) throw std::runtime_error("no random bytes");
    restart();
  }
  if (used_ == block_.size()) refill();
  return block_[used_++];
}

void RandomSource::restart() {
  keyed_ = true;
  counter_ = 0;
  used_ = block_.size();
}

void RandomSource::refill() {
  std::array<unsigned char, 40> input{};
  std::copy(key_.begin(), key_.end(), input.begin());
  for (size_t i = 0; i < 8; ++i) input[32 + i] = static_cast<unsigned char>(counter_ >> (8 * i));
  ++counter_;
  SHA256(input.data(), input.size(), block_.data());
  used_ = 0;
}

namespace {
RandomSource backendSource;
}  // namespace

void seedRandomText(uint64_t seed) { backendSource.seed(seed); }

std::string randomText(size_t length, std::string_view alphabet) { return backendSource.text(length, alphabet); }

}  // namespace devserver
