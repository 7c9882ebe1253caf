// The site in Chromium, served on 127.0.0.1 as a host of project pages
// serves it: an app that Chromium can install, whose worker keeps it after
// one visit, that plays whole games with the server gone, that fits a
// phone's whole screen as an installed app does, and that takes a new
// version at the latest on the second visit; under a path and at the root
// alike. And the one-file page from disk, which registers no worker.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdtemp, readdir, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import {
  boardIn,
  browserForTests,
  countScheduled,
  enter,
  kAgain,
  kBegin,
  kPrompt,
  pageUrl,
  playMoves,
  scheduledWhileWaiting,
  screen,
  shownText,
  tapAnswer,
  waitForPrompt,
} from './chromium.mjs';
import { siteFolder, webBuild } from './paths.mjs';
import { SiteServer } from './site-server.mjs';

// At this second the first game's board is the rules' worked example: p q
// r s scores 17, and the best is 20.
const kHash = '#seed=1733805020';

const browser = browserForTests();

// A new page of `width` by `height` CSS px (a phone's, with touch, if
// `touch`), that keeps what the page reports as errors and what its policy
// refuses, opened at `address` and waiting at the game's first question.
async function visit(address, { width = 1280, height = 800, touch = false } = {}) {
  const page = await browser().newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(`${error}`));
  page.on('console', (message) => {
    if (message.type() === 'error') page.errors.push(message.text());
  });
  await page.evaluateOnNewDocument(() => {
    window.refused = [];
    document.addEventListener('securitypolicyviolation', (event) => {
      window.refused.push(`${event.violatedDirective} ${event.blockedURI}`);
    });
  });
  await countScheduled(page);
  await page.setViewport({ width, height, isMobile: touch, hasTouch: touch });
  await page.goto(address);
  await waitForPrompt(page, kBegin);
  return page;
}

// Waits until a worker controls the page and is active; returns its scope.
function workerOf(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    const worker = registration.active;
    if (worker.state !== 'activated') {
      await new Promise((resolve) => worker.addEventListener('statechange', resolve));
    }
    if (!navigator.serviceWorker.controller) {
      await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
    }
    return registration.scope;
  });
}

// The caches of the page's origin, each as the SHA-256 (in hex) of every
// response it keeps, by address.
function cachesOf(page) {
  return page.evaluate(async () => {
    const hex = (bytes) => Array.from(new Uint8Array(bytes), (b) => b.toString(16).padStart(2, '0')).join('');
    const all = {};
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      all[name] = {};
      for (const request of await cache.keys()) {
        const bytes = await (await cache.match(request)).arrayBuffer();
        all[name][request.url] = hex(await crypto.subtle.digest('SHA-256', bytes));
      }
    }
    return all;
  });
}

// The SHA-256 (in hex) of every file of the site in `folder` but the
// worker, by its address under `address`.
async function digestsOf(folder, address) {
  const digests = {};
  for (const name of await readdir(folder)) {
    if (name === 'sw.js') continue;
    const bytes = await readFile(join(folder, name));
    digests[address + name] = createHash('sha256').update(bytes).digest('hex');
  }
  return digests;
}

// What Chromium makes of the page's manifest: the manifest as it resolved
// it, its errors, and the reasons it would not install the app.
async function appOf(page) {
  const session = await page.createCDPSession();
  const { errors, manifest } = await session.send('Page.getAppManifest');
  const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
  await session.detach();
  return { errors, manifest, installabilityErrors };
}

// Plays a whole game, `moves` typed, and returns the review's text.
async function playGame(page, moves) {
  await enter(page, '');
  await playMoves(page, moves);
  await waitForPrompt(page, kAgain);
  await page.waitForSelector('#review:not([hidden])');
  return shownText(page, 'review');
}

describe('the site served under /tessan/', () => {
  const server = new SiteServer(siteFolder(), '/tessan/');
  let address;
  let firstPage;
  let firstCache;
  before(async () => {
    address = await server.start();
  });
  after(() => server.stop().catch(() => {}));

  it('is an app that Chromium would install, as its manifest says', async () => {
    firstPage = await visit(address);
    await workerOf(firstPage);
    const { errors, manifest, installabilityErrors } = await appOf(firstPage);
    assert.deepEqual(errors, []);
    assert.deepEqual(installabilityErrors, []);
    assert.equal(manifest.name, 'Tessan');
    assert.equal(manifest.display, 'kStandalone');
    for (const field of ['startUrl', 'scope', 'id']) assert.equal(manifest[field], address, field);
    assert.deepEqual(
      manifest.icons.map((icon) => `${icon.url} ${icon.sizes}`),
      [`${address}icon-192.png 192x192`, `${address}icon-512.png 512x512`, `${address}icon-maskable-512.png 512x512`],
    );
    assert.deepEqual(await firstPage.evaluate(() => window.refused), []);
    assert.deepEqual(firstPage.errors, []);
  });

  it('keeps every file of the site with its worker after the first visit', async () => {
    assert.equal(await workerOf(firstPage), address);
    const kept = await cachesOf(firstPage);
    const names = Object.keys(kept);
    assert.equal(names.length, 1, names.join(', '));
    assert.ok(names[0].includes(address), names[0]);
    assert.deepEqual(kept[names[0]], await digestsOf(siteFolder(), address));
    firstCache = names[0];
    // Nothing new to tell on a first visit.
    assert.equal(await shownText(firstPage, 'new-version'), null);
  });

  it('schedules nothing while the game waits', async () => {
    await firstPage.focus('#answer-line');
    assert.deepEqual(await scheduledWhileWaiting(firstPage), { timers: 0, frames: 0, idle: 0, observed: 0 });
  });

  it('with the server gone, opens again and plays whole games, on a seed and the board of the day', async () => {
    await server.stop();
    await firstPage.reload();
    await waitForPrompt(firstPage, kBegin);

    const seeded = await visit(address + kHash);
    assert.match(await playGame(seeded, 'pqrs'), /^You: p q r s, 17$/m);
    assert.match(await shownText(seeded, 'review'), /^Best on this board: 20, by /m);
    await seeded.close();

    const day = await visit(`${address}index.html?from=home#day`);
    assert.match(await shownText(day, 'seed'), /^Board of \d{4}-\d\d-\d\d \(seed \d+\)$/);
    assert.match(await playGame(day, 'srqp'), /^You: s r q p, \d+$/m);
    assert.deepEqual(day.errors, []);
    await day.close();
  });

  for (const [width, height] of [[390, 844], [360, 800]]) {
    it(`as an installed app, fills a phone's whole ${width} by ${height} screen, and no more`, async () => {
      // An app shown standalone has the whole screen, with no bar of the
      // browser's: the window is the screen. (Chromium's protocol does not
      // emulate the display-mode media feature, and the page's style does
      // not ask for it.)
      const page = await visit(address, { width, height, touch: true });
      const tap = (answer) => tapAnswer(page, answer);
      await tap('Enter');
      for (const move of 'qpsr') {
        await waitForPrompt(page, kPrompt);
        await tap(move);
      }
      await waitForPrompt(page, kAgain);
      await page.waitForSelector('#review:not([hidden])');
      await page.screenshot({ path: `${webBuild}/site-standalone-${width}x${height}.png` });
      const shown = await page.evaluate(() => {
        const rect = (selector) => document.querySelector(selector).getBoundingClientRect().toJSON();
        return {
          width: document.documentElement.scrollWidth,
          answers: [...document.querySelectorAll('#answers button')].map((button) =>
            button.getBoundingClientRect().toJSON(),
          ),
          review: rect('#review'),
          line: rect('#answer-line'),
        };
      });
      await page.close();
      // The page goes on below the screen (the table of games, how to
      // play), but never past its sides.
      assert.ok(shown.width <= width, JSON.stringify(shown));
      assert.equal(shown.answers.length, 3);
      for (const rect of [...shown.answers, shown.review, shown.line]) {
        const inSight = rect.left >= 0 && rect.top >= 0 && rect.right <= width && rect.bottom <= height;
        assert.ok(inSight, JSON.stringify(rect));
      }
    });
  }

  describe('a new version, published in its place', () => {
    let newFolder;
    before(async () => {
      // The same site, but for a line in the page's head that tells the
      // versions apart.
      newFolder = await mkdtemp(join(tmpdir(), 'tessan-site-'));
      const page = await readFile(join(siteFolder(), 'index.html'), 'utf8');
      const changed = page.replace('</head>', '<meta name="version" content="new">\n</head>');
      await writeFile(join(newFolder, 'index.html'), changed);
      const script = fileURLToPath(new URL('../build-site.mjs', import.meta.url));
      await promisify(execFile)(process.execPath, [script, newFolder]);
      server.folder = newFolder;
      await server.start();
    });
    after(() => rm(newFolder, { recursive: true, force: true }));

    const versionOf = (page) => page.evaluate(() => document.querySelector('meta[name="version"]')?.content ?? 'old');

    it('is announced on the first visit after it, which the version before serves', async () => {
      const page = await visit(address);
      assert.equal(await versionOf(page), 'old');
      await page.waitForSelector('#new-version:not([hidden])', { timeout: 20000 });
      assert.match(await shownText(page, 'new-version'), /^A new version of Tessan is ready\.\s+Load it$/);
      await page.screenshot({ path: `${webBuild}/site-new-version.png` });
      // The page that was open all along hears of it too.
      await firstPage.waitForSelector('#new-version:not([hidden])');
      await page.close();
    });

    it('is kept whole, and the version before is gone', async () => {
      // The notice comes as the new worker takes over, before it has
      // finished removing the version before.
      await workerOf(firstPage);
      const kept = await cachesOf(firstPage);
      const names = Object.keys(kept);
      assert.equal(names.length, 1, JSON.stringify(kept, null, 1));
      assert.notEqual(names[0], firstCache);
      assert.deepEqual(kept[names[0]], await digestsOf(newFolder, address));
    });

    it('opens on the second visit, or at once from the notice, on the board in play', async () => {
      const page = await visit(address + kHash);
      assert.equal(await versionOf(page), 'new');
      assert.equal(await shownText(page, 'new-version'), null);
      await page.close();

      // From the notice, in the middle of a game: it asks first, and the
      // new version opens on the same board.
      const [, date] = /^Board of (\S+) /.exec(await shownText(firstPage, 'seed'));
      await enter(firstPage, '');
      await playMoves(firstPage, 'p');
      await waitForPrompt(firstPage, kPrompt);
      const board = boardIn(await screen(firstPage));
      await firstPage.click('#new-version button');
      assert.match(await shownText(firstPage, 'new-version'), /^Loading it ends this game; its board opens again/);
      const [loadAnyway] = await firstPage.$$('xpath/.//p[@id="new-version"]/button[.="Load anyway"]');
      await Promise.all([firstPage.waitForNavigation(), loadAnyway.click()]);
      await waitForPrompt(firstPage, kBegin);
      assert.equal(await versionOf(firstPage), 'new');
      assert.equal(new URL(firstPage.url()).hash, `#day=${date}`);
      await enter(firstPage, '');
      await waitForPrompt(firstPage, kPrompt);
      assert.equal(boardIn(await screen(firstPage)), board);
      assert.deepEqual(firstPage.errors, []);
      await firstPage.close();
    });
  });
});

describe('the site served at the root of its host', () => {
  const server = new SiteServer(siteFolder(), '/');
  after(() => server.stop().catch(() => {}));

  it('is an app too, kept by its worker, and opens with the server gone', async () => {
    const address = await server.start();
    const page = await visit(address);
    assert.equal(await workerOf(page), address);
    const { manifest, installabilityErrors } = await appOf(page);
    assert.deepEqual(installabilityErrors, []);
    for (const field of ['startUrl', 'scope', 'id']) assert.equal(manifest[field], address, field);
    await server.stop();
    await page.reload();
    await waitForPrompt(page, kBegin);
    await enter(page, '');
    await waitForPrompt(page, kPrompt);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

describe('the one-file page, from disk', () => {
  it('registers no worker, and writes no error', async () => {
    const registered = [];
    const page = await browser().newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(`${error}`));
    page.on('console', (message) => {
      if (['error', 'warn'].includes(message.type())) errors.push(message.text());
    });
    await page.exposeFunction('registered', (script) => registered.push(script));
    await page.evaluateOnNewDocument(() => {
      const workers = navigator.serviceWorker;
      if (!workers) return;
      const register = workers.register.bind(workers);
      workers.register = (script, options) => {
        window.registered(`${script}`);
        return register(script, options);
      };
    });
    await page.goto(pageUrl());
    await waitForPrompt(page, kBegin);
    await enter(page, '');
    await waitForPrompt(page, kPrompt);
    await page.waitForFunction(() => document.readyState === 'complete');
    await new Promise((resolve) => setTimeout(resolve, 500));
    const workers = browser().targets().filter((target) => target.type() === 'service_worker');
    await page.close();
    assert.deepEqual(registered, []);
    assert.deepEqual(errors, []);
    assert.deepEqual(workers.map((target) => target.url()).filter((url) => url.startsWith('file:')), []);
  });
});
