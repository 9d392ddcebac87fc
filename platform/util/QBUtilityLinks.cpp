// Link markup for chat text. The address patterns are matched by plain scans, not by a
// regular-expression engine: chat text comes from other players, and no text they type may
// make the matching slow or deep.
//
// The patterns, all case-insensitive, each starting at a word boundary (a "(" right before an
// address is left out of it):
//   web address:  [http://www. | https://www. | http:// | https://] label ([-.] label)* "."
//                 2-5 letters [":" 1-5 digits] ["/" and the rest of the line], ending at a
//                 word boundary; labels are letters and digits.
//   e-mail:       atom ("." atom)* "@" (label ".")+ label, ending at a word boundary; atoms
//                 are letters, digits and !#$%&'*+/=?^_`{|}~- ; labels letters and digits
//                 with inner hyphens.
// Where several ends are possible the longest is taken, as a greedy pattern would.
#include <cctype>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/ui/Markup.h"
#include "platform/util/QBUtility.h"

namespace quenbrook {

namespace {

struct Span {
  std::size_t begin, end;
};

bool isWordChar(unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; }
bool isAlnum(unsigned char c) { return c < 0x80 && std::isalnum(c); }
bool isLetter(unsigned char c) { return c < 0x80 && std::isalpha(c); }
bool isDigit(unsigned char c) { return c < 0x80 && std::isdigit(c); }
bool isAtomChar(unsigned char c) {
  return isAlnum(c) || (c != 0 && std::strchr("!#$%&'*+/=?^_`{|}~-", c) != nullptr);
}

class Scanner {
 public:
  explicit Scanner(std::string_view text)
      : text_(text), lastBoundaryOfLine_(text.size() + 1, 0), hostMemo_(text.size() + 2, kUnknown) {
    // For each position, the last word boundary of its line (past the position or not).
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
      if (i == text.size() || text[i] == '\n') {
        std::size_t last = lineStart;
        for (std::size_t j = lineStart; j <= i; ++j) {
          if (boundary(j)) last = j;
        }
        for (std::size_t j = lineStart; j <= i; ++j) lastBoundaryOfLine_[j] = last;
        lineStart = i + 1;
      }
    }
  }

  bool boundary(std::size_t at) const {
    bool before = at > 0 && isWordChar(static_cast<unsigned char>(text_[at - 1]));
    bool after = at < text_.size() && isWordChar(static_cast<unsigned char>(text_[at]));
    return before != after;
  }

  // Every non-overlapping match, scanning from the left.
  std::vector<Span> all(bool mail) const {
    std::vector<Span> found;
    for (std::size_t at = 0; at < text_.size();) {
      std::optional<Span> match = boundary(at) ? (mail ? mailAt(at) : urlAt(at)) : std::nullopt;
      if (match) {
        found.push_back(*match);
        at = match->end;
      } else {
        ++at;
      }
    }
    return found;
  }

 private:
  unsigned char at(std::size_t i) const { return i < text_.size() ? static_cast<unsigned char>(text_[i]) : 0; }

  std::size_t afterParenthesis(std::size_t start) const { return at(start) == '(' ? start + 1 : start; }

  bool startsWithIgnoringCase(std::size_t start, std::string_view prefix) const {
    if (text_.size() - start < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
      if (std::tolower(at(start + i)) != prefix[i]) return false;
    }
    return true;
  }

  std::optional<Span> urlAt(std::size_t start) const {
    const std::size_t begin = afterParenthesis(start);
    for (std::string_view prefix : {"http://www.", "https://www.", "http://", "https://", ""}) {
      if (!startsWithIgnoringCase(begin, prefix)) continue;
      if (std::optional<std::size_t> end = hostEnd(begin + prefix.size())) return Span{begin, *end};
    }
    return std::nullopt;
  }

  // Where the address that starts with a host at `from` ends, or none. The host is a run
  // "label([-.]label)*" followed by "." and the top-level label; the longest run that works
  // wins. Whether a run ending at a given place works does not depend on where it began, so
  // the answer for each label start is kept: a long run is walked once, not once per start.
  std::optional<std::size_t> hostEnd(std::size_t from) const {
    if (hostMemo_[from] == kUnknown) {
      std::vector<std::pair<std::size_t, std::size_t>> labels;  // start and end of each label walked
      std::int64_t rest = kNone;  // the answer of the label after the walked ones
      for (std::size_t i = from;;) {
        if (!labels.empty() && hostMemo_[i] != kUnknown) {
          rest = hostMemo_[i];
          break;
        }
        std::size_t end = i;
        while (isAlnum(at(end))) ++end;
        if (end == i) break;
        labels.emplace_back(i, end);
        if ((at(end) != '-' && at(end) != '.') || !isAlnum(at(end + 1))) break;
        i = end + 1;
      }
      hostMemo_[from] = kNone;
      std::int64_t best = rest;
      for (auto label = labels.rbegin(); label != labels.rend(); ++label) {
        if (best == kNone) {
          std::optional<std::size_t> end = afterRun(label->second);
          best = end ? static_cast<std::int64_t>(*end) : kNone;
        }
        hostMemo_[label->first] = best;
      }
    }
    return known(hostMemo_[from]);
  }

  // A run ending at `runEnd` followed by "." and 2 to 5 letters (longest first), then the rest.
  std::optional<std::size_t> afterRun(std::size_t runEnd) const {
    if (at(runEnd) != '.') return std::nullopt;
    const std::size_t top = runEnd + 1;
    for (std::size_t letters = 5; letters >= 2; --letters) {
      bool allLetters = true;
      for (std::size_t k = 0; k < letters && allLetters; ++k) allLetters = isLetter(at(top + k));
      if (!allLetters) continue;
      if (std::optional<std::size_t> end = afterTopLevel(top + letters)) return end;
    }
    return std::nullopt;
  }

  // After the top-level label: an optional port, an optional path, a word boundary.
  std::optional<std::size_t> afterTopLevel(std::size_t from) const {
    if (at(from) == ':') {
      std::size_t digits = 0;
      while (digits < 5 && isDigit(at(from + 1 + digits))) ++digits;
      for (; digits >= 1; --digits) {
        if (std::optional<std::size_t> end = afterPort(from + 1 + digits)) return end;
      }
    }
    return afterPort(from);
  }

  std::optional<std::size_t> afterPort(std::size_t from) const {
    if (at(from) == '/' && lastBoundaryOfLine_[from] > from) return lastBoundaryOfLine_[from];
    if (boundary(from)) return from;
    return std::nullopt;
  }

  std::optional<Span> mailAt(std::size_t start) const {
    const std::size_t begin = afterParenthesis(start);
    std::optional<std::size_t> end = localPartEnd(begin);
    return end ? std::optional<Span>(Span{begin, *end}) : std::nullopt;
  }

  // Where the address whose local part starts at `from` ends, or none. Every start inside
  // one local part (but at a dot) leads to the same "@" and so to the same end: the last
  // local part walked is kept, so a long one is walked once, not once per start.
  std::optional<std::size_t> localPartEnd(std::size_t from) const {
    if (from >= local_.begin && from < local_.end) {
      return at(from) == '.' ? std::nullopt : local_.answer;
    }
    std::size_t i = from;
    for (;;) {
      std::size_t atomEnd = i;
      while (isAtomChar(at(atomEnd))) ++atomEnd;
      if (atomEnd == i) {  // an empty atom: no local part from anywhere before it
        local_ = {from, i, std::nullopt};
        return std::nullopt;
      }
      i = atomEnd;
      if (at(i) != '.') break;
      ++i;
    }
    local_ = {from, i, at(i) == '@' ? domainEnd(i + 1) : std::nullopt};
    return local_.answer;
  }

  // The end of "(label.)+label" at `from`, ending at a word boundary, longest first.
  std::optional<std::size_t> domainEnd(std::size_t from) const {
    auto isLabelChar = [](unsigned char c) { return isAlnum(c) || c == '-'; };
    // The dot-separated segments while the ones before each dot are whole labels.
    std::vector<Span> segments;
    for (std::size_t i = from;;) {
      std::size_t end = i;
      while (isLabelChar(at(end))) ++end;
      segments.push_back({i, end});
      bool wholeLabel = end > i && isAlnum(at(i)) && isAlnum(at(end - 1));
      if (at(end) != '.' || !wholeLabel) break;
      i = end + 1;
    }
    // The last label is a prefix of the segment after the dots used.
    for (std::size_t used = segments.size() - 1; used >= 1; --used) {
      const Span last = segments[used];
      if (!isAlnum(at(last.begin))) continue;
      for (std::size_t end = last.end; end > last.begin; --end) {
        if (isAlnum(at(end - 1)) && boundary(end)) return end;
      }
    }
    return std::nullopt;
  }

  static constexpr std::int64_t kUnknown = -2, kNone = -1;
  static std::optional<std::size_t> known(std::int64_t answer) {
    return answer < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(answer));
  }

  std::string_view text_;
  std::vector<std::size_t> lastBoundaryOfLine_;
  mutable std::vector<std::int64_t> hostMemo_;
  struct LocalPart {
    std::size_t begin = 0, end = 0;
    std::optional<std::size_t> answer;
  };
  mutable LocalPart local_;
};

// A link target inside a tag: brackets would end or open one.
std::string linkTarget(std::string_view address) {
  std::string out;
  for (char c : address) {
    if (c == '[') {
      out += "%5B";
    } else if (c == ']') {
      out += "%5D";
    } else {
      out += c;
    }
  }
  return out;
}

bool hasScheme(std::string_view address) {
  auto lower = [&](std::size_t n) {
    std::string head;
    for (std::size_t i = 0; i < n && i < address.size(); ++i) head += static_cast<char>(std::tolower(address[i]));
    return head;
  };
  return lower(7) == "http://" || lower(8) == "https://";
}

}  // namespace

std::string QBUtility::Linkify(std::string_view text) {
  const Scanner scanner(text);
  const bool startsWithScheme = text.starts_with("http://") || text.starts_with("https://");
  std::vector<Span> links;
  bool mail = false;
  if (startsWithScheme) {
    links = scanner.all(false);
  } else {
    links = scanner.all(true);
    mail = !links.empty();
    if (!mail) links = scanner.all(false);
  }

  std::string out;
  std::size_t written = 0;
  for (const Span& link : links) {
    out += engine::ui::EscapeMarkup(text.substr(written, link.begin - written));
    const std::string_view address = text.substr(link.begin, link.end - link.begin);
    std::string target = linkTarget(address);
    if (mail) {
      target = "mailto:" + target;
    } else if (!hasScheme(address)) {
      target = "http://" + target;
    }
    out += std::string("[u][c][") + LinkColor + "][url=" + target + "]" + engine::ui::EscapeMarkup(address) +
           "[-][/url][/c][/u]";
    written = link.end;
  }
  out += engine::ui::EscapeMarkup(text.substr(written));
  return out;
}

}  // namespace quenbrook
