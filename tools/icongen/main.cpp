// vex-icongen SOURCE.txt OUT.icn: builds an icon sheet file from its text form.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "icon_editor/core/sheet_text.h"

// Reads the text sheet whole, parses it, and encodes the result to bytes for the output file. The
// output is opened, and thereby truncated, after parsing succeeds, so a faulty source leaves an
// older sheet intact. Exit status is 2 for wrong usage, 1 for other failures.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: vex-icongen SOURCE.txt OUT.icn\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "vex-icongen: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  const vex::SheetText parsed = vex::ParseSheetText(text);
  if (!parsed.ok()) {
    std::fprintf(stderr, "%s: %s\n", argv[1], parsed.error.c_str());
    return 1;
  }
  const auto bytes = vex::EncodeIconFile(parsed.sheet);
  // Binary mode keeps newline translation from altering the encoded bytes.
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "vex-icongen: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
