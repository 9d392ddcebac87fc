#pragma once
// The stand-in's one random source: every secret and id it makes (tokens, passwords, codes,
// player and match ids, request signatures) is drawn from it.
//
// Guarantees: a keystream (SHA-256 over a key made from the seed and a block counter), so the
// draws can't be told in advance without the seed; the same seed gives the same sequence
// when drawn from one thread, which lets a harness repeat a run. Unseeded, it takes its key
// from the system's secure random source at the first draw. Any thread: draws lock.
//
//   devserver::seedRandomText(42);             // before the stand-in serves
//   std::string token = devserver::randomText(32, devserver::kHexDigits);
#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

namespace devserver {

inline constexpr std::string_view kHexDigits = "0123456789abcdef";
// Letters and digits that are not easily taken for one another: the tokens' and codes' alphabet.
inline constexpr std::string_view kReadableAlphabet = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";

// A keystream of that kind. The backend's services draw from the one below; another stand-in
// (the zone-and-room one) keeps its own, so each repeats per seed whatever the other draws.
class RandomSource {
 public:
  // Restarts the sequence from this seed.
  void seed(uint64_t seed);
  // `length` characters drawn uniformly from `alphabet` (1 to 256 characters); throws
  // std::runtime_error when the unseeded source finds no random bytes.
  std::string text(size_t length, std::string_view alphabet);
  // Uniform in [1, 2^31 - 1].
  int32_t positiveInt();

 private:
  unsigned char next();
  void restart();
  void refill();

  std::mutex mutex_;
  std::array<unsigned char, 32> key_{}, block_{};
  bool keyed_ = false;
  uint64_t counter_ = 0;
  size_t used_ = 0;
};

void seedRandomText(uint64_t seed);
std::string randomText(size_t length, std::string_view alphabet);

}  // namespace devserver
