// The page's side of the site's worker, under Node, with the browser's
// service workers, window and page made by hand: it registers the worker
// once the page has settled, says a new version is ready only when one
// takes over from another, also on a page that the first worker took
// over, and loads it on the board of the game, asking first during one.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { keepForOffline } from '../src/offline.js';
import { FakeDocument, FakeElement } from './fake-dom.mjs';

// The browser's service workers for the page: the worker that controls it
// (null for none), and the workers it was asked to register.
class FakeServiceWorkers {
  constructor(controller, { refuse = false } = {}) {
    this.controller = controller;
    this.registered = [];
    this.listeners = [];
    this.refuse = refuse;
  }

  addEventListener(type, listener) {
    assert.equal(type, 'controllerchange');
    this.listeners.push(listener);
  }

  async register(script) {
    this.registered.push(script);
    if (this.refuse) throw new DOMException('The operation is insecure.', 'SecurityError');
    return {};
  }

  // A worker takes control of the page.
  takeOver(worker) {
    this.controller = worker;
    for (const listener of this.listeners) listener({ type: 'controllerchange' });
  }
}

// A page at `address`, loaded or still loading, whose head names the
// worker `worker` (if not null), in a browser with `workers` (if not
// null): its document, its notice of a new version, and a window whose
// timers run when the test says, and which records, in order, each change
// of its address and each reload.
function page({ worker = 'sw.js', workers = new FakeServiceWorkers(null), loaded = true, address } = {}) {
  const document = new FakeDocument();
  document.readyState = loaded ? 'complete' : 'interactive';
  if (worker !== null) document.found['meta[name="tessan-worker"]'] = { content: worker };
  const notice = new FakeElement('p', document, { id: 'new-version' });
  notice.hidden = true;
  document.body.append(notice);
  const window = {
    done: [],
    timers: [],
    listeners: {},
    navigator: workers === null ? {} : { serviceWorker: workers },
    location: { href: address, reload: () => window.done.push('reload') },
    history: {
      state: { kept: true },
      replaceState: (state, title, url) => window.done.push(['address', url, state]),
    },
    setTimeout: (run, ms) => window.timers.push({ run, ms }),
    addEventListener: (type, listener) => (window.listeners[type] ??= []).push(listener),
    // Runs the timers set so far.
    runTimers() {
      for (const { run } of this.timers.splice(0)) run();
    },
  };
  document.defaultView = window;
  return { document, window, notice, workers };
}

// The words of `notice`, and its buttons' names in brackets.
const said = (notice) =>
  notice.children.map((child) => (typeof child === 'string' ? child : `[${child.textContent}]`)).join('');
const buttonOf = (notice, name) =>
  notice.descendants((element) => element.tagName === 'BUTTON' && element.textContent === name)[0];

const settle = () => new Promise((resolve) => setImmediate(resolve));

const kReady = 'A new version of Tessan is ready. [Load it]';
const kAsked =
  'Loading it ends this game; its board opens again, from the start. ' +
  '[Load anyway] [Keep playing]';

describe('registering the worker', () => {
  it('registers the worker that the page names, a second after the page has loaded', async () => {
    for (const loaded of [true, false]) {
      const { window, notice, workers } = page({ loaded });
      keepForOffline(notice, {});
      if (!loaded) {
        assert.deepEqual(window.timers, []);
        for (const listener of window.listeners.load) listener();
      }
      assert.deepEqual(window.timers.map(({ ms }) => ms), [1000]);
      assert.deepEqual(workers.registered, []);
      window.runTimers();
      assert.deepEqual(workers.registered, ['sw.js']);
    }
  });

  it('registers nothing where the page names no worker or the browser has none', () => {
    for (const setting of [{ worker: null }, { workers: null }]) {
      const { window, notice, workers } = page(setting);
      keepForOffline(notice);
      assert.deepEqual(window.timers, []);
      assert.deepEqual(window.listeners, {});
      if (workers) assert.deepEqual(workers.listeners, []);
    }
  });

  it('plays on, with a warning, where the browser refuses the worker', async () => {
    const { window, notice, workers } = page({ workers: new FakeServiceWorkers(null, { refuse: true }) });
    const warned = [];
    const warn = console.warn;
    console.warn = (text) => warned.push(text);
    try {
      keepForOffline(notice);
      window.runTimers();
      await settle();
    } finally {
      console.warn = warn;
    }
    assert.deepEqual(workers.registered, ['sw.js']);
    assert.deepEqual(warned, ['This page will not be kept for offline play: SecurityError: The operation is insecure.']);
    assert.equal(notice.hidden, true);
  });
});

describe('a new version', () => {
  // The worker that controlled the page when it opened, the workers that
  // take it over one after another, and whether the notice shows after
  // each.
  const kCases = [
    ['a page the version before served', 'old', [['new', true]]],
    // The first visit: the page opened before any worker, and the first
    // worker took it over without a reload. It is the page's own version;
    // the next is new.
    ['a page that opened before any worker', null, [['first', false], ['second', true]]],
    ['the first worker, and no other', null, [['first', false]]],
    ['three versions', 'old', [['new', true], ['newer', true]]],
  ];
  for (const [name, controller, changes] of kCases) {
    it(name, () => {
      const { notice, workers } = page({ workers: new FakeServiceWorkers(controller) });
      keepForOffline(notice, { inGame: () => false, boardHash: () => null });
      for (const [worker, shown] of changes) {
        workers.takeOver(worker);
        assert.equal(notice.hidden, !shown, `after ${worker}`);
        assert.equal(said(notice), shown ? kReady : '', `after ${worker}`);
      }
    });
  }

  it('does not take the focus when it is said', () => {
    const { document, notice, workers } = page({ workers: new FakeServiceWorkers('old') });
    keepForOffline(notice);
    workers.takeOver('new');
    assert.equal(document.activeElement, document.body);
    assert.equal(buttonOf(notice, 'Load it').type, 'button');
  });
});

describe('loading it', () => {
  // A page of the version before, told that the new one is ready; the
  // game is in progress while `game.playing`, and its board's # part is
  // `game.hash`. Without `game`, the page tells nothing of a game.
  function announced(game) {
    const opened = page({ workers: new FakeServiceWorkers('old') });
    if (game) keepForOffline(opened.notice, { inGame: () => game.playing, boardHash: () => game.hash });
    else keepForOffline(opened.notice);
    opened.workers.takeOver('new');
    assert.equal(said(opened.notice), kReady);
    return opened;
  }

  it('between games, loads at once, on the next board of the session', () => {
    const game = { playing: false, hash: '#seed=1733805020&game=3' };
    const { window, notice } = announced(game);
    buttonOf(notice, 'Load it').click();
    // The address first: the page that loads reads it.
    assert.deepEqual(window.done, [['address', '#seed=1733805020&game=3', { kept: true }], 'reload']);
  });

  it('loads at the address as it is where there is no board to keep', () => {
    for (const game of [undefined, { playing: false, hash: null }]) {
      const { window, notice } = announced(game);
      buttonOf(notice, 'Load it').click();
      assert.deepEqual(window.done, ['reload']);
    }
  });

  it('during a game, asks first: to keep playing, or to load anyway on its board', () => {
    const game = { playing: true, hash: '#day=2026-12-11' };
    const { document, window, notice } = announced(game);
    buttonOf(notice, 'Load it').click();
    assert.equal(said(notice), kAsked);
    assert.deepEqual(window.done, []);
    // On the choice that loses nothing, so that Enter pressed twice does not
    // end the game.
    assert.equal(document.activeElement, buttonOf(notice, 'Keep playing'));

    buttonOf(notice, 'Keep playing').click();
    assert.equal(said(notice), kReady);
    assert.equal(document.activeElement, buttonOf(notice, 'Load it'));
    assert.deepEqual(window.done, []);

    // Asked again, a game later: the board is the one in play then.
    game.hash = '#seed=1733805020&game=2';
    buttonOf(notice, 'Load it').click();
    buttonOf(notice, 'Load anyway').click();
    assert.deepEqual(window.done, [['address', '#seed=1733805020&game=2', { kept: true }], 'reload']);
  });

  it('once the game has ended, loads without asking', () => {
    const game = { playing: true, hash: '#seed=7' };
    const { window, notice } = announced(game);
    buttonOf(notice, 'Load it').click();
    buttonOf(notice, 'Keep playing').click();
    game.playing = false;
    game.hash = '#seed=7&game=2';
    buttonOf(notice, 'Load it').click();
    assert.deepEqual(window.done, [['address', '#seed=7&game=2', { kept: true }], 'reload']);
  });
});
