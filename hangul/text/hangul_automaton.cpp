#include "hangul/text/hangul_automaton.h"

#include <algorithm>
#include <utility>

#include "hangul/text/hangul_tables.h"
#include "platform/base/key_codes.h"

namespace vex {
namespace {

bool IsMarker(const std::string& entry) { return entry == kUndoMarker; }

// One poll's work on the state, collecting what the caller must draw.
class Poll {
 public:
  // `out` is the caller's outcome, returned by name so it is never moved.
  Poll(HanInputState& st, PollOutcome& out) : st_(st), out_(out) {}

  void Finish(bool record) {
    if (record) Record();
  }

  void ShowPending(const std::string& text) { Show(text); }
  void HandOut(std::string result) { out_.result = std::move(result); }

  void Extended(const std::string& key) {
    CommitOr(key);
    MarkTop();
  }

  void Space(bool shift) {
    if (!shift) {
      // The syllable is finished by the space, so it must not keep growing
      // with the next letter.
      CommitOr(" ");
    } else {
      st_.korean_mode = !st_.korean_mode;
      out_.actions.push_back({InputAction::Kind::ModeSwitched, {}});
      if (!S().Empty()) {
        Commit();
        Reset();
      }
    }
    MarkTop();
  }

  void Enter() {
    Push(kUndoMarker);
    if (!S().Empty()) {
      Commit();
      st_.pending = key::Byte(key::kEnter);
      Reset();
    } else {
      out_.result = key::Byte(key::kEnter);
      st_.width_count = 0;
    }
  }

  // Returns true when step 10 (recording) follows.
  bool Backspace() {
    if (IsMarker(st_.undo[0])) {
      if (st_.width_count > 0) {
        const int width = std::clamp(st_.widths[st_.width_count - 1], 1, 2);
        out_.result.assign(width, char(key::kBackspace));
        --st_.width_count;
      }
      return false;
    }
    Pop();
    Show(st_.undo[0]);
    if (IsMarker(st_.undo[0])) {
      Reset();
    } else {
      S() = DecodeSyllable(st_.undo[0]);
    }
    return true;
  }

  // Returns true when the caller must fetch the symbol's key.
  bool SymbolPrefix() {
    // While a syllable is composing the prefix is dropped, and the undo
    // stack stays as it is: Backspace must still step back through the
    // syllable, not delete a character in front of it.
    return S().Empty();
  }

  void Symbol(const std::string& next_key) {
    // Only a character key can follow the prefix; an extended key would
    // put a zero byte into the text.
    if (!next_key.empty() && next_key[0] != '\0') out_.result = kSymbolPrefix + next_key;
    MarkTop();
  }

  void Consonant(char letter, int j) {
    Syllable& s = S();
    if (s.Empty()) {
      s = {j, kNoMedial, kNoFinal};
      Push(kUndoMarker);
      Show(s);
    } else if (s.medial == kNoMedial) {
      // A doubled key makes the tense consonant; so does the key with Shift
      // held (R then Shift+R gives ㄲ, as R R does), which is what a typist
      // who pressed Shift a little late means.
      const int plain = KeyJamo(letter, false);
      if (plain == s.initial && plain != KeyJamo(letter, true)) {
        s = {s.initial + 1, kNoMedial, kNoFinal};
        Push(kUndoMarker);
        Show(s);
      } else {
        StartNext({j, kNoMedial, kNoFinal});
      }
    } else if (s.final <= kNoFinal) {
      const int final = FinalOfInitial(j);
      if (final == kNoFinal) {
        StartNext({j, kNoMedial, kNoFinal});
      } else {
        s.final = final;
        Show(s);
      }
    } else {
      const int compound = IsCompoundVowel(s.medial) ? 0 : CompoundFinalOf(s.final, j);
      if (compound != 0) {
        s.final = compound;
        Show(s);
      } else {
        StartNext({j, kNoMedial, kNoFinal});
      }
    }
    Push(SyllableText(S()));
  }

  void Vowel(int v) {
    Syllable& s = S();
    if (s.Empty()) {
      s = {kNoInitial, v, kNoFinal};
      Show(s);
    } else if (s.final <= kNoFinal) {
      if (s.medial == kNoMedial) {
        s.medial = v;
        Show(s);
      } else if (const int compound = CompoundVowelOf(s.medial, v); compound != 0) {
        s.medial = compound;
        Show(s);
      } else {
        StartNext({kNoInitial, v, kNoFinal});
      }
    } else {
      MoveFinalOn(v);
    }
    Push(SyllableText(S()));
  }

  void Other(const std::string& key) {
    CommitOr(key);
    MarkTop();
  }

 private:
  Syllable& S() { return st_.composing; }

  void Show(const Syllable& s) { Show(SyllableText(s)); }
  void Show(const std::string& text) {
    out_.actions.push_back({InputAction::Kind::Show, text});
  }
  void Commit() { out_.result = SyllableText(S()); }
  void Reset() { S() = Syllable{}; }
  void MarkTop() { CopyEntry(st_.undo[0], kUndoMarker); }

  // Entries are two bytes (a syllable or the marker) and are copied in
  // place: a string assignment per entry called the library for each of
  // the five on every key, which was most of a key press's cost.
  static void CopyEntry(std::string& to, std::string_view from) {
    if (to.size() == 2 && from.size() == 2) {
      to[0] = from[0];
      to[1] = from[1];
      return;
    }
    to.resize(from.size());
    std::copy(from.begin(), from.end(), to.begin());
  }
  void Push(std::string_view entry) {
    for (size_t k = st_.undo.size() - 1; k > 0; --k) CopyEntry(st_.undo[k], st_.undo[k - 1]);
    CopyEntry(st_.undo[0], entry);
  }
  void Pop() {
    for (size_t k = 0; k + 1 < st_.undo.size(); ++k) CopyEntry(st_.undo[k], st_.undo[k + 1]);
    CopyEntry(st_.undo.back(), kUndoMarker);
  }

  // With a syllable composing: commit it and hand `key` out next poll.
  // Otherwise `key` is the result now.
  void CommitOr(const std::string& key) {
    if (!S().Empty()) {
      Commit();
      st_.pending = key;
      Reset();
    } else {
      out_.result = key;
    }
  }

  // The current syllable is complete; `next` starts composing at the next
  // cursor position.
  void StartNext(const Syllable& next) {
    Commit();
    S() = next;
    Push(kUndoMarker);
    st_.pending = SyllableText(next);
  }

  // A vowel after a final: the final (or the second half of a compound
  // final) becomes the initial of the new syllable.
  void MoveFinalOn(int v) {
    Syllable& s = S();
    int t = InitialOfFinal(s.final);
    if (t >= kVowelBase && t - kVowelBase < int(kCompoundFinals.size())) {
      const CompoundFinal& row = kCompoundFinals[t - kVowelBase];
      s.final = row.first_final;
      t = row.second_initial;
    } else {
      s.final = kNoFinal;
    }
    Show(s);
    Commit();
    st_.undo[0] = SyllableText(s);
    Push(kUndoMarker);
    Push(SyllableText({t, kNoMedial, kNoFinal}));
    s = {t, v, kNoFinal};
    st_.pending = SyllableText(s);
  }

  void Record() {
    const std::string& r = out_.result;
    // Extended keys are not characters of the field.
    if (!r.empty() && r[0] != '\0') AddWidth(st_, int(r.size()));
    if (r == key::Byte(key::kEnter)) st_.width_count = 0;
  }

  HanInputState& st_;
  PollOutcome& out_;
};

}  // namespace

bool HasPending(const HanInputState& st) { return !st.pending.empty(); }

PollOutcome TakePending(HanInputState& st) {
  std::string pending = std::exchange(st.pending, std::string());
  PollOutcome out;
  Poll poll(st, out);
  if (!pending.empty() && static_cast<unsigned char>(pending[0]) >= 0x80) {
    poll.ShowPending(pending);  // the syllable now composing at the moved cursor
    poll.Finish(false);
    return out;
  }
  poll.HandOut(std::move(pending));
  poll.Finish(true);
  return out;
}

PollOutcome PressKey(HanInputState& st, const KeyEvent& event) {
  PollOutcome out;
  Poll poll(st, out);
  const std::string& k = event.key;
  if (k.empty()) return out;
  if (k[0] == '\0') {
    poll.Extended(k);
    poll.Finish(true);
    return out;
  }
  const char c = k[0];
  if (c == char(key::kSpace)) {
    poll.Space(event.shift);
  } else if (c == char(key::kEnter)) {
    poll.Enter();
  } else if (c == char(key::kBackspace)) {
    poll.Finish(poll.Backspace());
    return out;
  } else if (c == kSymbolPrefix) {
    if (poll.SymbolPrefix()) {
      out.wants_symbol_key = true;
      return out;
    }
  } else if (const int j = KeyJamo(c, event.shift); st.korean_mode && j != 0) {
    if (j < kVowelBase) {
      poll.Consonant(c, j);
    } else {
      poll.Vowel(j - kVowelBase);
    }
  } else {
    poll.Other(k);
  }
  poll.Finish(true);
  return out;
}

PollOutcome FinishSymbol(HanInputState& st, const std::string& next_key) {
  PollOutcome out;
  Poll poll(st, out);
  poll.Symbol(next_key);
  poll.Finish(true);
  return out;
}

void FillWidths(HanInputState& st, std::string_view text) {
  st.width_count = 0;
  for (size_t k = 0; k < text.size(); ++k) {
    if (static_cast<unsigned char>(text[k]) >= 0x80) {
      AddWidth(st, 2);
      ++k;
    } else {
      AddWidth(st, 1);
    }
  }
}

void AddWidth(HanInputState& st, int width) {
  const int size = int(st.widths.size());
  st.width_count = std::clamp(st.width_count, 0, size);
  if (st.width_count == size) {
    // A full list keeps the newest entries: Backspace needs the last ones.
    std::move(st.widths.begin() + 1, st.widths.end(), st.widths.begin());
    --st.width_count;
  }
  st.widths[st.width_count++] = width;
}

void ForgetLastWidth(HanInputState& st) {
  if (st.width_count > 0) --st.width_count;
}

}  // namespace vex
