#pragma once
// The config editor's fields as one string of bytes, exactly as they are in
// memory (texts not yet trimmed or shifted): what the undo history and the
// recovery copy of a config keep. The base name is not part of it.

#include <cstdint>
#include <optional>
#include <vector>

#include "converter/core/config_file.h"

namespace vex {

std::vector<uint8_t> EncodeConfigSnapshot(const GameConfig& config);
// nullopt for bytes that are not a whole snapshot of a config the editor
// could hold (a list longer than 100 names included).
std::optional<GameConfig> DecodeConfigSnapshot(const std::vector<uint8_t>& bytes);

}  // namespace vex
