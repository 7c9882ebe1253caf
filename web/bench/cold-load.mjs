// Times cold loads of tessan.html to its banner against a bare page of the
// banner as text and one text input: the cost of the game's module and of
// the page's own script and style. Each load is in
// a new browser context of headless Chromium, the two pages alternating.
//
//   node bench/cold-load.mjs [LOADS [PAGE...]]
//
// after the web and play presets; each PAGE, such as an earlier build of
// tessan.html, joins the rotation.
import { writeFile } from 'node:fs/promises';
import { pathToFileURL } from 'node:url';
import { launch } from '../test/chromium.mjs';
import { pagePath, webBuild } from '../test/paths.mjs';
import { barePage, median, timeToBanner } from './load-timing.mjs';

const loads = Number(process.argv[2] ?? 11);
const others = process.argv.slice(3);

const baselinePath = `${webBuild}/baseline.html`;
await writeFile(baselinePath, barePage());

// Milliseconds from the start of navigation to the banner on the page.
async function coldLoad(browser, url) {
  const context = await browser.createBrowserContext();
  const ms = await timeToBanner(await context.newPage(), url);
  await context.close();
  return ms;
}

const browser = await launch();
const urls = new Map([
  ['page', pathToFileURL(pagePath()).href],
  ['baseline', pathToFileURL(baselinePath).href],
  ...others.map((path) => [path, pathToFileURL(path).href]),
]);
const times = new Map([...urls.keys()].map((name) => [name, []]));
try {
  // Warms the disk cache and Chromium itself.
  for (const url of urls.values()) await coldLoad(browser, url);
  const names = [...urls.keys()];
  for (let i = 0; i < loads; ++i) {
    // Each in turn, starting each round with the next one.
    for (let j = 0; j < names.length; ++j) {
      const name = names[(i + j) % names.length];
      times.get(name).push(await coldLoad(browser, urls.get(name)));
    }
  }
} finally {
  await browser.close();
}
const baseline = median(times.get('baseline'));
for (const [name, ms] of times) {
  const ratio = (median(ms) / baseline).toFixed(2);
  console.log(`${name}: ${ms.map(Math.round).join(' ')} ms, median ${median(ms).toFixed(0)}, ${ratio} of the baseline`);
}
