/*
 * Builds a JSON object by appending text in a fixed order, one field after another. Names and
 * problem texts pass through JsonString, which converts and escapes them; screen and facing words
 * are plain literals and go in as they are. The commas and line ends are written by hand, so a new
 * field has to bring its own separator and must not follow the problems list, which closes the
 * object without a comma.
 */
#include "player/core/summary.h"

#include <cstdio>

#include "hangul/text/text_encoding.h"

namespace vex::player {
namespace {

// A Johab text as a JSON string in UTF-8; bytes that are no Johab
// character are written as \u00XX so that nothing is lost silently.
std::string JsonString(TextConverter& converter, std::string_view johab) {
  TextFault fault;
  std::optional<std::string> utf8 = converter.ToUtf8(johab, fault);
  std::string out = "\"";
  auto escape = [&out](unsigned char c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\u%04x", c);
    out += buf;
  };
  if (!utf8) {
    for (unsigned char c : johab) {
      if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') escape(c);
      else out += char(c);
    }
    return out + "\"";
  }
  // Bytes from 0x80 up belong to UTF-8 sequences and go through unchanged; JSON needs escapes here
  // for the quote, the backslash and control characters.
  for (unsigned char c : *utf8) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c < 0x20) {
      escape(c);
    } else {
      out += char(c);
    }
  }
  return out + "\"";
}

}  // namespace

std::string_view ScreenName(PlayScreen screen) {
  switch (screen) {
    case PlayScreen::kTitle: return "title";
    case PlayScreen::kMap: return "map";
    case PlayScreen::kPages: return "pages";
    case PlayScreen::kChoice: return "choice";
    case PlayScreen::kInput: return "input";
    case PlayScreen::kQuiz: return "quiz";
    case PlayScreen::kEnding: return "ending";
    case PlayScreen::kGameOver: return "game-over";
    case PlayScreen::kNoGame: return "no-game";
  }
  // Reached by a value outside the enumerators. With no default in the switch, a compiler can warn
  // when a new screen has no name here.
  return "";
}

std::string_view FacingName(Facing facing) {
  switch (facing) {
    case Facing::kDown: return "down";
    case Facing::kUp: return "up";
    case Facing::kLeft: return "left";
    case Facing::kRight: return "right";
  }
  return "";
}

std::string StateSummaryJson(const Game& game, const PlayState& st, PlayScreen screen, const Problems& problems) {
  TextConverter converter;
  const auto num = [](long long v) { return std::to_string(v); };
  std::string out = "{\n";
  out += "  \"stage\": " + num(st.stage) + ",\n";
  // Stages count from 1, so stage 3 is stages[2]; a number outside the list gives an empty name
  // instead of a bad index.
  const std::string stage_name =
      st.stage >= 1 && st.stage <= int(game.stages.size()) ? game.stages[size_t(st.stage - 1)].name : "";
  out += "  \"stage_name\": " + JsonString(converter, stage_name) + ",\n";
  out += "  \"column\": " + num(st.column) + ",\n";
  out += "  \"row\": " + num(st.row) + ",\n";
  out += "  \"facing\": \"" + std::string(FacingName(st.facing)) + "\",\n";
  out += "  \"screen\": \"" + std::string(ScreenName(screen)) + "\",\n";
  const Variables& v = st.vars;
  out += "  \"coins\": " + num(v.coins) + ",\n";
  out += "  \"strength\": " + num(v.strength) + ",\n";
  out += "  \"maximum\": " + num(v.maximum) + ",\n";
  out += "  \"temp\": " + num(v.temp) + ",\n";
  out += "  \"use\": " + num(v.use) + ",\n";
  out += "  \"stake\": " + num(v.stake) + ",\n";
  out += "  \"numbers\": [";
  // The separator goes before each number but the first, so the list has no trailing comma.
  for (int k = 0; k < kNumberVariables; ++k) out += (k ? ", " : "") + num(v.numbers[size_t(k)]);
  out += "],\n  \"items\": [";
  for (size_t k = 0; k < st.items.size(); ++k) out += (k ? ", " : "") + JsonString(converter, st.items[k]);
  out += "],\n  \"sections_run\": [";
  for (size_t k = 0; k < st.sections_run.size(); ++k)
    out += (k ? ", " : "") + JsonString(converter, st.sections_run[k]);
  out += "],\n";
  out += std::string("  \"ending_reached\": ") + (st.ending_reached ? "true" : "false") + ",\n";
  out += std::string("  \"game_over\": ") + (st.game_over ? "true" : "false") + ",\n";
  out += "  \"steps\": " + num(st.steps) + ",\n";
  // An empty list closes on the same line as []; otherwise each problem gets its own line and the
  // bracket follows on a new one.
  out += "  \"problems\": [";
  for (size_t k = 0; k < problems.size(); ++k)
    out += (k ? ",\n    " : "\n    ") + JsonString(converter, ProblemText(problems[k]));
  out += problems.empty() ? "]\n" : "\n  ]\n";
  return out + "}\n";
}

}  // namespace vex::player
