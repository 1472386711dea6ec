#include "platform/screen/startup_recovery.h"

#include "platform/screen/platform.h"

namespace vex {

Recovery RecoverGameFolder(Platform& p) {
  Recovery r = p.dos.RecoverInterrupted();
  if (r.refused.empty()) return r;
  p.console.SetColour(12);
  for (const RefusedJournal& j : r.refused) p.console.Print(RefusalWords(j));
  p.console.SetColour(7);
  // Ended early by a key, which stays for the program.
  for (int second = 0; second < 3; ++second) p.PauseSecond();
  return r;
}

}  // namespace vex
