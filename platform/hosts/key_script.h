#pragma once
// Key scripts drive the headless host: what a person would type, one token
// at a time (see docs/headless.md for the format).

#include <string>
#include <string_view>
#include <vector>

namespace vex {

struct ScriptEvent {
  enum Kind { Key, Mouse, Wheel, Wait, Shot, Close };
  Kind kind = Key;
  std::string key;      // Key: "" never; one byte or "\0" + scan code
  bool shift = false;   // Key: Shift held while it is pressed
  bool ahead = false;   // Key: put into the type-ahead buffer at once
  int x = 0, y = 0, buttons = 0;  // Mouse
  int notches = 0;                // Wheel: + towards the user
  int ms = 0;                     // Wait
  std::string file;               // Shot
  int line = 0;                   // where it stood in the script
};

struct ScriptParse {
  std::vector<ScriptEvent> events;
  std::string error;  // "LINE: message" on failure
  bool ok() const { return error.empty(); }
};

ScriptParse ParseKeyScript(std::string_view text);

}  // namespace vex
