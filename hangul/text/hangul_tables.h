#pragma once
// The constant tables of Korean keyboard input: which jamo each letter key
// gives on the two-set layout, how a consonant becomes a final and back, the
// compound finals and compound vowels, and the two-byte text of a syllable.
// All codes are the Johab component codes (initial 1-20, medial 2-29,
// final 1-29); a jamo from the keyboard is a consonant as its initial code,
// or a vowel as 100 + its medial code.

#include <array>
#include <string>
#include <string_view>

#include "hangul/text/han_input_state.h"

namespace vex {

inline constexpr int kVowelBase = 100;  // key jamo >= 100: vowel with medial jamo - 100

// Letter keys A-Z, plain and with Shift held (upper and lower case are the
// same key; Caps Lock plays no part).
inline constexpr std::array<int, 26> kPlainKeyJamo = {
    8,    // A ㅁ
    126,  // B ㅠ
    16,   // C ㅊ
    13,   // D ㅇ
    5,    // E ㄷ
    7,    // F ㄹ
    20,   // G ㅎ
    113,  // H ㅗ
    105,  // I ㅑ
    107,  // J ㅓ
    103,  // K ㅏ
    129,  // L ㅣ
    127,  // M ㅡ
    120,  // N ㅜ
    104,  // O ㅐ
    110,  // P ㅔ
    9,    // Q ㅂ
    2,    // R ㄱ
    4,    // S ㄴ
    11,   // T ㅅ
    111,  // U ㅕ
    19,   // V ㅍ
    14,   // W ㅈ
    18,   // X ㅌ
    119,  // Y ㅛ
    17,   // Z ㅋ
};
inline constexpr std::array<int, 26> kShiftedKeyJamo = {
    8,    // A ㅁ
    126,  // B ㅠ
    16,   // C ㅊ
    13,   // D ㅇ
    6,    // E ㄸ
    7,    // F ㄹ
    20,   // G ㅎ
    113,  // H ㅗ
    105,  // I ㅑ
    107,  // J ㅓ
    103,  // K ㅏ
    129,  // L ㅣ
    127,  // M ㅡ
    120,  // N ㅜ
    106,  // O ㅒ
    112,  // P ㅖ
    10,   // Q ㅃ
    3,    // R ㄲ
    4,    // S ㄴ
    12,   // T ㅆ
    111,  // U ㅕ
    19,   // V ㅍ
    15,   // W ㅉ
    18,   // X ㅌ
    119,  // Y ㅛ
    17,   // Z ㅋ
};

// Final code a consonant takes when it closes a syllable, by initial code;
// 1: the consonant cannot close a syllable (ㄸ ㅃ ㅉ).
inline constexpr std::array<int, 21> kInitialToFinal = {
    1, 1,  // codes 0 and 1 are no consonant
    2,     // ㄱ
    3,     // ㄲ
    5,     // ㄴ
    8,     // ㄷ
    1,     // ㄸ
    9,     // ㄹ
    17,    // ㅁ
    19,    // ㅂ
    1,     // ㅃ
    21,    // ㅅ
    22,    // ㅆ
    23,    // ㅇ
    24,    // ㅈ
    1,     // ㅉ
    25,    // ㅊ
    26,    // ㅋ
    27,    // ㅌ
    28,    // ㅍ
    29,    // ㅎ
};

// Initial a final becomes when a vowel follows, by final code. Values of
// kVowelBase or more name row (value - 100) of kCompoundFinals: the compound
// splits, its second consonant moves on.
inline constexpr std::array<int, 32> kFinalToInitial = {
    0,    // 0
    1,    // 1 none
    2,    // ㄱ
    3,    // ㄲ
    100,  // ㄳ
    4,    // ㄴ
    101,  // ㄵ
    102,  // ㄶ
    5,    // ㄷ
    7,    // ㄹ
    103,  // ㄺ
    104,  // ㄻ
    105,  // ㄼ
    106,  // ㄽ
    107,  // ㄾ
    108,  // ㄿ
    109,  // ㅀ
    8,    // ㅁ
    1,    // 18 unused
    9,    // ㅂ
    110,  // ㅄ
    11,   // ㅅ
    12,   // ㅆ
    13,   // ㅇ
    14,   // ㅈ
    16,   // ㅊ
    17,   // ㅋ
    18,   // ㅌ
    19,   // ㅍ
    20,   // ㅎ
    1, 1, // 30, 31 unused
};

struct CompoundFinal {
  int first_final;     // final code already closing the syllable
  int second_initial;  // the consonant typed next, as an initial code
  int compound;        // the compound final code
};
inline constexpr std::array<CompoundFinal, 11> kCompoundFinals = {{
    {2, 11, 4},    // ㄱ + ㅅ = ㄳ
    {5, 14, 6},    // ㄴ + ㅈ = ㄵ
    {5, 20, 7},    // ㄴ + ㅎ = ㄶ
    {9, 2, 10},    // ㄹ + ㄱ = ㄺ
    {9, 8, 11},    // ㄹ + ㅁ = ㄻ
    {9, 9, 12},    // ㄹ + ㅂ = ㄼ
    {9, 11, 13},   // ㄹ + ㅅ = ㄽ
    {9, 18, 14},   // ㄹ + ㅌ = ㄾ
    {9, 19, 15},   // ㄹ + ㅍ = ㄿ
    {9, 20, 16},   // ㄹ + ㅎ = ㅀ
    {19, 11, 20},  // ㅂ + ㅅ = ㅄ
}};

struct CompoundVowel {
  int first, second, compound;  // medial codes
};
inline constexpr std::array<CompoundVowel, 7> kCompoundVowels = {{
    {13, 3, 14},   // ㅗ + ㅏ = ㅘ
    {13, 4, 15},   // ㅗ + ㅐ = ㅙ
    {13, 29, 18},  // ㅗ + ㅣ = ㅚ
    {20, 7, 21},   // ㅜ + ㅓ = ㅝ
    {20, 10, 22},  // ㅜ + ㅔ = ㅞ
    {20, 29, 23},  // ㅜ + ㅣ = ㅟ
    {27, 29, 28},  // ㅡ + ㅣ = ㅢ
}};

// The jamo of a letter key, or 0 when the key is not a letter A-Z / a-z.
int KeyJamo(char key, bool shift);

// Final code of a consonant (initial code); 1 when it cannot be a final.
int FinalOfInitial(int initial);
// Initial (or kVowelBase + compound row) that a final becomes before a vowel.
int InitialOfFinal(int final);
// Compound final of (final, next consonant), 0 when there is none.
int CompoundFinalOf(int final, int initial);
// Compound vowel of (medial, next vowel's medial), 0 when there is none.
int CompoundVowelOf(int first, int second);
// True when the medial is one of the compound vowels (ㅘ ㅙ ㅚ ㅝ ㅞ ㅟ ㅢ).
bool IsCompoundVowel(int medial);

// The two bytes of a syllable, and a syllable from two bytes.
std::string SyllableText(const Syllable& s);
Syllable DecodeSyllable(std::string_view text);

}  // namespace vex
