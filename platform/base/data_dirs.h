#pragma once
// Where every program finds the toolset's own files (fonts, help files, the
// default icon sheet) after the game folder: the source tree's data/ when
// run from a build, <exe>/../share/vex-tools beside the installed binary,
// then the install prefix the build was configured for.

#include "platform/base/files.h"

namespace vex {

void AddToolsetDataDirs(Dos& dos);

}  // namespace vex
