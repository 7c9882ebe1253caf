// What the timings of loads share: the baseline, a bare page of the game's
// banner as text and one text input; the time from the start of a
// navigation to the banner; and the median.
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { nativeProgram, pagePath } from '../test/paths.mjs';

const kBannerEnd = 'Press any key to begin';

// Returns the banner as the console program writes it, from its first
// line to "Press any key to begin" and its line end (the program then ends
// on the end of its input).
export function gameBanner() {
  const output = spawnSync(nativeProgram(), { input: '', encoding: 'latin1' }).stdout;
  const end = output.indexOf(kBannerEnd);
  if (end < 0) throw new Error(`${nativeProgram()} wrote no "${kBannerEnd}"`);
  return output.slice(0, end + kBannerEnd.length) + '\n';
}

// The first match of `pattern` in the page `html`; fails if it has none.
function headPart(html, pattern) {
  const found = html.match(pattern);
  if (!found) throw new Error(`the game's page has no ${pattern}`);
  return found[0];
}

const escapeHtml = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

// Returns the bare page's HTML, the baseline of the timings: the banner as
// the console program writes it, in a <pre>, and one text input, under the
// head essentials of the game's page `html` (its charset, viewport and
// title), so that neither drifts from the game's.
export function barePage(html = readFileSync(pagePath(), 'utf8')) {
  const lang = html.match(/<html\b[^>]*\blang="([^"]*)"/i)?.[1] ?? 'en';
  // A line end right after <pre> is dropped by the parser: the extra one
  // keeps the banner's first line.
  return (
    `<!DOCTYPE html>\n<html lang="${lang}">\n<head>\n` +
    `${headPart(html, /<meta\s+charset\b[^>]*>/i)}\n` +
    `${headPart(html, /<meta\s+name="viewport"[^>]*>/i)}\n` +
    `${headPart(html, /<title>[^<]*<\/title>/i)}\n` +
    `</head>\n<body>\n<pre>\n${escapeHtml(gameBanner())}</pre>\n` +
    `<input type="text" aria-label="Your answer" autocomplete="off">\n</body>\n</html>\n`
  );
}

// Opens `url` in `page` (1280 by 800) and returns the milliseconds from
// the start of the navigation to the banner's last line on the page.
export async function timeToBanner(page, url) {
  await page.setViewport({ width: 1280, height: 800 });
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  const elapsed = await page.waitForFunction(
    (wanted) => (document.body?.innerText.includes(wanted) ? performance.now() : false),
    { polling: 'raf', timeout: 20000 },
    kBannerEnd,
  );
  return elapsed.jsonValue();
}

export const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
