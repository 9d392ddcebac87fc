// The end of a friends-mode game in the card scenes: the winner screen, then the highlights
// (the bluff and meme games) or the results (the funniest-answer game), whose winners line
// reads the winner screen's winners. One end screen follows the winners in each game, so the
// hosted game ends once per game.
#include <string>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DragScrollView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Tweener.h"
#include "games/cards/friends/Confetti_Screen.h"
#include "games/cards/friends/GameResults.h"
#include "games/cards/friends/HighlightsUI.h"
#include "games/cards/friends/QuestionReview.h"
#include "games/cards/shell/CardScenes.h"
#include "games/cards/shell/DeckManager.h"
#include "games/cards/shell/GameController.h"
#include "games/cards/shell/GameManager.h"
#include "social/AvatarDisplay.h"
#include "social/ImageCaptureManager.h"

namespace jollivo::cards {
namespace {

using engine::GameObject;
using engine::Handle;

// The base for every depth in these screens. Cards and their contents use up to kDepth + 4, and
// the deck panel starts at kDepth + 10 to lie above them.
constexpr int kDepth = 4;

// A framed label: shrinks a long text into its box.
Handle<engine::ui::Label> BoxedText(const std::string& name, GameObject& parent, const std::string& text,
                                    engine::Vector3 at, int depth, int size, int w, int h) {
  Handle<engine::ui::Label> label = SceneText(name, parent, text, at, depth, size);
  label->setOverflow(engine::ui::Label::Overflow::ShrinkContent);
  label->setSize(w, h);
  return label;
}

// The end-of-game actions both end screens offer: the host's new game, continue and end, the
// others' waiting line, and the deck list a new game picks from.
void BuildEndActions(GameObject& screen, EndOfGameScreen& end) {
  // The host's and guests' groups share one position, so only one of them can be shown at a time.
  // Neither is hidden here; the end screen gets both handles to switch between them.
  Handle<GameObject> host = GameObject::create("HostButtons", screen);
  host->transform().setLocalPosition({0, -520, 0});
  // Measured from their centres the three buttons fit side by side: New Game covers -330 to -110,
  // Continue -100 to 100 and End 120 to 300. A wider caption box means moving its neighbours.
  end.new_game_btn = SceneButton("NewGame", *host, "tl_button", "New Game", 220, 86, {-220, 0, 0}, kDepth + 1, 30);
  end.continue_btn = SceneButton("Continue", *host, "tl_button", "Continue", 200, 86, {0, 0, 0}, kDepth + 1, 30);
  end.end_btn = SceneButton("End", *host, "tl_button_alt", "End", 180, 86, {210, 0, 0}, kDepth + 1, 30);
  end.host_buttons = host;
  Handle<GameObject> guest = GameObject::create("GuestButtons", screen);
  guest->transform().setLocalPosition({0, -520, 0});
  SceneText("Waiting", *guest, "The host picks what comes next", {}, kDepth + 1, 28);
  end.guest_buttons = guest;

  // Each end screen gets a deck panel of its own, built complete and hidden at the end of this
  // function.
  Handle<engine::ui::Sprite> shade = Shade("DeckPanel", screen, kDepth + 10);
  GameObject& panel = shade->gameObject();
  FramedPicture("Card", panel, "tl_popup", 660, 1000, {0, 0, 0}, kDepth + 11);
  // The title and the list stay below the band of the call button's corner and the bubble
  // beside it; the pick is on the tile's left for the same reason.
  SceneText("Title", panel, "Pick a deck", {0, 390, 0}, kDepth + 12, 40);
  Handle<GameObject> list = GameObject::create("Decks", panel);
  // -300 is half the tile's width of 600, so rows that start at the table's origin sit centred in
  // the panel.
  list->transform().setLocalPosition({-300, 240, 0});
  end.deck_container = list->addComponent<engine::ui::Table>();
  end.deck_container->columns = 1;
  end.deck_container->padding = {0, 6};
  // A pattern for the list's rows. It hangs from the panel and not from "Decks", so the table does
  // not lay it out as a row, and it is hidden once its parts are in place.
  Handle<engine::ui::Sprite> tile = FramedPicture("DeckTile", panel, "tl_answer", 600, 100, {}, kDepth + 12);
  auto deck = tile->gameObject().addComponent<Deck>();
  deck->picture = tile;
  // Centred at 80 and 400 wide, the title runs from -120 to 280 and clears the Play button, which
  // ends at -150.
  deck->title = BoxedText("Title", tile->gameObject(), "", {80, 0, 0}, kDepth + 13, 28, 400, 80);
  // The deck's list picture beside the pick; its title shows while it has none.
  Handle<GameObject> art = GameObject::create("Picture", tile->gameObject());
  art->transform().setLocalPosition({80, 0, 0});
  // The picture has the title's position and depth, so the two are meant to take turns. It starts
  // disabled to leave the title readable.
  deck->image = art->addComponent<engine::ui::TextureWidget>();
  deck->image->setSize(420, 90);
  deck->image->setDepth(kDepth + 13);
  deck->image->setEnabled(false);  // until a picture comes
  SceneButton("Pick", tile->gameObject(), "tl_button", "Play", 140, 70, {-220, 0, 0}, kDepth + 13, 28);
  tile->gameObject().setActive(false);
  end.deck_tile_ref = engine::handleOf(tile->gameObject());
  Handle<GameObject> close = SceneButton("Close", panel, "tl_button_alt", "Close", 200, 70, {0, -440, 0}, kDepth + 12, 28);
  // The callback outlives this function, so it keeps a handle and not the local reference; if the
  // panel is gone by then, the tap does nothing.
  close->getComponent<engine::ui::Button>()->onClick.add([panel = engine::handleOf(panel)] {
    if (panel) panel->setActive(false);
  });
  panel.setActive(false);
  end.deck_panel = engine::handleOf(panel);
}

void BuildConfetti(GameObject& screen) {
  auto confetti = screen.addComponent<Confetti_Screen>();
  // The shade lies one depth below the frame and carries the button, which makes the backdrop
  // itself the thing to tap.
  Handle<engine::ui::Sprite> tap = Shade("Tap", screen, kDepth);
  tap->gameObject().addComponent<engine::ui::Button>();
  confetti->confetti_container = engine::handleOf(tap->gameObject());
  Handle<engine::ui::Sprite> frame = FramedPicture("Frame", screen, "tl_popup", 620, 760, {0, 40, 0}, kDepth + 1);
  Handle<engine::ui::PositionTween> rise = frame->gameObject().addComponent<engine::ui::PositionTween>();
  // The frame rises 200 units in 0.4 seconds. `to` repeats the position the frame was built with,
  // so move both together or the frame will end somewhere else.
  rise->from = {0, -160, 0};
  rise->to = {0, 40, 0};
  rise->duration = 0.4f;
  // Disabled so that it does not run while the screen is being built; showing the winners has to
  // start it.
  rise->setEnabled(false);
  confetti->bordered_rectangle = engine::handleOf(frame->gameObject());
  confetti->star = engine::handleOf(ScenePicture("Star", frame->gameObject(), "tl_card_star", 200, 200, {0, 250, 0}, kDepth + 2)->gameObject());
  Handle<GameObject> winners = GameObject::create("Winners", frame->gameObject());
  winners->transform().setLocalPosition({-240, 110, 0});
  // Four to a row, from x = -240 in a frame whose left edge is at -310.
  confetti->filler_container = winners->addComponent<engine::ui::Table>();
  confetti->filler_container->columns = 4;
  confetti->filler_container->padding = {5, 30};
  // Hangs from the screen and not from the winners table, so it takes up no cell there.
  confetti->filler_object = SmallAvatar(screen, kDepth + 3);
  Handle<GameObject> grid = GameObject::create("WinnerGrid", frame->gameObject());
  // Moves the origin half a figure left and up, so that a single cell laid out from its top left
  // corner is centred on the frame.
  grid->transform().setLocalPosition({-Confetti_Screen::kFigureSize / 2.f, Confetti_Screen::kFigureSize / 2.f, 0});
  confetti->winner_grid = grid->addComponent<engine::ui::Table>();
  // Each winner's cell: the figure the display dresses and its renders as a picture beside it.
  for (const char* name : {"Player1", "Player2"}) {
    // Wrapped in std::string to compare the text; comparing the two char pointers would compare
    // addresses. The result picks which pair of fields this cell fills.
    const bool first = std::string(name) == "Player1";
    Handle<GameObject> cell = GameObject::create(name, *grid);
    Handle<GameObject> figure = GameObject::create("Figure", *cell);
    (first ? confetti->player1 : confetti->player2) = figure->addComponent<quenbrook::AvatarDisplay>();
    // The whole figure object is switched off, whereas the picture beside it stays active with
    // only its widget disabled.
    figure->setActive(false);
    Handle<engine::ui::TextureWidget> picture = GameObject::create("Dancer", *cell)->addComponent<engine::ui::TextureWidget>();
    picture->setSize(Confetti_Screen::kFigureSize, Confetti_Screen::kFigureSize);
    picture->setDepth(kDepth + 3);
    picture->setEnabled(false);  // until a frame comes
    (first ? confetti->player1_picture : confetti->player2_picture) = picture;
  }
  confetti->result_label = BoxedText("Result", frame->gameObject(), "", {0, -250, 0}, kDepth + 2, 40, 560, 160);
}

void BuildResults(GameObject& screen, Variant variant) {
  auto results = screen.addComponent<GameResults>();
  FramedPicture("Card", screen, "tl_card", 660, 1180, {0, -20, 0}, kDepth);
  SceneText("Title", screen, "Results", {0, 540, 0}, kDepth + 1, 44);
  results->winner_lbl = BoxedText("Winners", screen, "", {0, 470, 0}, kDepth + 1, 30, 600, 60);
  Handle<GameObject> area = GameObject::create("WinnersArea", screen);
  area->transform().setLocalPosition({-200, 400, 0});
  results->winners_area = area->addComponent<engine::ui::Table>();
  results->winners_area->columns = 3;
  results->winners_area->padding = {30, 10};
  Handle<GameObject> board = GameObject::create("Scoreboard", screen);
  board->transform().setLocalPosition({-280, 230, 0});
  results->scoreboard = board->addComponent<engine::ui::Table>();
  results->scoreboard->columns = 5;
  results->scoreboard->padding = {5, 10};
  // Also kept outside both tables, so that neither counts it as an entry.
  results->profile_ref = SmallAvatar(screen, kDepth + 2);
  // Builds one column: the heading goes back through `title` and the rows through the return
  // value. Rows are 300 wide, so the heading is centred 150 right of the column's left edge.
  const auto table = [&](const char* name, float x, Handle<engine::ui::Label>& title) {
    title = BoxedText(std::string(name) + "Title", screen, "", {x + 150, -10, 0}, kDepth + 1, 30, 300, 50);
    Handle<GameObject> rows = GameObject::create(name, screen);
    rows->transform().setLocalPosition({x, -50, 0});
    Handle<engine::ui::Table> made = rows->addComponent<engine::ui::Table>();
    made->columns = 1;
    made->padding = {0, 4};
    return made;
  };
  // Foolers covers -310 to -10 and Fooled 10 to 310, which leaves a gap of 20. Both calls must
  // come before the title is set below, because they create the labels.
  results->fooler_table = table("Foolers", -310, results->fooler_title);
  results->fooled_table = table("Fooled", 10, results->fooled_title);
  // The funniest-answer game's results keep this title; the others' set their own.
  if (variant == Variant::Funniest) results->fooler_title->setText("Funniest answers");
  // The pattern for one line of either column. Its two labels are stored in no field here, so
  // their object names are the way to find them in a copy.
  Handle<engine::ui::Sprite> row = FramedPicture("StatRow", screen, "tl_answer", 300, 56, {}, kDepth + 1);
  // The name covers -140 to 40 and shrinks to fit, which keeps it off the score at 95 inside a row
  // that ends at 150.
  BoxedText("profile_name_lbl", row->gameObject(), "", {-50, 0, 0}, kDepth + 2, 24, 180, 44);
  SceneText("score_lbl", row->gameObject(), "", {95, 0, 0}, kDepth + 2, 24);
  row->gameObject().setActive(false);
  results->stat_row_ref = engine::handleOf(row->gameObject());
  // GameResults is passed as an EndOfGameScreen, so this fills the button, deck and panel fields
  // it shares with HighlightsUI.
  BuildEndActions(screen, *results);
}

// One card of a highlight: its body (what Save keeps) and its share buttons ("ShareObj",
// which no picture of the card shows).
Handle<GameObject> HighlightCard(const char* name, GameObject& screen, bool picture, bool realAnswer) {
  // The root holds two siblings, the card's body and its share buttons, and the whole stays hidden
  // as a pattern to copy.
  Handle<GameObject> root = GameObject::create(name, screen);
  auto card = root->addComponent<HighlightInfoCard>();
  Handle<engine::ui::Sprite> body = FramedPicture("Highlight", *root, "tl_popup", 620, 520, {0, 0, 0}, kDepth + 1);
  body->gameObject().addComponent<engine::BoxCollider>();  // a finger on a card drags the list
  // The collider is added after the frame already has its size, so the size is set again with
  // resizing on to stretch the collider over the full 620 by 520.
  body->autoResizeBoxCollider = true;
  body->setSize(620, 520);
  body->gameObject().addComponent<engine::ui::DragScrollView>();
  GameObject& inside = body->gameObject();
  card->_highlightGO = engine::handleOf(inside);
  card->_questionTxt = BoxedText("Question", inside, "", {0, 200, 0}, kDepth + 2, 28, 560, 90);
  // Without a picture `_image` stays an empty handle, as `_realAnswerTxt` does without a real
  // answer. Code that fills a card must test both.
  if (picture) {
    Handle<GameObject> art = GameObject::create("Picture", inside);
    art->transform().setLocalPosition({0, 70, 0});
    card->_image = art->addComponent<engine::ui::TextureWidget>();
    card->_image->setSize(200, 150);
    card->_image->setDepth(kDepth + 2);
  }
  card->_profileAnsweredTxt = SceneText("Author", inside, "The answer:", {0, -30, 0}, kDepth + 2, 24);
  card->_answerTxt = BoxedText("Answer", inside, "", {0, -75, 0}, kDepth + 2, 32, 560, 60);
  if (realAnswer) card->_realAnswerTxt = BoxedText("RealAnswer", inside, "", {0, -125, 0}, kDepth + 2, 24, 560, 40);
  Handle<engine::ui::Sprite> voters = FramedPicture("Voters", inside, "tl_answer", 560, 80, {-280, -160, 0}, kDepth + 2);
  // Puts the object's origin in the frame's top left corner, where the table on the same object
  // starts its cells.
  voters->setPivot(engine::ui::Pivot::TopLeft);
  card->_profiles = voters->gameObject().addComponent<engine::ui::Table>();
  // Eight voters of 60 take 480 of the frame's 560, leaving 80 for the padding. At 80 high the
  // frame holds one row.
  card->_profiles->columns = 8;
  card->_profiles->padding = {3, 3};
  // The pattern for one voter, a child of the body and not of the table. The face of 52 leaves a
  // border of 4 on each side of the 60 frame.
  Handle<engine::ui::Sprite> voter = ScenePicture("VoterRef", inside, "tl_avatar", 60, 60, {}, kDepth + 3);
  Handle<GameObject> face = GameObject::create("Picture", voter->gameObject());
  Handle<engine::ui::TextureWidget> facePicture = face->addComponent<engine::ui::TextureWidget>();
  facePicture->setSize(52, 52);
  facePicture->setDepth(kDepth + 4);
  SceneText("Name", voter->gameObject(), "", {0, -38, 0}, kDepth + 4, 16);
  voter->gameObject().setActive(false);
  card->_profileImg = engine::handleOf(voter->gameObject());
  // A child of the root, so capturing the body leaves it out. The buttons' top is at -275, 15
  // below the body's lower edge at -260. The child's name comes from the card's constant so that
  // lookups agree with it.
  Handle<GameObject> share = GameObject::create(HighlightInfoCard::kShareChild, *root);
  share->transform().setLocalPosition({0, -310, 0});
  card->whatsapp_btn = SceneButton("WhatsApp", *share, "tl_button", "WhatsApp", 200, 70, {-210, 0, 0}, kDepth + 2, 26);
  card->share_btn = SceneButton("Share", *share, "tl_button", "Share", 200, 70, {0, 0, 0}, kDepth + 2, 26);
  card->download_btn = SceneButton("Save", *share, "tl_button_alt", "Save", 200, 70, {210, 0, 0}, kDepth + 2, 26);
  card->_shareGO = share;
  root->setActive(false);
  return root;
}

void BuildHighlights(GameObject& screen) {
  auto highlights = screen.addComponent<HighlightsUI>();
  FramedPicture("Card", screen, "tl_card", 660, 1180, {0, -20, 0}, kDepth);
  SceneText("Title", screen, "Highlights", {0, 540, 0}, kDepth + 1, 44);
  highlights->no_highlights_lbl = BoxedText("NoHighlights", screen, "", {0, 200, 0}, kDepth + 1, 32, 560, 200);
  // The cards scroll in the card's middle, between the title and the buttons.
  Handle<GameObject> list = GameObject::create("List", screen);
  Handle<engine::ui::Panel> view = list->addComponent<engine::ui::Panel>();
  view->clipping = engine::ui::Panel::Clipping::SoftClip;
  // Centred on the card and 900 high, the window shows y from -450 to 450. That keeps scrolled
  // cards below the title at 540 and above the buttons, whose top is at -477.
  view->baseClipRegion = engine::Vector4{0, 0, 660, 900};
  highlights->scroll_view = list->addComponent<engine::ui::ScrollView>();
  highlights->scroll_view->movement = engine::ui::ScrollView::Movement::Vertical;
  Handle<GameObject> table = GameObject::create("Cards", *list);
  // -310 is half a card's width of 620, which centres the column; 440 starts it 10 below the top
  // of the window.
  table->transform().setLocalPosition({-310, 440, 0});
  highlights->scroll_table = table->addComponent<engine::ui::Table>();
  highlights->scroll_table->columns = 1;
  highlights->scroll_table->padding = {0, 10};
  // The patterns hang from the screen and not from the list, so they neither scroll nor take up a
  // row. The flags are picture and real answer: the bluff card adds the real answer, the meme card
  // the picture, and the first has neither.
  highlights->_highlightsCardTCOTemplate = HighlightCard("TCOCard", screen, false, false);
  highlights->_highlightsCardBluffTemplate = HighlightCard("BluffCard", screen, false, true);
  highlights->_highlightsCardMemeTemplate = HighlightCard("MemeCard", screen, true, false);
  BuildEndActions(screen, *highlights);
}

}  // namespace

// Runs after the review panel and the GameManager are in place: both are looked up at the end, and
// if either is missing its link is skipped without an error.
void BuildEndScreens(GameObject& managers, GameObject& screens, GameController& controller, Variant variant) {
  managers.addComponent<quenbrook::ImageCaptureManager>();
  controller.confetti_panel = ScreenPanel("Confetti", screens, false);
  BuildConfetti(*controller.confetti_panel);
  // Results and highlights are both built whatever the variant; the last step alone decides which
  // one follows the winners.
  controller.results_panel = ScreenPanel("Results", screens, false);
  BuildResults(*controller.results_panel, variant);
  controller.highlights_panel = ScreenPanel("Highlights", screens, false);
  BuildHighlights(*controller.highlights_panel);
  // The field is called results_panel, yet it gets the confetti panel: the question review leads
  // to the winner screen first.
  if (controller.review_panel)
    if (auto review = controller.review_panel->getComponent<QuestionReview>()) review->results_panel = controller.confetti_panel;
  // Funniest goes on to the results and the other variants to the highlights, through the same
  // field despite its name.
  if (auto state = managers.getComponent<Tullimo::GameManager>())
    state->_HighlightsUiGO = variant == Variant::Funniest ? controller.results_panel : controller.highlights_panel;
}

}  // namespace jollivo::cards
