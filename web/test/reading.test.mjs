// The page as a new player reads it, in Chromium: the rules with the first
// board on a laptop, no word cut in two on a phone, typing that reaches the
// game wherever the focus is, and answer buttons that offer only what can
// be answered, once per question, and take quick taps in order.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { kSettleTime } from '../src/buttons.js';
import {
  answerButton,
  answersOffered,
  browserForTests,
  enter,
  kAgain,
  kBegin,
  kPrompt,
  openPage,
  playMoves,
  screen,
  shownText,
  sleep,
  lineFocused,
  shownLines,
  tapAnswer,
  waitForPrompt,
  waitForText,
} from './chromium.mjs';
import { moment, runNative } from './harness.mjs';
import { webBuild } from './paths.mjs';

const kSeed = 1782045296;
const kLegend = ' T = TRUE      F = FALSE        AND = ET       OR = VEL';

const browser = browserForTests();

const words = (text) => text.split(/\s+/).filter(Boolean).sort();

describe('a laptop shows the rules with the first board', () => {
  for (const [width, height] of [[1280, 800], [1366, 768], [1920, 1080]]) {
    it(`${width} by ${height}`, async () => {
      const page = await openPage(browser(), { width, height });
      await enter(page, '');
      await waitForPrompt(page, kPrompt);
      const shown = (await shownLines(page, { shown: true })).map((line) => line.text);
      const size = await page.$eval('#log .line.prose', (line) => parseFloat(getComputedStyle(line).fontSize));
      await page.screenshot({ path: `${webBuild}/rules-${width}x${height}.png` });
      await page.close();
      assert.ok(shown.includes(kLegend), shown.join('\n'));
      assert.ok(shown.includes(kPrompt));
      assert.ok(size >= 14, `${size} px`);
    });
  }
});

describe('a phone cuts no word in two', () => {
  const input = '\np\nq\nr\ns\n';
  let expected;
  before(async () => {
    const { stdout } = await runNative(moment(kSeed).stamp, input);
    expected = stdout;
  });

  for (const [width, height] of [[360, 800], [390, 844], [320, 568]]) {
    it(`${width} by ${height}: the rules, a game and the question after it`, async () => {
      const page = await openPage(browser(), { width, height, touch: true, hash: `#seed=${kSeed}` });
      await enter(page, '');
      await playMoves(page, 'pqrs');
      await waitForPrompt(page, kAgain);
      const lines = await shownLines(page);
      await page.screenshot({ path: `${webBuild}/words-${width}x${height}.png` });
      await page.close();
      // A board's rows stand whole, each on a row of its own: five
      // boards of a status line, seven formula rows and a rule.
      const rows = lines.flatMap((line) => line.rows);
      const boardRows = expected.split('\n').filter((row) => row.length === 55);
      assert.ok(boardRows.length >= 5 * 9, `${boardRows.length} rows`);
      for (const line of boardRows) assert.ok(rows.includes(line), line);
      // Every word the game wrote is on the screen whole, with the answers
      // typed: a word cut in two would make two.
      assert.deepEqual(words(rows.join('\n')), words(`${expected}\np\nq\nr\ns`));
    });
  }
});

describe('typing reaches the game wherever the focus is', () => {
  it('after a click on the header, and on empty page', async () => {
    const page = await openPage(browser(), { width: 1000, height: 900 });
    const focused = () => lineFocused(page);
    await page.click('h1');
    assert.equal(await focused(), false);
    await page.keyboard.press('Enter');
    await waitForPrompt(page, kPrompt);
    assert.equal(await focused(), true);
    await page.mouse.click(500, 895);  // Below the answers.
    assert.equal(await focused(), false);
    await page.keyboard.type('x');
    await page.keyboard.press('Backspace');
    await page.keyboard.type('q');
    await page.keyboard.press('Enter');
    await waitForText(page, "Let's change q from FALSE to TRUE:");
    assert.doesNotMatch(await screen(page), /xq/);
    // Tab still moves the focus: to the answers.
    await waitForPrompt(page, kPrompt);
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'p');
    await page.close();
  });
});

describe('the answer buttons', () => {
  let page;
  before(async () => {
    page = await openPage(browser(), { width: 390, height: 844, touch: true, hash: `#seed=${kSeed}` });
  });
  after(() => page.close());

  it('on a touch screen, say how to stop without Ctrl', async () => {
    const header = await shownText(page, 'boards').then(() => page.$eval('header', (h) => h.innerText));
    assert.match(header, /answer quit at “AGAIN\? \(Y\/N\)”/);
    assert.doesNotMatch(header, /Ctrl/);
  });

  it('send a tapped answer alone, whatever was typed before it', async () => {
    await (await answerButton(page, 'Enter')).tap();
    await waitForPrompt(page, kPrompt);
    await page.focus('#answer-line');
    await page.keyboard.type('q');
    await tapAnswer(page, 'p');
    await waitForText(page, "Let's change p from FALSE to TRUE:");
    await waitForPrompt(page, kPrompt);
    assert.doesNotMatch(await screen(page), /Let's change q/);
  });

  it('offer only the propositions still FALSE, each in its place', async () => {
    assert.deepEqual(await answersOffered(page), ['q', 'r', 's']);
    assert.deepEqual(await answersOffered(page, { all: true }), ['p', 'q', 'r', 's']);
    await tapAnswer(page, 'r');
    await waitForText(page, "Let's change r");
    await waitForPrompt(page, kPrompt);
    assert.deepEqual(await answersOffered(page), ['q', 's']);
    assert.deepEqual(await answersOffered(page, { all: true }), ['p', 'q', 'r', 's']);
    // A letter typed that is TRUE already still gets the game's answer.
    await enter(page, 'p');
    await waitForText(page, ' * * * ERROR * * * p is already TRUE');
    await waitForPrompt(page, kPrompt);
    assert.deepEqual(await answersOffered(page), ['q', 's']);
  });

  it('answer once however quickly they are tapped twice', async () => {
    await playMoves(page, 'qs');
    await waitForPrompt(page, kAgain);
    await sleep(kSettleTime);
    // Two taps before the game has read the first.
    await page.$eval('#answers', (group) => {
      const [yes] = group.querySelectorAll('button');
      yes.click();
      yes.click();
    });
    await waitForPrompt(page, kPrompt);
    const newGame = (await screen(page)).split(kAgain).at(-1);
    assert.deepEqual(newGame.split('\n').filter((line) => line === 'y'), ['y']);
    // Asked once: a second "y" would be a move, silently refused, and the
    // question asked again.
    assert.equal(newGame.split(' Which one of p, q, r and s').length, 2);
  });
});

describe('a double tap on a phone', () => {
  it('plays one move: the second tap lands on the same answer, not available', async () => {
    const page = await openPage(browser(), { width: 390, height: 844, touch: true, hash: '#seed=7' });
    await (await answerButton(page, 'Enter')).tap();
    await waitForPrompt(page, kPrompt);
    await sleep(kSettleTime + 50);
    const box = await (await answerButton(page, 'q')).boundingBox();
    const [x, y] = [box.x + box.width / 2, box.y + box.height / 2];
    await page.touchscreen.tap(x, y);
    await sleep(150);
    await page.touchscreen.tap(x, y);
    await waitForText(page, "Let's change q from FALSE to TRUE:");
    await waitForPrompt(page, kPrompt);
    await sleep(kSettleTime + 100);
    assert.doesNotMatch(await screen(page), /Let's change [prs]/);
    assert.deepEqual(await answersOffered(page), ['p', 'r', 's']);
    // The buttons stand where they stood.
    const after = await (await answerButton(page, 'q')).boundingBox();
    assert.deepEqual([after.x, after.y], [box.x, box.y]);
    await page.screenshot({ path: `${webBuild}/double-tap-390x844.png` });
    await page.close();
  });

  it('a tap just after the buttons changed does nothing where another answer stood', async () => {
    const page = await openPage(browser(), { width: 390, height: 844, touch: true, hash: '#seed=7' });
    await (await answerButton(page, 'Enter')).tap();
    await waitForPrompt(page, kPrompt);
    // Where "Enter" stood, "q" or "r" stands now.
    await (await answerButton(page, 'r')).tap();
    await sleep(kSettleTime + 100);
    assert.doesNotMatch(await screen(page), /Let's change/);
    await tapAnswer(page, 'r');
    await waitForText(page, "Let's change r from FALSE to TRUE:");
    await page.close();
  });
});

describe('quick taps on a phone', () => {
  it('play each letter tapped, in the order tapped', async () => {
    const page = await openPage(browser(), { width: 390, height: 844, touch: true, hash: '#seed=7' });
    await (await answerButton(page, 'Enter')).tap();
    await waitForPrompt(page, kPrompt);
    await sleep(kSettleTime + 50);
    // p q s r, each 120 ms after the one before: quicker than the 0.4 s
    // in which a tap where another answer came would be dropped.
    for (const letter of 'pqsr') {
      await (await answerButton(page, letter)).tap();
      await sleep(120);
    }
    await waitForPrompt(page, kAgain);
    const played = (await screen(page)).match(/Let's change ./g).map((line) => line.at(-1));
    await page.close();
    assert.deepEqual(played, ['p', 'q', 's', 'r']);
  });
});
