// The site's service worker, under Node, in surroundings made by hand: it
// keeps a version whole or not at all, removes the version before and no
// one else's caches, and answers the site's requests from its cache.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { serveSite } from '../site/worker.js';
import { FakeCaches, FakeNetwork, FakeWorkerScope, digestOf } from './fake-worker.mjs';

const kBase = 'https://owner.example/tessan/';
const kOld = { 'index.html': 'the page, 0', 'manifest.webmanifest': '{"v":0}', 'icon-192.png': 'icon 0' };
const kFirst = { 'index.html': 'the page, 1', 'manifest.webmanifest': '{"v":1}', 'icon-192.png': 'icon 1' };
const kSecond = { ...kFirst, 'index.html': 'the page, 2' };

// What the build gives the worker for the site of `files`.
function versionOf(files) {
  const listed = Object.entries(files).map(([name, text]) => [name, digestOf(text)]);
  return { version: digestOf(JSON.stringify(listed)).slice(0, 16), page: 'index.html', files: listed };
}

// A worker at `base` for the site of `files`, on `network`.
function worker(files, network, caches, base = kBase) {
  const scope = new FakeWorkerScope(base, network, caches);
  serveSite(scope, versionOf(files));
  return scope;
}

// The name of the cache of the site of `files` at `base`.
const cacheOf = (files, base = kBase) => `tessan ${base} ${versionOf(files).version}`;

// The files as a cache keeps them, by address.
const addressed = (files, base = kBase) =>
  Object.fromEntries(Object.entries(files).map(([name, text]) => [base + name, text]));

// Returns the worker of `files`, installed and active.
async function running(files, network, caches) {
  const scope = worker(files, network, caches);
  await scope.extend('install');
  await scope.extend('activate');
  return scope;
}

// A worker of the old version, installed and active.
const oldWorker = (caches) => running(kOld, new FakeNetwork(kBase, kOld), caches);

describe('installing a version', () => {
  it('keeps every file in one cache, fetched past the browser cache, and takes over at once', async () => {
    const caches = new FakeCaches();
    const network = new FakeNetwork(kBase, kFirst);
    const scope = worker(kFirst, network, caches);
    await scope.extend('install');
    assert.deepEqual(await caches.keys(), [cacheOf(kFirst)]);
    assert.deepEqual(await caches.contents(cacheOf(kFirst)), addressed(kFirst));
    assert.deepEqual(
      network.asked.map(({ options }) => options.cache),
      ['no-cache', 'no-cache', 'no-cache'],
    );
    assert.ok(scope.skippedWaiting);
  });

  const kFailures = [
    { name: 'the network is down', set: (network) => (network.down = true) },
    { name: 'the storage is full', set: (network, caches) => (caches.full = true) },
    { name: 'a file is missing', set: (network) => delete network.files['icon-192.png'] },
    // A cache on the way that still holds the page before.
    { name: 'a file is of the version before', set: (network) => (network.files['index.html'] = kOld['index.html']) },
  ];
  for (const { name, set } of kFailures) {
    it(`fails, keeping nothing of it and all of the version before, if ${name}`, async () => {
      const caches = new FakeCaches();
      const old = await oldWorker(caches);
      const network = new FakeNetwork(kBase, { ...kFirst });
      set(network, caches);
      const scope = worker(kFirst, network, caches);
      await assert.rejects(scope.extend('install'));
      assert.equal(scope.skippedWaiting, false);
      assert.deepEqual(await caches.keys(), [cacheOf(kOld)]);
      assert.deepEqual(await caches.contents(cacheOf(kOld)), addressed(kOld));
      network.down = true;
      assert.equal(await (await old.request({ url: kBase, mode: 'navigate' })).text(), kOld['index.html']);
    });
  }

  it('fails, and leaves whole the cache of its own version that the site runs from', async () => {
    const caches = new FakeCaches();
    const network = new FakeNetwork(kBase, kFirst);
    const active = await running(kFirst, network, caches);
    // A worker of the same version installs again, and the storage is full.
    caches.full = true;
    const again = worker(kFirst, network, caches);
    await assert.rejects(again.extend('install'));
    assert.deepEqual(await caches.keys(), [cacheOf(kFirst)]);
    assert.deepEqual(await caches.contents(cacheOf(kFirst)), addressed(kFirst));
    network.down = true;
    assert.equal(await (await active.request({ url: kBase, mode: 'navigate' })).text(), kFirst['index.html']);
  });
});

describe('activating', () => {
  it('removes the caches of its site\'s other versions, and no others', async () => {
    const caches = new FakeCaches();
    await oldWorker(caches);
    // Another site of the same owner, on the same origin, and a cache
    // that is not a site's.
    const otherBase = 'https://owner.example/other/';
    await worker(kFirst, new FakeNetwork(otherBase, kFirst), caches, otherBase).extend('install');
    await caches.open('something else');

    const scope = worker(kFirst, new FakeNetwork(kBase, kFirst), caches);
    await scope.extend('install');
    assert.equal((await caches.keys()).length, 4);
    await scope.extend('activate');
    assert.deepEqual(await caches.keys(), [cacheOf(kFirst, otherBase), 'something else', cacheOf(kFirst)]);
    assert.ok(scope.claimed);
  });
});

describe('answering requests', () => {
  // Each request, and the file of kFirst that answers it, or null if the
  // worker leaves it to the network.
  const kRequests = [
    { request: { url: kBase, mode: 'navigate', method: 'POST' }, file: null },
    { request: { url: 'https://owner.example/', mode: 'navigate' }, file: null },
    { request: { url: `${kBase}other.html`, mode: 'navigate' }, file: null },
    { request: { url: `${kBase}sw.js` }, file: null },
    { request: { url: `${kBase}icon-192.png?v=2` }, file: null },
    { request: { url: 'https://elsewhere.example/tessan/icon-192.png' }, file: null },
    { request: { url: kBase, mode: 'navigate' }, file: 'index.html' },
    { request: { url: `${kBase}?source=home`, mode: 'navigate' }, file: 'index.html' },
    { request: { url: `${kBase}#day`, mode: 'navigate' }, file: 'index.html' },
    { request: { url: `${kBase}index.html?x=1#seed=7`, mode: 'navigate' }, file: 'index.html' },
    { request: { url: `${kBase}manifest.webmanifest`, mode: 'cors' }, file: 'manifest.webmanifest' },
    { request: { url: `${kBase}icon-192.png` }, file: 'icon-192.png' },
  ];

  it('answers the site\'s own, from its cache with the network down, and no others', async () => {
    const caches = new FakeCaches();
    const network = new FakeNetwork(kBase, kFirst);
    const scope = await running(kFirst, network, caches);
    network.down = true;
    for (const { request, file } of kRequests) {
      const response = await scope.request(request);
      const text = response && (await response.text());
      assert.equal(text, file && kFirst[file], JSON.stringify(request));
    }
  });

  it('goes to the network for a file that the browser has dropped', async () => {
    const caches = new FakeCaches();
    const network = new FakeNetwork(kBase, kFirst);
    const scope = await running(kFirst, network, caches);
    await caches.delete(cacheOf(kFirst));
    network.asked = [];
    const response = await scope.request({ url: kBase, mode: 'navigate' });
    assert.equal(await response.text(), kFirst['index.html']);
    assert.deepEqual(network.asked.map(({ address }) => address), [kBase]);
  });
});

describe('a new version', () => {
  it('is served whole once it is kept, and the version before is gone', async () => {
    const caches = new FakeCaches();
    const network = new FakeNetwork(kBase, kFirst);
    const first = await running(kFirst, network, caches);

    network.files = kSecond;
    const second = worker(kSecond, network, caches);
    const installed = second.extend('install');
    // Until the new version has all its files, the old one serves.
    assert.equal(await (await first.request({ url: kBase, mode: 'navigate' })).text(), kFirst['index.html']);
    await installed;
    await second.extend('activate');
    network.down = true;
    assert.deepEqual(await caches.keys(), [cacheOf(kSecond)]);
    assert.deepEqual(await caches.contents(cacheOf(kSecond)), addressed(kSecond));
    assert.equal(await (await second.request({ url: kBase, mode: 'navigate' })).text(), kSecond['index.html']);
  });

  it('leaves the old worker nothing to keep: what it answers after that comes from the network', async () => {
    const caches = new FakeCaches();
    const network = new FakeNetwork(kBase, kFirst);
    const first = await running(kFirst, network, caches);
    network.files = kSecond;
    const second = await running(kSecond, network, caches);
    // A request that the old worker took before the new one took over.
    const late = await first.request({ url: `${kBase}icon-192.png` });
    assert.equal(await late.text(), kSecond['icon-192.png']);
    assert.deepEqual(await caches.keys(), [cacheOf(kSecond)]);
  });
});
