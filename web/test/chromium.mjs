// Debian's Chromium, headless, for the tests of the page, and what they
// read of the game's log in it and type in its answer line, as a player
// does.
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

// The log's lines, as the game wrote them with the answers echoed, as
// copying the whole log gives them. Runs in the page (as its source, in
// the waits).
function lines() {
  return document.getElementById('log').textContent.split('\n');
}

// The log's text as the player reads it (and copies it).
export async function screen(page) {
  return (await page.evaluate(lines)).join('\n');
}

// Waits until a line of the log shows `text`.
export async function waitForText(page, text) {
  await page.waitForFunction(
    `(${lines})().some((line) => line.includes(${JSON.stringify(text)}))`,
    { polling: 20, timeout: 10000 },
  );
}

// Returns true if the last line of the log that is not empty is `text`.
// Runs in the page, as its source.
function endsWith(text) {
  return lines().filter((line) => line.trim() !== '').at(-1) === text;
}

// Waits until the last line of the log that is not empty is `text` (as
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
// `touch`), opened at the address's # part `hash`, with the page's clock
// (Date.now) stopped at second `now` if given, or running from there if
// `running`, and in the time zone `zone` if given, and waiting at the
// game's first question; in a browser context of its own, or in
// `context`; at the page's address `url` (on disk, unless given).
export async function openPage(
  browser,
  { width, height, touch = false, hash = '', now, running = false, zone, context = null, url = pageUrl() },
) {
  const page = await newPage(browser, context);
  await countScheduled(page);
  if (zone) await page.emulateTimezone(zone);
  page.on('pageerror', (error) => {
    page.errors = [...(page.errors ?? []), error];
  });
  if (now !== undefined) {
    await page.evaluateOnNewDocument(
      (ms, runs) => {
        const start = performance.now();
        Date.now = runs ? () => ms + Math.floor(performance.now() - start) : () => ms;
      },
      now * 1000,
      running,
    );
  }
  await page.setViewport({ width, height, isMobile: touch, hasTouch: touch });
  await page.goto(url + hash);
  await waitForPrompt(page, kBegin);
  return page;
}

// Types `line` and Enter on the answer line.
export async function enter(page, line) {
  await page.focus('#answer-line');
  await page.keyboard.type(line);
  await page.keyboard.press('Enter');
}

// Whether the answer line has the keyboard.
export const lineFocused = (page) => page.evaluate(() => document.activeElement?.id === 'answer-line');

// Pastes `text` on the answer line, as the browser's paste gives it.
export function paste(page, text) {
  return page.$eval(
    '#answer-line',
    (line, pasted) => {
      const data = new DataTransfer();
      data.setData('text/plain', pasted);
      line.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
    },
    text,
  );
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

// The log's lines as the browser lays them out: each line of the game's
// as the rows it takes, each row as the text it shows, blanks at its ends
// kept. Those in the window alone, if `shown`. Each is
// { text, layout, rows: [text, ...] }, `layout` being how the page lays
// the line out ('columns', 'score', 'prose' or 'echo').
export function shownLines(page, { shown = false } = {}) {
  return page.evaluate((onlyShown) => {
    const screen = document.getElementById('screen').getBoundingClientRect();
    const result = [];
    for (const line of document.querySelectorAll('#log .line')) {
      const box = line.getBoundingClientRect();
      if (onlyShown && (box.bottom <= screen.top || box.top >= screen.bottom)) continue;
      const text = line.textContent.replace(/\n$/, '');
      const rows = [];
      let top = null;
      // Each character's place: a new row begins where a character stands
      // lower than the one before.
      const walker = document.createTreeWalker(line, NodeFilter.SHOW_TEXT);
      const range = document.createRange();
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        for (let i = 0; i < node.data.length; ++i) {
          if (node.data[i] === '\n') continue;
          range.setStart(node, i);
          range.setEnd(node, i + 1);
          const rect = [...range.getClientRects()].at(-1);
          if (!rect) continue;
          if (top === null || rect.top > top + rect.height / 2) {
            rows.push('');
            top = rect.top;
          }
          rows[rows.length - 1] += node.data[i];
        }
      }
      const layout = ['columns', 'score', 'prose', 'echo'].find((name) => line.classList.contains(name));
      result.push({ text, layout, rows: rows.length === 0 ? [''] : rows });
    }
    return result;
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

// Counts, from before the page's own script runs, what the page asks the
// browser to run later: timers, animation frames, idle callbacks, and the
// calls of observers. Call before the page is opened.
export async function countScheduled(page) {
  await page.evaluateOnNewDocument(() => {
    const counts = { timers: 0, frames: 0, idle: 0, observed: 0 };
    window.tessanScheduled = counts;
    const counted = (name, kind) => {
      const original = window[name];
      if (typeof original !== 'function') return;
      window[name] = function (...args) {
        ++counts[kind];
        return original.apply(this, args);
      };
    };
    counted('setTimeout', 'timers');
    counted('setInterval', 'timers');
    counted('requestAnimationFrame', 'frames');
    counted('requestIdleCallback', 'idle');
    for (const name of ['ResizeObserver', 'IntersectionObserver', 'MutationObserver', 'PerformanceObserver']) {
      const Original = window[name];
      if (typeof Original !== 'function') continue;
      window[name] = class extends Original {
        constructor(callback, ...rest) {
          super((...args) => {
            ++counts.observed;
            return callback(...args);
          }, ...rest);
        }
      };
    }
  });
}

// Returns what the page, whose scheduling countScheduled() counts, asked
// to run in `ms` of waiting, as { timers, frames, idle, observed }.
export async function scheduledWhileWaiting(page, ms = 3000) {
  const read = () => page.evaluate(() => ({ ...window.tessanScheduled }));
  const before = await read();
  await sleep(ms);
  const after = await read();
  return Object.fromEntries(Object.entries(after).map(([kind, count]) => [kind, count - before[kind]]));
}

// Taps the button that offers `answer`, as a player does once the buttons
// have settled after a change (a quicker tap does nothing).
export async function tapAnswer(page, answer) {
  await sleep(kSettleTime + 50);
  await (await answerButton(page, answer)).tap();
}
