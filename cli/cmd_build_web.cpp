// vex build --web: the game directory just built, as one web page.

#include "cli/cli_state.h"
#include "cli/game_folder.h"
#include "cli/web_page.h"
#include "converter/core/web_page.h"

namespace vex::cli {
namespace fs = std::filesystem;

// Packs the built game directory into a single page around the web player and turns the result
// into findings. The player is looked for first, and without one the function reports that and
// returns before anything is written. Otherwise the core writer does the work, and its outcome
// becomes either a file failure or a closing note with the page's size.
void WriteWebPage(CliState& s, const std::string& base, const GameConfig& config) {
  const std::optional<fs::path> player = FindThisBuildsWebPlayer();
  if (!player) {
    s.report.FileFailure(kWebPlayerJs, "the web player is not built or installed (tools/web-build.sh builds it); "
                                       "the web page was not written");
    return;
  }
  // An empty path tells the writer that no output was named; a named one is made absolute against
  // the current directory of the process.
  const fs::path out = s.options.web_output.empty() ? fs::path() : fs::absolute(fs::path(s.options.web_output));
  // The vex:: qualifier picks the core function of the same name, not this one.
  const WebPageWrite w = vex::WriteWebPage(s.dos, *player, base, config, out);
  switch (w.outcome) {
    case WebPageOutcome::FileError:
      return s.report.FileFailure(w.file.string(), DosErrorWords(w.error) + "; the web page was not written");
    case WebPageOutcome::NotATemplate:
      return s.report.FileFailure(w.file.string(), "not the web page's template; the web page was not written");
    case WebPageOutcome::Written: break;
  }
  s.report.Note(w.page.string(), "the game as one web page (" + std::to_string(PageKilobytes(w.bytes)) +
                                     " KB): open it in a browser, nothing else is needed", "web-page");
}

}  // namespace vex::cli
