/*
 * Looks up jamo from keys and joins or splits them through constant tables, then packs a finished
 * syllable into two bytes. The joining and splitting lookups undo each other: CompoundFinalOf(9,
 * 2) gives 10, and InitialOfFinal(10) gives 103, which points back to row 3, {9, 2, 10}.
 */
#include "hangul/text/hangul_tables.h"

namespace vex {

int KeyJamo(char key, bool shift) {
  int index;
  if (key >= 'A' && key <= 'Z') {
    index = key - 'A';
  } else if (key >= 'a' && key <= 'z') {
    index = key - 'a';
  } else {
    return 0;
  }
  return shift ? kShiftedKeyJamo[index] : kPlainKeyJamo[index];
}

int FinalOfInitial(int initial) {
  if (initial < 0 || initial >= int(kInitialToFinal.size())) return 1;
  return kInitialToFinal[initial];
}

int InitialOfFinal(int final) {
  if (final < 0 || final >= int(kFinalToInitial.size())) return 1;
  return kFinalToInitial[final];
}

int CompoundFinalOf(int final, int initial) {
  for (const CompoundFinal& row : kCompoundFinals) {
    if (row.first_final == final && row.second_initial == initial) return row.compound;
  }
  return 0;
}

int CompoundVowelOf(int first, int second) {
  for (const CompoundVowel& row : kCompoundVowels) {
    if (row.first == first && row.second == second) return row.compound;
  }
  return 0;
}

bool IsCompoundVowel(int medial) {
  for (const CompoundVowel& row : kCompoundVowels) {
    if (row.compound == medial) return true;
  }
  return false;
}

// The medial straddles both bytes: its upper two bits end the lead, its lower three start the
// trail. Initial 17, medial 20, final 1 gives C6 81.
std::string SyllableText(const Syllable& s) {
  const int lead = 0x80 | (s.initial * 4) | (s.medial / 8);
  const int trail = ((s.medial * 32) & 0xFF) | s.final;
  return {char(lead), char(trail)};
}

// Text shorter than two bytes yields a default Syllable. The lead's top bit is dropped unchecked.
Syllable DecodeSyllable(std::string_view text) {
  if (text.size() < 2) return {};
  const int lead = static_cast<unsigned char>(text[0]);
  const int trail = static_cast<unsigned char>(text[1]);
  Syllable s;
  s.initial = (lead & 0x7C) / 4;
  s.medial = ((trail & 0xE0) / 32) | ((lead & 3) * 8);
  s.final = trail & 0x1F;
  return s;
}

}  // namespace vex
