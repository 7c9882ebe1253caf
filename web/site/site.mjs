// What the site is made of, besides the page: the names of its files, its
// web app manifest, and what its page has that the one-file page has not.
// Every address here is relative, so that the site works wherever it is
// served, at the root of a host or under a path of its own.

export const kPage = 'index.html';
export const kManifest = 'manifest.webmanifest';
export const kWorker = 'sw.js';

import { inPalette } from './palette.mjs';

// Returns the page's background in `palette` (see paletteOf() in
// palette.mjs): the colour of the window while the app opens, and of the
// system's bar above it. Throws if the palette has none.
const background = (palette) => inPalette('var(--background)', palette);

// The icons, drawn from one image, icon.svg: `size` px square, `rounded` to
// be shown as they are, or else the whole square, for a system that cuts
// the icon to a shape of its own (a maskable icon, or an iPhone's home
// screen).
export const kIcons = [
  { file: 'icon-192.png', size: 192, rounded: true, purpose: 'any' },
  { file: 'icon-512.png', size: 512, rounded: true, purpose: 'any' },
  { file: 'icon-maskable-512.png', size: 512, rounded: false, purpose: 'maskable' },
  { file: 'apple-touch-icon.png', size: 180, rounded: false },
];

// Returns the web app manifest, in the colours of `palette`, the page's,
// as an object to write as JSON. It has no
// `id`: a browser resolves an id against the origin alone, so that "./"
// would name every app of the origin's root, and the project pages of one
// owner share an origin. Without it the app is known by its start_url,
// which the browser resolves against the manifest, as the site's own.
export function manifest(palette) {
  return {
    name: 'Tessan',
    short_name: 'Tessan',
    description:
      'A game of propositional logic for one player: turn p, q, r and s TRUE ' +
      'one at a time, in the order that scores the most.',
    lang: 'en',
    start_url: './',
    scope: './',
    display: 'standalone',
    background_color: background(palette),
    theme_color: background(palette),
    icons: kIcons
      .filter((icon) => icon.purpose)
      .map(({ file, size, purpose }) => ({
        src: file,
        sizes: `${size}x${size}`,
        type: 'image/png',
        purpose,
      })),
  };
}

// The site page's Content-Security-Policy: the one-file page's, which lets
// nothing reach the network, and besides it what an app that works offline
// asks of its own origin alone: the manifest, its icons and the worker.
export const kSitePolicy =
  "default-src 'none'; script-src 'unsafe-inline' 'wasm-unsafe-eval'; " +
  "style-src 'unsafe-inline'; img-src 'self' data:; manifest-src 'self'; " +
  "worker-src 'self'; base-uri 'none'; form-action 'none'";

// Returns what the site page has in its head that the one-file page has
// not, in the colours of `palette`, the page's. The worker's address is for
// src/offline.js, which registers it: a page without it, as the one-file
// page, registers none.
export const siteHead = (palette) =>
  `<link rel="manifest" href="${kManifest}">\n` +
  `<meta name="theme-color" content="${background(palette)}">\n` +
  `<link rel="apple-touch-icon" href="apple-touch-icon.png">\n` +
  `<meta name="tessan-worker" content="${kWorker}">\n`;
