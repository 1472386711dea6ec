// vex-fontgen: builds the toolset's font data from GNU Unifont.
//   vex-fontgen [--hex FILE] [--data DIR] [--symbols FILE] [--preview DIR]
// --data writes han.fnt, han1.fnt - han7.fnt and eng.fnt, --symbols the symbol table source,
// --preview pictures for checking the glyphs by eye. Always prints how
// faithfully the composed syllables match Unifont's.

#include <cstdio>
#include <fstream>
#include <string>

#include "tools/fontgen/generate.h"
#include "tools/fontgen/preview.h"

namespace {

bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  return bool(out.flush());
}

bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  return WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

int Fail(const std::string& what) {
  std::fprintf(stderr, "vex-fontgen: %s\n", what.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string hex = "/usr/share/unifont/unifont.hex", data, symbols, preview;
  for (int k = 1; k + 1 < argc; k += 2) {
    std::string opt = argv[k];
    if (opt == "--hex") hex = argv[k + 1];
    else if (opt == "--data") data = argv[k + 1];
    else if (opt == "--symbols") symbols = argv[k + 1];
    else if (opt == "--preview") preview = argv[k + 1];
    else return Fail("unknown option " + opt);
  }
  auto font = fontgen::ReadHexFont(hex);
  if (!font) return Fail("cannot read " + hex);
  fontgen::Generated g = fontgen::Generate(*font);

  std::vector<bool> all(fontgen::kSyllables, true);
  std::printf("%s\n", fontgen::Describe("all modern syllables", fontgen::Summarise(g.differences, all)).c_str());
  std::printf("%s\n", fontgen::Describe("KS X 1001 syllables",
                                        fontgen::Summarise(g.differences, fontgen::KsX1001Syllables()))
                          .c_str());

  if (!data.empty()) {
    std::filesystem::path dir = data;
    if (!WriteFile(dir / "han.fnt", fontgen::FontFile(g.han_font)) ||
        !WriteFile(dir / "eng.fnt", fontgen::FontFile(g.eng_font)))
      return Fail("cannot write the font files in " + data);
    for (size_t n = 0; n < g.variants.size(); ++n)
      if (!WriteFile(dir / ("han" + std::to_string(n + 1) + ".fnt"), fontgen::FontFile(g.variants[n].han_font)))
        return Fail("cannot write the font files in " + data);
  }
  if (!symbols.empty() && !WriteFile(symbols, fontgen::SymbolsSource(g.symbols)))
    return Fail("cannot write " + symbols);
  std::error_code ignored;  // a failure shows when the pictures are written
  if (!preview.empty()) std::filesystem::create_directories(preview, ignored);
  if (!preview.empty() && !fontgen::WritePreviews(g, preview)) return Fail("cannot write the previews in " + preview);
  return 0;
}
