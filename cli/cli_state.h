#pragma once
// The one state of a vex run, passed to every subcommand.

#include "cli/findings.h"
#include "cli/options.h"
#include "cli/progress.h"
#include "platform/base/files.h"

namespace vex::cli {

struct CliState {
  Options options;
  Dos dos;
  Report report;
  Progress progress;
};

}  // namespace vex::cli
