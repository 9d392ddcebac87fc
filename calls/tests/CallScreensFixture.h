#pragma once
// The call screens' tests: the calls fixture (CallFlowFixture.h) with its manager installed as
// the run's, a portrait UI root with its camera (so the driver's taps land as a player's do),
// the analytics events recorded and a desktop platform that has granted the microphone. Its
// set-up and tear-down are compiled once, in calls/testing.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "calls/screens/CallPanelParts.h"
#include "calls/tests/CallFlowFixture.h"
#include "engine/Audio.h"
#include "engine/ui/testing/Driver.h"
#include "platform/sound/QBSoundManager.h"
#include "ui/lists/QBTableView.h"

namespace sdk::android {
class DesktopPlatform;  // sdk/android/DesktopPlatform.h, for a test that reads what it was asked
}  // namespace sdk::android

namespace quenbrook::calls_testing {

class CallScreens : public CallFlow {
 protected:
  CallScreens();
  ~CallScreens() override;
  void SetUp() override;
  void TearDown() override;

  // The sound file the call sounds last played ("call_join.wav").
  std::string Played() const {
    std::vector<engine::Handle<engine::AudioSource>> sources = sounds_->GetAudioSources();
    for (const auto& source : sources)
      if (source && source->clip() && source != sources.front()) return source->clip()->name();
    return "";
  }
  bool Logged(const std::string& line) const { return std::ranges::count(events_.logged, line) > 0; }
  size_t CountLogged(const std::string& prefix) const {
    return size_t(std::ranges::count_if(events_.logged, [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
  }
  // The member row bound to (section, row) of a table, none when no row is.
  static QBAudioCallUserRowView* MemberRow(const lists::QBTableView& table, int section, int row) {
    lists::QBTableView::Cell cell = table.GetTableCellFor(section, row);
    return cell ? dynamic_cast<QBAudioCallUserRowView*>(cell.get()) : nullptr;
  }
  static bool Shown(const engine::Handle<engine::GameObject>& object) { return object && object->activeInHierarchy(); }
  template <class W>
  static bool Shown(const engine::Handle<W>& widget) { return widget && widget->gameObject().activeInHierarchy(); }

  Events events_;
  std::shared_ptr<sdk::android::DesktopPlatform> platform_;
  engine::Handle<engine::GameObject> root_;
  engine::Handle<core::QBSoundManager> sounds_;
  engine::ui::testing::Driver ui{run_.engine};
};

}  // namespace quenbrook::calls_testing
