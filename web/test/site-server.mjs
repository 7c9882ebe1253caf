// A static server on 127.0.0.1 for the tests of the site: it serves the
// files of one folder under a path, as a host of project pages does, with
// the caching headers such a host sends, and it can be stopped and started
// again on its port, to cut the network, and pointed at another folder, to
// publish a new version; and it can compress text as such a host does.
import { createHash } from 'node:crypto';
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

const kTypes = {
  html: 'text/html; charset=utf-8',
  js: 'text/javascript; charset=utf-8',
  webmanifest: 'application/manifest+json',
  png: 'image/png',
};
// What a host compresses: text, not images that are compressed already.
const kCompressed = new Set(['html', 'js', 'webmanifest']);

export class SiteServer {
  // Serves the folder `folder` under `base`, a path that begins and ends
  // with "/"; with `gzip`, sends text compressed with gzip to a browser
  // that accepts it, as a host does, and compresses each file once, as a
  // host keeps it compressed, so that no load waits on the compressing.
  constructor(folder, base, { gzip = false } = {}) {
    this.folder = folder;
    this.base = base;
    this.gzip = gzip;
    // The compressed bytes of each file sent, by its tag.
    this.compressed = new Map();
    // The paths asked for, in order.
    this.asked = [];
    this.server = createServer((request, response) => {
      this.answer(request, response).catch(() => response.writeHead(500).end());
    });
  }

  // Starts serving, on the port it had if it has been stopped; returns the
  // site's address.
  async start() {
    await new Promise((resolve) => this.server.listen(this.port ?? 0, '127.0.0.1', resolve));
    this.port = this.server.address().port;
    return this.address;
  }

  // Stops serving, and drops every open connection: the site is gone from
  // the network.
  async stop() {
    const closed = new Promise((resolve) => this.server.close(resolve));
    this.server.closeAllConnections();
    await closed;
  }

  get address() {
    return `http://127.0.0.1:${this.port}${this.base}`;
  }

  async answer(request, response) {
    const path = new URL(request.url, 'http://127.0.0.1').pathname;
    this.asked.push(path);
    // A host sends the folder's address without its slash on to it.
    if (`${path}/` === this.base) {
      response.writeHead(301, { location: this.base }).end();
      return;
    }
    const name = path.startsWith(this.base) ? path.slice(this.base.length) || 'index.html' : '';
    const type = kTypes[name.split('.').pop()];
    if (!/^[\w.-]+$/.test(name) || !type) {
      response.writeHead(404).end();
      return;
    }
    let body;
    try {
      body = await readFile(join(this.folder, name));
    } catch {
      response.writeHead(404).end();
      return;
    }
    const tag = `"${createHash('sha256').update(body).digest('hex').slice(0, 16)}"`;
    // A host of project pages lets the browser keep each file 10 minutes.
    const headers = { 'content-type': type, 'cache-control': 'max-age=600', etag: tag };
    const compress = this.gzip && kCompressed.has(name.split('.').pop());
    if (compress) headers.vary = 'accept-encoding';
    if (request.headers['if-none-match'] === tag) {
      response.writeHead(304, headers).end();
      return;
    }
    if (compress && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
      if (!this.compressed.has(tag)) this.compressed.set(tag, gzipSync(body));
      headers['content-encoding'] = 'gzip';
      body = this.compressed.get(tag);
    }
    response.writeHead(200, headers).end(body);
  }
}
