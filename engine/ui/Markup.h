#pragma once
// The inline markup of the toolkit's labels: square-bracket tags ([b] bold, [u] underline,
// [c] no tinting, [RRGGBB] a colour until [-], [url=...] a tappable link until [/url]).
//
// A "[" meant as text is written "[[]": the label shows it as "[" and starts no tag there.
// Text that comes from outside the app (other players' names, chat text, push fields) goes
// through EscapeMarkup before it is put into markup, so it can neither open nor close a tag.
// No state; any thread.
//
//   label->setText("[010b19]" + engine::ui::EscapeMarkup(friendName) + "[-]");
#include <string>
#include <string_view>

namespace engine::ui {

std::string EscapeMarkup(std::string_view text);

}  // namespace engine::ui
