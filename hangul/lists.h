#pragma once
// Directory listing and the scrolling list chooser.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "hangul/han_lib.h"
#include "hangul/kit_types.h"

namespace vex {

inline constexpr int kListCapacity = 200;

// entries: index 0 unused, 1-based; resized to kListCapacity + 1.
// counts[1] entries of the directory pass, counts[2] all entries.
void DirList(HanLib& han, std::string_view pattern, int attribute,
             std::vector<std::string>& entries, std::array<int, 3>& counts);

// The chooser drawn in boxes. status is called after a one-line cursor move
// (to show a help line for the entry); may be empty. other
// is offered every key the chooser has no use for: when it takes the key
// (true) the chooser ends with kChooserOtherKey, cursor and top kept.
inline constexpr int kChooserOtherKey = -1;
// highlight: the colour of the cursor line and of the box below the list.
int ListChoose(HanLib& han, CellBox box, int highlight, const std::vector<std::string>& entries, int count,
               int& cursor, int& top, const std::function<void(int cursor)>& status = {},
               const std::function<bool(const std::string& key)>& other = {});

// The chooser of plain text lines.
int ListChooseText(HanLib& han, CellBox box, Ink ink, const std::vector<std::string>& entries, int count,
                   int& cursor, int& top);

}  // namespace vex
