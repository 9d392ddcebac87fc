/*
 * Shows the result of a solo round and lets the player send it to a friend as a challenge, replay
 * the round, review it or go home. ShowScreen paints the cards and fills them from a RoundFacts
 * snapshot. A share runs in steps: StartShare stores the work in mPendingShare and asks the
 * service for a code, OnChallengeCreated keeps the code and runs the stored work, and
 * ShareChallenge captures the card and hands image, message and Payload to the hub. ReplayTheRound
 * and HomeAfterTheRound are free functions that need only a key, not this screen.
 */
#include "games/quiz/content/AsyncChallengerScreen.h"

#include "engine/Application.h"
#include "engine/Threads.h"
#include "engine/anim/Actions.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Markup.h"
#include "framework/QBDebug.h"
#include "games/quiz/analytics/BKR_AnalyticsEventManager.h"
#include "games/quiz/content/BKRContentComponent.h"
#include "games/quiz/content/BKRContentManager.h"
#include "games/quiz/content/KR_Util.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/content/ShareImageName.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/gameplay/QuestionLoader.h"
#include "games/quiz/results/Profile.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/screens/KR_GameManager.h"
#include "games/quiz/screens/ScreenKeys.h"
#include "games/quiz/screens/ScreenTaps.h"
#include "platform/social/QBReferralManager.h"
#include "social/ImageCaptureManager.h"

namespace jollivo::bekora {

namespace {

using Hub = BKActionManager;

using taps::ShowLoadingGear;

void SetText(const engine::Handle<engine::ui::Label>& label, const std::string& text) {
  if (label) label->setText(text);
}

std::string Replaced(std::string text, std::string_view key, const std::string& value) {
  // The search resumes after the inserted value, so a value that itself contains the key is not
  // expanded again and the loop ends. Replacing "{player}" with "{player}!" changes each place
  // once.
  for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
    text.replace(at, key.size(), value);
  return text;
}

// A copy of the card as a PNG of that name in the data folder, the bounds its child "ShareObj" gives.
void CaptureShareCard(const engine::Handle<engine::GameObject>& card, const std::string& name) {
  engine::Handle<quenbrook::ImageCaptureManager> capture = quenbrook::ImageCaptureManager::pInstance();
  // Without a card or a capture manager the failure is only logged, and the share carries on
  // without a new image.
  if (!card || !capture) return vintor::QBDebug::LogError("no card or no capture for " + name);
  capture->CaptureImage(*card, name, "ShareObj", "Enemy");
}

bool Online() { return engine::Application::internetReachability() != engine::Reachability::NotReachable; }

}  // namespace

// Gathers the round from Game, QuestionLoader and ProfileManager. A manager that is absent leaves
// its fields at their defaults, so callers need no checks. Each call reads the live state, so
// facts taken before a wait can differ from those taken after it.
RoundFacts RoundFacts::Now() {
  RoundFacts facts;
  if (engine::Handle<Game> game = Game::Instance()) {
    facts.DeckName = game->CurrentDeck();
    facts.DeckId = game->pCurrentDeck ? game->pCurrentDeck->Id : std::string();
    facts.Score = game->pScore;
  }
  if (engine::Handle<QuestionLoader> loader = QuestionLoader::Instance()) {
    facts.Correct = static_cast<int>(loader->pCorrectAnswered().size());
    facts.Total = loader->pAllQuestions ? static_cast<int>(loader->pAllQuestions->size()) : 0;
    // Answered counts right and wrong answers alike, unlike Correct, and is what the question
    // card's event reports.
    facts.Answered = static_cast<int>(loader->AnsweredQuestions().size());
  }
  if (engine::Handle<ProfileManager> profiles = ProfileManager::Instance()) {
    facts.MyName = profiles->MyProfileData.Name.value_or("");
    facts.MyId = profiles->MyProfileData.ID.value_or("");
    facts.MyPhoto = profiles->MyProfileData.Photo.value_or("");
  }
  return facts;
}

void AsyncChallengerScreen::Start() {
  for (const ButtonScreenMap* key : {&_ReplayKey, &_HomeKey, &_QuestionCardKey, &_ChallengeKey, &_ReviewKey})
    taps_.Add(key->sceneObject(), [this, object = key->sceneObject()] { OnClick(object); });
  // Only the buttons that the scene provides are registered; unlike the keys above, these are
  // plain buttons with no screen attached.
  for (const auto& button : {_WhatsAppButton, _ShareButton, _ChallengeCardButton, _CloseButton, _CloseBackground})
    if (button) taps_.Add(engine::handleOf(button->gameObject()), [this, object = engine::handleOf(button->gameObject())] { OnClick(object); });
  _HomeKey.SetActive(false);
}

// Paints the two sprites for the current mode and returns the fill colour for QuickPlay alone.
// Other modes return nothing even when their theme was applied, which tells the caller not to
// recolour its cards.
std::optional<engine::Color> PaintModeBackground(const engine::Handle<engine::ui::Sprite>& background,
                                                 const engine::Handle<engine::ui::Sprite>& cubes) {
  engine::Handle<Game> game = Game::Instance();
  const RoundMode mode = game ? game->pCurrentRoundMode : RoundMode::None;
  if (mode != RoundMode::QuickPlay) {
    engine::Handle<BKRContentManager> content = BKRContentManager::Instance();
    const RoundModeColorTheme* theme = content ? content->GetModeColorTheme(mode) : nullptr;
    // With no theme for the mode, the sprites keep the colours they had.
    if (!theme) return std::nullopt;
    if (background) background->setColor(theme->_BGColor);
    if (cubes) cubes->setColor(theme->_BGCubeColor);
    return std::nullopt;
  }
  engine::Handle<GameUIManager> hub = GameUIManager::Instance();
  // Without a hub, white stands in, so QuickPlay still returns a colour to derive the others from.
  const engine::Color fill = hub ? hub->_CircleFillColor : engine::Color::white();
  if (background) background->setColor(fill);
  if (cubes) {
    engine::Color shade = KR_Util::Towards(fill, {0, 0, 0, 1}, 0.15f);
    // Alpha is set after the blend, because the black being blended in has an alpha of its own.
    shade.a = 0.5f;
    cubes->setColor(shade);
  }
  return fill;
}

void AsyncChallengerScreen::SetColorThemePerMode() {
  const std::optional<engine::Color> quickPlay = PaintModeBackground(_MainBackground, _BackgroundCubes);
  // From here on only QuickPlay remains; in other modes the cards and texts keep their own
  // colours.
  if (!quickPlay) return;
  const engine::Color fill = *quickPlay, black{0, 0, 0, 1};
  const engine::Color card = KR_Util::Towards(fill, engine::Color::white(), 0.65f);
  engine::Color bricks = KR_Util::Towards(fill, black, 0.15f);
  // The brick pattern is a darker fill at one tenth opacity, so the card's colour shows through
  // it.
  bricks.a = 0.1f;
  for (const auto& face : {_CardBackground, _QuestionCardBackground})
    if (face) KR_Util::SetButtonColor(face->gameObject(), card);
  if (_ShareCardBackground) _ShareCardBackground->setColor(card);
  for (const auto& pattern : {_CardBricks, _ShareCardBricks})
    if (pattern) pattern->setColor(bricks);
  if (_ChallengeBackground) KR_Util::SetSpriteColor(*_ChallengeBackground, fill);
  // Home is taken 10 % towards black and Replay 35 %, so the two stay distinct on the same fill.
  // The result is stored in the key's FillColor as well as painted on its button.
  for (auto [key, share] : {std::pair{&_HomeKey, 0.1f}, std::pair{&_ReplayKey, 0.35f}}) {
    key->FillColor = KR_Util::Towards(fill, black, share);
    if (engine::Handle<engine::GameObject> button = key->sceneObject()) KR_Util::SetButtonColor(*button, key->FillColor);
  }
  // The deck's name is in the fill 65 % towards black, and the cards' other texts copy it,
  // the question cards' caption too.
  const engine::Color ink = KR_Util::Towards(fill, black, 0.65f);
  for (const auto& label : {_DeckLabel, _ShareDeckLabel, _QuestionCardDeckLabel, _ScoreLabel, _ShareScoreLabel, _QuestionsLabel,
                            _ShareQuestionsLabel, _ChallengerNameLabel})
    if (label) label->setColor(ink);
  if (_QuestionCardKey.Button)
    for (const auto& caption : _QuestionCardKey.Button->gameObject().getComponentsInChildren<engine::ui::Label>(true))
      caption->setColor(ink);
}

void AsyncChallengerScreen::ShowScreen() {
  SetColorThemePerMode();
  const RoundFacts facts = RoundFacts::Now();
  // Deck and player names are escaped before they enter label markup; the share message and the
  // analytics use the raw names.
  const std::string deck = engine::ui::EscapeMarkup(facts.DeckName);
  SetText(_DeckLabel, deck);
  SetText(_ShareDeckLabel, deck);
  SetText(_QuestionCardDeckLabel, deck + "?");
  for (const auto& label : {_ScoreLabel, _ShareScoreLabel}) SetText(label, std::to_string(facts.Score));
  for (const auto& label : {_QuestionsLabel, _ShareQuestionsLabel})
    SetText(label, std::to_string(facts.Correct) + "/" + std::to_string(facts.Total));
  // The name is escaped first and inserted afterwards, so markup in the template itself still
  // works.
  SetText(_ChallengerNameLabel, Replaced(_BeatChallengerText, "{player}", engine::ui::EscapeMarkup(facts.MyName)));
  if (engine::Handle<ProfileManager> profiles = ProfileManager::Instance())
    for (const engine::Handle<Profile>& card : {_Profile, _ShareProfile})
      if (card) card->Init(profiles->MyProfileData, profiles, false);
  _HomeKey.SetActiveAndEnabled(true);
  // ReplayTheRound disables this key and does not enable it again, so each show has to.
  _ReplayKey.SetEnabled(true);
  // Undoes what an earlier share guard may have left disabled.
  for (const auto& button : {_WhatsAppButton, _ShareButton})
    if (button) button->setIsEnabled(true);
  if (_LogoOverlay) _LogoOverlay->setActive(false);
  GenericScreen::ShowScreen();
}

void AsyncChallengerScreen::HideScreen() {
  GenericScreen::HideScreen();
  // The panel is closed with the screen, so the next show starts without it.
  ClosePanel();
  _HomeKey.SetActive(false);
}

void AsyncChallengerScreen::OnAnimationCompleted() {
  GenericScreen::OnAnimationCompleted();
  // The pulse waits for the base class to finish its completion work, so it does not compete with
  // the opening animation.
  startRoutine(Pulse(), "challenge key pulse");
}

engine::Routine AsyncChallengerScreen::Pulse() {
  engine::Handle<engine::GameObject> key = _ChallengeKey.sceneObject();
  if (!key) co_return;
  engine::anim::scale(key->transform(), kPulseScale, kPulseSeconds);
  co_await engine::waitSeconds(kPulseSeconds);
  // The key may have been destroyed during the wait, so its handle is tested again before it is
  // scaled back to 1.
  if (key) engine::anim::scale(key->transform(), 1, kPulseSeconds).setEase(engine::ease::Curve::InBounce);
}

void AsyncChallengerScreen::OpenPanel() {
  const RoundFacts facts = RoundFacts::Now();
  auto parameters = vintor::JsonObject::make();
  parameters->set("deck", facts.DeckName);
  // "questions" carries the number of correct answers, not the number asked; ShareChallenge
  // reports it the same way.
  parameters->set("questions", facts.Correct);
  parameters->set("score", std::to_string(facts.Score));
  BKR_AnalyticsEventManager::LogBKRAnyEvent("qb_bekora_async_tile_tapped", parameters);
  if (!_ChallengeKey.Screen) return;
  // The panel's object is made active before its ShowScreen runs, because ClosePanel only
  // deactivates it.
  _ChallengeKey.Screen->gameObject().setActive(true);
  _ChallengeKey.Screen->ShowScreen();
}

void AsyncChallengerScreen::ClosePanel() {
  if (_ChallengeKey.Screen) _ChallengeKey.Screen->gameObject().setActive(false);
}

void AsyncChallengerScreen::OnClick(const engine::Handle<engine::GameObject>& tapped) {
  engine::assertMainThread("AsyncChallengerScreen::OnClick");
  // An empty handle is turned away here, so the comparisons below never match it to a key that has
  // no object.
  if (!AcceptsTaps() || !tapped) return;
  PlayTap();
  if (IsKey(_ReplayKey, tapped)) return ReplayTheRound(_ReplayKey, alive_);
  if (IsKey(_HomeKey, tapped)) return HomeAfterTheRound(_HomeKey);
  // A button missing from the scene never matches.
  auto is = [&tapped](const engine::Handle<engine::ui::Button>& button) { return button && tapped == engine::handleOf(button->gameObject()); };
  if (IsKey(_ChallengeKey, tapped) || is(_ChallengeCardButton)) return OpenPanel();
  if (is(_CloseButton) || is(_CloseBackground)) return ClosePanel();
  if (IsKey(_QuestionCardKey, tapped)) {
    const RoundFacts facts = RoundFacts::Now();
    auto parameters = vintor::JsonObject::make();
    parameters->set("deck", facts.DeckName);
    parameters->set("num_questions", facts.Answered);
    BKR_AnalyticsEventManager::LogBKRAnyEvent("qb_bekora_question_card_tile_tapped", parameters);
    return ChangeTo(_QuestionCardKey);
  }
  if (IsKey(_ReviewKey, tapped)) {
    FillFrom(_ReviewKey);
    return ChangeTo(_ReviewKey);
  }
  // Each share button passes the other one as the button to hold disabled, so a second channel
  // cannot be chosen straight away.
  if (is(_WhatsAppButton)) return StartShare(kWhatsAppPackage, "WhatsApp", _ShareButton);
  if (is(_ShareButton)) return StartShare("", "Others", _WhatsAppButton);
}

// Starts the same deck again. The key is copied into the callback, so it outlives this call, and
// `alive` belongs to the calling screen, so a reply after that screen is gone changes nothing.
void ReplayTheRound(const ButtonScreenMap& key, const vintor::WeakReceiver& alive) {
  key.SetEnabled(false);
  FillFrom(key);
  Hub::Controls::OnLeavingGame.raise();
  Hub::Controls::OnHomeLoad.raise();
  // Offline, the replay ends here with the Internet alert, after the leaving events have been
  // raised and before a new game is announced.
  if (!Online()) return Hub::Controls::OnGameAlert.raise(AlertType::Internet, true);
  Hub::Game::OnGameCreated.raise(false);
  engine::Handle<Game> game = Game::Instance();
  if (!game || !game->pIsSinglePlayer || !game->pCurrentDeck) return;
  // A copy, so that SetDeck is not given a reference to the deck the game currently holds.
  const DeckData deck = *game->pCurrentDeck;
  game->SetDeck(deck, [key, watch = alive.Watch(), name = deck.Name](bool ok) {
    if (watch.Gone() || !ok) return;
    // The deck is announced and the round marked as a replay before the screen changes, so the
    // next screen finds both in place.
    Hub::Game::OnDeckSelected.raise(name);
    if (engine::Handle<Game> now = Game::Instance()) now->CurrentRoundStartType = RoundStartType::Replay;
    ChangeTo(key);
  });
}

void HomeAfterTheRound(const ButtonScreenMap& key) {
  FillFrom(key);
  Hub::Controls::OnLeavingGame.raise();
  Hub::Controls::OnHomeLoad.raise();
  // Keeps the finished round's result as the last one, which analytics then reports as
  // "last_round_result".
  PlayerProfile::set_last_round_result(PlayerProfile::round_result);
  engine::Handle<Game> game = Game::Instance();
  if (game) game->CurrentGameState = GameState::None;
  if (engine::Handle<KR_GameManager> sounds = KR_GameManager::Instance()) sounds->PlaySoundFX(sounds->ac_Intro, false);
  // Set right after the intro sound was started here, on the Game that the next screen will use.
  if (game) game->_MusicPlayedOnce = true;
  ChangeTo(key);
}

// An empty `package` means the system's general share; `channel` is only the name given to
// analytics. The share itself waits in mPendingShare until a challenge code exists.
void AsyncChallengerScreen::StartShare(const std::string& package, const std::string& channel,
                                       engine::Handle<engine::ui::Button> other) {
  ShowLoadingGear(true);
  // Stored before the request, because the reply is what runs it. A new share replaces one still
  // pending after a failure.
  mPendingShare = [this, package, channel] { startRoutine(ShareChallenge(package, channel), "challenge share"); };
  startRoutine(DisableFor(std::move(other)), "share guard");
  engine::Handle<BKRContentManager> content = BKRContentManager::Instance();
  // Takes the ordinary failure path, which hides the gear shown above.
  if (!content) return OnChallengeCreated(false, {});
  const RoundFacts facts = RoundFacts::Now();
  engine::Handle<QuestionLoader> loader = QuestionLoader::Instance();
  // Copied for the request; with no loader or no questions the challenge is created with an empty
  // list.
  const QuestionList questions = loader && loader->pAllQuestions ? *loader->pAllQuestions : QuestionList();
  content->CreateChallenge(facts.Score, facts.DeckId, questions, [this, alive = alive_.Watch()](bool ok, std::string code) {
    if (!alive.Gone()) OnChallengeCreated(ok, code);
  });
}

// The handle is taken by value, since the routine outlives its caller, and is tested again after
// the wait because the button may be gone by then.
engine::Routine AsyncChallengerScreen::DisableFor(engine::Handle<engine::ui::Button> button) {
  if (!button) co_return;
  button->setIsEnabled(false);
  co_await engine::waitSeconds(kShareGuardSeconds);
  if (button) button->setIsEnabled(true);
}

void AsyncChallengerScreen::OnChallengeCreated(bool success, const std::string& code) {
  ShowLoadingGear(false);
  vintor::QBDebug::Log(std::string("Challenge created? ") + (success ? "True" : "False") + " code ? " +
                           (code.empty() ? "null" : code),
                       50);
  // On failure the gear is already hidden and the previous mChallengeCode stays as it was; nothing
  // is shared.
  if (!success) return vintor::QBDebug::LogError("error in grpc creating code");
  mChallengeCode = code;
  // Emptied before it runs, so a second reply finds nothing to run and cannot share twice.
  if (std::function<void()> share = std::exchange(mPendingShare, nullptr)) share();
}

// The link data that AsyncChallengedScreen reads on the friend's device. Keys and the invite type
// must match its lookups to the letter; "{player}" and "{playerId}" are literal key names here,
// not placeholders to fill in.
vintor::JsonObjectPtr AsyncChallengerScreen::Payload() const {
  const RoundFacts facts = RoundFacts::Now();
  auto payload = vintor::JsonObject::make();
  payload->set("InviteType", "PBT_CHALLENGE");
  payload->set("ChallengeCode", mChallengeCode);
  payload->set("CorrectAnswered", facts.Correct);
  payload->set("{player}", facts.MyName);
  payload->set("{playerId}", facts.MyId);
  payload->set("Photo", facts.MyPhoto);
  return payload;
}

// Both texts are taken by value because the routine suspends, and references to the caller's
// strings might not last that long.
engine::Routine AsyncChallengerScreen::ShareChallenge(std::string package, std::string channel) {
  // OnChallengeCreated has just hidden the gear, so it is shown again for the capture and the
  // share.
  ShowLoadingGear(true);
  const RoundFacts facts = RoundFacts::Now();
  mImageName = ShareImageName("BKR_Challenge_" + facts.DeckName + "_" + ShareImageTime() + ".png");
  // The logo is switched on around the capture call, so it belongs to the shared picture and not
  // to the screen.
  if (_LogoOverlay) _LogoOverlay->setActive(true);
  CaptureShareCard(_ShareableCard, mImageName);
  if (_LogoOverlay) _LogoOverlay->setActive(false);
  // Lets three frames end between asking for the capture and handing out the image's path.
  for (int frame = 0; frame < 3; ++frame) co_await engine::endOfFrame();

  BKR_AnalyticsEventManager::LogSocialEvent("challenge_shared", package.empty() ? "generic_intent_share" : "whatsapp_intent_share");
  auto shared = vintor::JsonObject::make();
  shared->set("deck", facts.DeckName);
  shared->set("channel", channel);
  shared->set("questions", facts.Correct);
  shared->set("score", std::to_string(facts.Score));
  BKR_AnalyticsEventManager::LogBKRAnyEvent("qb_bekora_async_challenge_shared", shared);

  const std::string message = Replaced(Replaced(_ShareMessage, "{deck}", facts.DeckName), "{player}", facts.MyName);
  engine::Handle<GameUIManager> hub = GameUIManager::Instance();
  if (!hub) {
    // No share callback will follow on this path, so the gear has to be hidden here.
    ShowLoadingGear(false);
    co_return;
  }
  // The callback hides the gear whatever the outcome, and captures nothing, so it does not depend
  // on this screen still existing.
  hub->ShareGameReferralLink(quenbrook::ReferralType::AsyncChallenge, kShareSubject, message,
                             quenbrook::ImageCaptureManager::ImagePath(mImageName), Payload(), [](bool) { ShowLoadingGear(false); },
                             package);
}

}  // namespace jollivo::bekora
