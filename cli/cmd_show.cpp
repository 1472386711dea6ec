// vex show FILE [ICON]: any file of the toolset as readable UTF-8 text.

#include <charconv>
#include <cstdio>

#include "cli/commands.h"
#include "cli/game_folder.h"
#include "cli/show.h"
#include "hangul/text/johab_unicode.h"
#include "platform/base/text.h"

namespace vex::cli {
namespace {

// Takes what follows the last dot, so A.B.TXT gives TXT. A name without a dot gives an empty
// string, which Known refuses.
std::string Extension(const std::string& upper) {
  size_t dot = upper.rfind('.');
  return dot == std::string::npos ? "" : upper.substr(dot + 1);
}

bool IsLineFile(const std::string& ext) {
  for (const char* e : {"TXT", "POS", "ERR", "INF", "ASC", "BAT", "$$$"})
    if (ext == e) return true;
  return false;
}

// The comparison is exact, so `ext` must be upper-case already. A format added to ShowBytes has to
// be listed here too, or RunShow turns its files away first.
bool Known(const std::string& ext) {
  for (const char* e : {"ICN", "PAL", "MAP", "ATT", "CFG", "INX", "VEX", "MSG", "DAT"})
    if (ext == e) return true;
  return IsLineFile(ext);
}

// Drops each carriage return, also one without a line feed after it, and ends the text with a line
// feed: "A\r\nB" becomes "A\nB\n". Empty input stays empty.
std::string Lines(const std::vector<uint8_t>& bytes) {
  std::string out;
  for (uint8_t b : bytes)
    if (b != '\r') out += char(b);
  if (!out.empty() && out.back() != '\n') out += '\n';
  return out;
}

// Picks the reader by extension. What matches none of the tests is shown as plain lines, which is
// right only because RunShow has let Known extensions through and no others.
Shown ShowBytes(CliState& s, const std::string& file, const std::string& ext, const Bytes& bytes, int icon) {
  if (ext == "ICN") return ShowIconSheet(bytes, icon);
  if (ext == "PAL") return ShowPalette(bytes);
  if (ext == "ATT") return ShowAttributes(bytes);
  if (ext == "CFG") return ShowConfig(bytes);
  if (ext == "INX") return ShowIndex(bytes);
  if (ext == "VEX" || ext == "MSG") return ShowShiftedRecords(bytes);
  if (ext == "DAT") return ShowQuiz(bytes);
  if (ext == "MAP") {
    // Cuts the three letters of the extension and keeps the dot: STAGE1.MAP gives STAGE1.POS. A
    // map without that file is still shown, with an empty list of lines.
    std::string pos = file.substr(0, file.size() - 3) + "POS";
    auto lines = HasFile(s.dos, pos) ? s.dos.ReadLines(pos) : Result<std::vector<std::string>>{};
    return ShowMap(bytes, lines.value);
  }
  return {Lines(bytes), ""};
}

}  // namespace

int RunShow(CliState& s) {
  const auto& ops = s.options.operands;
  if (s.options.json) return UsageError(s, "vex show prints text only");
  if (ops.empty() || ops.size() > 2) return UsageError(s, "name one file (and, for a sheet, an icon number)");
  std::string file = UpperAscii(ops[0]);
  std::string ext = Extension(file);
  if (!IsPlainFileName(file)) return UsageError(s, "not a plain file name of the game folder: " + ops[0]);
  if (!Known(ext)) return UsageError(s, "not a file of the toolset's formats: " + ops[0]);
  // 0 means that no icon was asked for; a typed number has to be 1 to 21, so the two cannot be
  // confused.
  int icon = 0;
  if (ops.size() == 2) {
    // from_chars stops at the first character that is no digit, so the end pointer is tested as
    // well: "5x" parses as 5 but leaves the x and is refused.
    auto r = std::from_chars(ops[1].data(), ops[1].data() + ops[1].size(), icon);
    if (ext != "ICN" || r.ec != std::errc() || r.ptr != ops[1].data() + ops[1].size() || icon < 1 || icon > 21)
      return UsageError(s, "an icon number 1-21 follows only a sheet");
  }
  if (!HasFile(s.dos, file)) {
    s.report.FileFailure(file, MissingFileWords(s.dos, file));
    return 0;
  }
  auto bytes = s.dos.ReadAll(file);
  if (!bytes.ok()) {
    s.report.FileFailure(file, DosErrorWords(bytes.error));
    return 0;
  }
  Shown shown = ShowBytes(s, file, ext, bytes.value, icon);
  // The readers hand back Johab text, turned into UTF-8 once here for all formats.
  std::string text = JohabToShownUtf8(shown.text);
  std::fwrite(text.data(), 1, text.size(), stdout);
  // Comes after the text is printed, so what could be read of a damaged file is shown along with
  // the reason.
  if (!shown.error.empty()) s.report.FileFailure(file, shown.error);
  return 0;
}

}  // namespace vex::cli
