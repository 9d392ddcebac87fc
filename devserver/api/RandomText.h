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
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace devserver {

inline constexpr std::string_view kHexDigits = "0123456789abcdef";

// Restarts the sequence from this seed.
void seedRandomText(uint64_t seed);

// `length` characters drawn uniformly from `alphabet` (1 to 256 characters); throws
// std::runtime_error when the unseeded source finds no random bytes.
std::string randomText(size_t length, std::string_view alphabet);

}  // namespace devserver
