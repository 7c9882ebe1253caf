// Boards to share and replay, in Chromium: the seed in the page's address
// gives the console program's boards at that second, #day and the plain
// address give the day's, every session can be replayed from a link, a
// link that the page does not understand gets a sentence and a game on the
// clock, and a page left open past midnight says that a new board is
// ready.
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
import { cachedDaySeedOf, loadScorer } from '../src/daily.js';
import { createTessan, moment, runNative } from './harness.mjs';
import { webBuild } from './paths.mjs';

// The seed of a date's board, as the page finds it.
const daySeedOf = cachedDaySeedOf(await loadScorer(createTessan));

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
  for (const [zone, date, hash] of [
    ['Asia/Tokyo', '2026-12-11', '#day'],
    ['America/Los_Angeles', '2026-12-10', '#day'],
    ['Asia/Tokyo', '2026-12-11', ''],
  ]) {
    it(`${hash || 'the plain address'} gives the board of the player's own date: ${zone}`, async () => {
      const seed = daySeedOf(date);
      assert.ok(seed >= Date.parse(`${date}T00:00:00Z`) / 1000 && seed < Date.parse(`${date}T00:00:00Z`) / 1000 + 86400);
      const page = await openPage(browser(), { width: 1280, height: 800, hash, now: kLateEvening, zone });
      assert.equal(await shownText(page, 'seed'), `Board of ${date} (seed ${seed})`);
      assert.equal(await boardShown(page), await consoleBoard(seed));
      await page.close();
    });
  }

  it('#day=DATE gives that date\'s board, wherever it is played', async () => {
    const seed = daySeedOf('2026-12-10');
    const page = await openPage(browser(), { width: 1280, height: 800, hash: '#day=2026-12-10', zone: 'Pacific/Auckland' });
    assert.equal(await shownText(page, 'seed'), `Board of 2026-12-10 (seed ${seed})`);
    assert.equal(await boardShown(page), await consoleBoard(seed));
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

  for (const [name, hash] of [['of a seed in the address', `#seed=${kPast}`], ['of the board of the day', '']]) {
    it(`${name}: the board of that game, and the games after it`, async () => {
      const page = await openPage(browser(), { width: 1280, height: 800, hash });
      const [, date, seed] = /^(?:Board of (\S+) \(seed )?(?:Seed )?(\d+)\)?$/.exec(await shownText(page, 'seed')).map((part) =>
        /^\d+$/.test(part ?? '') ? Number(part) : part,
      );
      const boards = await consoleBoards(seed, 3);
      for (const [i, answer] of ['', 'y'].entries()) {
        await enter(page, answer);
        await waitForPrompt(page, kPrompt);
        assert.equal(await nextBoard(page), boards[i]);
        await playMoves(page, 'pqrs');
        await waitForPrompt(page, kAgain);
        const link = await page.$eval('#replay', (a) => a.href);
        const first = date === undefined ? `#seed=${seed}` : `#day=${date}`;
        assert.equal(link, `${pageUrl()}${i === 0 ? first : `#seed=${seed}&game=2`}`);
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
  it('offers its boards again, and new boards on the clock, at an address of their own', async () => {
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
    assert.equal(await page.evaluate(() => window.location.href), `${pageUrl()}#seed=${kSecond}`);
    assert.equal(await shownText(page, 'seed'), `Seed ${kSecond}`);
    assert.equal(await boardShown(page), await consoleBoard(kSecond));
    await enter(page, '');
    await page.keyboard.down('Control');
    await page.keyboard.press('d');
    await page.keyboard.up('Control');
    await page.waitForSelector('#ended:not([hidden])');
    // Those boards have their address too: they may be played again.
    assert.equal(await shownText(page, 'again'), 'Same boards again');
    assert.equal(await shownText(page, 'fresh'), 'New boards');
    // Back goes to the link's boards.
    await page.goBack();
    await waitForPrompt(page, kBegin);
    assert.equal(await shownText(page, 'seed'), 'Seed 7');
    await page.close();
  });
});

describe('the front door', () => {
  for (const [width, height] of [[390, 844], [360, 800]]) {
    it(`${width} by ${height}: today's board in one tap, without scrolling, the days in a row beside it`, async () => {
      const page = await openPage(browser(), { width, height, touch: true, now: kLateEvening, zone: 'Asia/Tokyo' });
      assert.equal(await shownText(page, 'seed'), `Board of 2026-12-11 (seed ${daySeedOf('2026-12-11')})`);
      const offer = await page.evaluate(() => {
        const rect = (element) => element.getBoundingClientRect().toJSON();
        const button = [...document.querySelectorAll('#answers button')];
        return {
          buttons: button.map((each) => ({ text: each.textContent, ...rect(each) })),
          note: { text: document.getElementById('day-offer').innerText, ...rect(document.getElementById('day-offer')) },
          scroll: document.scrollingElement.scrollTop,
        };
      });
      await page.screenshot({ path: `${webBuild}/front-door-${width}x${height}.png` });
      const [enterButton] = offer.buttons;
      assert.equal(offer.buttons.length, 1);
      assert.equal(enterButton.text, 'Enter');
      assert.ok(enterButton.width >= 44 && enterButton.height >= 44, JSON.stringify(enterButton));
      assert.ok(enterButton.top >= 0 && enterButton.bottom <= height && enterButton.right <= width, JSON.stringify(enterButton));
      assert.equal(offer.note.text, "Today's board: play it to start a streak");
      assert.ok(Math.abs(offer.note.top + offer.note.height / 2 - (enterButton.top + enterButton.height / 2)) < 30, JSON.stringify(offer));
      assert.equal(offer.scroll, 0);
      // The clock's boards, one tap away.
      await (await page.$('#new-boards')).tap();
      await waitForPrompt(page, kBegin);
      assert.equal(await shownText(page, 'seed'), `Seed ${kLateEvening}`);
      await page.close();
    });
  }
});

describe('a page left open past midnight', () => {
  it('says that a new board is ready, with its link, and offers the board of the day again', async () => {
    // 23:59:57 in Tokyo, on a clock that runs.
    const now = Date.parse('2026-12-11T23:59:57+09:00') / 1000;
    const page = await openPage(browser(), { width: 1280, height: 800, now, running: true, zone: 'Asia/Tokyo' });
    assert.equal(await shownText(page, 'seed'), `Board of 2026-12-11 (seed ${daySeedOf('2026-12-11')})`);
    assert.equal(await shownText(page, 'day-link'), null);
    assert.equal(await shownText(page, 'new-day'), null);
    await page.waitForSelector('#new-day:not([hidden])', { timeout: 10000 });
    assert.match(await shownText(page, 'new-day'), /new board/);
    assert.equal(await shownText(page, 'day-link'), 'Board of the day');
    await page.click('#new-day a');
    await waitForPrompt(page, kBegin);
    assert.equal(await shownText(page, 'seed'), `Board of 2026-12-12 (seed ${daySeedOf('2026-12-12')})`);
    assert.equal(await shownText(page, 'new-day'), null);
    await page.close();
  });
});
