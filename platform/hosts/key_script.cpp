/*
 * Turns script text into a list of input events in two passes. The text is first cut into tokens
 * that carry their line number; then the tokens are walked from front to back and become keys, one
 * key per character for a quoted text, or commands that also consume the tokens after them.
 * ParseKey reads bare key names and leaves the line number, the ahead flag and the command fields
 * to its caller. An error in either pass gives a message that starts with the line number, and no
 * events.
 */
#include "platform/hosts/key_script.h"

#include <cctype>
#include <charconv>
#include <map>

#include "platform/screen/keyboard.h"

namespace vex {

namespace {

// Whether a text was quoted has to be kept beside it: "wait" in quotes types four characters,
// while a bare wait is a command.
struct Token {
  std::string text;
  bool quoted = false;
  int line = 0;
};

// Splits the script into tokens; a quoted text is one token.
bool Tokenize(std::string_view s, std::vector<Token>& out, std::string& error) {
  int line = 1;
  size_t i = 0;
  while (i < s.size()) {
    char c = s[i];
    if (c == '\n') { ++line; ++i; continue; }
    if (std::isspace(static_cast<unsigned char>(c))) { ++i; continue; }
    // The skip stops at the newline without taking it, so the outer loop still counts the line.
    if (c == '#') {
      while (i < s.size() && s[i] != '\n') ++i;
      continue;
    }
    Token t;
    t.line = line;
    if (c == '"') {
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < s.size()) {
        char d = s[i++];
        if (d == '"') { closed = true; break; }
        // A quoted text can't run over a line end. The error names the line where the text opened.
        if (d == '\n') break;
        // An escaped quote is consumed here together with its backslash, so the closing test above
        // never sees it. Before other characters a backslash stands for itself: \n in quotes types
        // two characters.
        if (d == '\\' && i < s.size() && (s[i] == '"' || s[i] == '\\')) d = s[i++];
        t.text += d;
      }
      if (!closed) {
        error = std::to_string(line) + ": unterminated quoted text";
        return false;
      }
    } else {
      // A comment may follow a word without a blank ("Enter# done").
      while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i])) && s[i] != '#') t.text += s[i++];
    }
    out.push_back(std::move(t));
  }
  return true;
}

// Characters typed with Shift held on a US keyboard.
bool NeedsShift(char c) {
  return std::isupper(static_cast<unsigned char>(c)) || std::string_view("~!@#$%^&*()_+{}|:\"<>?").find(c) != std::string_view::npos;
}

bool ParseInt(const std::string& s, int& v) {
  // from_chars takes no leading blank or plus sign and reports a number too large for int. The end
  // check refuses leftovers: 10ms stops at the m and fails.
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

const std::map<std::string, std::string>& NamedKeys() {
  static const std::map<std::string, std::string> keys = [] {
    std::map<std::string, std::string> k{
        {"Enter", key::Byte(key::kEnter)}, {"Esc", key::Byte(key::kEsc)},
        {"Tab", key::Byte(key::kTab)},     {"Backspace", key::Byte(key::kBackspace)},
        {"Space", key::Byte(key::kSpace)}, {"Up", key::Ext(key::kUp)},
        {"Down", key::Ext(key::kDown)},    {"Left", key::Ext(key::kLeft)},
        {"Right", key::Ext(key::kRight)},  {"Home", key::Ext(key::kHome)},
        {"End", key::Ext(key::kEnd)},      {"PgUp", key::Ext(key::kPgUp)},
        {"PgDn", key::Ext(key::kPgDn)},    {"Ins", key::Ext(key::kIns)},
        {"Del", key::Ext(key::kDel)},      {"F11", key::Ext(key::kF11)},
        {"F12", key::Ext(key::kF12)},      {"Ctrl+Left", key::Ext(key::kCtrlLeft)},
        {"Ctrl+Right", key::Ext(key::kCtrlRight)}};
    // F1 to F10 have consecutive scan codes, so F10 is 59 + 9 = 68. F11 and F12 lie outside that
    // run and are listed by hand above.
    for (int f = 1; f <= 10; ++f) k["F" + std::to_string(f)] = key::Ext(uint8_t(key::kF1 + f - 1));
    return k;
  }();
  return keys;
}

// One key token (not quoted). Returns false when it is no key.
bool ParseKey(const std::string& t, ScriptEvent& ev) {
  ev.kind = ScriptEvent::Key;
  auto& named = NamedKeys();
  // Names match by exact spelling, case included, so enter is not found.
  if (auto it = named.find(t); it != named.end()) {
    ev.key = it->second;
    return true;
  }
  if (t.size() == 5 && t.rfind("Alt+", 0) == 0 && std::isalpha(static_cast<unsigned char>(t[4]))) {
    ev.key = key::Ext(key::AltScan(t[4]));
    return true;
  }
  if (t.size() == 6 && t.rfind("Ctrl+", 0) == 0 && std::isalpha(static_cast<unsigned char>(t[5]))) {
    // Control codes number the letters from 1, whatever their case: Ctrl+y and Ctrl+Y both give
    // 'Y' - 'A' + 1 = 25.
    ev.key = key::Byte(uint8_t(std::toupper(static_cast<unsigned char>(t[5])) - 'A' + 1));
    return true;
  }
  // Shift with a named key (Shift+Up, Shift+Space...): the same key with
  // the Shift state held, as the window delivers it.
  if (t.rfind("Shift+", 0) == 0) {
    if (auto it = named.find(t.substr(6)); it != named.end()) {
      ev.key = it->second;
      ev.shift = true;
      return true;
    }
  }
  if (t.size() == 7 && t.rfind("Shift+", 0) == 0 && std::isalpha(static_cast<unsigned char>(t[6]))) {
    // The byte is the capital letter either way: Shift+z gives 90 with shift set.
    ev.key = key::Byte(uint8_t(std::toupper(static_cast<unsigned char>(t[6]))));
    ev.shift = true;
    return true;
  }
  int v = 0;
  // Zero is refused here but allowed for ext: below, because a leading zero byte marks an extended
  // key.
  if (t.rfind("byte:", 0) == 0 && ParseInt(t.substr(5), v) && v >= 1 && v <= 255) {
    ev.key = key::Byte(uint8_t(v));
    return true;
  }
  if (t.rfind("ext:", 0) == 0 && ParseInt(t.substr(4), v) && v >= 0 && v <= 255) {
    ev.key = key::Ext(uint8_t(v));
    return true;
  }
  return false;
}

}  // namespace

ScriptParse ParseKeyScript(std::string_view text) {
  ScriptParse out;
  std::vector<Token> tokens;
  if (!Tokenize(text, tokens, out.error)) return out;
  auto fail = [&](const Token& t, const std::string& what) {
    out.error = std::to_string(t.line) + ": " + what;
    // Events gathered before the error are dropped, so a caller can't play half a script.
    out.events.clear();
    return out;
  };
  for (size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    // True when n more tokens follow and the nth is not quoted. Callers test it first, because
    // they index those tokens right after it.
    auto need = [&](size_t n) { return i + n < tokens.size() && !tokens[i + n].quoted; };
    if (t.quoted) {
      // An empty quoted text adds no event, and a character of several bytes adds one event per
      // byte.
      for (char c : t.text) {
        ScriptEvent ev;
        ev.line = t.line;
        ev.key = key::Byte(static_cast<uint8_t>(c));
        ev.shift = NeedsShift(c);
        out.events.push_back(ev);
      }
      continue;
    }
    ScriptEvent ev;
    ev.line = t.line;
    if (t.text == "mouse") {
      if (!need(3) || !ParseInt(tokens[i + 1].text, ev.x) || !ParseInt(tokens[i + 2].text, ev.y) ||
          !ParseInt(tokens[i + 3].text, ev.buttons))
        return fail(t, "mouse needs X Y BUTTONS");
      ev.kind = ScriptEvent::Mouse;
      // Steps over the operands; the loop's own ++i then passes the command word.
      i += 3;
    } else if (t.text == "wheel") {
      if (!need(1) || !ParseInt(tokens[i + 1].text, ev.notches)) return fail(t, "wheel needs NOTCHES");
      ev.kind = ScriptEvent::Wheel;
      i += 1;
    } else if (t.text == "wait") {
      if (!need(1) || !ParseInt(tokens[i + 1].text, ev.ms) || ev.ms < 0) return fail(t, "wait needs MS");
      ev.kind = ScriptEvent::Wait;
      i += 1;
    } else if (t.text == "shot") {
      // The file name may be quoted, which a name with blanks or a # needs, so need() is not used
      // here.
      if (i + 1 >= tokens.size()) return fail(t, "shot needs FILE.png");
      ev.kind = ScriptEvent::Shot;
      ev.file = tokens[i + 1].text;
      i += 1;
    } else if (t.text == "close") {
      ev.kind = ScriptEvent::Close;  // the window's close button
    } else if (t.text == "ahead") {
      // One key: a key name, or a quoted text of one character.
      const bool one_char = i + 1 < tokens.size() && tokens[i + 1].quoted && tokens[i + 1].text.size() == 1;
      // The quoted form is tested first because need(1) turns quoted tokens down. A quoted text of
      // no characters or of two ends in the error below.
      if (one_char) {
        const char c = tokens[i + 1].text[0];
        ev.key = key::Byte(static_cast<uint8_t>(c));
        ev.shift = NeedsShift(c);
      } else if (!need(1) || !ParseKey(tokens[i + 1].text, ev)) {
        return fail(t, "ahead needs one key: a key name or one character in quotes");
      }
      ev.ahead = true;
      i += 1;
    } else if (!ParseKey(t.text, ev)) {
      return fail(t, "unknown key or command '" + t.text + "'");
    }
    out.events.push_back(ev);
  }
  return out;
}

}  // namespace vex
