#pragma once
// A party's player at the floating call button and its panel, as a person sees and works them:
// - PanelShows: a line of the panel's dump holds the text.
// - PathOfRowShowing: the row or button that a panel label reading the text (from its start)
//   captions; "" while none shows.
// - OneLine: a label's text with its wrapping undone.
// - OpensThePanelListing: the player opens the panel until it lists the friend listed last.
// - BothSeeTheEndedViewThenTheCreateView: two players' panels show the ended view, watched in
//   the same frames (it stays two seconds), then the create view.
//
//   OpensThePanelListing(party, 0, "Bo Caller");
//   party.act(0, tap(PathOfRowShowing(party, 0, "Bo Caller")));
#include <string>

#include "devserver/testing/Party.h"

namespace devserver::testing {

inline constexpr const char* kCallButton = "PopupManager/CallPanel/CallButton/Head";
inline constexpr const char* kCallPanel = "PopupManager/CallPanel/MainView/";
inline constexpr const char* kCallBubble = "PopupManager/CallPanel/CallButton/CallDescPopUp/SingleLine/Text";

bool PanelShows(Party& party, int index, const std::string& text);
std::string PathOfRowShowing(Party& party, int index, const std::string& text);
std::string OneLine(std::string text);
void OpensThePanelListing(Party& party, int index, const std::string& last);
void BothSeeTheEndedViewThenTheCreateView(Party& party, int one, int other);

}  // namespace devserver::testing
