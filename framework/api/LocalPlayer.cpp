/*
 * Holds the installed local player in one function-local static that both accessors reach on the
 * main thread.
 */
#include "framework/api/LocalPlayer.h"

#include "engine/Threads.h"

namespace vintor::api {

namespace {

// Starts as a null pointer, which Installed returns until Install is called.
std::shared_ptr<LocalPlayer>& installed() {
  static std::shared_ptr<LocalPlayer> player;
  return player;
}

}  // namespace

void LocalPlayer::Install(std::shared_ptr<LocalPlayer> player) {
  engine::assertMainThread("LocalPlayer::Install");
  installed() = std::move(player);
}

std::shared_ptr<LocalPlayer> LocalPlayer::Installed() {
  engine::assertMainThread("LocalPlayer::Installed");
  return installed();
}

}  // namespace vintor::api
