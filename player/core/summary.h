#pragma once
// The state of a game as JSON (UTF-8), for `vex-play --state` and an
// author's own checks.

#include <string>

#include "player/core/game_data.h"
#include "player/core/play_state.h"
#include "player/core/play_view.h"

namespace vex::player {

std::string_view ScreenName(PlayScreen screen);
std::string_view FacingName(Facing facing);
std::string StateSummaryJson(const Game& game, const PlayState& state, PlayScreen screen,
                             const Problems& problems);

}  // namespace vex::player
