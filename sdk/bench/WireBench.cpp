// Decoding a game server's frame of one object with many keys, by key count, beside a bare
// baseline over the same bytes (one pass that reads every byte). Linear decoding keeps the
// ratio of the two flat as the key count grows; quadratic decoding makes it climb.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "sdk/zoneroom/Wire.h"

namespace sdk::zoneroom {
namespace {

std::string frameOfKeys(int64_t count) {
  Payload object;
  for (int64_t i = 0; i < count; ++i) object.putBool("k" + std::to_string(i), i % 2 == 0);
  return encodeFrame({"roomList", object});
}

void DecodeManyKeys(benchmark::State& state) {
  const std::string frame = frameOfKeys(state.range(0));
  for (auto _ : state) {
    FrameReader reader;
    reader.append(frame);
    benchmark::DoNotOptimize(reader.next());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(frame.size()));
}

void BareBytePass(benchmark::State& state) {
  const std::string frame = frameOfKeys(state.range(0));
  for (auto _ : state) {
    uint64_t sum = 0;
    for (char c : frame) sum += uint8_t(c);
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(frame.size()));
}

BENCHMARK(DecodeManyKeys)->RangeMultiplier(4)->Range(1 << 10, 1 << 15)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareBytePass)->RangeMultiplier(4)->Range(1 << 10, 1 << 15)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sdk::zoneroom
