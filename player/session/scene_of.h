#pragma once
// The player core's view model turned into the view's scene: which
// backdrop, the map window's cells, the board, the message window. The
// sheets the core loaded are made ready for the screen once each (by their
// address, which lasts as long as the loaded game).

#include <map>

#include "player/core/play_view.h"
#include "player/view/play_scene.h"

namespace vex::player {

class SceneMaker {
 public:
  // Fills `scene` from `view`; sets the board and hero sheets of `art` the
  // first time the view names them.
  void Make(const PlayView& view, view::PlayArt& art, view::PlayScene& scene);

 private:
  const view::SheetBits* TileSet(const IconSheet* sheet);
  std::map<const IconSheet*, view::SheetBits> tile_sets_;
  const IconSheet* board_ = nullptr;
  const IconSheet* hero_ = nullptr;
};

}  // namespace vex::player
