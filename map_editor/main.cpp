/*
 * Hands the platform from RunProgram to the map editor, with a sound kit that the lambda owns
 * until RunMapEditor returns the exit code.
 */
#include <memory>

#include "map_editor/map_editor.h"
#include "platform/hosts/sound_kit.h"
#include "platform/base/memory_reuse.h"
#include "platform/hosts/run_program.h"

int main(int argc, char** argv) {
  vex::KeepFreedMemoryForReuse();
  return vex::RunProgram(argc, argv, "vex-map", [](vex::Platform& p, const std::string& argument) {
    std::unique_ptr<vex::MusicKit> music = vex::MakeSoundKit(p);
    return vex::map_editor::RunMapEditor(p, *music, argument);
  });
}
