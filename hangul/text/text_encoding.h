#pragma once
// Texts between Johab and UTF-8 without loss: what authors write in a
// modern editor comes in, and what the toolset stores goes out, so that a
// file converted one way and back is the same bytes. Each character goes
// through the one converter (hangul/text/johab_unicode.h): the font's own
// symbol glyphs (D4 80 - D4 FF) get the characters they are drawn as, and
// the four that no character of Unicode's tells apart get private-use ones.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vex {

// Where a text cannot be converted: 1-based line and column (columns count
// characters) and the offending character or bytes, in ASCII words.
struct TextFault {
  int line = 0, column = 0;
  std::string what;
};

class TextConverter {
 public:
  // nullopt (and `fault` set, line 0) when a character has no Johab form.
  std::optional<std::string> ToJohab(std::string_view utf8, TextFault& fault);
  // The same appended to `out`; false (and `out` cut back) on a fault.
  bool AppendJohab(std::string_view utf8, std::vector<char>& out, TextFault& fault);
  // nullopt (and `fault` set) for bytes that are no Johab character.
  std::optional<std::string> ToUtf8(std::string_view johab, TextFault& fault);
};

// Byte offset of the first byte that does not start or finish a Johab
// character, nullopt when the whole text is Johab (ASCII included).
std::optional<size_t> FirstNonJohab(std::string_view text);
// Valid UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(std::string_view text);
// Appends the UTF-8 bytes of one code point.
void PutUtf8(std::string& out, char32_t c);
bool HasMultiByte(std::string_view text);
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

enum class TextEncoding { Johab, Utf8 };
std::string_view EncodingName(TextEncoding e);

// A text file's lines as the compilers and editors want them: Johab. A
// file that begins with a byte-order mark, or is valid UTF-8 with at least
// one multi-byte character, is read as UTF-8 and converted; otherwise it
// must be clean Johab. On failure `fault` names the first bad line.
struct DecodedLines {
  std::vector<std::string> lines;
  TextEncoding encoding = TextEncoding::Johab;
  bool bom = false;
  std::optional<TextFault> fault;
  bool ok() const { return !fault; }
};
DecodedLines DecodeTextLines(const std::vector<std::string>& raw_lines);
// The same choice for lines that are views into one text (cut from it at
// CR and LF, as a line file is): a Johab text's lines are the raw lines
// themselves (`lines` spans the caller's list, which must outlive it), a
// UTF-8 text is converted once into `converted` and the lines view that.
// A move keeps the views valid; a copy would not, so there is none.
struct DecodedViews {
  std::span<const std::string_view> lines;  // Johab
  std::vector<char> converted;
  std::vector<std::string_view> converted_lines;
  TextEncoding encoding = TextEncoding::Johab;
  bool bom = false;
  std::optional<TextFault> fault;
  bool ok() const { return !fault; }

  DecodedViews() = default;
  DecodedViews(DecodedViews&&) = default;
  DecodedViews& operator=(DecodedViews&&) = default;
  DecodedViews(const DecodedViews&) = delete;
  DecodedViews& operator=(const DecodedViews&) = delete;
};
DecodedViews DecodeTextViews(std::string_view text, std::span<const std::string_view> raw_lines);
// The reverse, for writing back in the encoding a file was read in.
std::optional<std::vector<std::string>> EncodeTextLines(const std::vector<std::string>& johab_lines,
                                                        TextEncoding encoding, bool bom, TextFault& fault);

}  // namespace vex
