/*
 * Starts the icon editor: freed-memory reuse is set up first, then RunProgram supplies the
 * platform and sheet name.
 */
#include "icon_editor/icon_editor.h"
#include "platform/base/memory_reuse.h"
#include "platform/hosts/run_program.h"

int main(int argc, char** argv) {
  vex::KeepFreedMemoryForReuse();
  return vex::RunProgram(argc, argv, "vex-icon", [](vex::Platform& p, const std::string& sheet) {
    return vex::icon_editor::RunIconEditor(p, sheet);
  });
}
