// What the timings of loads share: the baseline, a page that only opens
// the game's terminal, with the same style, and writes the game's banner;
// the time from the start of a navigation to the banner; and the median.
import { spawnSync } from 'node:child_process';
import * as esbuild from 'esbuild';
import { nativeProgram } from '../test/paths.mjs';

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

// Returns the baseline page's HTML.
export async function baselinePage() {
  const banner = gameBanner();
  const script = `
import { Terminal } from '@xterm/xterm';
import '@xterm/xterm/css/xterm.css';
const terminal = new Terminal({ cols: 80, rows: 24, convertEol: true,
  screenReaderMode: true, fontSize: 15,
  fontFamily: 'ui-monospace, "DejaVu Sans Mono", Menlo, Consolas, monospace' });
terminal.open(document.getElementById('terminal'));
window.tessanTerminal = terminal;
terminal.write(${JSON.stringify(banner)});
`;
  const bundle = await esbuild.build({
    stdin: { contents: script, resolveDir: new URL('..', import.meta.url).pathname },
    bundle: true,
    minify: true,
    format: 'iife',
    outdir: 'baseline',
    write: false,
    logLevel: 'warning',
  });
  const text = (extension) => bundle.outputFiles.find((f) => f.path.endsWith(extension)).text;
  return (
    `<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>Baseline</title>` +
    `<style>${text('.css')}</style></head><body><div id="terminal"></div>` +
    `<script>${text('.js')}</script></body></html>`
  );
}

// Opens `url` in `page` (1280 by 800) and returns the milliseconds from
// the start of the navigation to the banner in the terminal.
export async function timeToBanner(page, url) {
  await page.setViewport({ width: 1280, height: 800 });
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  const elapsed = await page.waitForFunction(
    (wanted) => {
      const buffer = window.tessanTerminal?.buffer.active;
      if (!buffer) return false;
      for (let row = 0; row < buffer.length; ++row) {
        if (buffer.getLine(row).translateToString(true).includes(wanted)) {
          return performance.now();
        }
      }
      return false;
    },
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
