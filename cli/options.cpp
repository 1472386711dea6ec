/*
 * Turns the argument list into an Options value in one left-to-right pass that stops at the first
 * error. The first bare word becomes the subcommand and later ones its operands, while options may
 * stand on either side of it. Because an option can come before its subcommand, whether the two
 * fit is judged after the pass. Errors travel as words in the result, so the other fields may be
 * half filled when error is set.
 */
#include "cli/options.h"

#include <algorithm>

namespace vex::cli {
namespace {

bool Known(const std::string& command) {
  const auto& names = CommandNames();
  return std::find(names.begin(), names.end(), command) != names.end();
}

// Options that belong to one subcommand only.
std::string MisplacedOption(const Options& o) {
  // The first misfit found is the one reported. A missing subcommand is a misfit too: "--all
  // --help" alone ends in this error, not in the help text.
  if (o.all && o.command != "compile") return "--all belongs to vex compile";
  if (o.no_convert && o.command != "build") return "--no-convert belongs to vex build";
  if (o.no_play && o.command != "lint") return "--no-play belongs to vex lint";
  if (o.force && o.command != "build") return "--force belongs to vex build";
  if (o.web && o.command != "build") return "--web belongs to vex build";
  if (!o.output.empty() && o.command != "export" && o.command != "text")
    return "-o belongs to vex export and vex text";
  if (!o.palette.empty() && o.command != "export" && o.command != "import")
    return "--palette belongs to vex export and vex import";
  if (o.remap && o.command != "import") return "--remap belongs to vex import";
  if (o.marks && o.command != "export") return "--marks belongs to vex export";
  if ((o.to_utf8 || o.to_johab) && o.command != "text") return "--to-utf8 and --to-johab belong to vex text";
  return "";
}

// An option with a value: "-o FILE", "-oFILE", "--palette FILE" or
// "--palette=FILE". False when it is not this option.
bool ValueOption(const std::vector<std::string>& args, size_t& i, std::string_view name, std::string& value,
                 std::string& error) {
  const std::string& a = args[i];
  bool long_form = name.starts_with("--");
  if (a == name) {
    // The next argument is the value even when it starts with a dash. A missing value still
    // returns true, which keeps the caller from replacing this error with "unknown option".
    if (i + 1 >= args.size())
      error = std::string(name) + " needs a file";
    else
      value = args[++i];
    return true;
  }
  // The short form joins directly, so "-oout.png" gives "out.png"; the long one needs "=". With
  // nothing after the joined part, as in "--palette=", the result is false and the caller reports
  // an unknown option.
  std::string joined = std::string(name) + (long_form ? "=" : "");
  if (a.starts_with(joined) && a.size() > joined.size()) {
    value = a.substr(joined.size());
    return true;
  }
  return false;
}

// The page's file after --web: a name ending in .html or .htm (a config
// name never does).
bool IsPageName(std::string_view a) {
  auto ends = [&](std::string_view e) {
    if (a.size() <= e.size()) return false;
    // Setting bit 0x20 lowers ASCII capitals and leaves the dot as it is, so the endings passed in
    // must be lower case.
    for (size_t k = 0; k < e.size(); ++k)
      if ((a[a.size() - e.size() + k] | 0x20) != e[k]) return false;
    return true;
  };
  return a[0] != '-' && (ends(".html") || ends(".htm"));
}

}  // namespace

const std::vector<std::string>& CommandNames() {
  // Known accepts exactly these names. A name added here also needs a branch in Dispatch, which
  // hands whatever it does not recognise to RunShow.
  static const std::vector<std::string> kNames = {"check", "compile", "message", "quiz",   "build",
                                                  "lint",  "show",    "export",  "import", "text",
                                                  "play"};
  return kNames;
}

Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  bool options_end = false;
  for (size_t i = 0; i < args.size() && o.error.empty(); ++i) {
    const std::string& a = args[i];
    // A lone "-" is a bare word, and so is everything after "--".
    if (!options_end && a.size() > 1 && a[0] == '-') {
      if (a == "--") options_end = true;
      else if (a == "-C" && i + 1 < args.size()) o.directory = args[++i];
      else if (a == "-C") o.error = "-C needs a folder";
      else if (a.starts_with("-C")) o.directory = a.substr(2);
      else if (a == "--json") o.json = true;
      else if (a == "--quiet" || a == "-q") o.quiet = true;
      else if (a == "--help" || a == "-h") o.help = true;
      else if (a == "--version") o.version = true;
      else if (a == "--all") o.all = true;
      else if (a == "--no-convert") o.no_convert = true;
      else if (a == "--no-play") o.no_play = true;
      else if (a == "--force") o.force = true;
      else if (a == "--web") {
        o.web = true;
        // The next argument is taken only when it looks like a page, so "--web DEMO" leaves DEMO
        // as an operand.
        if (i + 1 < args.size() && IsPageName(args[i + 1])) o.web_output = args[++i];
      } else if (a.starts_with("--web=")) {
        o.web = true;
        o.web_output = a.substr(6);
        if (o.web_output.empty()) o.error = "--web= needs a file";
      }
      else if (a == "--remap")
        o.remap = true;
      else if (a == "--marks")
        o.marks = true;
      else if (a == "--to-utf8")
        o.to_utf8 = true;
      else if (a == "--to-johab")
        o.to_johab = true;
      else if (ValueOption(args, i, "-o", o.output, o.error))
        continue;
      else if (ValueOption(args, i, "--palette", o.palette, o.error))
        continue;
      else o.error = "unknown option " + a;
    } else if (o.command.empty()) {
      // Stored before the check, since RunCli picks the usage text by this name even on an error.
      o.command = a;
      if (!Known(a)) o.error = "unknown subcommand " + a;
    } else {
      o.operands.push_back(a);
    }
  }
  if (o.error.empty()) o.error = MisplacedOption(o);
  return o;
}

}  // namespace vex::cli
