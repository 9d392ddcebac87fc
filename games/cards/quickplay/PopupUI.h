#pragma once
// One quick-play popup: a heading, body lines, an OK and a Cancel button, each button with the
// callback of its last showing. Its texts are its layout's until a showing replaces them: a
// null or empty text, and a line the caller gives none for, keep what the label holds.
// A press hides the popup, plays the click sound and then calls that button's callback with
// the popup; the press leaves the manager's book-keeping to the caller. Open exactly while its
// object is active.
//
//   popup->Show("", {"first line"}, "OK", "", [](PopupUI& p) { ... }, nullptr);
//
// Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/ui/Label.h"

namespace jollivo::cards {

class PopupUI : public engine::Behaviour {
 public:
  using Callback = std::function<void(PopupUI&)>;

  engine::Handle<engine::ui::Label> mHeadingLbl;
  std::vector<engine::Handle<engine::ui::Label>> mBodyLbls;
  engine::Handle<engine::GameObject> mOkBtn, mCancelBtn;
  engine::Handle<engine::ui::Label> mOkBtnLabel, mCancelBtnLabel;
  Callback mOkBtnCallback, mCancelBtnCallback;

  bool pIsActive() const { return gameObject().activeSelf(); }

  void Show(const std::string& headerInfo, const std::vector<std::string>& bodyInfos, const std::string& OkBtnText,
            const std::string& cancelBtnTxt, Callback OnOkBtnCallback, Callback OnCancelBtnCallback);
  void SetVisible(bool visible);
  void OnOkBtnClicked() { Answer(mOkBtnCallback); }
  void OnCancelBtnClicked() { Answer(mCancelBtnCallback); }

 protected:
  void Awake() override;

 private:
  void Answer(const Callback& callback);
};

}  // namespace jollivo::cards
