// What the page remembers, in Chromium: the games kept in the browser
// across reloads and tabs (two tabs playing at once keep every game), the
// file that takes them to another browser, the player's figures and the
// chart, the streak of days on the player's own calendar and across
// midnight, storage that fails or that a later version wrote, a long list
// of games, sharing, the answer on request, and the form that plays a
// typed seed.
import assert from 'node:assert/strict';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createServer } from 'node:http';
import { after, before, describe, it } from 'node:test';
import { gamesFile } from '../src/games-file.js';
import { keptGame } from '../src/record.js';
import {
  browserForTests,
  enter,
  firstBoard,
  kAgain,
  kBegin,
  kPrompt,
  openPage,
  paste,
  playMoves,
  shownText,
  sleep,
  waitForPrompt,
  waitForText,
} from './chromium.mjs';
import { moment, runNative } from './harness.mjs';
import { pagePath, webBuild } from './paths.mjs';

const browser = browserForTests();

// At this second the first game's board is the rules' worked example: p q
// r s scores 17, and the best, 20, takes p s q r, q s p r, s p q r or s q
// p r.
const kExample = 1733805020;

// Plays the game that waits at its first question on `page` in `order`, to
// "AGAIN? (Y/N)".
async function playGame(page, order, first = '') {
  await enter(page, first);
  await playMoves(page, order);
  await waitForPrompt(page, kAgain);
}

// The table of kept games, as its rows read.
const tableRows = (page) =>
  page.$$eval('#games tbody tr', (rows) => rows.map((row) => [...row.cells].map((cell) => cell.textContent)));

// The figures, as { term: value }.
const figuresShown = (page) =>
  page.$$eval('#stats dt', (terms) => Object.fromEntries(terms.map((dt) => [dt.textContent, dt.nextElementSibling.textContent])));

// Makes the page hand each file it downloads to the test: downloaded(page)
// then gives their texts, in order.
const catchDownloads = (page) =>
  page.evaluate(() => {
    window.downloads = [];
    const make = URL.createObjectURL.bind(URL);
    URL.createObjectURL = (blob) => {
      window.downloads.push(blob);
      return make(blob);
    };
  });
const downloaded = (page) => page.evaluate(() => Promise.all(window.downloads.map((blob) => blob.text())));

// Adds the file of games `text` on `page`, as a player picks it, and
// returns what the page says of it.
async function addFile(page, text) {
  const folder = await mkdtemp(join(tmpdir(), 'tessan-file-'));
  const path = join(folder, 'tessan-games.json');
  await writeFile(path, text);
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#restore')]);
  await chooser.accept([path]);
  await page.waitForSelector('#restore-said:not([hidden])');
  await rm(folder, { recursive: true, force: true });
  return shownText(page, 'restore-said');
}


// `count` games of seed `seed`, kept in the order they ended, as a file of
// games gives them.
function fileOfGames(count, seed = 40) {
  const games = Array.from({ length: count }, (_, i) =>
    keptGame({
      boards: { seed, game: 1, day: null },
      game: i + 1,
      started: Date.parse('2026-11-01T10:00:00Z') + i * 60000,
      ended: Date.parse('2026-11-01T10:00:30Z') + i * 60000,
      order: 'pqrs',
      total: 10,
      best: 12,
    }),
  );
  return gamesFile(games, [], Date.now()).text;
}

describe('games kept in this browser', () => {
  it('two games, a reload, and both listed with the figures and the chart', async () => {
    const context = await browser().createBrowserContext();
    const page = await openPage(browser(), { width: 1280, height: 800, hash: `#seed=${kExample}`, context });
    assert.equal(await shownText(page, 'games-list'), null);
    await playGame(page, 'pqrs');
    await playGame(page, 'spqr', 'y');
    const second = await tableRows(page);
    assert.equal(second.length, 2);
    await page.reload();
    await waitForPrompt(page, kBegin);
    const rows = await tableRows(page);
    assert.deepEqual(rows, second);
    assert.deepEqual(rows[0], ['1', `seed ${kExample}`, '17', '20']);
    assert.equal(rows[1][1], `seed ${kExample}, game 2`);
    const [total, best] = rows[1].slice(2).map(Number);
    const perfect = total === best ? 1 : 0;
    assert.deepEqual(await figuresShown(page), {
      Games: '2',
      Perfect: `${perfect} (${perfect * 50}%)`,
      'Short of the best': `${((3 + best - total) / 2).toFixed(1)} on average`,
      'Longest perfect run': `${perfect}`,
    });
    // The picture has a name that says what it shows, and its figures.
    const chart = await page.$eval('#chart', (element) => ({
      name: element.querySelector('svg[role="img"]')?.getAttribute('aria-label'),
      table: element.querySelector('table')?.textContent,
      // The colours that the page's style gives its parts, and the palette's.
      painted: ['.total', '.short', '.grid', 'text'].map((part) => {
        const style = getComputedStyle(element.querySelector(part));
        return part === '.grid' ? style.stroke : style.fill;
      }),
      palette: ['--accent', '--behind', '--line', '--text'].map((name) =>
        getComputedStyle(document.documentElement).getPropertyValue(name).trim(),
      ),
    }));
    assert.match(chart.name, /your 2 games/i);
    assert.match(chart.table, /17/);
    const rgb = (hex) => `rgb(${[1, 3, 5].map((at) => parseInt(hex.slice(at, at + 2), 16)).join(', ')})`;
    assert.deepEqual(chart.painted, chart.palette.map(rgb));
    // Each board in the table is a link to it: the second game's opens
    // game 2 of the seed.
    await page.click('#games tbody tr:last-child a');
    await waitForPrompt(page, kBegin);
    assert.equal(await shownText(page, 'seed'), `Seed ${kExample}, from game 2`);
    await page.screenshot({ path: `${webBuild}/kept-1280x800.png` });
    await context.close();
  });

  it('two tabs: a game played in each is kept, and each list follows the other', async () => {
    const context = await browser().createBrowserContext();
    const tabs = [];
    for (const hash of ['#seed=11', '#seed=12']) {
      tabs.push(await openPage(browser(), { width: 1000, height: 900, hash, context }));
    }
    await playGame(tabs[0], 'pqrs');
    await playGame(tabs[1], 'srqp');
    for (const tab of tabs) {
      await tab.waitForFunction(() => document.querySelectorAll('#games tbody tr').length === 2);
      const boards = (await tableRows(tab)).map((row) => row[1]);
      assert.deepEqual(boards, ['seed 11', 'seed 12']);
    }
    await context.close();
  });

  it('two tabs playing 30 games each, typed ahead at the same moment, keep all 60', async () => {
    const context = await browser().createBrowserContext();
    const tabs = [];
    for (const hash of ['#seed=21', '#seed=22']) {
      tabs.push(await openPage(browser(), { width: 1000, height: 900, hash, context }));
    }
    const games = `\n${'p\nq\nr\ns\ny\n'.repeat(29)}p\nq\nr\ns\n`;
    await Promise.all(tabs.map((tab) => paste(tab, games)));
    for (const tab of tabs) await waitForPrompt(tab, kAgain);
    for (const tab of tabs) {
      await tab.waitForFunction(() => document.querySelector('#stats dd')?.textContent === '60', { timeout: 10000 });
    }
    await tabs[0].reload();
    await waitForPrompt(tabs[0], kBegin);
    assert.equal((await figuresShown(tabs[0])).Games, '60');
    const boards = (await tableRows(tabs[0])).map((row) => row[1].replace(/, game \d+$/, ''));
    assert.deepEqual([...new Set(boards)].sort(), ['seed 21', 'seed 22']);
    assert.equal(boards.length, 60);
    await context.close();
  });

  it('forget, once confirmed; the download, a file of every game, and the CSV for a spreadsheet', async () => {
    const page = await openPage(browser(), { width: 1280, height: 800, hash: `#seed=${kExample}`, now: 1796945400, zone: 'UTC' });
    await catchDownloads(page);
    await playGame(page, 'psqr');
    await page.click('#download');
    await page.click('#spreadsheet');
    await page.waitForFunction(() => window.downloads.length === 2);
    const [file, csv] = await downloaded(page);
    assert.equal(JSON.parse(file).format, 'tessan-games');
    assert.equal(JSON.parse(file).games.length, 1);
    assert.equal(
      csv,
      'No.,played on,started (UTC),ended (UTC),link,seed,game,day,order,total,best,answer shown\r\n' +
        `1,2026-12-10,2026-12-10T23:30:00Z,2026-12-10T23:30:00Z,#seed=${kExample},${kExample},1,,psqr,20,20,\r\n`,
    );
    // The table names its counting column as the spreadsheet does.
    assert.equal(await page.$eval('#games thead th', (th) => th.textContent), 'No.');

    await page.click('#forget');
    assert.match(await shownText(page, 'forget-confirm'), /^Forget the one game kept in this browser, for good\?/);
    await page.click('#forget-no');
    assert.equal((await tableRows(page)).length, 1);
    await page.click('#forget');
    await page.click('#forget-yes');
    assert.deepEqual(await tableRows(page), []);
    await page.reload();
    await waitForPrompt(page, kBegin);
    assert.deepEqual(await tableRows(page), []);
    assert.deepEqual(await figuresShown(page), {});
    await page.close();
  });
});

describe('storage that fails, and stored data that does not read', () => {
  it('storage that throws: the page plays, lists the page\'s games, and says so once', async () => {
    const page = await openPage(browser(), { width: 1000, height: 900, hash: `#seed=${kExample}` });
    // As a private window that refuses writes, from the next load on.
    await page.evaluateOnNewDocument(() => {
      Storage.prototype.setItem = () => {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      };
    });
    await page.reload();
    await waitForPrompt(page, kBegin);
    assert.match(await shownText(page, 'storage'), /^Games are not kept in this browser/);
    await playGame(page, 'pqrs');
    assert.deepEqual((await tableRows(page)).map((row) => row[2]), ['17']);
    assert.deepEqual(page.errors ?? [], []);
    await page.close();
  });

  it('storage turned off altogether: the same', async () => {
    const page = await openPage(browser(), { width: 1000, height: 900, hash: `#seed=${kExample}` });
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'localStorage', {
        get() {
          throw new DOMException('Access is denied for this document.', 'SecurityError');
        },
      });
    });
    await page.reload();
    await waitForPrompt(page, kBegin);
    assert.match(await shownText(page, 'storage'), /^Games are not kept in this browser/);
    await playGame(page, 'pqrs');
    assert.equal((await tableRows(page)).length, 1);
    assert.deepEqual(page.errors ?? [], []);
    await page.close();
  });

  it('data that does not read is left as it is, said, and the games that read listed', async () => {
    const page = await openPage(browser(), { width: 1000, height: 900, hash: '#seed=5' });
    const stored = JSON.stringify({
      version: 1,
      games: [[1796945400000, 5, 1, null, '2026-12-10', 'pqrs', 9, 12, 0], ['not', 'a', 'game']],
    });
    await page.evaluate((text) => localStorage.setItem('tessan.games', text), stored);
    await page.reload();
    await waitForPrompt(page, kBegin);
    await page.waitForSelector('#storage:not([hidden])');
    assert.equal(
      await shownText(page, 'storage'),
      'One stored record could not be read in full by this version of the page: it is left as it is, and goes into "Download my games".',
    );
    assert.equal(await page.evaluate(() => localStorage.getItem('tessan.games')), stored);
    assert.deepEqual(await tableRows(page), [['1', 'seed 5', '9', '12']]);
    await playGame(page, 'pqrs');
    assert.equal((await tableRows(page)).length, 2);
    assert.deepEqual(page.errors ?? [], []);
    await page.close();
  });
});

describe('the board of the day on the player\'s own calendar', () => {
  const kDay = 86400;
  // 23:30 UTC on three days one after another, and the next day's noon.
  const kEvenings = [1796945400, 1796945400 + kDay, 1796945400 + 2 * kDay];
  for (const [zone, dates] of [
    ['Asia/Tokyo', ['2026-12-11', '2026-12-12', '2026-12-13']],
    ['America/Los_Angeles', ['2026-12-10', '2026-12-11', '2026-12-12']],
  ]) {
    it(`a streak of three days, in ${zone}`, async () => {
      const context = await browser().createBrowserContext();
      for (const [i, now] of kEvenings.entries()) {
        const page = await openPage(browser(), { width: 390, height: 844, touch: true, hash: '#day', now, zone, context });
        assert.match(await shownText(page, 'seed'), new RegExp(`^Board of ${dates[i]} `));
        assert.equal(await shownText(page, 'today'), null);
        await playGame(page, 'pqrs');
        assert.match(await shownText(page, 'today'), /^Today's board is played: \d+, best \d+\. The next board comes at midnight, in \d+ h \d\d min\.$/);
        assert.equal((await figuresShown(page))['Days in a row'], `${i + 1} (longest ${i + 1})`);
        if (i === kEvenings.length - 1) {
          // The games, the figures and the chart, no wider than the phone.
          assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= 390));
          await page.evaluate(() => document.getElementById('yours').scrollIntoView());
          await page.screenshot({ path: `${webBuild}/streak-390x844-${zone.replace('/', '-')}.png` });
        }
        await page.close();
      }
      // A past date's board is kept, but counts for no streak.
      const late = await openPage(browser(), { width: 1000, height: 900, hash: `#day=${dates[0]}`, now: kEvenings[2] + kDay, zone, context });
      await playGame(late, 'pqrs');
      assert.equal((await figuresShown(late))['Days in a row'], '3 (longest 3)');
      assert.equal((await tableRows(late)).length, 4);
      await late.close();
      await context.close();
    });
  }
});

describe('sharing', () => {
  let server;
  let address;
  before(async () => {
    const body = await readFile(pagePath());
    server = createServer((request, response) => {
      response.writeHead(200, { 'content-type': 'text/html; charset=utf-8' });
      response.end(body);
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    address = `http://127.0.0.1:${server.address().port}/tessan/`;
  });
  after(() => server?.close());

  it('opens the share sheet where the browser offers one, with the line and the address', async () => {
    const phone = await openPage(browser(), { width: 390, height: 844, touch: true, hash: `#seed=${kExample}`, url: address });
    // A phone's browser, which offers the share sheet from the start.
    await phone.evaluateOnNewDocument(() => {
      window.shared = [];
      navigator.share = async (data) => {
        window.shared.push(data);
      };
    });
    await phone.reload();
    await waitForPrompt(phone, kBegin);
    await playGame(phone, 'pqrs');
    assert.equal(await shownText(phone, 'copy'), 'Share');
    await phone.click('#copy');
    await phone.waitForFunction(() => window.shared.length === 1);
    assert.deepEqual(await phone.evaluate(() => window.shared), [
      { text: `Tessan, seed ${kExample}: 17, best 20`, url: `${address}#seed=${kExample}` },
    ]);
    await phone.close();
  });

  it('copies the line and the address where it offers none', async () => {
    const page = await openPage(browser(), { width: 1280, height: 800, hash: `#seed=${kExample}`, url: address });
    await page.evaluate(() => {
      window.copied = [];
      navigator.clipboard.writeText = async (text) => {
        window.copied.push(text);
      };
    });
    await playGame(page, 'pqrs');
    await page.click('#copy');
    await page.waitForFunction(() => window.copied.length === 1);
    assert.deepEqual(await page.evaluate(() => window.copied), [
      `Tessan, seed ${kExample}: 17, best 20\n${address}#seed=${kExample}`,
    ]);
    await page.close();
  });
});

describe('the answer on request', () => {
  it('shows the best and the orders that reach it, and the game is kept as shown it', async () => {
    const page = await openPage(browser(), { width: 1280, height: 800, hash: `#seed=${kExample}` });
    assert.equal(await shownText(page, 'show-answer'), null);
    await enter(page, '');
    await waitForPrompt(page, kPrompt);
    await page.click('#show-answer');
    assert.equal(await shownText(page, 'answer'), 'Best on this board: 20, by p s q r, q s p r, s p q r or s q p r.');
    assert.equal(await shownText(page, 'show-answer'), null);
    await playMoves(page, 'psqr');
    await waitForPrompt(page, kAgain);
    assert.match(await shownText(page, 'review'), /^You: p s q r, 20 \(with the answer shown\)$/m);
    const [row] = await tableRows(page);
    assert.deepEqual(row, ['1', `seed ${kExample}`, '20 answer shown', '20']);
    assert.deepEqual(await figuresShown(page), { Games: '1', Perfect: '0 (0%)', 'Longest perfect run': '0' });
    // The next game starts with the answer hidden again.
    await enter(page, 'y');
    await waitForPrompt(page, kPrompt);
    assert.equal(await shownText(page, 'answer'), null);
    assert.notEqual(await shownText(page, 'show-answer'), null);
    await page.close();
  });
});

describe('the form that plays a typed seed', () => {
  it('plays a seed and a game, and says what is wrong with anything else', async () => {
    const page = await openPage(browser(), { width: 1280, height: 800 });
    await page.type('#form-seed', 'forty-two');
    await page.click('#board-form button');
    assert.match(await shownText(page, 'form-error'), /^That is not a seed/);
    await page.click('#form-seed', { clickCount: 3 });
    await page.type('#form-seed', String(kExample));
    await page.type('#form-game', '2');
    await page.click('#board-form button');
    await waitForPrompt(page, kBegin);
    assert.equal(await shownText(page, 'form-error'), null);
    assert.equal(await shownText(page, 'seed'), `Seed ${kExample}, from game 2`);
    await enter(page, '');
    await waitForPrompt(page, kPrompt);
    const { stdout } = await runNative(moment(kExample).stamp, '\np\nq\nr\ns\ny\n');
    const board = await firstBoard(page);
    assert.ok(stdout.split(kAgain)[1].includes(board), board);
    await page.close();
  });
});

describe('a later version, another browser, and many games', () => {
  it('games of a later version are read where they can be, never written over, and said', async () => {
    const page = await openPage(browser(), { width: 1000, height: 900, hash: '#seed=5' });
    const later = JSON.stringify([3, 1796945400000, 1796945300000, 9, 1, null, '2026-12-10', 'srqp', 8, 12, 0, 'a field of its own']);
    const key = 'tessan.game.9.1.1796945400000';
    await page.evaluate((k, text) => localStorage.setItem(k, text), key, later);
    await page.reload();
    await waitForPrompt(page, kBegin);
    assert.match(await shownText(page, 'storage'), /^A later version of this page has kept games in this browser/);
    await playGame(page, 'pqrs');
    assert.equal((await tableRows(page)).length, 2);
    assert.equal(await page.evaluate((k) => localStorage.getItem(k), key), later);
    assert.deepEqual(page.errors ?? [], []);
    await page.close();
  });

  it('a file downloaded in one browser brings the games, the figures and the streak to another', async () => {
    const kDay = 86400;
    const evenings = [1796945400, 1796945400 + kDay];
    const one = await browser().createBrowserContext();
    let file;
    let figures;
    for (const now of evenings) {
      const page = await openPage(browser(), { width: 1280, height: 800, now, zone: 'UTC', context: one });
      await playGame(page, 'pqrs');
      await catchDownloads(page);
      await page.click('#download');
      await page.waitForFunction(() => window.downloads.length === 1);
      [file] = await downloaded(page);
      figures = await figuresShown(page);
      await page.close();
    }
    await one.close();
    assert.equal(figures['Days in a row'], '2 (longest 2)');

    const other = await openPage(browser(), { width: 1280, height: 800, now: evenings[1] + 600, zone: 'UTC' });
    assert.equal(await shownText(other, 'restore'), 'Add games from a file');
    assert.equal(await addFile(other, file), 'From the file: 2 games added.');
    assert.deepEqual(await figuresShown(other), figures);
    // However often it is added, no game twice.
    assert.equal(await addFile(other, file), 'From the file: no game added, 2 already kept.');
    assert.equal((await tableRows(other)).length, 2);
    // A file that is not one of games changes nothing.
    assert.match(await addFile(other, 'not a file of games'), /^This is not a file of Tessan games, so nothing was added/);
    assert.equal((await tableRows(other)).length, 2);
    await other.close();
  });

  it('past 100 games, the table numbers on from the games before it, one stop of the Tab key', async () => {
    const page = await openPage(browser(), { width: 1280, height: 800, hash: '#seed=5' });
    assert.equal(await addFile(page, fileOfGames(105)), 'From the file: 105 games added.');
    const rows = await tableRows(page);
    assert.equal(rows.length, 100);
    assert.deepEqual([rows[0][0], rows.at(-1)[0]], ['6', '105']);
    assert.equal(await shownText(page, 'earlier'), 'The 5 games before these are in the download.');
    // From the answer line to "Download my games": the table is one stop.
    await page.focus('#answer-line');
    let stops = 0;
    while ((await page.evaluate(() => document.activeElement.id)) !== 'download') {
      await page.keyboard.press('Tab');
      assert.ok(++stops < 20, `${stops} stops`);
    }
    // The arrow keys go from one board to the next.
    await page.focus('#games tbody tr:last-child a');
    await page.keyboard.press('ArrowUp');
    assert.equal(await page.evaluate(() => document.activeElement.closest('tr').cells[0].textContent), '104');
    await page.keyboard.press('Home');
    assert.equal(await page.evaluate(() => document.activeElement.closest('tr').cells[0].textContent), '6');
    await page.close();
  });
});

describe('midnight', () => {
  it('a board of the day started at 23:59 in Tokyo and ended after midnight counts for its date', async () => {
    const now = Date.parse('2026-12-11T23:59:55+09:00') / 1000;
    const page = await openPage(browser(), { width: 1280, height: 800, now, running: true, zone: 'Asia/Tokyo' });
    assert.match(await shownText(page, 'seed'), /^Board of 2026-12-11 /);
    await enter(page, '');
    await waitForPrompt(page, kPrompt);
    // The first board is on the screen before midnight; the game ends after.
    await page.waitForFunction(() => new Date(Date.now()).getDate() === 12, { timeout: 10000 });
    await playMoves(page, 'pqrs');
    await waitForPrompt(page, kAgain);
    const figures = await figuresShown(page);
    await page.close();
    assert.equal(figures['Days in a row'], '1 (longest 1)');
  });
});
