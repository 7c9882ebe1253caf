// The page for every player, in Chromium: a phone played by taps alone,
// windows of every size, a screen reader's live region, an idle page that
// schedules nothing, the answer line with its paste, its copy and its
// keys, a browser without WebAssembly, and the page served over HTTP under
// its own Content-Security-Policy.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { after, before, describe, it } from 'node:test';
import { kSettleTime } from '../src/buttons.js';
import {
  answersOffered,
  browserForTests,
  enter,
  kAgain,
  kBegin,
  kPrompt,
  launch,
  lineFocused,
  newPage,
  openPage,
  pageUrl,
  pressControl,
  scheduledWhileWaiting,
  screen,
  shownLines,
  sleep,
  tapAnswer,
  waitForPrompt,
  waitForText,
} from './chromium.mjs';
import { moment, terminalView } from './harness.mjs';
import { pagePath, webBuild } from './paths.mjs';

const browser = browserForTests();

// A new page of `width` by `height` CSS px (a phone's, with touch, if
// `touch`), opened on the game, waiting at its first question.
const open = (width, height, touch = false, hash = '') => openPage(browser(), { width, height, touch, hash });

// Where things are on the page, in CSS px of the window, and the sizes of
// its text.
function layout(page) {
  return page.evaluate(() => {
    const rect = (element) => element.getBoundingClientRect().toJSON();
    const size = (selector) => {
      const line = document.querySelector(selector);
      return line ? parseFloat(getComputedStyle(line).fontSize) : null;
    };
    const log = document.getElementById('log');
    // The width of 80 characters of the game's prose.
    const probe = document.createElement('span');
    probe.className = 'line prose';
    probe.textContent = 'x'.repeat(80);
    log.append(probe);
    const eighty = probe.getBoundingClientRect().width;
    probe.remove();
    return {
      window: { width: window.innerWidth, height: window.innerHeight },
      pageWidth: document.documentElement.scrollWidth,
      screen: rect(document.getElementById('screen')),
      log: rect(log),
      line: rect(document.getElementById('answer-line')),
      eighty,
      columnsSize: size('#log .line.columns'),
      proseSize: size('#log .line.prose'),
    };
  });
}

// Presses Ctrl+C as the browser takes it: its copy, unless the page keeps
// the key.
async function copyKeys(page) {
  await page.keyboard.down('Control');
  await page.keyboard.down('c', { commands: ['copy'] });
  await page.keyboard.up('c');
  await page.keyboard.up('Control');
}

// The questions, as the game asks them, and the answers offered for each:
// at a move, the propositions still FALSE.
const kOffered = new Map([
  [kBegin, ['Enter']],
  [kPrompt, ['p', 'q', 'r', 's']],
  [kAgain, ['y', 'help', 'quit']],
]);

// Taps the button for `answer` once the game asks `question`, and the
// buttons offer the answers it takes (`offered`, if given).
async function tap(page, question, answer, offered = kOffered.get(question)) {
  await waitForPrompt(page, question);
  assert.deepEqual(await answersOffered(page), offered);
  await tapAnswer(page, answer);
}

describe('a phone, 390 by 844 with touch', () => {
  let page;
  before(async () => {
    page = await open(390, 844, true);
  });
  after(() => page.close());

  it('plays a whole game by taps alone, and the board fits', async () => {
    // The phone's keyboard stays closed until the player asks for it, and
    // then neither capitalises, corrects nor suggests, and sends on Enter.
    assert.equal(await lineFocused(page), false);
    const field = await page.$eval('#answer-line', (line) =>
      Object.fromEntries(
        ['aria-label', 'autocapitalize', 'autocorrect', 'autocomplete', 'spellcheck', 'enterkeyhint'].map((name) => [
          name,
          line.getAttribute(name),
        ]),
      ),
    );
    assert.deepEqual(field, {
      'aria-label': 'Your answer',
      autocapitalize: 'none',
      autocorrect: 'off',
      autocomplete: 'off',
      spellcheck: 'false',
      enterkeyhint: 'send',
    });
    await tap(page, kBegin, 'Enter');
    await tap(page, kPrompt, 'q');
    await waitForText(page, "Let's change q from FALSE to TRUE:");
    await waitForPrompt(page, kPrompt);
    await page.screenshot({ path: `${webBuild}/phone-board.png` });

    const shown = await layout(page);
    const text = JSON.stringify(shown);
    assert.ok(shown.pageWidth <= shown.window.width, text);
    // A board's rows stand whole, at a size that reads; prose larger.
    assert.ok(shown.columnsSize >= 11 && shown.proseSize >= 14, text);
    assert.ok(shown.log.left >= 0 && shown.log.right <= shown.window.width, text);
    const rows = (await shownLines(page)).filter(({ layout: kind }) => kind === 'columns');
    assert.ok(rows.length > 20 && rows.every((line) => line.rows.length === 1), text);
    assert.match(await screen(page), /^ {2}\( p {3}AND {3}[TF] \) OR \( [TF] {3}AND {3}s \) {2}= {2}[TF] {4}SCORE =(\+1| 0)$/m);
    assert.ok(shown.line.bottom <= shown.window.height, text);
    for (const size of await page.$$eval('#answers button', (buttons) =>
      buttons.map((b) => [b.offsetWidth, b.offsetHeight]),
    )) {
      assert.ok(size[0] >= 44 && size[1] >= 44, `button of ${size}`);
    }

    await tap(page, kPrompt, 'p', ['p', 'r', 's']);
    await tap(page, kPrompt, 'r', ['r', 's']);
    await tap(page, kPrompt, 's', ['s']);
    await tap(page, kAgain, 'quit');
    await page.waitForSelector('#ended:not([hidden])');
    // Each tap typed its answer, echoed as the keyboard would; "quit" ends
    // the game without a word.
    await waitForPrompt(page, 'quit');
    const typed = (await screen(page)).split('\n').filter((line) =>
      /^(p|q|r|s|quit)$/.test(line),
    );
    assert.deepEqual(typed, ['q', 'p', 'r', 's', 'quit']);
    assert.deepEqual(await answersOffered(page), []);
  });
});

describe('a board\'s rows on the narrowest phones', () => {
  // The width, and the least size of the rows in columns there.
  for (const [width, height, least] of [[360, 800, 10], [412, 823, 12], [320, 568, 9]]) {
    it(`${width} by ${height}: whole, at ${least} px or more`, async () => {
      const page = await open(width, height, true);
      await tapAnswer(page, 'Enter');
      await waitForPrompt(page, kPrompt);
      const shown = await layout(page);
      const lines = await shownLines(page);
      await page.close();
      assert.ok(shown.columnsSize >= least && shown.proseSize >= 14, JSON.stringify(shown));
      assert.ok(shown.pageWidth <= width);
      const columns = lines.filter(({ layout: kind }) => kind === 'columns');
      assert.ok(columns.every((line) => line.rows.length === 1 && line.rows[0] === line.text));
    });
  }
});

describe('windows of every size', () => {
  const kWindows = [
    { width: 600, height: 500 },
    { width: 844, height: 390, touch: true },
    { width: 1280, height: 800 },
    { width: 1920, height: 1080 },
  ];
  for (const { width, height, touch } of kWindows) {
    it(`${width} by ${height}: the answer line in sight, at most 80 columns`, async () => {
      const page = await open(width, height, touch);
      await enter(page, '');
      await waitForPrompt(page, kPrompt);
      await page.keyboard.type('some words being typed');
      const shown = await layout(page);
      const text = JSON.stringify(shown);
      await page.screenshot({ path: `${webBuild}/board-${width}x${height}.png` });
      await page.close();

      assert.ok(shown.pageWidth <= width, text);
      assert.ok(shown.line.top >= 0 && shown.line.bottom <= height, text);
      assert.ok(shown.log.width <= shown.eighty + 1 && shown.line.width <= shown.eighty + 1, text);
      // Wider than a board's row: the rows in columns as large as prose.
      assert.equal(shown.columnsSize, shown.proseSize, text);
      assert.ok(shown.proseSize >= 14, text);
    });
  }
});

describe('a desktop, 1000 by 900', () => {
  let page;
  before(async () => {
    page = await open(1000, 900);
  });
  after(() => page.close());

  it('announces the step, its total and the question after a move', async () => {
    await page.keyboard.press('Enter');
    await waitForPrompt(page, kPrompt);
    await page.keyboard.type('r\n');
    await waitForText(page, "Let's change r");
    await waitForPrompt(page, kPrompt);
    const region = await page.$eval('#announcer', (element) => ({
      live: element.getAttribute('aria-live'),
      lines: [...element.children].map((line) => line.textContent),
    }));
    assert.equal(region.live, 'polite');
    assert.equal(region.lines[0], "Let's change r from FALSE to TRUE:");
    assert.match(region.lines.at(-2), /^SCORE = \d TOTAL SCORE = \d+$/);
    assert.equal(region.lines.at(-1), kPrompt.trim());
    // The log is a log, but not a live region of its own: the announcer
    // speaks for it.
    const log = await page.$eval('#log', (element) => [element.getAttribute('role'), element.getAttribute('aria-live')]);
    assert.deepEqual(log, ['log', 'off']);
  });

  it('schedules nothing while the game waits, the answer line focused', async () => {
    assert.ok(await lineFocused(page));
    assert.deepEqual(await scheduledWhileWaiting(page), { timers: 0, frames: 0, idle: 0, observed: 0 });
  });

  it('answers each line of a paste, one after another, and keeps the rest on the line', async () => {
    await page.evaluate(() => {
      const line = document.getElementById('answer-line');
      line.value = 'x';
      line.setSelectionRange(0, 1);
      const data = new DataTransfer();
      data.setData('text/plain', 's\r\np\nq');
      line.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
    });
    await waitForText(page, "Let's change p");
    assert.equal(await page.$eval('#answer-line', (line) => line.value), 'q');
    const played = (await screen(page)).match(/Let's change ./g);
    assert.deepEqual(played, ["Let's change r", "Let's change s", "Let's change p"]);
  });

  it('copies with Ctrl+C when text is selected, and plays on', async () => {
    await waitForPrompt(page, kPrompt);
    await page.evaluate(() => {
      window.copied = null;
      document.addEventListener('copy', (event) => {
        window.copied = event.clipboardData.getData('text/plain');
      });
      // As a player selects with the mouse: the answer line loses the
      // focus.
      document.activeElement.blur();
      const line = [...document.querySelectorAll('#log .line')].findLast((each) =>
        each.textContent.startsWith(" Let's change s"),
      );
      const range = document.createRange();
      range.setStart(line.firstChild, 1);
      range.setEnd(line.firstChild, 15);
      document.getSelection().removeAllRanges();
      document.getSelection().addRange(range);
    });
    await copyKeys(page);
    await page.waitForFunction(() => window.copied !== null, { timeout: 5000 });
    assert.equal(await page.evaluate(() => window.copied), "Let's change s");
    // What the paste left on the line is still there to edit, and the game
    // plays on.
    assert.equal(await page.$eval('#answer-line', (line) => line.value), 'q');
    await page.$eval('#answer-line', (line) => {
      line.value = '';
    });
    await enter(page, '');
    await waitForPrompt(page, kPrompt);
    assert.doesNotMatch(await screen(page), /Interrupt/);
  });

  it('reaches the answer buttons with Tab, and back with Shift+Tab', async () => {
    const focused = () =>
      page.evaluate(() => (document.activeElement.id === 'answer-line' ? 'line' : document.activeElement.textContent));
    await waitForPrompt(page, kPrompt);
    assert.equal(await focused(), 'line');
    // The one proposition still FALSE is the one button.
    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'q');
    // As a player presses it: not in the instant the buttons changed.
    await sleep(kSettleTime);
    await page.keyboard.press('Enter');
    await waitForPrompt(page, kAgain);
    // The question's new answers take the focus.
    assert.equal(await focused(), 'y');
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    assert.equal(await focused(), 'line');
    assert.match(await screen(page), /^q$/m);
  });
});

describe('Enter on a move button', () => {
  it('plays it, and the focus goes to the next that can be played', async () => {
    const page = await open(1000, 900, false, '#seed=1733805020');
    await enter(page, '');
    await waitForPrompt(page, kPrompt);
    await page.keyboard.press('Tab');
    const focused = () => page.evaluate(() => document.activeElement.textContent);
    assert.equal(await focused(), 'p');
    await page.keyboard.press('Enter');
    await waitForText(page, "Let's change p");
    await waitForPrompt(page, kPrompt);
    assert.equal(await focused(), 'q');
    // So the next Enter plays q, and sends no empty line.
    await page.keyboard.press('Enter');
    await waitForText(page, "Let's change q");
    await waitForPrompt(page, kPrompt);
    assert.equal(await focused(), 'r');
    await page.close();
  });
});

describe('a session copied from the log', () => {
  // Answers typed each once its question is asked.
  const kSessions = [
    [1733805020, ['', 'p', 'x', 'q', 'r', 's', 'y', 's', 'r', 'q', 'p', 'quit']],
    [1790000000, ['', 's', 'p', 'p', 'r', 'q', 'help', 'q', '', 'r', 's', 'p', 'no']],
  ];
  for (const [seed, answers] of kSessions) {
    it(`seed ${seed}: the console program's output, each answer echoed after its question`, async () => {
      const page = await open(1000, 900, false, `#seed=${seed}`);
      for (const [i, answer] of answers.entries()) {
        // The game asks, and every answer before this one is echoed.
        await page.waitForFunction(
          (count) => {
            const lines = [...document.querySelectorAll('#log .line')];
            const asked = lines.findLast((line) => line.textContent.trim() !== '')?.textContent ?? '';
            return (
              document.querySelectorAll('#log .line.echo').length === count &&
              /^ (Press any key to begin|Which one of p, q, r and s .*|AGAIN\? \(Y\/N\))\n$/.test(asked)
            );
          },
          { polling: 20, timeout: 10000 },
          i,
        );
        await enter(page, answer);
      }
      await page.waitForSelector('#ended:not([hidden])');
      await page.evaluate(() => {
        document.addEventListener('copy', (event) => {
          window.copied = event.clipboardData.getData('text/plain');
        });
        document.activeElement.blur();
        const range = document.createRange();
        range.selectNodeContents(document.getElementById('log'));
        document.getSelection().removeAllRanges();
        document.getSelection().addRange(range);
      });
      await copyKeys(page);
      const copied = await page.evaluate(() => window.copied);
      await page.close();
      assert.equal(copied, await terminalView(moment(seed).stamp, answers));
    });
  }
});

describe('keys typed while the page loads', () => {
  it('reach the game once it asks', async () => {
    const page = await browser().newPage();
    // The game's module waits to compile until the test lets it.
    await page.evaluateOnNewDocument(() => {
      const compile = WebAssembly.compile.bind(WebAssembly);
      const gate = new Promise((resolve) => {
        window.startModule = resolve;
      });
      WebAssembly.compile = async (bytes) => {
        await gate;
        return compile(bytes);
      };
    });
    await page.goto(pageUrl(), { waitUntil: 'domcontentloaded' });
    await page.waitForFunction(() => document.activeElement?.id === 'answer-line');
    await page.keyboard.type('\rs\r');
    assert.doesNotMatch(await screen(page), /Press any key/);
    await page.evaluate(() => window.startModule());
    await waitForText(page, "Let's change s from FALSE to TRUE:");
    await page.close();
  });
});

describe('a browser without WebAssembly (no JIT)', () => {
  let jitless;
  before(async () => {
    jitless = await launch(['--js-flags=--jitless']);
  });
  after(() => jitless?.close());

  it('says that the game needs WebAssembly', async () => {
    const page = await jitless.newPage();
    await page.goto(pageUrl());
    await page.waitForSelector('#ended:not([hidden])');
    const message = await page.$eval('#how-it-ended', (element) => element.textContent);
    assert.match(message, /WebAssembly/);
    assert.doesNotMatch(message, /input ran out/);
    assert.equal(await page.$eval('#again', (element) => element.hidden), true);
  });
});

describe('a browser that runs no scripts', () => {
  it('says, where the game would be, that the game needs JavaScript', async () => {
    const page = await newPage(browser());
    await page.setJavaScriptEnabled(false);
    await page.setViewport({ width: 390, height: 844 });
    await page.goto(pageUrl());
    const said = await page.$eval('#no-script', (element) => {
      const box = element.getBoundingClientRect();
      // What a player sees at its middle: the sentence, over the game.
      const seen = document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2);
      return { text: element.innerText, box: box.toJSON(), inSight: element.contains(seen) };
    });
    await page.screenshot({ path: `${webBuild}/no-script-390x844.png` });
    await page.close();
    assert.match(said.text, /^Tessan needs JavaScript/);
    assert.ok(said.inSight);
    assert.ok(said.box.top >= 0 && said.box.bottom <= 844 && said.box.right <= 390, JSON.stringify(said.box));
  });
});

describe('the page served over HTTP', () => {
  let server;
  const served = [];
  before(async () => {
    const body = await readFile(pagePath());
    server = createServer((request, response) => {
      served.push(request.url);
      if (request.url !== '/') {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'content-type': 'text/html; charset=utf-8' });
      response.end(body);
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  });
  after(() => server?.close());

  it('asks for the page alone, and its policy lets the game run', async () => {
    const page = await browser().newPage();
    await page.evaluateOnNewDocument(() => {
      window.violations = [];
      document.addEventListener('securitypolicyviolation', (event) => {
        window.violations.push(`${event.violatedDirective} ${event.blockedURI}`);
      });
    });
    const fetched = [];
    page.on('request', (request) => fetched.push(request.url()));
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await waitForPrompt(page, kBegin);
    await page.keyboard.press('Enter');
    await waitForPrompt(page, kPrompt);
    const policy = await page.$eval(
      'meta[http-equiv="Content-Security-Policy"]',
      (element) => element.content,
    );
    assert.match(policy, /default-src 'none'/);
    assert.deepEqual(await page.evaluate(() => window.violations), []);
    assert.deepEqual(served, ['/']);
    assert.deepEqual(
      fetched.filter((url) => url.startsWith('data:application/')),
      [],
    );
    await page.close();
  });
});
