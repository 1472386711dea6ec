#pragma once
// The config editor's fields as one string of bytes, exactly as they are in
// memory (texts not yet trimmed or shifted): what the undo history and the
// recovery copy of a config keep. The base name is not part of it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "converter/core/config_file.h"

namespace vex {

std::vector<uint8_t> EncodeConfigSnapshot(const GameConfig& config);
// nullopt for bytes that are not a whole snapshot of a config the editor
// could hold (a list longer than 100 names included).
std::optional<GameConfig> DecodeConfigSnapshot(const std::vector<uint8_t>& bytes);

// What is wrong, in words, with a config read from outside (a recovery
// copy) that NAME.CFG could not hold or the editor would not take; "" when
// nothing. Texts fit their 54-byte records without control bytes; every
// name fits its 8-byte slot and is a plain base name of the game folder
// (the fixed names may be empty, list entries may not).
std::string CheckConfigSnapshot(const GameConfig& config);

}  // namespace vex
