#pragma once
// The first thing each program does in its game folder.

#include "platform/base/files.h"

namespace vex {

class Platform;

// Finishes the sets of files that runs killed on the way left, removes
// their temporaries (Dos::RecoverInterrupted), and says on the text screen
// each journal it had to leave as it was, with a few seconds to read it.
Recovery RecoverGameFolder(Platform& p);

}  // namespace vex
