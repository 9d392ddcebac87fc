#pragma once
// The inline markup of the toolkit's labels: square-bracket tags ([b] bold, [i] italic,
// [u] underline, [s] strike-through, [c] no tinting, [RRGGBB] or [RRGGBBAA] a colour until
// [-], [url=...] a tappable link until [/url]; [/b] [/i] [/u] [/s] [/c] end theirs).
//
// A "[" meant as text is written "[[]": the label shows it as "[" and starts no tag there.
// Text that comes from outside the app (other players' names, chat text, push fields) goes
// through EscapeMarkup before it is put into markup, so it can neither open nor close a tag.
// A bracket that does not hold one of these tags is plain text. No state; any thread.
//
//   label->setText("[010b19]" + engine::ui::EscapeMarkup(friendName) + "[-]");
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine::ui {

std::string EscapeMarkup(std::string_view text);

class Label;
// Outside text on a label as the player wrote it: escaped when the label reads markup.
void SetPlainText(Label& label, std::string_view text);

// Whether the text between a "[" and the next "]" is one of the tags above.
bool isMarkupTag(std::string_view inside);

// A stretch of printed text that is drawn one way.
struct MarkupRun {
  std::string text;
  Color color = Color::white();  // the markup's colour; white where none is open
  bool bold = false, italic = false, underline = false, strike = false;
  bool link = false;  // inside [url=...]; drawn underlined
  bool tinted = true;  // false inside [c]: the label's tint does not apply
};

// The lines of `text` ("\n" ends one) as runs. Colours nest: [-] goes back to the one before.
// Without markup each line is one white run of the text as written.
std::vector<std::vector<MarkupRun>> markupLines(std::string_view text, bool markup);
// The same into `lines`, reusing its lines and runs: the same text again allocates nothing.
void markupLines(std::string_view text, bool markup, std::vector<std::vector<MarkupRun>>& lines);

}  // namespace engine::ui
