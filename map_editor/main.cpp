#include <memory>

#include "map_editor/map_editor.h"
#include "map_editor/music_player.h"
#include "platform/base/memory_reuse.h"
#include "platform/hosts/run_program.h"

int main(int argc, char** argv) {
  vex::KeepFreedMemoryForReuse();
  return vex::RunProgram(argc, argv, "vex-map", [](vex::Platform& p, const std::string& argument) {
    std::unique_ptr<vex::MusicKit> music = vex::map_editor::MakeMusicKit(p);
    return vex::map_editor::RunMapEditor(p, *music, argument);
  });
}
