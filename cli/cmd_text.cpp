// vex text --to-utf8|--to-johab FILE [-o OUT]: scripts, messages and
// quizzes between the toolset's Johab and UTF-8, line ends kept as they
// are. The converted text goes to OUT, or to stdout.

#include <cstdio>

#include "cli/commands.h"
#include "cli/foreign_files.h"
#include "hangul/text/text_encoding.h"

namespace vex::cli {
namespace {

struct Line {
  std::string_view text, end;  // end: "\r\n", "\n" or "" for the last
};

std::vector<Line> SplitKeepingEnds(std::string_view all) {
  std::vector<Line> out;
  while (!all.empty()) {
    size_t lf = all.find('\n');
    size_t stop = lf == std::string_view::npos ? all.size() : lf;
    size_t text_end = stop > 0 && all[stop - 1] == '\r' ? stop - 1 : stop;
    size_t next = lf == std::string_view::npos ? all.size() : lf + 1;
    out.push_back({all.substr(0, text_end), all.substr(text_end, next - text_end)});
    all.remove_prefix(next);
  }
  return out;
}

}  // namespace

int RunText(CliState& s) {
  const auto& ops = s.options.operands;
  if (s.options.to_utf8 == s.options.to_johab) return UsageError(s, "choose one of --to-utf8 and --to-johab");
  if (ops.size() != 1) return UsageError(s, "name one text file");
  std::vector<uint8_t> bytes;
  if (!ReadForeign(s, ops[0], bytes)) return 0;
  std::string_view all(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (s.options.to_johab && all.starts_with(kUtf8Bom)) all.remove_prefix(kUtf8Bom.size());
  TextConverter converter;
  std::string out;
  int number = 0;
  for (const Line& line : SplitKeepingEnds(all)) {
    ++number;
    TextFault fault;
    auto converted =
        s.options.to_utf8 ? converter.ToUtf8(line.text, fault) : converter.ToJohab(line.text, fault);
    if (!converted) {
      Finding f{ops[0], number, {}, Severity::Error, 0, "", "", "", false};
      f.message = "column " + std::to_string(fault.column) + ": " + fault.what + "; nothing was written";
      s.report.Add(std::move(f));
      return 0;
    }
    out += *converted;
    out += line.end;
  }
  if (!s.options.output.empty()) {
    if (WriteForeign(s, s.options.output, out))
      Wrote(s, s.options.output, Count(number, "line") + (s.options.to_utf8 ? " in UTF-8" : " in Johab"));
  } else
    std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

}  // namespace vex::cli
