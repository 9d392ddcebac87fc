/*
 * Settles a finished challenge round: it compares the round's score with the score to beat,
 * reports the outcome, and fills both the visible result and a second, shareable card from the
 * same figures. ShowScreen does this in one pass and fixes mIsWon, which the verdict, the
 * analytics and the end sound then read. The challenge itself stays on the Game until HideScreen
 * clears it, so whatever needs it must run before that. Taps all arrive at OnClick, which either
 * leaves for another screen or starts the routine that draws the card and shares it.
 */
#include "games/quiz/content/ChallengeEndScreen.h"

#include "engine/Application.h"
#include "engine/Threads.h"
#include "engine/anim/Actions.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Markup.h"
#include "engine/ui/Sprite.h"
#include "framework/QBDebug.h"
#include "games/quiz/analytics/BKR_AnalyticsEventManager.h"
#include "games/quiz/content/AsyncChallengedScreen.h"
#include "games/quiz/content/AsyncChallengerScreen.h"
#include "games/quiz/content/BKRContentComponent.h"
#include "games/quiz/content/KR_Util.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/content/ShareImageName.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/results/Profile.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/screens/KR_GameManager.h"
#include "games/quiz/screens/ScreenKeys.h"
#include "shell/util/QBShareUtility.h"
#include "social/ImageCaptureManager.h"

namespace jollivo::bekora {

namespace {

using Hub = BKActionManager;

// A screen may leave any label unset, and it is then skipped. Without a colour the label keeps the
// one it has.
void SetText(const engine::Handle<engine::ui::Label>& label, const std::string& text, std::optional<engine::Color> colour = {}) {
  if (!label) return;
  label->setText(text);
  if (colour) label->setColor(*colour);
}

engine::Color Towards(engine::Color from, engine::Color to, float share) { return KR_Util::Towards(from, to, share); }

const engine::Color kBlack{0, 0, 0, 1}, kBlue{0, 0, 1, 1};

// What both result panels show beside their colours.
struct Figures {
  engine::Color mine, theirs;
  int myScore, myCorrect, theirScore, theirCorrect;
  std::string challenger;  // escaped
};

// Called once for the visible panel and once for the share card's, so a change here shows in both.
// `c` is the result's colour, from which the backings are derived.
void Paint(const ChallengeResultPanel& panel, engine::Color c, const Figures& figures, const engine::Handle<ProfileManager>& profiles,
           const UserProfileData& challenger) {
  const engine::Color backing = Towards(c, engine::Color::white(), 0.55f);
  for (const auto& sprite : {panel.Background, panel.LeftBackground, panel.RightBackground})
    if (sprite) sprite->setColor(backing);
  if (panel.ChallengerBackground) panel.ChallengerBackground->setColor(Towards(c, engine::Color::white(), 0.35f));
  // The local player's card needs the profile manager for its data, so without one it is left as
  // it was; the challenger's card below is filled either way.
  if (panel.MyCard && profiles) panel.MyCard->Init(profiles->MyProfileData, profiles, false);
  if (panel.ChallengerCard) {
    // A challenger without a photo shows the default picture, not the local player's one that
    // a card bound without a photo takes.
    if (challenger.Photo && !challenger.Photo->empty()) {
      panel.ChallengerCard->Init(challenger, profiles, false);
    } else {
      panel.ChallengerCard->pProfileData = challenger;
      panel.ChallengerCard->pProfileManager = profiles;
      panel.ChallengerCard->SetDisplayPic();
    }
  }
  SetText(panel.MyName, "YOU", figures.mine);
  SetText(panel.MyScore, std::to_string(figures.myScore), figures.mine);
  SetText(panel.MyCorrect, std::to_string(figures.myCorrect), figures.mine);
  SetText(panel.ChallengerName, figures.challenger, figures.theirs);
  SetText(panel.ChallengerScore, std::to_string(figures.theirScore), figures.theirs);
  SetText(panel.ChallengerCorrect, std::to_string(figures.theirCorrect), figures.theirs);
}

bool InFriendsGame() {
  engine::Handle<Game> game = Game::Instance();
  return game && game->pCurrentRoundMode == RoundMode::PlayWithFriends;
}

}  // namespace

void ChallengeEndScreen::Start() {
  // Invisible until ShowScreen raises the alpha to 1.
  pUIWidget().setAlpha(0);
  // Each tap handler carries its own object, because OnClick tells the keys apart by comparing the
  // tapped object with them.
  for (const ButtonScreenMap* key : {&_HomeKey, &_NewChallengeKey})
    taps_.Add(key->sceneObject(), [this, object = key->sceneObject()] { OnClick(object); });
  for (const auto& button : {_WhatsAppButton, _ShareButton})
    if (button) taps_.Add(engine::handleOf(button->gameObject()), [this, object = engine::handleOf(button->gameObject())] { OnClick(object); });
  _HomeKey.SetActive(false);
}

void ChallengeEndScreen::ShowScreen() {
  pUIWidget().setAlpha(1);
  engine::Handle<Game> game = Game::Instance();
  if (game) game->CurrentGameState = GameState::None;
  _NewChallengeKey.SetEnabled(true);
  _HomeKey.SetActiveAndEnabled(true);
  const RoundFacts facts = RoundFacts::Now();
  // A copy, with default values when there is no game or no challenge, so the rest of the method
  // needs no further checks for either.
  const ChallengerData challenge = game && game->pCurrentChallenge ? *game->pCurrentChallenge : ChallengerData();
  // A tie counts as won: with 300 to beat, a score of 300 gives the win colour, "YOU WON" and the
  // win sound, but the tie message and a "tie" in the analytics.
  mIsWon = facts.Score >= challenge.ScoreToBeat;

  if (engine::Handle<BKRContentManager> content = BKRContentManager::Instance()) {
    content->SetChallengedScore(challenge.ChallengeCode, facts.Score);
    // Raised on both branches, so listeners hear the round's end even without a content manager.
    // With one, it falls between sending the challenge score and ending the match.
    Hub::Game::OnRoundEnd.raise(mIsWon);
    // EndMatch belongs to the component and not to the manager's interface, hence the cast;
    // another implementation gets only the challenge score.
    if (auto component = engine::handleCast<BKRContentComponent>(content)) component->EndMatch(true);
  } else {
    Hub::Game::OnRoundEnd.raise(mIsWon);
  }
  // The on-boarding round is not counted as played; without a game the round counts.
  if (!game || game->pCurrentRoundMode != RoundMode::OnBoarding) PlayerProfile::SetRoundsPlayed(PlayerProfile::RoundsPlayed() + 1);

  // Clears the sets of an earlier showing first, so that showing the screen again does not leave
  // two sets in the containers.
  DestroyCardSets();
  // With a card set the verdict waits for the set's callback; without the manager or the container
  // it is shown directly, so the title is not left unwritten.
  if (_ProfileSetManager && _CardContainer)
    mCardSet = _ProfileSetManager->GetCurrentProfileSetLocal(_ProfileManager, *_CardContainer, mIsWon,
                                                             [this](bool won, const std::optional<std::string>&, engine::Handle<Profile>) {
                                                               ShowVerdict(won);
                                                             });
  else
    ShowVerdict(mIsWon);

  const engine::Color c = mIsWon ? _WinColor : _LostColor;
  // The name is player-made text going into labels that read markup, so it is escaped once here,
  // for the message and for both panels.
  const std::string challenger = engine::ui::EscapeMarkup(challenge.Profile.Name.value_or(AsyncChallengedScreen::kYourFriend));
  // Three outcomes here against two in mIsWon: with 300 to beat, 320 takes the win text, 300 the
  // tie text and 280 the lost text. Only the first two have {player} filled in.
  std::string message = facts.Score > challenge.ScoreToBeat ? _WinText : facts.Score == challenge.ScoreToBeat ? _TieText : _LostText;
  if (facts.Score >= challenge.ScoreToBeat) message = KR_Util::ReplaceAll(message, "{player}", challenger);
  SetText(_ResultMessage, message);

  const Figures figures{mIsWon ? Towards(c, kBlack, 0.3f) : Towards(c, kBlue, 0.1f), mIsWon ? Towards(c, kBlack, 0.4f) : Towards(c, kBlue, 0.2f),
                        facts.Score, facts.Correct, challenge.ScoreToBeat, challenge.CorrectAnswered, challenger};
  Paint(_Result, c, figures, _ProfileManager, challenge.Profile);

  // The shareable card repeats the result on the result's colour, under its rays.
  if (_ProfileSetManager && _ShareCardContainer) {
    // No callback for this set: the verdict is already brought up by the visible one.
    mShareCardSet = _ProfileSetManager->GetCurrentProfileSetLocal(_ProfileManager, *_ShareCardContainer, mIsWon, nullptr);
    engine::Handle<Profile> first = mShareCardSet && !mShareCardSet->profiles.empty() ? mShareCardSet->profiles.front() : nullptr;
    if (first && first->anim) first->anim->transform().setLocalScale({kShareAvatarScale, kShareAvatarScale, kShareAvatarScale});
  }
  // ShowVerdict writes both titles, so the card ends up with the right one whether the verdict ran
  // before this line or comes later.
  SetText(_ShareTitle, _ResultTitle ? _ResultTitle->text() : std::string());
  SetText(_ShareMessage, message);
  SetText(_DeckName, engine::ui::EscapeMarkup(challenge.Deck.Name));
  if (_ShareBackground) _ShareBackground->setColor(c);
  if (_ShareLightRays) _ShareLightRays->setColor(Towards(c, engine::Color::white(), 0.25f));
  Paint(_ShareResult, c, figures, _ProfileManager, challenge.Profile);

  // ResultParameters reads mIsWon and the current challenge, so this must come after the
  // comparison above and before HideScreen.
  BKR_AnalyticsEventManager::LogBKRAnyEvent("qb_bekora_async_challenge_completed", ResultParameters());
  GenericScreen::ShowScreen();
}

void ChallengeEndScreen::ShowVerdict(bool won) {
  // The result comes up: the title from nothing, the overlay's first piece grows in, the title
  // bounces in after it.
  if (_ResultTitle) _ResultTitle->transform().setLocalScale({0, 0, 0});
  // Both overlays are set each time, so the one from an earlier, opposite result is switched off.
  if (_WinOverlay) _WinOverlay->setActive(won);
  if (_LoseOverlay) _LoseOverlay->setActive(!won);
  // Only the overlay's first child grows in; an overlay without children is just switched on.
  if (const engine::Handle<engine::GameObject>& overlay = won ? _WinOverlay : _LoseOverlay; overlay && overlay->transform().childCount() > 0) {
    engine::Transform& piece = *overlay->transform().child(0);
    piece.setLocalScale({0, 0, 0});
    engine::anim::scale(piece, 1, kOverlaySeconds);
  }
  SetText(_ResultTitle, won ? "YOU WON" : "YOU LOST");
  SetText(_ShareTitle, won ? "YOU WON" : "YOU LOST");
  // No delay is set on either tween, so the two durations alone decide how the title and the
  // overlay overlap.
  if (_ResultTitle) engine::anim::scale(_ResultTitle->transform(), 1, kTitleSeconds).setEase(engine::ease::Curve::InBounce);
}

// Builds a new object on each call, so ShareResult can add its channel without changing an event
// logged earlier.
vintor::JsonObjectPtr ChallengeEndScreen::ResultParameters() const {
  engine::Handle<Game> game = Game::Instance();
  const ChallengerData challenge = game && game->pCurrentChallenge ? *game->pCurrentChallenge : ChallengerData();
  const int score = RoundFacts::Now().Score;
  auto parameters = vintor::JsonObject::make();
  // The tie is tested first because mIsWon is also true for it.
  parameters->set("result", score == challenge.ScoreToBeat ? "tie" : mIsWon ? "won" : "lost");
  // The deck's name goes out unescaped here, unlike on the card, since this is data and not label
  // markup.
  parameters->set("deck", challenge.Deck.Name);
  parameters->set("user", PlayerProfile::IsFirstTime() ? "new" : "existing");
  parameters->set("challenger_score", challenge.ScoreToBeat);
  parameters->set("challengee_score", score);
  return parameters;
}

// The handles are cleared along with the objects, so a repeated call, as from HideScreen and then
// ShowScreen, does nothing the second time.
void ChallengeEndScreen::DestroyCardSets() {
  for (engine::Handle<ProfileSet>* set : {&mCardSet, &mShareCardSet}) {
    if (*set) engine::destroy((*set)->gameObject());
    *set = nullptr;
  }
}

void ChallengeEndScreen::OnAnimationCompleted() {
  GenericScreen::OnAnimationCompleted();
  if (engine::Handle<KR_GameManager> sounds = KR_GameManager::Instance())
    sounds->PlaySoundFX(mIsWon ? sounds->ac_win : sounds->ac_lose, false);
}

void ChallengeEndScreen::HideScreen() {
  GenericScreen::HideScreen();
  // From here on ResultParameters would report default values, as no challenge is left.
  if (engine::Handle<Game> game = Game::Instance()) game->pCurrentChallenge.reset();
  _HomeKey.SetActive(false);
  DestroyCardSets();
}

void ChallengeEndScreen::OnClick(const engine::Handle<engine::GameObject>& tapped) {
  engine::assertMainThread("ChallengeEndScreen::OnClick");
  // Taps are dropped while the screen does not accept them, and throughout a round played with
  // friends.
  if (!AcceptsTaps() || !tapped || InFriendsGame()) return;
  if (IsKey(_HomeKey, tapped)) {
    PlayTap();
    return LeaveForNext(_HomeKey);
  }
  if (IsKey(_NewChallengeKey, tapped)) {
    _NewChallengeKey.SetEnabled(false);
    return LeaveForNext(_NewChallengeKey);
  }
  if (_WhatsAppButton && tapped == engine::handleOf(_WhatsAppButton->gameObject()))
    startRoutine(ShareResult(kWhatsAppPackage, "WhatsApp"), "challenge result share");
  else if (_ShareButton && tapped == engine::handleOf(_ShareButton->gameObject()))
    startRoutine(ShareResult("", "Others"), "challenge result share");
}

void ChallengeEndScreen::LeaveForNext(const ButtonScreenMap& key) {
  FillFrom(key);
  Hub::Controls::OnLeavingGame.raise();
  Hub::Controls::OnHomeLoad.raise();
  PlayerProfile::set_last_round_result(PlayerProfile::round_result);
  engine::Handle<Game> game = Game::Instance();
  if (game) game->CurrentGameState = GameState::None;
  // Compared by address, so the key must be passed as the member itself; a copy of _HomeKey would
  // go down the new-challenge path. Home returns before the connection check, so it works offline.
  if (&key == &_HomeKey) return ChangeTo(key);
  if (game) {
    game->CurrentRoundStartType = RoundStartType::New;
    game->pIsSinglePlayer = true;
  }
  PlayerProfile::set_round_mode("single_player");
  if (engine::Application::internetReachability() == engine::Reachability::NotReachable)
    return Hub::Controls::OnGameAlert.raise(AlertType::Internet, true);
  ChangeTo(key);
}

// Both strings are taken by value because the routine runs on over several frames, after the
// caller's temporaries are gone.
engine::Routine ChallengeEndScreen::ShareResult(std::string package, std::string channel) {
  engine::Handle<Game> game = Game::Instance();
  const std::string challenger =
      game && game->pCurrentChallenge ? game->pCurrentChallenge->Profile.Name.value_or("") : std::string();
  mImageName = ShareImageName("BKR_Challenge_Result_" + challenger + "_" + ShareImageTime() + ".png");
  engine::Handle<quenbrook::ImageCaptureManager> capture = quenbrook::ImageCaptureManager::pInstance();
  if (_ShareableCard && capture) {
    // The card itself is drawn at the frame's end, then goes back where it was.
    engine::Transform* parent = _ShareableCard->transform().parent();
    // Held as a handle and not as the raw parent pointer, so the callback can tell whether the
    // parent still exists by the time the picture is taken.
    engine::Handle<engine::GameObject> home = parent ? engine::handleOf(parent->gameObject()) : nullptr;
    const engine::Vector3 at = _ShareableCard->transform().localPosition();
    engine::Handle<engine::GameObject> card = _ShareableCard;
    // The parent goes back before the position, since the saved position is local to that parent.
    capture->CaptureImageWithoutCopy(*card, mImageName, "ShareObj", "Enemy", [card, home, at](const std::string&) {
      if (!card || !home) return;
      card->transform().setParent(&home->transform(), false);
      card->transform().setLocalPosition(at);
    });
  }
  // Gathered before the waits below, during which HideScreen could clear the challenge.
  vintor::JsonObjectPtr shared = ResultParameters();
  shared->set("channel", channel);
  BKR_AnalyticsEventManager::LogBKRAnyEvent("qb_bekora_async_challenge_result_shared", shared);
  // The picture is drawn at a frame's end and Share takes it by its path, so the routine lets
  // three frame ends pass first.
  for (int frame = 0; frame < 3; ++frame) co_await engine::endOfFrame();
  // An empty package means no particular app was chosen: the flag after the null is then true, and
  // it is false for the WhatsApp button.
  quenbrook::QBShareUtility::Share(quenbrook::SocialMediaShareType::General, "Bekora", "", package,
                                   quenbrook::ImageCaptureManager::ImagePath(mImageName), nullptr, package.empty(), -1);
}

}  // namespace jollivo::bekora
