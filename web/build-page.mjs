// Builds the pages: bundles the page's script and style with esbuild
// and puts them, with the game's module and the bytes of its WebAssembly
// (in base64, read by src/wasm.js), into src/page.html, twice: the
// one-file page, and the page of the site (build-site.mjs builds the rest
// of the site around it), which differs only in its head.
//
//   node build-page.mjs MODULE_JS MODULE_WASM OUTPUT_HTML SITE_HTML
//
// The output depends on nothing but its inputs (no time stamps, no paths),
// so that two builds of the same sources are byte for byte the same.
import { readFile, writeFile } from 'node:fs/promises';
import { fileURLToPath } from 'node:url';
import * as esbuild from 'esbuild';
import { kTarget } from './browsers.mjs';
import { kMostPoints } from './src/record.js';
import { inPalette, pagePalette } from './site/palette.mjs';
import { kSitePolicy, siteHead } from './site/site.mjs';

const [modulePath, wasmPath, outputPath, sitePath] = process.argv.slice(2);
if (!modulePath || !wasmPath || !outputPath || !sitePath) {
  console.error('usage: node build-page.mjs MODULE_JS MODULE_WASM OUTPUT_HTML SITE_HTML');
  process.exit(2);
}
const here = (path) => fileURLToPath(new URL(path, import.meta.url));

const bundle = await esbuild.build({
  entryPoints: [here('src/page.js')],
  bundle: true,
  minify: true,
  format: 'iife',
  target: kTarget,  // The browsers of package.json.
  outdir: 'page',  // Names the outputs only: nothing is written.
  write: false,
  absWorkingDir: here('.'),
  logLevel: 'warning',
});
const output = (extension) =>
  bundle.outputFiles.find((file) => file.path.endsWith(extension)).text;

// Text inside <script> or <style> ends at the first "</script" or "</style"
// whatever surrounds it; a backslash keeps its meaning in JavaScript strings
// and CSS alike and hides it from the HTML parser.
const inline = (text, tag) =>
  text.replace(new RegExp(`</(${tag})`, 'gi'), '<\\/$1');

// The page's icon in the browser's tab: a T on the game's screen, in the
// page's colours, as a data: address (the page fetches nothing).
const kFavicon =
  "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'>" +
  "<rect width='16' height='16' rx='3' fill='var(--screen)'/>" +
  "<text x='8' y='12.5' font-family='monospace' font-size='12' font-weight='bold' " +
  "text-anchor='middle' fill='var(--text)'>T</text></svg>";
const palette = pagePalette();

const parts = {
  favicon: `data:image/svg+xml,${encodeURIComponent(inPalette(kFavicon, palette)).replace(/%20/g, ' ')}`,
  mostPoints: String(kMostPoints),
  style: inline(output('.css'), 'style'),
  module: inline(await readFile(modulePath, 'utf8'), 'script'),
  // Base64 has no "<": nothing to hide.
  wasm: (await readFile(wasmPath)).toString('base64'),
  script: inline(output('.js'), 'script'),
};
const template = await readFile(here('src/page.html'), 'utf8');
// Fills the template's markers with `parts`. A function as the
// replacement, so that "$&" and the like in the parts are taken as they
// are.
const fill = (parts) =>
  template.replace(/<!-- inline (\w+) -->/g, (marker, name) => {
    if (!(name in parts)) throw new Error(`page.html: unknown ${marker}`);
    return parts[name];
  });

// The one-file page fetches nothing: its policy lets nothing reach the
// network, and it names no manifest and no worker.
const kPagePolicy =
  "default-src 'none'; script-src 'unsafe-inline' 'wasm-unsafe-eval'; " +
  "style-src 'unsafe-inline'; img-src data:; base-uri 'none'; form-action 'none'";
await writeFile(outputPath, fill({ ...parts, policy: kPagePolicy, site: '' }));
await writeFile(sitePath, fill({ ...parts, policy: kSitePolicy, site: siteHead(palette) }));
