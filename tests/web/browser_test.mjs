// The page of `vex build --web` in a real browser (Debian's Chromium,
// headless): opened from file://, started by a click, played by the keys of
// a key script, and its canvas at every "shot" line compared byte for byte
// with vex-play --headless's screenshot of the same script.
//
//   node browser_test.mjs PAGE.html KEYS SHOTS_DIR
//
// Prints "N passed, N failed" and exits 1 on any failure.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { PNG } from "pngjs";
import puppeteer from "puppeteer-core";

const [pagePath, keysPath, shotsDir] = process.argv.slice(2);
if (!shotsDir) {
  console.error("usage: node browser_test.mjs PAGE.html KEYS SHOTS_DIR");
  process.exit(2);
}

// The script's words as the page's keys (the tokens vex-play's key scripts use).
const kKeys = { Enter: "Enter", Esc: "Escape", Space: "Space", Up: "ArrowUp", Down: "ArrowDown",
  Left: "ArrowLeft", Right: "ArrowRight", F1: "F1", F2: "F2", F3: "F3", Backspace: "Backspace" };

function scriptSteps(text) {
  const steps = [];
  for (const raw of text.split("\n")) {
    const line = raw.replace(/#.*$/, "").trim();
    if (!line) continue;
    if (line.startsWith("shot ")) { steps.push({ shot: line.slice(5).trim() }); continue; }
    for (const word of line.split(/\s+/)) {
      if (!(word in kKeys)) throw new Error(`the browser test knows no key ${word}`);
      steps.push({ key: kKeys[word] });
    }
  }
  return steps;
}

function chromium() {
  for (const name of ["chromium", "chromium-browser"]) {
    try { return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim(); } catch { /* next */ }
  }
  throw new Error("no chromium on PATH (Debian package chromium)");
}

// The RGBA pixels of a palette PNG, as the page draws them.
function pngPixels(file) {
  return PNG.sync.read(fs.readFileSync(file)).data;
}

// The screen in windows of several sizes and display scales: whole steps of
// the display's own pixels where one fits, the whole screen shrunk where none
// does, and always inside the window.
async function checkScaling(page) {
  const cases = [
    { width: 1300, height: 1000, ratio: 1, steps: 2 },
    { width: 1300, height: 1000, ratio: 1.25, steps: 2 },
    { width: 800, height: 640, ratio: 2, steps: 2 },
    { width: 700, height: 520, ratio: 1, steps: 1 },
    { width: 500, height: 400, ratio: 1, steps: 0 },
  ];
  for (const c of cases) {
    await page.setViewport({ width: c.width, height: c.height, deviceScaleFactor: c.ratio });
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    const box = await page.evaluate(() => {
      const r = document.getElementById("screen").getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    const device = Math.round(box.width * c.ratio);
    const inside = box.left >= 0 && box.top >= 0 && box.left + box.width <= c.width + 0.5 && box.top + box.height <= c.height + 0.5;
    const steps = c.steps ? device === 640 * c.steps : device < 640;
    check(inside && steps && Math.abs(box.width * 3 - box.height * 4) < 1,
      `in a ${c.width} x ${c.height} window at ${c.ratio * 100} %, the screen is ${device} display pixels wide, inside the window`);
  }
  await page.setViewport({ width: 1300, height: 1000, deviceScaleFactor: 1 });
}

let passed = 0, failed = 0;
function check(ok, what) {
  if (ok) { passed++; console.log(`ok: ${what}`); } else { failed++; console.log(`FAILED: ${what}`); }
}

const profile = fs.mkdtempSync(path.join(os.tmpdir(), "vex-web-chromium-"));
const args = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`, "--allow-file-access-from-files"];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
const browser = await puppeteer.launch({ executablePath: chromium(), headless: true, args, timeout: 120000 });
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1300, height: 1000 });
  const requests = [];
  page.on("request", (r) => { if (!r.url().startsWith("file:") && !r.url().startsWith("data:")) requests.push(r.url()); });
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  const opened = Date.now();
  await page.goto(pathToFileURL(path.resolve(pagePath)).href, { waitUntil: "load", timeout: 120000 });
  await page.waitForFunction("window.vexPage && (window.vexPage.ready || window.vexPage.error)", { timeout: 120000 });
  const firstFrame = Date.now() - opened;
  const state = await page.evaluate(() => ({ error: window.vexPage.error, title: document.title,
    width: document.getElementById("screen").style.width }));
  check(!state.error, `the player started${state.error ? ": " + state.error : ""}`);
  check(state.title.length > 0 && !state.title.includes("@@"), `the page's title is the game's: ${state.title}`);
  check(/^\d+px$/.test(state.width) && parseInt(state.width) % 640 === 0, `the screen is scaled in whole steps (${state.width})`);
  console.log(`first frame ${firstFrame} ms after the page was opened`);
  await checkScaling(page);
  await page.click("#start");
  await page.waitForFunction("window.vexPage.started");

  for (const step of scriptSteps(fs.readFileSync(keysPath, "utf8"))) {
    if (step.key) { await page.keyboard.press(step.key); continue; }
    // Two frames, so that whatever a tick changes is drawn as well.
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    const canvas = await page.evaluate(() => {
      const c = document.getElementById("screen");
      return Array.from(c.getContext("2d").getImageData(0, 0, c.width, c.height).data);
    });
    const expected = pngPixels(path.join(shotsDir, step.shot));
    const same = canvas.length === expected.length && canvas.every((v, i) => v === expected[i]);
    if (!same) {
      const out = path.join(shotsDir, "web-" + step.shot);
      const png = new PNG({ width: 640, height: 480 });
      png.data = Buffer.from(canvas);
      fs.writeFileSync(out, PNG.sync.write(png));
      console.log(`  the page's canvas is in ${out}`);
    }
    check(same, `${step.shot}: the canvas is vex-play --headless's screenshot, byte for byte`);
  }
  // Music: the stage plays a song, rendered in the page's WebAssembly when
  // the audio asks for samples; a player built without AdPlug says so instead.
  const sound = await page.evaluate(() => ({ music: window.vexPage.music,
    silentNote: !document.getElementById("silent").hidden }));
  if (sound.music) {
    const heard = await page.waitForFunction("window.vexPage.musicPeak > 0", { timeout: 20000 })
      .then(() => true, () => false);
    const pulled = await page.evaluate(() => [window.vexPage.musicPulls, window.vexPage.musicPeak, window.vexPage.musicError]);
    check(heard && !sound.silentNote, `the stage's music sounds (${pulled[0]} pulls, peak ${pulled[1]}${pulled[2] ? ", " + pulled[2] : ""})`);
  } else {
    check(sound.silentNote, "a player built without music says so under the screen");
  }
  await page.screenshot({ path: path.join(shotsDir, "web-page.png") });
  // Back on the map (the mayor's pages turned), F2 saves the game into the
  // browser's local storage.
  for (let i = 0; i < 4; ++i) await page.keyboard.press("Enter");
  await page.keyboard.press("F2");
  const saved = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith("vex-play:"))
    .map((k) => localStorage.getItem(k).length));
  check(saved.length === 1 && saved[0] > 0, `F2 keeps the saved game in local storage (${saved.join(",")} base64 bytes)`);
  check(errors.length === 0, `no script errors${errors.length ? ": " + errors.join("; ") : ""}`);
  check(requests.length === 0, `nothing was downloaded${requests.length ? ": " + requests.join(" ") : ""}`);
} finally {
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
