// The site as the web preset builds it, read under Node: a manifest that
// makes it an app wherever it is served, icons of the sizes it names, a
// page that differs from the one-file page only where the site needs it,
// a worker that keeps every file of the site, and the same bytes from
// every build.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtemp, readdir, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { gzipSync, inflateSync } from 'node:zlib';
import { kTarget } from '../browsers.mjs';
import { buildWorker } from '../site/build-worker.mjs';
import { pagePalette } from '../site/palette.mjs';
import { FakeCaches, FakeNetwork, FakeWorkerScope, digestOf } from './fake-worker.mjs';
import { pagePath, siteFolder } from './paths.mjs';

const kBases = ['https://owner.example/tessan/', 'https://tessan.example/'];

let folder;
let manifest;
let sitePage;
before(async () => {
  folder = siteFolder();
  manifest = JSON.parse(await readFile(join(folder, 'manifest.webmanifest'), 'utf8'));
  sitePage = await readFile(join(folder, 'index.html'), 'utf8');
});

// The app's identity, as a browser works it out from the manifest at
// `address`: its id, resolved against the origin alone, or else its start
// address.
function identity(manifest, address) {
  const start = new URL(manifest.start_url, address);
  if (typeof manifest.id !== 'string' || manifest.id === '') return start.href;
  const id = new URL(manifest.id, start.origin);
  id.hash = '';
  return id.href;
}

// The width, the height, and the opacity and the colour (as "#rrggbb") of
// the top left pixel of the PNG image `bytes` (8-bit RGBA, as the icons
// are). The first pixel of an image is stored as it is, whatever the
// filter of its row.
function png(bytes) {
  assert.deepEqual([...bytes.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  assert.equal(bytes.toString('latin1', 12, 16), 'IHDR');
  assert.deepEqual([bytes[24], bytes[25]], [8, 6], 'an 8-bit RGBA image');
  const data = [];
  for (let at = 8; at < bytes.length; ) {
    const length = bytes.readUInt32BE(at);
    if (bytes.toString('latin1', at + 4, at + 8) === 'IDAT') data.push(bytes.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const pixels = inflateSync(Buffer.concat(data));
  const corner = `#${pixels.subarray(1, 4).toString('hex')}`;
  return { width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20), cornerAlpha: pixels[4], corner };
}

describe('the manifest', () => {
  it('names the app and says how it shows', () => {
    assert.equal(manifest.name, 'Tessan');
    assert.ok(manifest.short_name.length > 0 && manifest.short_name.length <= 12, manifest.short_name);
    assert.ok(manifest.description.length > 20, manifest.description);
    assert.equal(manifest.display, 'standalone');
  });

  for (const base of kBases) {
    it(`makes an app of the site and nothing more, served at ${base}`, () => {
      const address = `${base}manifest.webmanifest`;
      assert.equal(new URL(manifest.start_url, address).href, base);
      assert.equal(new URL(manifest.scope, address).href, base);
      assert.equal(identity(manifest, address), base);
    });
  }

  it('has the page\'s colours', () => {
    const background = /--background:\s*(#[0-9a-f]{6})/.exec(sitePage)[1];
    assert.equal(background, pagePalette().background);
    const theme = /<meta name="theme-color" content="([^"]+)">/.exec(sitePage)[1];
    assert.equal(manifest.background_color, background);
    assert.equal(manifest.theme_color, background);
    assert.equal(theme, background);
  });

  it('lists PNG icons of 192 and 512 px and a maskable one, as they are', async () => {
    const icons = manifest.icons.map((icon) => `${icon.purpose} ${icon.sizes} ${icon.type}`);
    assert.deepEqual(icons, ['any 192x192 image/png', 'any 512x512 image/png', 'maskable 512x512 image/png']);
    for (const { src, sizes, purpose } of manifest.icons) {
      const image = png(await readFile(join(folder, src)));
      assert.equal(`${image.width}x${image.height}`, sizes, src);
      // An icon shown as it is has its corners rounded off; a maskable one
      // fills its square, which the system cuts to its own shape, in the
      // page's background.
      assert.equal(image.cornerAlpha, purpose === 'maskable' ? 255 : 0, src);
      if (purpose === 'maskable') assert.equal(image.corner, pagePalette().background, src);
    }
  });

  it('has, as the page names it, an icon for an iPhone\'s home screen, whole', async () => {
    const src = /<link rel="apple-touch-icon" href="([^"]+)">/.exec(sitePage)[1];
    assert.deepEqual(png(await readFile(join(folder, src))), {
      width: 180,
      height: 180,
      cornerAlpha: 255,
      corner: pagePalette().background,
    });
  });
});

describe('the one-file page', () => {
  it('is light: at most 200 KB, 70 KB compressed, and holds no terminal emulator', async () => {
    const page = await readFile(pagePath());
    const compressed = gzipSync(page, { level: 9 }).length;
    assert.ok(page.length <= 200 * 1024, `${page.length} bytes`);
    assert.ok(compressed <= 70 * 1024, `${compressed} bytes compressed`);
    assert.doesNotMatch(page.toString('latin1'), /xterm|Terminal\(/);
  });
});

describe('the page of the site', () => {
  // The directives of the page's Content-Security-Policy, by name.
  const policyOf = (page) => {
    const policy = /<meta http-equiv="Content-Security-Policy" content="([^"]+)">/.exec(page)[1];
    return Object.fromEntries(
      policy.split(';').map((directive) => {
        const [name, ...sources] = directive.trim().split(/\s+/);
        return [name, sources.sort()];
      }),
    );
  };

  it('differs from the one-file page only in its head', async () => {
    const page = await readFile(pagePath(), 'utf8');
    const [pageHead, pageBody] = page.split('</head>');
    const [siteHead, siteBody] = sitePage.split('</head>');
    assert.ok(pageBody === siteBody, 'the bodies differ');
    // Each line of the head, the policy by that name (its directives are
    // compared below).
    const lines = (head) =>
      new Set(head.split('\n').map((line) => (line.includes('Content-Security-Policy') ? 'the policy' : line)));
    const only = (head, other) => [...lines(head)].filter((line) => !lines(other).has(line));
    assert.deepEqual(only(pageHead, siteHead), []);
    assert.deepEqual(only(siteHead, pageHead), [
      '<link rel="manifest" href="manifest.webmanifest">',
      `<meta name="theme-color" content="${pagePalette().background}">`,
      '<link rel="apple-touch-icon" href="apple-touch-icon.png">',
      '<meta name="tessan-worker" content="sw.js">',
    ]);
  });

  it('allows, besides the one-file page\'s policy, only what the site needs, from itself', async () => {
    const page = policyOf(await readFile(pagePath(), 'utf8'));
    assert.deepEqual(page['default-src'], ["'none'"]);
    assert.deepEqual(policyOf(sitePage), {
      ...page,
      'img-src': ["'self'", ...page['img-src']].sort(),
      'manifest-src': ["'self'"],
      'worker-src': ["'self'"],
    });
  });
});

describe('the worker', () => {
  // The site's files but the worker, each with its digest, as the build
  // lists them for the worker.
  async function listed() {
    const names = (await readdir(folder)).filter((name) => name !== 'sw.js').sort();
    return Promise.all(names.map(async (name) => [name, digestOf(await readFile(join(folder, name)))]));
  }

  it('is built from the site\'s files and its own code, and named by both', async () => {
    const files = await listed();
    const built = await readFile(join(folder, 'sw.js'), 'utf8');
    const kept = { page: 'index.html', files, target: kTarget };
    const { version, script } = await buildWorker(kept);
    assert.equal(built, script);
    assert.ok(built.includes(JSON.stringify(version)), version);

    // A worker whose code alone changed, for the same files: the browser
    // installs it as a new worker, whose cache must not be the one the
    // site runs from.
    const dir = await mkdtemp(join(tmpdir(), 'tessan-worker-'));
    try {
      const code = await readFile(new URL('../site/worker.js', import.meta.url), 'utf8');
      const changed = code.replace('is not the file of this version', 'is not a file of this version');
      assert.notEqual(changed, code);
      await writeFile(join(dir, 'worker.js'), changed);
      const other = await buildWorker({ ...kept, worker: join(dir, 'worker.js') });
      assert.notEqual(other.script, script);
      assert.notEqual(other.version, version);
    } finally {
      await rm(dir, { recursive: true, force: true });
    }
  });

  it('keeps every file of the site but itself, as it was built', async () => {
    const names = (await readdir(folder)).filter((name) => name !== 'sw.js');
    const files = Object.fromEntries(
      await Promise.all(names.map(async (name) => [name, await readFile(join(folder, name))])),
    );
    const base = kBases[0];
    const caches = new FakeCaches();
    const scope = new FakeWorkerScope(base, new FakeNetwork(base, files), caches);
    // The worker script as built, run in the worker's scope.
    const worker = await readFile(join(folder, 'sw.js'), 'utf8');
    new Function('self', worker)(scope);
    await scope.extend('install');
    const [name] = await caches.keys();
    const kept = await caches.contents(name, { bytes: true });
    assert.deepEqual(Object.keys(kept).sort(), names.map((file) => base + file).sort());
    for (const file of names) assert.ok(kept[base + file].equals(files[file]), file);
  });
});

describe('two builds of the site', () => {
  const builds = [];
  after(() => Promise.all(builds.map((dir) => rm(dir, { recursive: true, force: true }))));

  it('give the same bytes', async () => {
    const script = fileURLToPath(new URL('../build-site.mjs', import.meta.url));
    for (let i = 0; i < 2; ++i) {
      const dir = await mkdtemp(join(tmpdir(), 'tessan-site-'));
      builds.push(dir);
      await writeFile(join(dir, 'index.html'), sitePage);
      await promisify(execFile)(process.execPath, [script, dir]);
    }
    const names = (await readdir(folder)).sort();
    for (const dir of builds) assert.deepEqual((await readdir(dir)).sort(), names);
    for (const name of names) {
      const built = await Promise.all([folder, ...builds].map((dir) => readFile(join(dir, name))));
      assert.ok(built[0].equals(built[1]) && built[0].equals(built[2]), name);
    }
  });
});
