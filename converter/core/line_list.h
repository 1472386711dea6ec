#pragma once
// Lines kept back to back in one buffer. A stage run stores tens of
// thousands of short lines, and a string each cost more than compiling
// them.

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace vex {

class LineList {
 public:
  void push_back(std::string_view line) {
    chars_.append(line);
    ends_.push_back(uint32_t(chars_.size()));
  }
  void reserve(size_t lines, size_t chars) {
    ends_.reserve(lines);
    chars_.reserve(chars);
  }
  size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  std::string_view operator[](size_t k) const {
    const size_t start = k == 0 ? 0 : ends_[k - 1];
    return std::string_view(chars_).substr(start, ends_[k] - start);
  }
  std::string_view back() const { return (*this)[size() - 1]; }

  friend bool operator==(const LineList& a, const std::vector<std::string>& b) {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < b.size(); ++k)
      if (a[k] != b[k]) return false;
    return true;
  }
  friend std::ostream& operator<<(std::ostream& out, const LineList& lines) {
    for (size_t k = 0; k < lines.size(); ++k) out << (k ? ", \"" : "\"") << lines[k] << '"';
    return out;
  }

 private:
  std::string chars_;
  std::vector<uint32_t> ends_;  // one past each line's last byte (a run stores at most 32,767 short lines)
};

}  // namespace vex
