#pragma once
// The two store pages the lane battle's screens open: its own listing (rate, share) and the
// maker's developer page (more games). The run's settings, configured once by the app's
// wiring; empty until then, and an empty address opens nothing.
//
//   Hornclash::StorePages::Configure({.GameStoreUrl = settings.laneGameStoreUrl});
// Main thread only.
#include <string>
#include <utility>

namespace jollivo::lane::Hornclash {

struct StorePageAddresses {
  std::string GameStoreUrl, DeveloperPageUrl;
};

class StorePages {
 public:
  static void Configure(StorePageAddresses addresses) { current() = std::move(addresses); }
  static const StorePageAddresses& Current() { return current(); }

 private:
  static StorePageAddresses& current() {
    static StorePageAddresses addresses;
    return addresses;
  }
};

}  // namespace jollivo::lane::Hornclash
