/*
 * Joins a problem's file, record, script line and reason into one text, leaving out an absent
 * record or line.
 */
#include "player/core/problems.h"

namespace vex::player {

std::string ProblemText(const Problem& p) {
  std::string out = p.file;
  if (p.record > 0) out += ":" + std::to_string(p.record);
  out += ": ";
  if (!p.line.empty()) out += p.line + ": ";
  out += p.words;
  if (p.kind == ProblemKind::kLineSkipped) out += " (skipped)";
  return out;
}

}  // namespace vex::player
