/*
 * Wires the buttons of the two entry panels and moves control from one to the next through the
 * callbacks the panels run after hiding. JoinScript also decides at start whether the local
 * profile is kept or set up afresh. DetailsEntryScript fills the input from the profile and writes
 * the number and starter coins back to it. The button and panel callbacks hold handles, not bare
 * pointers, so one that fires after its script is destroyed does nothing.
 */
#include "ui/home/JoinScript.h"

#include <functional>

#include "base/profile/PlayerProfile.h"
#include "framework/LocalStorage.h"
#include "ui/widgets/PanelManager.h"

namespace quenbrook::home {
namespace {

// Runs `closed` once the panel has finished hiding; its showing is not reported.
std::function<void(bool)> WhenHidden(std::function<void()> closed) {
  return [closed = std::move(closed)](bool shown) {
    if (!shown && closed) closed();
  };
}

}  // namespace

void JoinScript::Start() {
  if (JoinButton)
    JoinButton->onClick.add([self = engine::handleOf(*this)](engine::GameObject& source) {
      if (self) self->JoinButtonTapped(source);
    });
  // A first launch skips the validation and goes straight to Initialize. Later launches return
  // early when the store validates or there is none, leaving the profile untouched.
  if (!PlayerProfile::IsFirstTime()) {
    const std::shared_ptr<vintor::LocalStorage> store = vintor::LocalStorage::Instance();
    if (!store || store->ValidateStorage()) return;
    // Tampered with, or written elsewhere: nothing in it can be trusted.
    store->DeleteAll();
  }
  // Must stay after DeleteAll, so that the wipe cannot take the new profile with it.
  PlayerProfile::Initialize();
}

void JoinScript::JoinButtonTapped(engine::GameObject&) {
  if (JoinPanel) JoinPanel->ShowPanel(false, nullptr, true);
  if (DetailsPanel)
    DetailsPanel->ShowPanel(true, WhenHidden([self = engine::handleOf(*this)] {
                              if (self) self->DetailsPanelClosed();
                            }),
                            true);
}

void JoinScript::DetailsPanelClosed() {
  if (JoinPanel) JoinPanel->ShowPanel(true, nullptr, true);
}

void DetailsEntryScript::Start() {
  const engine::Handle<DetailsEntryScript> self = engine::handleOf(*this);
  if (SubmitButton)
    SubmitButton->onClick.add([self](engine::GameObject& source) {
      if (self) self->SubmitButtonTapped(source);
    });
  if (CloseButton)
    CloseButton->onClick.add([self](engine::GameObject& source) {
      if (self) self->CloseButtonTapped(source);
    });
  if (const std::optional<std::string> phone = PlayerProfile::PhoneNumber(); phone && entryInput)
    entryInput->setValue(*phone);
}

void DetailsEntryScript::SubmitButtonTapped(engine::GameObject&) {
  if (EntryPanel) EntryPanel->ShowPanel(false, nullptr, true);
  if (entryInput && entryInput->isInputValid()) PlayerProfile::SetPhoneNumber(entryInput->Value());
  // Only a balance of exactly 0 is topped up, so submitting again with 20 coins adds nothing.
  if (PlayerProfile::Coins() == 0) PlayerProfile::UpdateCoins(kStarterCoins);
  if (LoggedPanel)
    LoggedPanel->ShowPanel(true, WhenHidden([self = engine::handleOf(*this)] {
                             if (self) self->LoggedPanelClosed();
                           }),
                           true);
}

void DetailsEntryScript::CloseButtonTapped(engine::GameObject&) {
  widgets::PanelManager::Pop();
  if (EntryPanel) EntryPanel->ShowPanel(false, nullptr, true);
}

void DetailsEntryScript::LoggedPanelClosed() {
  if (EntryPanel) EntryPanel->ShowPanel(true, nullptr, true);
}

// Runs on each activation, so the input is editable again whenever the view comes back.
void DetailsEntryScript::Activate(vintor::AbstractGameViewState&) {
  if (entryInput) entryInput->EnableEditMode(true);
}

}  // namespace quenbrook::home
