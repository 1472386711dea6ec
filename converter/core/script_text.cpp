/*
 * Reads a file into decoded lines and words its encoding and decoding faults for people to read. A
 * failed read returns before decoding, with the error set.
 */
#include "converter/core/script_text.h"

namespace vex {

ScriptText ReadScriptText(Dos& dos, std::string_view name) {
  ScriptText out;
  auto raw = dos.ReadLines(name);
  if (!raw.ok()) {
    out.error = raw.error;
    return out;
  }
  DecodedLines d = DecodeTextLines(raw.value);
  out.lines = std::move(d.lines);
  out.encoding = d.encoding;
  out.bom = d.bom;
  // Kept apart from error: a file that was read can still have a decoding fault, so callers need
  // to look at both.
  out.fault = d.fault;
  return out;
}

std::string EncodingLogLine(std::string_view name, TextEncoding encoding) {
  return std::string(name) + ": read as " + std::string(EncodingName(encoding));
}

std::string TextFaultWords(const TextFault& fault) {
  return "line " + std::to_string(fault.line) + ", column " + std::to_string(fault.column) + ": " +
         fault.what;
}

}  // namespace vex
