// Key scripts of the headless host from any text.
#include "fuzz/fuzz_support.h"
#include "platform/hosts/key_script.h"

using namespace vex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ScriptParse parse = ParseKeyScript(std::string_view(reinterpret_cast<const char*>(data), size));
  // A refused script is a normal outcome; only an accepted one has events to check.
  if (!parse.ok()) return 0;
  for (const ScriptEvent& e : parse.events) {
    if (e.kind == ScriptEvent::Key) {
      // One byte is a plain key; two bytes starting with zero are an extended key.
      FUZZ_CHECK(e.key.size() == 1 || (e.key.size() == 2 && e.key[0] == '\0'));
    }
    if (e.kind == ScriptEvent::Wait) FUZZ_CHECK(e.ms >= 0);
  }
  return 0;
}
