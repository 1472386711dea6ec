#pragma once
// Who owns a file a program left behind: every run names its private files
// (swap files, temporaries, recovery copies) with its process number, so a
// later run can tell its own files from those of a run that is still going
// and from those of a run that ended without cleaning up.

namespace vex {

int CurrentProcessId();
// True while a process with this number runs (ours included).
bool ProcessAlive(int pid);

}  // namespace vex
