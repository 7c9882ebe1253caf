// The page's side of the site's offline play: it registers the site's
// worker, which keeps the site for play with no network, and says so when
// a new version has come, offering to load it without losing the board.
// The page of the site names its worker in its head; the one-file page
// names none, and so registers nothing (a page opened from disk could
// not). It knows nothing of the game but what the page tells it.

// On the first visit the worker fetches the whole site again, and starting
// it takes a core for a while: the page registers it this long after it
// has loaded, by when the game's first screen is up, so as not to delay
// that screen.
const kSettleMs = 1000;

// Registers the worker that the page names, a while after the page has
// loaded. When a new version of the site takes over from the one that
// served this page, `notice` (an element of the page, which says what it
// is given politely, as a status) says that it is ready, with a button
// that loads it: the page is loaded again, opening on the board of the
// game. What it needs of the game, the page gives as functions:
// - `inGame()`: true while a game is in progress, which loading ends. The
//   button then asks first, in the notice, to load anyway or to keep
//   playing.
// - `boardHash()`: the # part of the address that opens the board in play
//   ("#seed=5&game=3"), between games the next board of the session, or
//   null to load the page at its address as it is. Asked when the page is
//   loaded; the address takes it in place of its own # part
//   (history.replaceState, which starts no session), and the page loads.
// Without them, the page is never in a game and loads at its address.
// The document and window are the notice's. Does nothing where the page
// names no worker or the browser has none; if the browser refuses the
// worker, the page plays on without it.
export function keepForOffline(notice, { inGame = () => false, boardHash = () => null } = {}) {
  const document = notice.ownerDocument;
  const window = document.defaultView;
  const worker = document.querySelector('meta[name="tessan-worker"]')?.content;
  const workers = window.navigator.serviceWorker;
  if (!worker || !workers) return;

  // A worker that takes over from another is of a new version. One that
  // takes over a page that none controlled, on the first visit, is of the
  // page's own; the next one that takes over is new.
  let controller = workers.controller;
  workers.addEventListener('controllerchange', () => {
    if (controller && notice.hidden) {
      offer(notice, { inGame, load: () => load(window, boardHash()) });
      notice.hidden = false;
    }
    controller = workers.controller;
  });

  const register = () =>
    workers.register(worker).catch((error) => {
      console.warn(`This page will not be kept for offline play: ${error}`);
    });
  const settle = () => window.setTimeout(register, kSettleMs);
  if (document.readyState === 'complete') settle();
  else window.addEventListener('load', settle, { once: true });
}

// Loads the page again, at its address with the # part `hash` if it is
// not null.
function load(window, hash) {
  if (hash !== null) window.history.replaceState(window.history.state, '', hash);
  window.location.reload();
}

// Makes `notice` say that a new version is ready, with a button that
// calls `load()` or, while `inGame()`, asks first. The game goes on until
// the player loads the new version, or until the page is next opened.
function offer(notice, { inGame, load }) {
  const document = notice.ownerDocument;
  const button = (text, click) => {
    const element = document.createElement('button');
    element.type = 'button';
    element.textContent = text;
    element.addEventListener('click', click);
    return element;
  };
  const ready = () => {
    const loadIt = button('Load it', () => (inGame() ? ask() : load()));
    notice.replaceChildren('A new version of Tessan is ready. ', loadIt);
    return loadIt;
  };
  // The button pressed is gone from the page: its focus goes to the safe
  // choice of the two, so that a key pressed twice loses nothing, and
  // back to "Load it" after it.
  const ask = () => {
    const keep = button('Keep playing', () => ready().focus());
    notice.replaceChildren(
      'Loading it ends this game; its board opens again, from the start. ',
      button('Load anyway', load),
      ' ',
      keep,
    );
    keep.focus();
  };
  ready();
}
