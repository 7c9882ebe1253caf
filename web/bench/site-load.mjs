// Times loads of the site, served over HTTP on 127.0.0.1, to the game's
// banner: a first visit, in a new browser context, against the baseline (a
// bare page of the banner as text and one text input, served the same
// way, in a new context too) and against the one-file page served the
// same way, which has no worker; and, in the context of the first visit
// once its worker is active, a return visit, which the worker serves from
// its cache. The three take turns, each round starting with the next.
// Then, once, how soon the worker stops while a page that it served waits
// for an answer.
//
//   node bench/site-load.mjs [LOADS]
//
// after the web and play presets.
import { copyFile, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launch } from '../test/chromium.mjs';
import { pagePath, siteFolder } from '../test/paths.mjs';
import { SiteServer } from '../test/site-server.mjs';
import { barePage, median, timeToBanner } from './load-timing.mjs';

const loads = Number(process.argv[2] ?? 11);

const baselineFolder = await mkdtemp(join(tmpdir(), 'tessan-baseline-'));
await writeFile(join(baselineFolder, 'index.html'), barePage());
await copyFile(pagePath(), join(baselineFolder, 'tessan.html'));
const baseline = new SiteServer(baselineFolder, '/baseline/');
const site = new SiteServer(siteFolder(), '/tessan/');
await baseline.start();
await site.start();

// Waits until a worker controls `page` and is active.
const workerReady = (page) =>
  page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    if (registration.active.state !== 'activated') {
      await new Promise((resolve) => registration.active.addEventListener('statechange', resolve));
    }
  });

// Each load starts after a pause, so that it does not share the machine
// with the end of the one before (the closing of its page or context, the
// worker's writing of its cache).
const kQuietMs = 500;
const quiet = () => new Promise((resolve) => setTimeout(resolve, kQuietMs));

// The first visit and the return visit, in milliseconds.
async function visits(browser) {
  const context = await browser.createBrowserContext();
  const first = await context.newPage();
  await quiet();
  const firstMs = await timeToBanner(first, site.address);
  await workerReady(first);
  await first.close();
  const returning = await context.newPage();
  await quiet();
  const returnMs = await timeToBanner(returning, site.address);
  await context.close();
  return [firstMs, returnMs];
}

// A load of the page at `address` in a new context, in milliseconds.
async function coldLoad(browser, address) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await quiet();
  const ms = await timeToBanner(page, address);
  await context.close();
  return ms;
}

// Seconds until the worker that served a page that waits is stopped, by
// the browser, for having nothing to do; or null if it still runs after
// `limit` seconds.
async function idleWorker(browser, limit) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await timeToBanner(page, site.address);
  await workerReady(page);
  await page.reload();
  const session = await page.createCDPSession();
  let running = true;
  session.on('ServiceWorker.workerVersionUpdated', ({ versions }) => {
    running = versions.some((version) => version.runningStatus !== 'stopped');
  });
  await session.send('ServiceWorker.enable');
  const start = Date.now();
  while (running && Date.now() - start < limit * 1000) {
    await new Promise((resolve) => setTimeout(resolve, 250));
  }
  const seconds = running ? null : (Date.now() - start) / 1000;
  await context.close();
  return seconds;
}

const browser = await launch();
const times = { baseline: [], page: [], first: [], return: [] };
const others = {
  baseline: () => coldLoad(browser, baseline.address),
  page: () => coldLoad(browser, `${baseline.address}tessan.html`),
};
let idle;
try {
  // Warms the disk cache and Chromium itself.
  for (const load of Object.values(others)) await load();
  await visits(browser);
  const turns = ['baseline', 'page', 'site'];
  for (let i = 0; i < loads; ++i) {
    for (let j = 0; j < turns.length; ++j) {
      const which = turns[(i + j) % turns.length];
      if (which === 'site') {
        const [first, again] = await visits(browser);
        times.first.push(first);
        times.return.push(again);
      } else {
        times[which].push(await others[which]());
      }
    }
  }
  idle = await idleWorker(browser, 90);
} finally {
  await browser.close();
  await site.stop();
  await baseline.stop();
  await rm(baselineFolder, { recursive: true, force: true });
}
const base = median(times.baseline);
for (const [name, ms] of Object.entries(times)) {
  const ratio = (median(ms) / base).toFixed(2);
  console.log(`${name}: ${ms.map(Math.round).join(' ')} ms, median ${median(ms).toFixed(0)}, ${ratio} of the baseline`);
}
console.log(`return visit / first visit, medians: ${(median(times.return) / median(times.first)).toFixed(2)}`);
console.log(
  idle === null
    ? 'the worker still ran after 90 s of waiting'
    : `the worker stopped after ${idle.toFixed(1)} s of waiting`,
);
