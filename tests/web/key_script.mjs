// vex-play's key scripts (docs/headless.md) read as the steps a browser
// test takes in the page: a key (with Shift or not, by its place on the
// keyboard as the page reads letters), a shot to compare, a wait, and two
// words only the browser test knows: `reload` (vex-play's runs are split
// there by tools/web-test.sh) and `voice` (a voice has just been given to
// the page's audio; vex-play's runs skip the line).

// Key names of the scripts as puppeteer's key names (WebDriver BiDi knows
// no "Space": a blank is " " in both browsers).
const kNamed = { Enter: "Enter", Esc: "Escape", Space: " ", Tab: "Tab", Backspace: "Backspace",
  Up: "ArrowUp", Down: "ArrowDown", Left: "ArrowLeft", Right: "ArrowRight", Home: "Home", End: "End",
  PgUp: "PageUp", PgDn: "PageDown", Ins: "Insert", Del: "Delete",
  F1: "F1", F2: "F2", F3: "F3", F4: "F4", F5: "F5", F6: "F6", F7: "F7", F8: "F8", F9: "F9", F10: "F10" };
// The shifted US symbols the scripts type with Shift held.
const kShifted = '!@#$%^&*()_+{}|:"<>?~';

// One character of a "text" as a key: letters by their place (KeyA...), as
// the toolset's Korean typing reads them; anything else by itself.
function charKey(c) {
  if (/^[a-z]$/.test(c)) return { key: "Key" + c.toUpperCase(), shift: false };
  if (/^[A-Z]$/.test(c)) return { key: "Key" + c, shift: true };
  if (/^[0-9]$/.test(c)) return { key: "Digit" + c, shift: false };
    return { key: c, shift: kShifted.includes(c) };
}

// The script's words, a quoted text being one word (with \" and \\ in it).
function words(text, where) {
  const out = [];
  text.split(/\r?\n/).forEach((line, i) => {
    let at = 0;
    while (at < line.length) {
      const c = line[at];
      if (c === " " || c === "\t") { ++at; continue; }
      if (c === "#") break;
      if (c === '"') {
        let s = "";
        for (++at; at < line.length && line[at] !== '"'; ++at) s += line[at] === "\\" ? line[++at] : line[at];
        if (at >= line.length) throw new Error(`${where}:${i + 1}: the text has no closing quote`);
        out.push({ text: s, line: i + 1 });
        ++at;
        continue;
      }
      let w = "";
      while (at < line.length && !" \t#".includes(line[at])) w += line[at++];
      out.push({ word: w, line: i + 1 });
    }
  });
  return out;
}

// [{key, shift} | {shot} | {wait: ms} | {reload: true} | {voice: true}]
export function scriptSteps(text, where = "keys") {
  const steps = [];
  const list = words(text, where);
  for (let i = 0; i < list.length; ++i) {
    const { word, text: typed, line } = list[i];
    if (typed !== undefined) { for (const c of typed) steps.push(charKey(c)); continue; }
    const argument = () => {
      const next = list[++i];
      if (!next || next.word === undefined) throw new Error(`${where}:${line}: ${word} needs a word after it`);
      return next.word;
    };
    if (word === "shot") { steps.push({ shot: argument() }); continue; }
    if (word === "wait") { steps.push({ wait: Number(argument()) }); continue; }
    if (word === "reload") { steps.push({ reload: true }); continue; }
    if (word === "voice") { steps.push({ voice: true }); continue; }
    const shifted = word.startsWith("Shift+") ? word.slice(6) : null;
    if (shifted !== null && /^[A-Z]$/.test(shifted)) { steps.push({ key: "Key" + shifted, shift: true }); continue; }
    const name = shifted ?? word;
    if (!(name in kNamed)) throw new Error(`${where}:${line}: the browser test knows no key ${word}`);
    steps.push({ key: kNamed[name], shift: shifted !== null });
  }
  return steps;
}
