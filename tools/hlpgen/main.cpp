// vex-hlpgen SOURCE.txt TARGET.hlp: writes a help file from its UTF-8 source.

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "tools/hlpgen/help_text.h"

// Converts the whole source in memory before opening the target, so a rejected text leaves an
// existing help file as it was. Exit status is 2 for wrong usage and 1 for a failed read,
// conversion or write.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: vex-hlpgen SOURCE.txt TARGET.hlp\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << argv[1] << ": cannot read\n";
    return 1;
  }
  std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  vex::hlpgen::HelpFile help = vex::hlpgen::HelpFileFromUtf8(source);
  if (!help.error.empty()) {
    std::cerr << argv[1] << ": " << help.error << "\n";
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << help.bytes;
  // Closing flushes the buffer, so the test below also sees errors from that last write.
  out.close();
  if (!out) {
    std::cerr << argv[2] << ": cannot write\n";
    return 1;
  }
  return 0;
}
