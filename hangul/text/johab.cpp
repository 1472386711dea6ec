#include "hangul/text/johab.h"

#include <iconv.h>

#include <algorithm>

namespace vex {
namespace {

// Length of the UTF-8 sequence that starts with byte b (1 for a stray byte).
size_t Utf8Length(unsigned char b) {
  if (b >= 0xF8) return 1;
  if (b >= 0xF0) return 4;
  if (b >= 0xE0) return 3;
  if (b >= 0xC0) return 2;
  return 1;
}

// One glibc converter for one call. ASCII never goes through it: glibc's
// Johab table turns the backslash into the won sign, and our texts keep
// ASCII exactly as it is.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (cd_ != iconv_t(-1)) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Appends the conversion of one whole character, or '?' when it has none.
  void One(std::string_view ch, std::string& out) {
    char buffer[16];
    char* src = const_cast<char*>(ch.data());
    size_t src_left = ch.size();
    char* dst = buffer;
    size_t dst_left = sizeof buffer;
    if (cd_ == iconv_t(-1) || iconv(cd_, &src, &src_left, &dst, &dst_left) == size_t(-1) || src_left != 0) {
      out.push_back('?');
    } else {
      out.append(buffer, size_t(dst - buffer));
    }
    if (cd_ != iconv_t(-1)) iconv(cd_, nullptr, nullptr, nullptr, nullptr);
  }

 private:
  iconv_t cd_;
};

}  // namespace

std::string Utf8ToJohab(std::string_view utf8) {
  std::string out;
  Converter conv("JOHAB", "UTF-8");
  size_t i = 0;
  while (i < utf8.size()) {
    auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      out.push_back(char(b));
      ++i;
      continue;
    }
    // A broken sequence ends at the first byte that cannot continue it.
    size_t want = Utf8Length(b), n = 1;
    while (n < want && i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80) ++n;
    conv.One(utf8.substr(i, n), out);
    i += n;
  }
  return out;
}

std::string JohabToUtf8(std::string_view johab) {
  std::string out;
  Converter conv("UTF-8", "JOHAB");
  size_t i = 0;
  while (i < johab.size()) {
    auto b = static_cast<unsigned char>(johab[i]);
    if (b < 0x80) {
      out.push_back(char(b));
      ++i;
      continue;
    }
    // A lead byte always takes the next byte with it, whatever that is;
    // a lead byte cut off at the end is one bad character.
    size_t n = std::min<size_t>(2, johab.size() - i);
    conv.One(johab.substr(i, n), out);
    i += n;
  }
  return out;
}

}  // namespace vex
