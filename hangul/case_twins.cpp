/*
 * Looks up a file name's case twins and shows their number and the first spelling in a notice box.
 */
#include "hangul/case_twins.h"

#include <vector>

#include "hangul/dialogs.h"
#include "hangul/text/johab.h"

namespace vex {

void NoteCaseTwins(HanLib& han, std::string_view file) {
  const std::vector<std::string> twins = han.p.dos.CaseTwins(file);
  // A lone match is no twin.
  if (twins.size() < 2) return;
  AskBox(han, {15, 4}, AskKind::Notice,
         std::string("같은 이름 "_j) + std::to_string(twins.size()) + std::string("개: "_j) + twins.front() +
             std::string(" 을 엽니다"_j));
}

}  // namespace vex
