// Debian's Chromium, headless, for the tests of the page, and what they
// read of the terminal in it.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before } from 'node:test';
import puppeteer from 'puppeteer-core';
import { kSettleTime } from '../src/buttons.js';
import { pagePath } from './paths.mjs';

export const kChromium = process.env.TESSAN_CHROMIUM ?? '/usr/bin/chromium';
// What every Chromium of the tests and benchmarks starts with: as root,
// Chromium starts only without its sandbox; there is no GPU; and the
// network is closed, so the browser must not reach out on its own (which
// would also disturb what is timed).
export const kChromiumFlags = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];
export const pageUrl = () => pathToFileURL(pagePath()).href;

export const kPrompt =
  ' Which one of p, q, r and s (only among those false) do you want to change?';
export const kAgain = ' AGAIN? (Y/N)';
export const kBegin = ' Press any key to begin';

// Starts Chromium with a profile of its own and `args` besides the usual;
// returns the browser, whose close() also removes the profile.
export async function launch(args = []) {
  const profile = await mkdtemp(join(tmpdir(), 'tessan-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: kChromium,
    headless: true,
    userDataDir: profile,
    args: [...kChromiumFlags, ...args],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    await rm(profile, { recursive: true, force: true });
  };
  return browser;
}

// Launches Chromium before the tests of the file that calls it and closes
// it after them. Returns a function that gives the browser.
export function browserForTests() {
  let browser;
  before(async () => {
    browser = await launch();
  });
  after(async () => {
    await browser?.close();
  });
  return () => browser;
}

// The terminal's lines, scrollback included, as the game wrote them: rows
// that a line too long for the terminal wrapped onto are joined again.
// Runs in the page (as its source, in the waits).
function lines() {
  const buffer = window.tessanTerminal.buffer.active;
  const lines = [];
  for (let row = 0; row < buffer.length; ++row) {
    const line = buffer.getLine(row);
    const next = buffer.getLine(row + 1);
    const text = line.translateToString(!next?.isWrapped);
    if (line.isWrapped && lines.length > 0) lines[lines.length - 1] += text;
    else lines.push(text);
  }
  return lines;
}

// The terminal's lines as the player reads them, in one text.
export async function screen(page) {
  return (await page.evaluate(lines)).join('\n');
}

// Waits until a line on the screen shows `text`.
export async function waitForText(page, text) {
  await page.waitForFunction(
    `(${lines})().some((line) => line.includes(${JSON.stringify(text)}))`,
    { polling: 20, timeout: 10000 },
  );
}

// Returns true if the last rows on the screen that are not empty read
// `text`, a line of the game's (the page may have broken it between words
// over several rows). Runs in the page, as its source.
function endsWith(text) {
  const words = (line) => line.split(/\s+/).filter(Boolean).join(' ');
  const wanted = words(text);
  const shown = lines().filter((line) => line.trim() !== '');
  let read = '';
  while (read.length < wanted.length && shown.length > 0) {
    read = words(`${shown.pop()} ${read}`);
  }
  return read === wanted;
}

// Waits until the last line on the screen that is not empty is `text` (as
// the game writes it, with its leading blank): the game waits for the
// answer.
export async function waitForPrompt(page, text) {
  await page.waitForFunction(
    `(() => { const lines = ${lines}; return (${endsWith})(${JSON.stringify(text)}); })()`,
    { polling: 20, timeout: 10000 },
  );
}

// A new page in a browser context of its own, whose storage no other
// page shares unless it is opened in the same `context`; closing the page
// closes the context it made.
export async function newPage(browser, context = null) {
  const own = context ?? (await browser.createBrowserContext());
  const page = await own.newPage();
  if (context === null) {
    const close = page.close.bind(page);
    page.close = async () => {
      await close();
      await own.close();
    };
  }
  return page;
}

// A new page of `width` by `height` CSS px (a phone's, with touch, if
// `touch`), opened at the address's # part `hash`, with the browser's clock
// stopped at second `now` and in the time zone `zone` if given, and waiting
// at the game's first question; in a browser context of its own, or in
// `context`; at the page's address `url` (on disk, unless given).
export async function openPage(browser, { width, height, touch = false, hash = '', now, zone, context = null, url = pageUrl() }) {
  const page = await newPage(browser, context);
  if (zone) await page.emulateTimezone(zone);
  page.on('pageerror', (error) => {
    page.errors = [...(page.errors ?? []), error];
  });
  if (now !== undefined) {
    await page.evaluateOnNewDocument((ms) => {
      Date.now = () => ms;
    }, now * 1000);
  }
  await page.setViewport({ width, height, isMobile: touch, hasTouch: touch });
  await page.goto(url + hash);
  await waitForPrompt(page, kBegin);
  return page;
}

// Types `line` and Enter.
export async function enter(page, line) {
  await page.keyboard.type(line);
  await page.keyboard.press('Enter');
}

// Presses Ctrl and `key`.
export async function pressControl(page, key) {
  await page.keyboard.down('Control');
  await page.keyboard.press(key);
  await page.keyboard.up('Control');
}

// Plays `moves` by keys, each once its question is on the screen.
export async function playMoves(page, moves) {
  for (const move of moves) {
    await waitForPrompt(page, kPrompt);
    await enter(page, move);
  }
}

// The text of the element with id `id` as it reads on the page, or null
// while it is hidden.
export function shownText(page, id) {
  return page.$eval(`#${id}`, (element) => (element.checkVisibility() ? element.innerText : null));
}

// The first board on the screen: its rows from the status line to the
// score line, as the game wrote them.
export async function firstBoard(page) {
  const text = await screen(page);
  return boardIn(text);
}

// The first board in the game's output `text`.
export function boardIn(text) {
  const start = text.indexOf(' p = F');
  const end = text.indexOf('\n', text.indexOf('TOTAL SCORE', start));
  return text.slice(start, end);
}

// The terminal's rows as it shows them, without joining the rows that a
// long line wrapped onto: those that the window shows, if `shown`, else
// all of them, scrollback included.
export function terminalRows(page, { shown = false } = {}) {
  return page.evaluate((onlyShown) => {
    const terminal = window.tessanTerminal;
    const buffer = terminal.buffer.active;
    const first = onlyShown ? buffer.viewportY : 0;
    const end = onlyShown ? buffer.viewportY + terminal.rows : buffer.length;
    const rows = [];
    for (let row = first; row < end; ++row) rows.push(buffer.getLine(row).translateToString(true));
    return rows;
  }, shown);
}

// The answers that the buttons offer, as they read: those that can be
// given, or with `all`, every button in its place.
export function answersOffered(page, { all = false } = {}) {
  return page.$$eval(`#answers button${all ? '' : ':enabled'}`, (buttons) => buttons.map((b) => b.textContent));
}

// The button that offers `answer`.
export async function answerButton(page, answer) {
  const [button] = await page.$$(`xpath/.//div[@id="answers"]/button[.="${answer}"]`);
  return button;
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Returns the seconds that `page` spends on tasks in 3 s of waiting, once
// the cursor, which blinks for a few seconds after the last key or output,
// has stopped: the least of three such spans one after another. The
// browser's own housekeeping (a garbage collection, its worker stopped)
// may fall in one span; what the page runs while it waits, such as a
// blinking cursor, falls in all three.
export async function idleTaskSeconds(page) {
  await sleep(4500);
  const busy = async () => (await page.metrics()).TaskDuration;
  const spans = [];
  for (let i = 0; i < 3; ++i) {
    const before = await busy();
    await sleep(3000);
    spans.push((await busy()) - before);
  }
  return Math.min(...spans);
}

// Taps the button that offers `answer`, as a player does once the buttons
// have settled after a change (a quicker tap does nothing).
export async function tapAnswer(page, answer) {
  await sleep(kSettleTime + 50);
  await (await answerButton(page, answer)).tap();
}
