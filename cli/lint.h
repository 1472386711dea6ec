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
// Found by exploring the game under the player's rules (lint_play.cpp).
inline constexpr const char* kUnreachableSection = "unreachable-section";
inline constexpr const char* kUnreachableCell = "unreachable-cell";
inline constexpr const char* kWarpIntoSolid = "warp-into-solid";
inline constexpr const char* kStageNeverEntered = "stage-never-entered";
inline constexpr const char* kEndingUnreachable = "ending-unreachable";
inline constexpr const char* kDeadEnd = "dead-end";
inline constexpr const char* kMissingStage = "missing-stage";

// One stage: its map, cell texts, script and the files the script names.
void LintStage(CliState& s, const std::string& stage);
// The files the config names, the folder's unlisted maps, sheets and
// music, and outputs older than their inputs.
void LintFolder(CliState& s, const GameConfig& config);
// Each tile set's walk table (SET.WLK) and the stages whose tile set has none.
void LintWalkTables(CliState& s, const GameConfig& config);

// The game explored as the player plays it (each stage compiled from its
// sources in memory): what the hero can never reach, where he gets stuck,
// whether an ending can be reached.
void LintPlay(CliState& s, const GameConfig& config, const std::string& config_base);
// Drops the findings that a stage script's comment lines
// "' lint: ignore CODE [COLUMN,ROW]" silence for that stage's map and script.
void ApplySilences(CliState& s, const GameConfig& config);

// Why a file of the folder does not read as its format ("" when it does):
// sheets, maps, messages and quizzes are decoded; other files must exist.
std::string FormatFault(Dos& dos, const std::string& file);

// A lint finding about a whole file.
Finding FileFinding(const std::string& file, Severity severity, const char* code, std::string message);

}  // namespace vex::cli
