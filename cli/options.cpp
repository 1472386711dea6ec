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
  if (o.all && o.command != "compile") return "--all belongs to vex compile";
  if (o.no_convert && o.command != "build") return "--no-convert belongs to vex build";
  return "";
}

}  // namespace

const std::vector<std::string>& CommandNames() {
  static const std::vector<std::string> kNames = {"check", "compile", "message", "quiz",
                                                  "build", "lint",    "show"};
  return kNames;
}

Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  bool options_end = false;
  for (size_t i = 0; i < args.size() && o.error.empty(); ++i) {
    const std::string& a = args[i];
    if (!options_end && a.size() > 1 && a[0] == '-') {
      if (a == "--") options_end = true;
      else if (a == "-C" && i + 1 < args.size()) o.directory = args[++i];
      else if (a == "-C") o.error = "-C needs a folder";
      else if (a.starts_with("-C")) o.directory = a.substr(2);
      else if (a == "--json") o.json = true;
      else if (a == "--help" || a == "-h") o.help = true;
      else if (a == "--version") o.version = true;
      else if (a == "--all") o.all = true;
      else if (a == "--no-convert") o.no_convert = true;
      else o.error = "unknown option " + a;
    } else if (o.command.empty()) {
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
