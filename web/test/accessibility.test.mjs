// The page as tools that speak for players judge it, in Chromium: axe
// finds no violation after loading, in the middle of a game, after a game
// or after quit, on a phone and on a laptop; on Lighthouse's phone, the
// text a player reads is legible (12 px or more) as Lighthouse counts it,
// and nothing on the screen moves while the site loads on a slow phone;
// and the page says what it is to a search engine.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { after, before, describe, it } from 'node:test';
import {
  browserForTests,
  newPage,
  enter,
  kAgain,
  kPrompt,
  openPage,
  playMoves,
  sleep,
  waitForPrompt,
} from './chromium.mjs';
import { siteFolder } from './paths.mjs';
import { SiteServer } from './site-server.mjs';

const axeSource = await readFile(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

const browser = browserForTests();

// The violations that axe finds on `page`, each as its rule and the
// elements it found.
async function violations(page) {
  await page.evaluate(axeSource);
  return page.evaluate(async () => {
    const { violations: found } = await window.axe.run(document, { resultTypes: ['violations'] });
    return found.map(({ id, nodes }) => `${id}: ${nodes.map((node) => node.target.join(' ')).join(', ')}`);
  });
}

// The share of the page's text, counted in characters shown, whose size is
// 12 px or more, as Lighthouse's audit of font sizes counts it.
function legibleShare(page) {
  return page.evaluate(() => {
    let all = 0;
    let legible = 0;
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const parent = node.parentElement;
      if (!parent?.checkVisibility() || parent.closest('script, style, noscript')) continue;
      const length = node.data.replace(/\s/g, '').length;
      all += length;
      if (parseFloat(getComputedStyle(parent).fontSize) >= 12) legible += length;
    }
    return legible / all;
  });
}

describe('axe', () => {
  for (const [width, height, touch] of [[390, 844, true], [1280, 800, false]]) {
    it(`${width} by ${height}: no violation after loading, mid-game, after a game and after quit`, async () => {
      const page = await openPage(browser(), { width, height, touch, hash: '#seed=1733805020' });
      const found = { loaded: await violations(page) };
      await enter(page, '');
      await playMoves(page, 'pq');
      await waitForPrompt(page, kPrompt);
      found.midGame = await violations(page);
      await playMoves(page, 'rs');
      await waitForPrompt(page, kAgain);
      await page.waitForSelector('#review:not([hidden])');
      found.afterGame = await violations(page);
      await enter(page, 'quit');
      await page.waitForSelector('#ended:not([hidden])');
      found.afterQuit = await violations(page);
      await page.close();
      assert.deepEqual(found, { loaded: [], midGame: [], afterGame: [], afterQuit: [] });
    });
  }
});

describe('Lighthouse\'s phone, 412 by 823', () => {
  it('shows legible text, nearly all of it', async () => {
    const page = await openPage(browser(), { width: 412, height: 823, touch: true });
    await enter(page, '');
    await playMoves(page, 'pqrs');
    await waitForPrompt(page, kAgain);
    const share = await legibleShare(page);
    await page.close();
    assert.ok(share >= 0.9, `${(share * 100).toFixed(1)}% legible`);
  });
});

describe('the site loading on a slow phone, 412 by 823', () => {
  const server = new SiteServer(siteFolder(), '/tessan/', { gzip: true });
  before(() => server.start());
  after(() => server.stop());

  it('moves nothing on the screen: what comes, comes in its place', async () => {
    const page = await newPage(browser());
    await page.evaluateOnNewDocument(() => {
      window.shifts = [];
      new PerformanceObserver((list) => {
        for (const shift of list.getEntries()) {
          const names = shift.sources.map(({ node }) => (node?.id ? `#${node.id}` : node?.nodeName ?? '?'));
          window.shifts.push(`${shift.value.toFixed(3)} ${names.join(' ')}`);
        }
      }).observe({ type: 'layout-shift', buffered: true });
    });
    const cdp = await page.createCDPSession();
    // As slow as Lighthouse's phone is taken to be.
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await page.setViewport({ width: 412, height: 823, isMobile: true, hasTouch: true, deviceScaleFactor: 1.75 });
    await page.goto(server.address);
    await waitForPrompt(page, ' Press any key to begin');
    await sleep(1500);
    const shifts = await page.evaluate(() => window.shifts);
    await page.close();
    assert.deepEqual(shifts, []);
  });
});

describe('the page\'s head', () => {
  it('says what the page is, in its language', async () => {
    const page = await openPage(browser(), { width: 1280, height: 800 });
    const head = await page.evaluate(() => ({
      description: document.querySelector('meta[name="description"]')?.content ?? '',
      lang: document.documentElement.lang,
    }));
    await page.close();
    assert.match(head.description, /propositional logic/);
    assert.equal(head.lang, 'en');
  });
});
