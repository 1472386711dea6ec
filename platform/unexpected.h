#pragma once
// One user action run so that an exception it did not expect (an
// allocation that failed, a library that threw) ends the action instead of
// the program. The host's own end of a run passes through untouched.

#include <exception>
#include <string>

#include "platform/host.h"

namespace vex {

// False, with `what` set, when the action threw.
template <class Action>
bool RunCatchingUnexpected(Action&& action, std::string& what) {
  try {
    action();
    return true;
  } catch (const HostExit&) {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
    what = "unknown";
  }
  return false;
}

}  // namespace vex
