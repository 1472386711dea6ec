/*
 * Writes palettes as text and reads them back, scaling between 0-63 and 0-255 on the way. For
 * reading, the text is cut into lines, the header decides the format, and both formats then share
 * Colours for their entries. The lines are views into the caller's text, so they must not outlive
 * it.
 */
#include "interop/palette_text.h"

#include <charconv>
#include <cstdio>
#include <vector>

#include "interop/colour_scale.h"

namespace vex {
namespace {

std::string Triple(Rgb6 c) {
  Rgb8 v = To8Bit(c);
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%3d %3d %3d", v[0], v[1], v[2]);
  return buffer;
}

// Handles both line endings, and a final newline adds no empty line: "a\r\nb\n" gives "a" and "b".
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> out;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    out.push_back(line);
    // Without this stop the last line would repeat forever, because npos + 1 wraps to 0 and
    // nothing would be removed.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return out;
}

// Three integers at the start of the line (what follows is a name).
bool ThreeValues(std::string_view line, int (&v)[3]) {
  const char* p = line.data();
  const char* end = line.data() + line.size();
  for (int& value : v) {
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    // from_chars skips no blanks itself, hence the loop above. A number too large for int fails
    // through ec, while -1 and 256 parse and fail the range test.
    auto r = std::from_chars(p, end, value);
    if (r.ec != std::errc() || value < 0 || value > 255) return false;
    p = r.ptr;
  }
  // The third number must end at a blank or the line's end: "1 2 3\tRed" passes, "1 2 3x" does
  // not.
  return p == end || *p == ' ' || *p == '\t';
}

std::optional<Palette16> Colours(const std::vector<std::string_view>& lines, size_t first,
                                 std::string& error) {
  Palette16 out{};
  int count = 0;
  for (size_t n = first; n < lines.size(); ++n) {
    std::string_view line = lines[n];
    // Skipped lines still count in n, so the number in an error is the one an editor shows.
    if (line.find_first_not_of(" \t") == std::string_view::npos || line.starts_with('#')) continue;
    int v[3];
    if (!ThreeValues(line, v)) {
      error = "line " + std::to_string(n + 1) + ": not three values 0-255";
      return std::nullopt;
    }
    // Tested only once a further colour has parsed, so blank lines and comments after the
    // sixteenth are fine.
    if (count == 16) {
      error = "line " + std::to_string(n + 1) + ": more than 16 colours";
      return std::nullopt;
    }
    out[size_t(count++)] = To6Bit(Rgb8{uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2])});
  }
  if (count != 16) {
    error = "only " + std::to_string(count) + " colours; a palette has 16";
    return std::nullopt;
  }
  return out;
}

}  // namespace

std::string EncodeGpl(const Palette16& palette, std::string_view name) {
  std::string out = "GIMP Palette\nName: " + std::string(name) + "\nColumns: 8\n#\n";
  for (size_t k = 0; k < palette.size(); ++k)
    out += Triple(palette[k]) + "\tIndex " + std::to_string(k) + "\n";
  return out;
}

std::string EncodeJascPal(const Palette16& palette) {
  std::string out = "JASC-PAL\r\n0100\r\n16\r\n";
  for (Rgb6 c : palette) {
    Rgb8 v = To8Bit(c);
    out += std::to_string(v[0]) + " " + std::to_string(v[1]) + " " + std::to_string(v[2]) + "\r\n";
  }
  return out;
}

// Looks only at the beginning, while DecodePaletteText wants the first line to match exactly and
// the rest to parse. Text accepted here can still be refused there.
bool IsPaletteText(std::string_view bytes) {
  return bytes.starts_with("GIMP Palette") || bytes.starts_with("JASC-PAL");
}

std::optional<Palette16> DecodePaletteText(std::string_view text, std::string& error) {
  std::vector<std::string_view> lines = Lines(text);
  if (!lines.empty() && lines[0] == "GIMP Palette") {
    // Header lines are skipped only directly below the first line. A "Name:" further down reaches
    // Colours and is refused as not three values.
    size_t first = 1;
    while (first < lines.size() &&
           (lines[first].starts_with("Name:") || lines[first].starts_with("Columns:")))
      ++first;
    return Colours(lines, first, error);
  }
  if (lines.size() >= 3 && lines[0] == "JASC-PAL") {
    if (lines[1] != "0100") {
      error = "line 2: unknown JASC-PAL version";
      return std::nullopt;
    }
    if (lines[2] != "16") {
      error = "line 3: " + std::string(lines[2]) + " colours; a palette has 16";
      return std::nullopt;
    }
    return Colours(lines, 3, error);
  }
  error = "neither a GIMP palette nor a JASC-PAL file";
  return std::nullopt;
}

}  // namespace vex
