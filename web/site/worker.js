// The site's service worker. It keeps one version of the site, all of its
// files, in a cache of its own, and serves the site from there, so that
// after one visit the game opens with no network.
//
// A new version comes as a new worker script, which the browser looks for
// at each visit. The new worker fetches every file of its version, checks
// each against the digest that the build gave it, and only then takes
// over, at once, and removes the cache of the version before. The visit
// that found it was served the version before; the next one gets the new
// one. A version is served whole or not at all: a file that does not match
// (an old copy from a cache on the way, say) fails the new worker, and the
// old one serves on until a later visit tries again.
//
// The worker does nothing between requests: no timer, no polling.

const kCachePrefix = 'tessan';

// Sets up the worker in `self`, its global scope, to serve the version
// `version` of the site, whose files are `files`: pairs of an address
// relative to the worker and the SHA-256 of the file's bytes, in hex.
// `page`, one of them, is the page that opening the site shows.
export function serveSite(self, { version, page: pageFile, files }) {
  const address = (file) => new URL(file, self.location.href).href;
  const scope = self.registration.scope;
  // Sites of one owner often share an origin, each under a path of its
  // own: the caches of this one are named after its scope, so that it
  // removes only its own.
  const prefix = `${kCachePrefix} ${scope} `;
  const name = prefix + version;
  const page = address(pageFile);
  const kept = new Set(files.map(([file]) => address(file)));

  self.addEventListener('install', (event) => {
    const wanted = files.map(([file, digest]) => [address(file), digest]);
    event.waitUntil(keepAll(self, name, wanted).then(() => self.skipWaiting()));
  });

  self.addEventListener('activate', (event) => {
    event.waitUntil(
      (async () => {
        for (const key of await self.caches.keys()) {
          if (key.startsWith(prefix) && key !== name) await self.caches.delete(key);
        }
        await self.clients.claim();
      })(),
    );
  });

  self.addEventListener('fetch', (event) => {
    const file = siteFile(event.request, { scope, page, kept });
    if (file) event.respondWith(fromCache(self, name, file, event.request));
  });
}

// Returns the address of the site's file that answers `request`, or null
// if none does (the request then goes to the network as it would without
// the worker). Opening the site's own address, or its page's, with any
// query, gets the page.
export function siteFile(request, { scope, page, kept }) {
  if (request.method !== 'GET') return null;
  const url = new URL(request.url);
  url.hash = '';
  if (request.mode === 'navigate') {
    url.search = '';
    if (url.href === scope || url.href === page) return page;
  }
  return kept.has(url.href) ? url.href : null;
}

// Fetches every file of `files` (pairs of an address and the SHA-256 of
// its bytes, in hex) past the browser's cache, and keeps them all in the
// cache `name`. Rejects if any file cannot be fetched, is not the one that
// its digest names, or cannot be kept; the cache `name` is then removed if
// this call made it, and otherwise left as it was but for files put again
// with the same bytes.
async function keepAll(self, name, files) {
  const responses = await Promise.all(
    files.map(async ([address, digest]) => {
      // Revalidated rather than taken as it is from the browser's cache.
      const response = await self.fetch(address, { cache: 'no-cache' });
      if (!response.ok) throw new Error(`${address}: status ${response.status}`);
      const bytes = await response.arrayBuffer();
      if ((await sha256(self, bytes)) !== digest) {
        throw new Error(`${address} is not the file of this version`);
      }
      // A new response, and not the one fetched: a response that followed
      // a redirect may not answer the opening of a page.
      const { status, statusText, headers } = response;
      return [address, new Response(bytes, { status, statusText, headers })];
    }),
  );
  // A cache of this name may be there already, kept by a worker of this
  // same version that serves the site from it: a failure here must not
  // take it away.
  const made = !(await self.caches.has(name));
  const cache = await self.caches.open(name);
  try {
    await Promise.all(responses.map(([address, response]) => cache.put(address, response)));
  } catch (error) {
    if (made) await self.caches.delete(name);
    throw error;
  }
}

// Returns the response kept for `file` in the cache `name`, or, if it is
// not there (the browser may have cleared it), `request` from the network.
// Looks the cache up without opening it, which would make it anew if the
// next version has just removed it.
async function fromCache(self, name, file, request) {
  return (await self.caches.match(file, { cacheName: name })) ?? self.fetch(request);
}

// Returns the SHA-256 of `bytes`, in hex.
async function sha256(self, bytes) {
  const digest = new Uint8Array(await self.crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('');
}
