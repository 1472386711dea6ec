/*
 * Tests the limits of CheckMapSnapshot with one valid sample and a table of single changes to it.
 * The sample must pass first; otherwise the refusals that follow would prove nothing.
 */
#include "map_editor/core/map_snapshot.h"

#include <gtest/gtest.h>

#include "hangul/text/johab.h"

namespace vex {
namespace {

// Tile set 2, music 3, background 15 and the 20-byte text each sit on their upper limit for 3
// music files and 2 tile sets, so a check that is one too strict fails on the sample itself.
MapSnapshot Sample() {
  MapSnapshot s;
  s.doc.Reset();
  s.doc.title = "초원 마을"_j;
  s.doc.tile_set = 2;
  s.doc.music = 3;
  s.doc.background = 15;
  s.doc.SetTile(2, 2, 5);
  s.doc.SetText(2, 2, std::string("##워프 3,4"_j));
  s.doc.SetText(4, 3, std::string(kCellTextBytes, 'x'));
  s.counts = CountTiles(s.doc);
  return s;
}

TEST(MapSnapshot, ACopyIsCheckedAsStrictlyAsTheMapFiles) {
  EXPECT_EQ(CheckMapSnapshot(Sample(), 3, 2), "");
  struct Case {
    const char* what;
    void (*spoil)(MapSnapshot&);
  };
  // The lambdas capture nothing, so they convert to plain function pointers. The counts are not
  // updated after a change, which is harmless because the check ignores them.
  const Case cases[] = {
      {"background 255", [](MapSnapshot& s) { s.doc.background = 255; }},
      {"background -1", [](MapSnapshot& s) { s.doc.background = -1; }},
      {"tile set -1", [](MapSnapshot& s) { s.doc.tile_set = -1; }},
      {"tile set past the config's sheets", [](MapSnapshot& s) { s.doc.tile_set = 3; }},
      {"music -32768", [](MapSnapshot& s) { s.doc.music = -32768; }},
      {"music past the config's list", [](MapSnapshot& s) { s.doc.music = 4; }},
      {"a cell text of 37,000 bytes", [](MapSnapshot& s) { s.doc.SetText(9, 9, std::string(37000, 'x')); }},
      {"a cell text of 21 bytes", [](MapSnapshot& s) { s.doc.SetText(50, 36, std::string(21, 'x')); }},
      {"a line break in a cell text", [](MapSnapshot& s) { s.doc.SetText(1, 2, "a\r\nb"); }},
      {"a title of 31 bytes", [](MapSnapshot& s) { s.doc.title = std::string(31, 't'); }},
      {"a second start marker", [](MapSnapshot& s) { s.doc.SetTile(7, 7, kStartTile); }},
      {"no start marker", [](MapSnapshot& s) { s.doc.SetTile(1, 1, 3); }},
  };
  for (const Case& c : cases) {
    // A fresh sample for each case keeps an earlier change from causing the refusal.
    MapSnapshot s = Sample();
    c.spoil(s);
    EXPECT_NE(CheckMapSnapshot(s, 3, 2), "") << c.what;
  }
}

}  // namespace
}  // namespace vex
