#pragma once
// The whole-game check behind vex lint: it reads the config, every stage's
// map, cell texts and script and the files they name, and writes nothing.

#include <string>

#include "cli/cli_state.h"
#include "converter/core/config_file.h"

namespace vex::cli {

// Lint codes.
inline constexpr const char* kMissingSection = "missing-section";
inline constexpr const char* kUnusedSection = "unused-section";
inline constexpr const char* kWarpUnpaired = "warp-unpaired";
inline constexpr const char* kWarpOutOfRange = "warp-out-of-range";
inline constexpr const char* kMissingFile = "missing-file";
inline constexpr const char* kUnregisteredFile = "unregistered-file";
inline constexpr const char* kStaleOutput = "stale-output";
inline constexpr const char* kScript = "script";
inline constexpr const char* kStartPosition = "start-position";
inline constexpr const char* kWalkTableBad = "walk-table-bad";
inline constexpr const char* kWalkTableMissing = "walk-table-missing";

// One stage: its map, cell texts, script and the files the script names.
void LintStage(CliState& s, const std::string& stage);
// The files the config names, the folder's unlisted maps, sheets and
// music, and outputs older than their inputs.
void LintFolder(CliState& s, const GameConfig& config);
// Each tile set's walk table (SET.WLK) and the stages whose tile set has none.
void LintWalkTables(CliState& s, const GameConfig& config);

// Why a file of the folder does not read as its format ("" when it does):
// sheets, maps, messages and quizzes are decoded; other files must exist.
std::string FormatFault(Dos& dos, const std::string& file);

// A lint finding about a whole file.
Finding FileFinding(const std::string& file, Severity severity, const char* code, std::string message);

}  // namespace vex::cli
