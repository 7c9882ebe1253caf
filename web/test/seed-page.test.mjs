// Boards to share and replay, in Chromium: the seed in the page's address
// gives the console program's boards at that second, #day gives the day's,
// every session can be replayed from a link, and a link that the page does
// not understand gets a sentence and a game on the clock.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import {
  boardIn,
  browserForTests,
  enter,
  firstBoard,
  kAgain,
  kBegin,
  kPrompt,
  openPage,
  pageUrl,
  playMoves,
  screen,
  shownText,
  waitForPrompt,
} from './chromium.mjs';
import { moment, runNative } from './harness.mjs';

// The first board that the console program plays at second `seconds`.
async function consoleBoard(seconds) {
  const { stdout } = await runNative(moment(seconds).stamp, '\n');
  return boardIn(stdout);
}

// The first board of the session that the page has just started.
async function boardShown(page) {
  await enter(page, '');
  await waitForPrompt(page, kPrompt);
  return firstBoard(page);
}

const kPast = 1782045296;  // 2026-06-21 12:34:56 UTC.
// 2026-12-10 23:30:00 UTC, when it is already the 11th in Tokyo.
const kLateEvening = 1796945400;
const kThatDay = 1796860800;  // 2026-12-10 00:00:00 UTC.

const browser = browserForTests();

describe('a seed in the address', () => {
  it('gives the console program\'s board at that second, and shows the seed', async () => {
    const page = await openPage(browser(), { width: 1280, height: 800, hash: `#seed=${kPast}` });
    assert.equal(await shownText(page, 'seed'), `Seed ${kPast}`);
    assert.equal(await shownText(page, 'misread'), null);
    assert.equal(await boardShown(page), await consoleBoard(kPast));
    await page.close();
  });

  // 2026-12-10 23:30 UTC is the 11th in Tokyo, the 10th in Los Angeles.
  for (const [zone, date, seed] of [
    ['Asia/Tokyo', '2026-12-11', kThatDay + 86400],
    ['America/Los_Angeles', '2026-12-10', kThatDay],
  ]) {
    it(`#day gives the board of the player's own date: ${zone}`, async () => {
      const page = await openPage(browser(), { width: 1280, height: 800, hash: '#day', now: kLateEvening, zone });
      assert.equal(await shownText(page, 'seed'), `Board of ${date} (seed ${seed})`);
      assert.equal(await boardShown(page), await consoleBoard(seed));
      await page.close();
    });
  }

  it('#day=DATE gives that date\'s board, wherever it is played', async () => {
    const page = await openPage(browser(), { width: 1280, height: 800, hash: '#day=2026-12-10', zone: 'Pacific/Auckland' });
    assert.equal(await shownText(page, 'seed'), `Board of 2026-12-10 (seed ${kThatDay})`);
    assert.equal(await boardShown(page), await consoleBoard(kThatDay));
    await page.close();
  });

  it('a change of the address\'s # part starts a session on its seed', async () => {
    const page = await openPage(browser(), { width: 1280, height: 800, hash: '#seed=7' });
    await enter(page, '');
    await playMoves(page, 'pq');
    await waitForPrompt(page, kPrompt);
    await page.evaluate(() => {
      window.location.hash = '#seed=0';
    });
    await waitForPrompt(page, kBegin);
    assert.equal(await shownText(page, 'seed'), 'Seed 0');
    assert.equal(await boardShown(page), await consoleBoard(0));
    // The session it replaced ended without a word.
    assert.equal(await shownText(page, 'ended'), null);
    await page.close();
  });
});

describe('the replay link', () => {
  // The first board of the game that follows the last "AGAIN? (Y/N)".
  const nextBoard = async (page) => boardIn((await screen(page)).split(kAgain).at(-1));
  // The first board of each game the console program plays at second
  // `seconds`, game after game.
  const consoleBoards = async (seconds, games) => {
    const { stdout } = await runNative(moment(seconds).stamp, `\n${'p\nq\nr\ns\ny\n'.repeat(games)}`);
    return stdout.split(kAgain).map(boardIn).slice(0, games);
  };

  for (const [name, hash] of [['of a seed in the address', `#seed=${kPast}`], ['of the clock', '']]) {
    it(`${name}: the board of that game, and the games after it`, async () => {
      const page = await openPage(browser(), { width: 1280, height: 800, hash });
      const seed = Number((await shownText(page, 'seed')).replace('Seed ', ''));
      const boards = await consoleBoards(seed, 3);
      for (const [i, answer] of ['', 'y'].entries()) {
        await enter(page, answer);
        await waitForPrompt(page, kPrompt);
        assert.equal(await nextBoard(page), boards[i]);
        await playMoves(page, 'pqrs');
        await waitForPrompt(page, kAgain);
        const link = await page.$eval('#replay', (a) => a.href);
        assert.equal(link, `${pageUrl()}#seed=${seed}${i === 0 ? '' : '&game=2'}`);
      }

      // The board lost in game 2, without game 1 before it.
      await page.click('#replay');
      await waitForPrompt(page, kBegin);
      assert.equal(await shownText(page, 'seed'), `Seed ${seed}, from game 2`);
      for (const [i, answer] of ['', 'y'].entries()) {
        await enter(page, answer);
        await waitForPrompt(page, kPrompt);
        assert.equal(await nextBoard(page), boards[i + 1]);
        await playMoves(page, 'pqrs');
        await waitForPrompt(page, kAgain);
      }
      // Its share line names the game too.
      assert.equal(await page.$eval('#replay', (a) => a.href), `${pageUrl()}#seed=${seed}&game=3`);
      await page.close();
    });
  }

  it('#seed=N&game=K plays game K of seed N, as the console program does', async () => {
    const boards = await consoleBoards(kPast, 5);
    const page = await openPage(browser(), { width: 1280, height: 800, hash: `#seed=${kPast}&game=5` });
    assert.equal(await boardShown(page), boards[4]);
    await page.close();
  });

  it('Copy, from a file, copies the line and the link\'s # part alone', async () => {
    const page = await openPage(browser(), { width: 1280, height: 800, hash: '#seed=1733805020' });
    await page.evaluate(() => {
      window.copied = [];
      navigator.clipboard.writeText = async (text) => {
        window.copied.push(text);
      };
    });
    await enter(page, '');
    await playMoves(page, 'pqrs');
    await waitForPrompt(page, kAgain);
    assert.equal(await shownText(page, 'copy'), 'Copy');
    await page.click('#copy');
    await page.waitForFunction(() => window.copied.length === 1);
    assert.deepEqual(await page.evaluate(() => window.copied), [
      'Tessan, seed 1733805020: 17, best 20 #seed=1733805020',
    ]);
    assert.equal(await shownText(page, 'copied'), 'Copied.');
    await page.close();
  });
});

describe('a link that the page does not understand', () => {
  const kSecond = 1780000000;
  for (const [hash, typed = hash] of [
    ['#seed=abc'],
    ['#seed=-1'],
    ['#seed=4294967296'],
    ['#seed='],
    ['#seeds=5'],
    ['#day=2026-02-30'],
    ['#seed=7&game=1001'],
    ['#seed=%2042', '#seed= 42'],
  ]) {
    it(`${hash}: a sentence, and a game on the clock`, async () => {
      const page = await openPage(browser(), { width: 1000, height: 900, hash, now: kSecond });
      const said = await shownText(page, 'misread');
      assert.equal(said, `The link's seed (${typed}) was not understood, so the boards come from the clock.`);
      assert.equal(await shownText(page, 'seed'), `Seed ${kSecond}`);
      assert.equal(await boardShown(page), await consoleBoard(kSecond));
      assert.deepEqual(page.errors ?? [], []);
      await page.close();
    });
  }
});

describe('once a session on a link has ended', () => {
  it('offers its boards again, and new boards on the clock', async () => {
    const kSecond = 1780000000;
    const page = await openPage(browser(), { width: 1280, height: 800, hash: '#seed=7', now: kSecond });
    await enter(page, '');
    await playMoves(page, 'pqrs');
    await waitForPrompt(page, kAgain);
    await enter(page, 'quit');
    await page.waitForSelector('#ended:not([hidden])');
    assert.equal(await shownText(page, 'again'), 'Same boards again');
    assert.equal(await shownText(page, 'fresh'), 'New boards');

    await page.click('#again');
    await waitForPrompt(page, kBegin);
    assert.equal(await shownText(page, 'seed'), 'Seed 7');
    assert.equal(await boardShown(page), await consoleBoard(7));
    await page.keyboard.down('Control');
    await page.keyboard.press('c');
    await page.keyboard.up('Control');
    await page.waitForSelector('#ended:not([hidden])');

    await page.click('#fresh');
    await waitForPrompt(page, kBegin);
    assert.equal(await page.evaluate(() => window.location.href), pageUrl());
    assert.equal(await shownText(page, 'seed'), `Seed ${kSecond}`);
    assert.equal(await boardShown(page), await consoleBoard(kSecond));
    await enter(page, '');
    await page.keyboard.down('Control');
    await page.keyboard.press('d');
    await page.keyboard.up('Control');
    await page.waitForSelector('#ended:not([hidden])');
    // On the clock: a new session, which is new boards.
    assert.equal(await shownText(page, 'again'), 'Start a new session');
    assert.equal(await shownText(page, 'fresh'), null);
    // Back goes to the link's boards.
    await page.goBack();
    await waitForPrompt(page, kBegin);
    assert.equal(await shownText(page, 'seed'), 'Seed 7');
    await page.close();
  });
});
