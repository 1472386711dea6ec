#pragma once
// Johab bytes as UTF-8 for the terminal and for JSON. Syllables and the
// KS X 1001 symbols go through the C library's converter; the font's own
// symbol glyphs (D4 80 - D4 FF) and the picture glyphs of the control bytes
// get the characters they are drawn as; any other code becomes U+FFFD, so
// no input makes the output invalid.

#include <iconv.h>

#include <string>
#include <string_view>
#include <unordered_map>

namespace vex::cli {

class JohabUtf8 {
 public:
  JohabUtf8();
  ~JohabUtf8();
  JohabUtf8(const JohabUtf8&) = delete;
  JohabUtf8& operator=(const JohabUtf8&) = delete;

  std::string operator()(std::string_view johab);

 private:
  std::string TwoBytes(unsigned char lead, unsigned char trail);
  iconv_t iconv_;
  std::unordered_map<unsigned, std::string> cache_;
};

// UTF-8 of one code point.
std::string Utf8Of(char32_t c);

}  // namespace vex::cli
