// The page of `vex build --web` in a real browser (Debian's Chromium or
// Firefox ESR, headless, driven by puppeteer-core; never a downloaded
// browser): opened from file://, started by a click, played by the keys of
// a key script, and its canvas at every "shot" line compared byte for byte
// with vex-play --headless's screenshot of the same script. Each run (a
// page, its script and the folder of its screenshots) plays in a browser
// context of its own, so local storage starts empty; `reload` in a script
// opens the same page again in the same context and starts it.
//
//   node browser_test.mjs [--browser chromium|firefox] PAGE.html KEYS SHOTS_DIR [PAGE.html KEYS SHOTS_DIR ...]
//
// Prints "N passed, N failed" and exits 1 on any failure.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { PNG } from "pngjs";
import puppeteer from "puppeteer-core";
import { scriptSteps } from "./key_script.mjs";

const argv = process.argv.slice(2);
let browserName = "chromium";
if (argv[0] === "--browser") { browserName = argv[1]; argv.splice(0, 2); }
if (argv.length === 0 || argv.length % 3 !== 0 || !["chromium", "firefox"].includes(browserName)) {
  console.error("usage: node browser_test.mjs [--browser chromium|firefox] PAGE.html KEYS SHOTS_DIR [...]");
  process.exit(2);
}
const runs = [];
for (let i = 0; i < argv.length; i += 3) runs.push({ page: argv[i], keys: argv[i + 1], shots: argv[i + 2] });

function onPath(names, pkg) {
  for (const name of names) {
    try { return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim(); } catch { /* next */ }
  }
  throw new Error(`no ${names[0]} on PATH (Debian package ${pkg})`);
}

// Debian's own browsers; puppeteer never fetches one.
async function launch(name) {
  if (name === "firefox") {
    // Firefox is driven through WebDriver BiDi, in a profile puppeteer makes.
    // Audio may start without a click, so that whether this Firefox has an
    // audio output at all can be asked (see audioRuns).
    const browser = await puppeteer.launch({ browser: "firefox", executablePath: onPath(["firefox-esr", "firefox"], "firefox-esr"),
      headless: true, timeout: 120000, extraPrefsFirefox: { "media.autoplay.default": 0 } });
    return { browser, done: () => {} };
  }
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "vex-web-chromium-"));
  const args = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`, "--allow-file-access-from-files"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: onPath(["chromium", "chromium-browser"], "chromium"),
    headless: true, args, timeout: 120000 });
  return { browser, done: () => fs.rmSync(profile, { recursive: true, force: true }) };
}

// The RGBA pixels of a palette PNG, as the page draws them.
function pngPixels(file) {
  return PNG.sync.read(fs.readFileSync(file)).data;
}

// The screen in windows of several sizes and display scales: whole steps of
// the display's own pixels where one fits, the whole screen shrunk where none
// does, and always inside the window.
async function checkScaling(page, label) {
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
      `${label}: in a ${c.width} x ${c.height} window at ${c.ratio * 100} %, the screen is ${device} display pixels wide, inside the window`);
  }
  await page.setViewport({ width: 1300, height: 1000, deviceScaleFactor: 1 });
}

let passed = 0, failed = 0;
function check(ok, what) {
  if (ok) { passed++; console.log(`ok: ${what}`); } else { failed++; console.log(`FAILED: ${what}`); }
}

// Two frames, so that whatever a tick changes is drawn as well.
function frames(page) {
  return page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

// Opens (or reopens) the page, checks how it came up and starts it with a click.
// The first run also checks the scaling in other windows (before the click).
async function openAndStart(page, url, label, first) {
  const opened = Date.now();
  await page.goto(url, { waitUntil: "load", timeout: 120000 });
  await page.waitForFunction("window.vexPage && (window.vexPage.ready || window.vexPage.error)", { timeout: 120000 });
  const firstFrame = Date.now() - opened;
  const state = await page.evaluate(() => ({ error: window.vexPage.error, title: document.title,
    width: document.getElementById("screen").style.width }));
  check(!state.error, `${label}: the player started${state.error ? ": " + state.error : ""}`);
  check(state.title.length > 0 && !state.title.includes("@@"), `${label}: the page's title is the game's: ${state.title}`);
  check(/^\d+px$/.test(state.width) && parseInt(state.width) % 640 === 0,
    `${label}: the screen is scaled in whole steps (${state.width})`);
  console.log(`${label}: first frame ${firstFrame} ms after the page was opened`);
  if (first) await checkScaling(page, label);
  await page.click("#start");
  await page.waitForFunction("window.vexPage.started");
}

async function press(page, step) {
  if (step.shift) await page.keyboard.down("Shift");
  await page.keyboard.press(step.key);
  if (step.shift) await page.keyboard.up("Shift");
}

async function compareShot(page, run, shot, label) {
  await frames(page);
  // As base64: an array of a million numbers takes seconds to cross WebDriver BiDi.
  const canvas = Buffer.from(await page.evaluate(() => {
    const c = document.getElementById("screen");
    const bytes = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    let s = "";
    for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(s);
  }), "base64");
  const expected = pngPixels(path.join(run.shots, shot));
  const same = canvas.equals(expected);
  if (!same) {
    const out = path.join(run.shots, `web-${browserName}-${shot}`);
    const png = new PNG({ width: 640, height: 480 });
    png.data = canvas;
    fs.writeFileSync(out, PNG.sync.write(png));
    console.log(`  the page's canvas is in ${out}`);
  }
  check(same, `${label}: ${shot}: the canvas is vex-play --headless's screenshot, byte for byte`);
}

// Music: the stage plays a song, rendered in the page's WebAssembly when
// the audio asks for samples; a player built without AdPlug says so instead.
async function checkMusic(page, label) {
  const sound = await page.evaluate(() => ({ music: window.vexPage.music,
    silentNote: !document.getElementById("silent").hidden }));
  // With a sound server running (VEX_WEB_AUDIO=1, tools/web-test.sh) the
  // audio must run in every browser.
  const mustHear = process.env.VEX_WEB_AUDIO === "1";
  if (sound.music && browserName === "firefox" && !mustHear && !(await audioRuns(page))) {
    console.log(`${label}: the music is not checked: this Firefox has no audio output (its AudioContext stays suspended)`);
  } else if (sound.music) {
    const heard = await page.waitForFunction("window.vexPage.musicPeak > 0", { timeout: 20000 })
      .then(() => true, () => false);
    const pulled = await page.evaluate(() => [window.vexPage.musicPulls, window.vexPage.musicPeak, window.vexPage.musicError]);
    check(heard && !sound.silentNote, `${label}: the stage's music sounds (${pulled[0]} pulls, peak ${pulled[1]}${pulled[2] ? ", " + pulled[2] : ""})`);
  } else {
    check(sound.silentNote, `${label}: a player built without music says so under the screen`);
  }
}

// A voice (##음성): the page hands the decoded samples to Web Audio as one
// buffer, at the player's 44100 Hz.
async function checkVoice(page, label) {
  const given = await page.waitForFunction("window.vexPage.voices > 0", { timeout: 10000 }).then(() => true, () => false);
  const voice = await page.evaluate(() => [window.vexPage.voices, window.vexPage.voiceSamples, window.vexPage.voicePeak]);
  check(given && voice[0] === 1 && voice[1] > 4410 && voice[2] > 0,
    `${label}: the voice is given to the audio (${voice[0]} voice, ${voice[1]} samples, peak ${voice[2]})`);
}

// Firefox without a sound device or server (a container) never runs an
// AudioContext, so no music is ever pulled; headless Chromium has a fake one.
function audioRuns(page) {
  return page.evaluate(() => new Promise((done) => {
    const audio = new AudioContext();
    let told = false;
    const answer = () => {
      if (told) return;
      told = true;
      done(audio.state === "running");
      audio.close().catch(() => {});
    };
    audio.resume().then(answer, answer);
    setTimeout(answer, 2000);
  }));
}

// The saved games the page keeps in local storage (their base64 lengths).
function savedGames(page) {
  return page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith("vex-play:"))
    .map((k) => localStorage.getItem(k).length));
}

// The first run (the demo's walkthrough) also listens to the stage's music.
async function play(browser, run, first) {
  const label = `${browserName} ${path.basename(run.keys)}`;
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({ width: 1300, height: 1000 });
    const requests = [];
    page.on("request", (r) => { if (!r.url().startsWith("file:") && !r.url().startsWith("data:")) requests.push(r.url()); });
    const errors = [];
    page.on("pageerror", (e) => errors.push(String(e)));
    const url = pathToFileURL(path.resolve(run.page)).href;
    await openAndStart(page, url, label, first);
    let saves = 0;
    for (const step of scriptSteps(fs.readFileSync(run.keys, "utf8"), run.keys)) {
      if (step.key) {
        await press(page, step);
        if (step.key === "F2") saves++;
      } else if (step.wait !== undefined) {
        await new Promise((done) => setTimeout(done, step.wait));
      } else if (step.voice) {
        await checkVoice(page, label);
      } else if (step.reload) {
        // F2 kept the game in local storage; the page opened again reads it from there.
        if (saves) {
          const saved = await savedGames(page);
          check(saved.length === 1 && saved[0] > 0, `${label}: F2 keeps the saved game in local storage (${saved.join(",")} base64 bytes)`);
        }
        await openAndStart(page, url, `${label} (reloaded)`, false);
      } else {
        await compareShot(page, run, step.shot, label);
      }
    }
    if (first) await checkMusic(page, label);
    await page.screenshot({ path: path.join(run.shots, `web-${browserName}-page.png`) });
    check(errors.length === 0, `${label}: no script errors${errors.length ? ": " + errors.join("; ") : ""}`);
    check(requests.length === 0, `${label}: nothing was downloaded${requests.length ? ": " + requests.join(" ") : ""}`);
  } finally {
    await context.close();
  }
}

// Leaving the game (Esc, y) ends the page's play; a click on the notice
// opens it again at the title.
async function leaveAndPlayAgain(browser, run) {
  const label = `${browserName} leave and again`;
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({ width: 1300, height: 1000 });
    const url = pathToFileURL(path.resolve(run.page)).href;
    await openAndStart(page, url, label, false);
    await page.keyboard.press("Escape");
    await page.keyboard.press("KeyY");
    const left = await page.waitForFunction("window.vexPage.left === true", { timeout: 10000 }).then(() => true, () => false);
    const notice = await page.evaluate(() => ({ shown: getComputedStyle(document.getElementById("start")).display !== "none",
      text: document.getElementById("start-text").textContent }));
    check(left && notice.shown && notice.text.includes("다시"), `${label}: Esc and y leave the game, and the page says how to play again (${notice.text})`);
    await Promise.all([page.waitForNavigation({ timeout: 60000 }), page.click("#start")]);
    await page.waitForFunction("window.vexPage && window.vexPage.ready", { timeout: 120000 });
    await page.click("#start");
    await page.waitForFunction("window.vexPage.started");
    await compareShot(page, run, "title.png", label);
  } finally {
    await context.close();
  }
}

// A phone: no keyboard, a touch screen. The pad shows below the screen, and
// the walkthrough played by tapping its buttons gives the same canvases.
async function playByTouch(browser, run) {
  const label = `${browserName} touch ${path.basename(run.keys)}`;
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    const errors = [];
    page.on("pageerror", (e) => errors.push(String(e)));
    await page.goto(pathToFileURL(path.resolve(run.page)).href, { waitUntil: "load", timeout: 120000 });
    await page.waitForFunction("window.vexPage && (window.vexPage.ready || window.vexPage.error)", { timeout: 120000 });
    await frames(page);
    const layout = await page.evaluate(() => {
      const screen = document.getElementById("screen").getBoundingClientRect();
      const pad = document.getElementById("pad");
      return { pad: !pad.hidden, padTop: pad.getBoundingClientRect().top, left: screen.left, right: screen.right,
        top: screen.top, bottom: screen.bottom, width: window.innerWidth };
    });
    check(layout.pad && layout.left >= 0 && layout.right <= layout.width + 0.5 && layout.top >= 0 &&
      layout.bottom <= layout.padTop + 0.5 && layout.right - layout.left >= layout.width - 1,
      `${label}: the touch pad shows, the whole screen above it across the width (${Math.round(layout.right - layout.left)} px)`);
    await page.tap("#start");
    await page.waitForFunction("window.vexPage.started");
    for (const step of scriptSteps(fs.readFileSync(run.keys, "utf8"), run.keys)) {
      if (step.key) {
        const button = await page.$(`#pad button[data-key="${step.key}"]`);
        if (!button) throw new Error(`the touch pad has no button for ${step.key}`);
        await button.tap();
      } else if (step.shot) {
        await compareShot(page, run, step.shot, label);
      }
    }
    // Turned sideways: the arrows and the buttons beside the screen, not over it.
    await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await frames(page);
    const side = await page.evaluate(() => {
      const box = (id) => document.getElementById(id).getBoundingClientRect();
      const screen = box("screen"), arrows = box("arrows"), actions = box("actions");
      return { inside: screen.top >= 0 && screen.bottom <= window.innerHeight + 0.5,
        clear: arrows.right <= screen.left + 0.5 && screen.right <= actions.left + 0.5,
        height: Math.round(screen.height) };
    });
    check(side.inside && side.clear && side.height >= 300,
      `${label}: turned sideways, the screen stands between the arrows and the buttons (${side.height} px high)`);
    check(errors.length === 0, `${label}: no script errors${errors.length ? ": " + errors.join("; ") : ""}`);
  } finally {
    await context.close();
  }
}

const { browser, done } = await launch(browserName);
try {
  console.log(`${browserName}: ${await browser.version()}`);
  for (const run of runs) {
    try { await play(browser, run, run === runs[0]); } catch (e) { check(false, `${browserName} ${path.basename(run.keys)}: ${e.stack || e}`); }
  }
  try { await leaveAndPlayAgain(browser, runs[0]); } catch (e) { check(false, `${browserName} leave and again: ${e.stack || e}`); }
  // Touch is emulated through Chromium's DevTools protocol only.
  if (browserName === "chromium") {
    try { await playByTouch(browser, runs[0]); } catch (e) { check(false, `${browserName} touch: ${e.stack || e}`); }
  }
} finally {
  await browser.close();
  done();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
