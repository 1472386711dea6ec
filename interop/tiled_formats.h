#pragma once
// The stage in Tiled's two map formats, TMX (XML) and TMJ (JSON), as
// Tiled 1.8 reads and writes them. Import takes what a user may have
// changed there: the layer in any encoding, moved objects, new objects
// named by their text.

#include <optional>
#include <string>
#include <string_view>

#include "interop/tiled_stage.h"

namespace vex {

std::string EncodeTmx(const TiledStage& stage);
std::string EncodeTmj(const TiledStage& stage);

std::optional<TiledStage> DecodeTmx(std::string_view text, std::string& error);
std::optional<TiledStage> DecodeTmj(std::string_view text, std::string& error);

}  // namespace vex
