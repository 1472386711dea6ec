// vex-fontpage: draws test pages with the committed fonts through HanPrint
// and saves them as PNG screenshots, for checking the fonts by eye:
//   vex-fontpage OUTPUT_DIR
// page1-2.png: the 2350 KS X 1001 syllables; page3.png: ASCII, the 128
// symbols, doubled text, every print mode and text cut at the right edge;
// page4.png: han.fnt and han1.fnt - han7.fnt.

#include <iconv.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "hangul/text/johab.h"
#include "hangul/text_draw.h"
#include "platform/screen/png_write.h"

namespace {

using vex::operator""_j;

bool LoadFont(const std::filesystem::path& path, uint8_t* buffer, size_t size) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return vex::CopyMemoryImage(bytes.data(), bytes.size(), buffer, size) == 0;
}

// The KS X 1001 syllables in their code order (EUC-KR B0A1 - C8FE), as Johab.
std::vector<std::string> KsSyllables() {
  // The list stays empty when iconv cannot convert between these two encodings. main then writes
  // no syllable pages, and the mixed page becomes page1.png.
  std::vector<std::string> out;
  iconv_t cd = iconv_open("JOHAB", "EUC-KR");
  if (cd == iconv_t(-1)) return out;
  // 25 lead bytes times 94 trail bytes give the 2350 syllables.
  for (int lead = 0xB0; lead <= 0xC8; ++lead)
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      char in[2] = {char(lead), char(trail)}, res[4];
      // iconv advances both pointers and lowers both counts, so they are set up afresh for each
      // pair. Afterwards op - res is the number of bytes written, and only a two-byte result is
      // kept.
      char* ip = in;
      char* op = res;
      size_t il = 2, ol = 4;
      if (iconv(cd, &ip, &il, &op, &ol) != size_t(-1) && op - res == 2) out.emplace_back(res, 2);
    }
  iconv_close(cd);
  return out;
}

// Draws up to 30 rows of 40 syllables, starting at syl[from]. `from` is a local copy that moves
// along with the text, so the caller has to step by 1200 itself. On the second page 1150 syllables
// remain: 28 full rows, a row of 30 and an empty one.
void SyllablePage(vex::Screen& s, const vex::HanFonts& f, const std::vector<std::string>& syl, size_t from) {
  s.Clear(1);
  for (int row = 0; row < 30; ++row) {
    std::string line;
    for (int k = 0; k < 40 && from < syl.size(); ++k) line += syl[from++];
    vex::HanPrintTo(s, f, {0, row}, vex::PrintMode::Opaque, {15, 1}, line);
  }
}

void MixedPage(vex::Screen& s, const vex::HanFonts& f) {
  s.Clear(0);
  std::string ascii;
  for (int b = 0; b < 128; ++b) ascii += char(b);
  // All 128 codes are drawn, control codes included: 80 on row 0 and the other 48 on row 1.
  vex::HanPrintTo(s, f, {0, 0}, vex::PrintMode::Opaque, {15, 0}, ascii.substr(0, 80));
  vex::HanPrintTo(s, f, {0, 1}, vex::PrintMode::Opaque, {15, 0}, ascii.substr(80));
  for (int half = 0; half < 2; ++half) {
    std::string symbols;
    // Each symbol is a two-byte code, D4 80 - D4 BF in the first half and D4 C0 - D4 FF in the
    // second. The cut at byte 80 is even and so never splits a code: 40 symbols go on one row and
    // 24 on the next.
    for (int n = 0; n < 64; ++n) symbols += std::string{char(0xD4), char(0x80 + half * 64 + n)};
    vex::HanPrintTo(s, f, {0, 3 + half * 2}, vex::PrintMode::Opaque, {14, 0}, symbols.substr(0, 80));
    vex::HanPrintTo(s, f, {0, 4 + half * 2}, vex::PrintMode::Opaque, {14, 0}, symbols.substr(80));
  }
  vex::HanPrintTo(s, f, {0, 8}, vex::PrintMode::Opaque, {11, 0}, "한글 Korean"_j, vex::Doubling::Both);
  vex::HanPrintTo(s, f, {0, 10}, vex::PrintMode::Opaque, {12, 0}, "넓은 글자 wide"_j, vex::Doubling::Wide);
  vex::HanPrintTo(s, f, {40, 8}, vex::PrintMode::Opaque, {10, 0}, "높은 글자 tall"_j, vex::Doubling::Tall);
  // A picture under transparent text.
  for (int y = 200; y < 280; ++y)
    for (int x = 0; x < 640; ++x) s.Plot(x, y, ((x / 16) + (y / 16)) % 2 ? 1 : 4);
  // Text rows are 16 pixels high, so rows 13 and 14 cover pixels 208 to 239, inside the picture
  // drawn at 200 to 279. That makes the difference between opaque and transparent text visible.
  vex::HanPrintTo(s, f, {2, 13}, vex::PrintMode::Opaque, {15, 2}, "모드 0: 불투명 글자 opaque"_j);
  vex::HanPrintTo(s, f, {2, 14}, vex::PrintMode::Transparent, {15, 2}, "모드 1: 투명한 글자 transparent"_j);
  // In the two pixel-row modes the second coordinate counts pixels. 243 and 251 are not multiples
  // of 16, so these lines sit between the ordinary text rows.
  vex::HanPrintTo(s, f, {2, 243}, vex::PrintMode::OpaqueAtPixelRow, {14, 2}, "모드 2: 픽셀 행 243"_j);
  vex::HanPrintTo(s, f, {40, 251}, vex::PrintMode::TransparentAtPixelRow, {14, 2}, "모드 3: 픽셀 행 251"_j);
  vex::HanPrintTo(s, f, {0, 18}, vex::PrintMode::Opaque, {7, 0},
                  "다람쥐 헌 쳇바퀴에 타고파. 키스의 고유조건은 입술끼리 만나야 하고"_j);
  vex::HanPrintTo(s, f, {0, 19}, vex::PrintMode::Opaque, {7, 0},
                  "특별한 기술은 필요치 않다. 왜 뭘 원해? 꿩 먹고 알 먹기. 쀍 뛟 똠방각하"_j);
  // The text needs 18 columns (eight syllables of two and two spaces) but only 10 are left from
  // column 70, so it runs past the right edge.
  vex::HanPrintTo(s, f, {70, 21}, vex::PrintMode::Opaque, {15, 4}, "오른쪽 끝에서 잘림"_j);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vex-fontpage OUTPUT_DIR\n");
    return 2;
  }
  auto fonts = std::make_unique<vex::HanFonts>();
  const std::filesystem::path data = std::filesystem::path(VEX_SOURCE_DIR) / "data";
  if (!LoadFont(data / "han.fnt", fonts->han.data(), fonts->han.size()) ||
      !LoadFont(data / "eng.fnt", fonts->eng.data(), fonts->eng.size())) {
    std::fprintf(stderr, "vex-fontpage: cannot load the fonts in %s\n", data.c_str());
    return 1;
  }
  const std::filesystem::path out = argv[1];
  auto screen = std::make_unique<vex::Screen>();
  std::vector<std::string> syl = KsSyllables();
  int page = 1;
  // With 2350 syllables `from` takes the values 0 and 1200, which gives two pages and leaves
  // `page` at 3 for the mixed page. The names and the count printed below all follow from this
  // value.
  for (size_t from = 0; from < syl.size(); from += 30 * 40, ++page) {
    SyllablePage(*screen, *fonts, syl, from);
    std::string err = vex::WriteScreenPng((out / ("page" + std::to_string(page) + ".png")).string(), *screen);
    if (!err.empty()) return std::fprintf(stderr, "vex-fontpage: %s\n", err.c_str()), 1;
  }
  MixedPage(*screen, *fonts);
  std::string err = vex::WriteScreenPng((out / ("page" + std::to_string(page) + ".png")).string(), *screen);
  if (!err.empty()) return std::fprintf(stderr, "vex-fontpage: %s\n", err.c_str()), 1;
  // The alternative fonts, one line each.
  screen->Clear(0);
  // Each font takes three text rows: its name and a sentence on row 3n, then doubled text on the
  // two rows below. han7.fnt thus ends on row 23 of 30.
  for (int n = 0; n <= 7; ++n) {
    std::string name = n == 0 ? "han.fnt" : "han" + std::to_string(n) + ".fnt";
    // Loading overwrites the Korean font used so far, so the pages above must be drawn before this
    // loop. The ASCII font stays the same throughout. A font that fails to load leaves its three
    // rows empty and is not an error.
    if (!LoadFont(data / name, fonts->han.data(), fonts->han.size())) continue;
    vex::HanPrintTo(*screen, *fonts, {0, 3 * n}, vex::PrintMode::Opaque, {15, 0},
                    name + std::string(" 다람쥐 헌 쳇바퀴에 타고파. 왜 뭘 원해? 꿩 먹고 알 먹기"_j));
    vex::HanPrintTo(*screen, *fonts, {0, 3 * n + 1}, vex::PrintMode::Opaque, {14, 0}, "한글 글꼴 Font"_j,
                    vex::Doubling::Both);
  }
  err = vex::WriteScreenPng((out / ("page" + std::to_string(page + 1) + ".png")).string(), *screen);
  if (!err.empty()) return std::fprintf(stderr, "vex-fontpage: %s\n", err.c_str()), 1;
  std::printf("%zu syllables on %d pages\n", syl.size(), page - 1);
  return 0;
}
