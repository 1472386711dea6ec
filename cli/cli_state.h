#pragma once
// The one state of a vex run, passed to every subcommand.

#include "cli/findings.h"
#include "cli/johab_utf8.h"
#include "cli/options.h"
#include "cli/progress.h"
#include "platform/files.h"

namespace vex::cli {

struct CliState {
  Options options;
  Dos dos;
  Report report;
  Progress progress;
  JohabUtf8 utf8;
};

}  // namespace vex::cli
