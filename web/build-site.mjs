// Builds the site around the page that build-page.mjs wrote into SITE_DIR
// (site/site.mjs names its files): the web app manifest, the icons, rendered from
// site/icon.svg, both in the colours of src/page.css, and the service
// worker, which keeps every file of the site for offline play under the
// digests of this build.
//
//   node build-site.mjs SITE_DIR
//
// As the page, the site depends on nothing but its inputs: two builds of
// the same sources give the same bytes.
import { createHash } from 'node:crypto';
import { readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Resvg } from '@resvg/resvg-js';
import { kTarget } from './browsers.mjs';
import { buildWorker } from './site/build-worker.mjs';
import { inPalette, pagePalette } from './site/palette.mjs';
import { kIcons, kManifest, kPage, kWorker, manifest } from './site/site.mjs';

const [siteDir] = process.argv.slice(2);
if (!siteDir) {
  console.error('usage: node build-site.mjs SITE_DIR');
  process.exit(2);
}
const here = (path) => fileURLToPath(new URL(path, import.meta.url));

// The page's colours, which the icon and the manifest take.
const palette = pagePalette();

// The icon as drawn fills its square; shown as it is, its corners are
// rounded off: the drawing, nested whole in a square of `size` px, which
// it fills, clipped to a rounded one.
const kCornerRadius = 0.22;
const icon = inPalette(await readFile(here('site/icon.svg'), 'utf8'), palette);
const rounded = (size) => {
  const radius = Math.round(size * kCornerRadius);
  return (
    `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${size} ${size}">` +
    `<clipPath id="corners"><rect width="${size}" height="${size}" rx="${radius}"/></clipPath>` +
    `<g clip-path="url(#corners)">${icon.replace(/^<\?xml[^>]*>/, '')}</g>` +
    `</svg>`
  );
};
for (const { file, size, rounded: isRounded } of kIcons) {
  const svg = isRounded ? rounded(size) : icon;
  const png = new Resvg(svg, { fitTo: { mode: 'width', value: size } }).render().asPng();
  await writeFile(join(siteDir, file), png);
}
await writeFile(join(siteDir, kManifest), `${JSON.stringify(manifest(palette), null, 2)}\n`);

// Every file of the site but the worker itself, in a fixed order, with
// the digest of its bytes. The worker's version names these and its own
// code, so a change to any of them makes a new worker, which the browser
// installs.
const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');
const names = [kPage, kManifest, ...kIcons.map(({ file }) => file)].sort();
const files = [];
for (const name of names) files.push([name, sha256(await readFile(join(siteDir, name)))]);
const { script } = await buildWorker({ page: kPage, files, target: kTarget });
await writeFile(join(siteDir, kWorker), script);
