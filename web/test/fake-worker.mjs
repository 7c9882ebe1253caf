// A service worker's surroundings, by hand, for the worker's tests under
// Node: the origin's caches, a network that serves a site's files, and the
// worker's global scope, whose events the tests fire and wait for.
import { createHash, webcrypto } from 'node:crypto';

// The caches of one origin, as `caches` gives them: each a map of
// addresses to responses.
export class FakeCaches {
  constructor() {
    this.stores = new Map();
    // When set, putting a response in a cache fails, as when the origin's
    // storage is full.
    this.full = false;
  }

  async keys() {
    return [...this.stores.keys()];
  }

  async has(name) {
    return this.stores.has(name);
  }

  async open(name) {
    if (!this.stores.has(name)) {
      const entries = new Map();
      this.stores.set(name, {
        entries,
        put: async (address, response) => {
          if (this.full) throw new DOMException('The storage is full', 'QuotaExceededError');
          entries.set(address, response);
        },
        match: async (address) => entries.get(address)?.clone(),
      });
    }
    return this.stores.get(name);
  }

  async delete(name) {
    return this.stores.delete(name);
  }

  async match(address, { cacheName }) {
    return this.stores.get(cacheName)?.match(address);
  }

  // Each response kept in the cache `name`, by address: its text, or its
  // bytes in a Buffer if `bytes`.
  async contents(name, { bytes = false } = {}) {
    const entries = this.stores.get(name)?.entries ?? new Map();
    const read = async (response) =>
      bytes ? Buffer.from(await response.clone().arrayBuffer()) : response.clone().text();
    return Object.fromEntries(
      await Promise.all([...entries].map(async ([address, response]) => [address, await read(response)])),
    );
  }
}

// A network on which the folder at `base` holds `files`, a map of names to
// texts or Buffers, and serves index.html at the folder's own address. It can go
// down, and it records what it was asked.
export class FakeNetwork {
  constructor(base, files) {
    this.base = base;
    this.files = files;
    this.down = false;
    // Each request: its address and the options it was made with.
    this.asked = [];
    this.fetch = this.fetch.bind(this);
  }

  async fetch(request, options = {}) {
    const address = typeof request === 'string' ? request : request.url;
    this.asked.push({ address, options });
    if (this.down) throw new TypeError('Failed to fetch');
    const name = address.startsWith(this.base) ? address.slice(this.base.length) || 'index.html' : null;
    if (name === null || !(name in this.files)) return new Response('Not found', { status: 404 });
    return new Response(this.files[name], { status: 200, headers: { 'content-type': 'text/plain' } });
  }
}

// The SHA-256 of `data`, a text or a Buffer, in hex, as the build gives
// each file of the site.
export const digestOf = (data) => createHash('sha256').update(data).digest('hex');

// The worker's global scope, for a worker at `base` + "sw.js" whose scope
// is `base`, on `network`, with the origin's `caches`.
export class FakeWorkerScope {
  constructor(base, network, caches) {
    this.location = new URL('sw.js', base);
    this.registration = { scope: base };
    this.caches = caches;
    this.fetch = network.fetch;
    this.crypto = webcrypto;
    this.listeners = new Map();
    this.skippedWaiting = false;
    this.claimed = false;
    this.clients = {
      claim: async () => {
        this.claimed = true;
      },
    };
  }

  addEventListener(type, listener) {
    this.listeners.set(type, [...(this.listeners.get(type) ?? []), listener]);
  }

  async skipWaiting() {
    this.skippedWaiting = true;
  }

  // Fires an install or activate event; returns what it waits until,
  // which rejects if the step failed.
  async extend(type) {
    const waits = [];
    for (const listener of this.listeners.get(type) ?? []) listener({ waitUntil: (promise) => waits.push(promise) });
    await Promise.all(waits);
  }

  // Fires a fetch event for `request` (an object with the url, method and
  // mode of one); returns the response the worker answered with, or null
  // if it left the request to the network.
  async request(request) {
    let answer = null;
    const event = {
      request: { method: 'GET', mode: 'no-cors', ...request },
      respondWith: (promise) => (answer = promise),
    };
    for (const listener of this.listeners.get('fetch') ?? []) listener(event);
    return answer && (await answer);
  }
}
