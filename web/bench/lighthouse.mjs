// Scores the site with Lighthouse against a bare text page, as a phone
// loads them from a host: the site (build/web/site/) and a page of the
// game's banner in a <pre> with one text input, with the site's own
// charset, viewport and title, both served over HTTP on 127.0.0.1 under a
// path of their own, with text compressed by gzip as a static host sends
// it. Lighthouse runs in mobile mode with its simulated throttling, each
// run in a new Chromium with a new profile; after a run of each page that
// is not counted, the pages take turns, each round starting with the
// next. For each page it prints the performance scores, the Total
// Blocking Time and the Largest Contentful Paint of each run and their
// medians, the legible-text audit (font-size) and the bytes transferred.
// A benchmark, not a test: it fails only if something fails to run.
//
//   node bench/lighthouse.mjs [RUNS [FOLDER...]]
//
// after the web and play presets; 3 runs of each page by default, and each
// FOLDER, such as an earlier build of the site, joins the rotation. Its
// packages (Lighthouse, Chrome's launcher) are this folder's own, not the
// page's: it installs them with npm ci on first use and after
// package-lock.json changes.
import { spawnSync } from 'node:child_process';
import { statSync } from 'node:fs';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { kChromium, kChromiumFlags } from '../test/chromium.mjs';
import { siteFolder } from '../test/paths.mjs';
import { SiteServer } from '../test/site-server.mjs';
import { barePage, median } from './load-timing.mjs';

const runs = Number(process.argv[2] ?? 3);
if (!Number.isInteger(runs) || runs < 1) {
  console.error('usage: node bench/lighthouse.mjs [RUNS [FOLDER...]], RUNS a whole number from 1');
  process.exit(2);
}
const others = process.argv.slice(3);

// Installs this folder's packages unless they are installed already from
// the lock file as it is: npm records what it installed in
// node_modules/.package-lock.json, which is older than the lock file once
// the lock file changes.
const here = fileURLToPath(new URL('.', import.meta.url));
function installed() {
  try {
    return statSync(`${here}package-lock.json`).mtimeMs < statSync(`${here}node_modules/.package-lock.json`).mtimeMs;
  } catch {
    return false;
  }
}
if (!installed()) {
  // npm's report goes with the other messages, not among the figures.
  const npm = spawnSync('npm', ['ci', '--no-audit', '--no-fund'], { cwd: here, stdio: ['ignore', 2, 2] });
  if (npm.status !== 0) throw new Error(`npm ci in ${here} failed`);
}
const { default: lighthouse } = await import('lighthouse');
const chromeLauncher = await import('chrome-launcher');

// The performance category, and the legible-text audit besides.
const kConfig = {
  extends: 'lighthouse:default',
  settings: { onlyCategories: ['performance'], onlyAudits: ['font-size'] },
};

// Runs Lighthouse on `url` in a new Chromium with a new profile; returns
// its result (the lhr). Fails if Lighthouse could not measure the page.
async function measure(url) {
  const profile = await mkdtemp(join(tmpdir(), 'tessan-lighthouse-'));
  let chrome;
  try {
    chrome = await chromeLauncher.launch({
      chromePath: kChromium,
      chromeFlags: [...kChromiumFlags, '--headless'],
      userDataDir: profile,
      logLevel: 'silent',
    });
    const result = await lighthouse(url, { port: chrome.port, output: 'json', logLevel: 'error' }, kConfig);
    const { lhr } = result ?? {};
    if (!lhr) throw new Error(`Lighthouse gave no result for ${url}`);
    if (lhr.runtimeError) throw new Error(`Lighthouse on ${url}: ${lhr.runtimeError.code}: ${lhr.runtimeError.message}`);
    if (lhr.categories.performance.score === null) throw new Error(`Lighthouse gave ${url} no performance score`);
    return lhr;
  } finally {
    await chrome?.kill();
    await rm(profile, { recursive: true, force: true });
  }
}

// The legible-text audit as it reads.
function legibleText(audit) {
  if (audit.scoreDisplayMode === 'notApplicable') return 'not applicable';
  if (audit.scoreDisplayMode === 'error') return `error: ${audit.errorMessage}`;
  return `${audit.score === 1 ? 'passed' : 'failed'}${audit.displayValue ? `, ${audit.displayValue}` : ''}`;
}

const site = siteFolder();
const bareFolder = await mkdtemp(join(tmpdir(), 'tessan-bare-'));
await writeFile(join(bareFolder, 'index.html'), barePage(await readFile(join(site, 'index.html'), 'utf8')));
const servers = new Map([
  ['site', new SiteServer(site, '/tessan/', { gzip: true })],
  ['bare', new SiteServer(bareFolder, '/bare/', { gzip: true })],
  ...others.map((folder) => [folder, new SiteServer(folder, '/tessan/', { gzip: true })]),
]);
const results = new Map([...servers.keys()].map((name) => [name, []]));
try {
  for (const server of servers.values()) await server.start();
  // Warms the disk cache and Chromium itself: a first run on a machine
  // that has been doing other things can score far below the rest.
  for (const server of servers.values()) await measure(server.address);
  const names = [...servers.keys()];
  for (let i = 0; i < runs; ++i) {
    for (let j = 0; j < names.length; ++j) {
      const name = names[(i + j) % names.length];
      const lhr = await measure(servers.get(name).address);
      results.get(name).push(lhr);
      console.error(`${name}, run ${i + 1} of ${runs}: ${Math.round(lhr.categories.performance.score * 100)}`);
    }
  }
} finally {
  for (const server of servers.values()) await server.stop();
  await rm(bareFolder, { recursive: true, force: true });
}

const all = [...results.values()].flat();
const [{ lighthouseVersion, configSettings: settings }] = all;
console.log(
  `Lighthouse ${lighthouseVersion}, ${settings.formFactor}, ${settings.throttlingMethod}d throttling, ` +
    `${runs} run${runs === 1 ? '' : 's'} of each, interleaved; the machine's benchmark index ` +
    `${Math.round(median(all.map((lhr) => lhr.environment.benchmarkIndex)))} (median)`,
);
const score = (lhr) => lhr.categories.performance.score * 100;
// Each value in turn and their median, in whole units.
const figures = (values, unit = '') => `${values.map(Math.round).join(' ')}${unit}, median ${Math.round(median(values))}`;
// The distinct values, in the order they came.
const distinct = (values) => [...new Set(values)].join('; ');
const bareScore = median(results.get('bare').map(score));
for (const [name, lhrs] of results) {
  const audits = (id) => lhrs.map((lhr) => lhr.audits[id]);
  const values = (id) => audits(id).map((audit) => audit.numericValue);
  const below = +(bareScore - median(lhrs.map(score))).toFixed(1);
  console.log(`${name}:`);
  console.log(`  performance ${figures(lhrs.map(score))}${name === 'bare' ? '' : `, ${below} below the bare page's`}`);
  console.log(`  First Contentful Paint ${figures(values('first-contentful-paint'), ' ms')}`);
  console.log(`  Speed Index ${figures(values('speed-index'), ' ms')}`);
  console.log(`  Total Blocking Time ${figures(values('total-blocking-time'), ' ms')}`);
  console.log(`  Largest Contentful Paint ${figures(values('largest-contentful-paint'), ' ms')}`);
  const shifts = values('cumulative-layout-shift').map((shift) => shift.toFixed(3));
  console.log(`  Cumulative Layout Shift ${shifts.join(' ')}`);
  console.log(`  legible text (font-size): ${distinct(audits('font-size').map(legibleText))}`);
  console.log(`  transferred: ${distinct(values('total-byte-weight').map((bytes) => `${(bytes / 1024).toFixed(1)} KiB`))}`);
  const warnings = distinct(lhrs.flatMap((lhr) => lhr.runWarnings));
  if (warnings) console.log(`  Lighthouse warned: ${warnings}`);
}
