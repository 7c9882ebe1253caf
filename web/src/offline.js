// The page's side of the site's offline play: it registers the site's
// worker, which keeps the site for play with no network, and says so when
// a new version has come. The page of the site names its worker in its
// head; the one-file page names none, and so registers nothing (a page
// opened from disk could not).

// On the first visit the worker fetches the whole site again, and starting
// it takes a core for a while: the page registers it this long after it
// has loaded, by when the game's first screen is up, so as not to delay
// that screen.
const kSettleMs = 1000;

// Registers the worker that the page names, a while after the page has
// loaded. When a new version of the site takes over from the one that
// served this page, `notice` says that it is ready, and offers to load it.
// Does nothing where the page names no worker or the browser has none;
// if the browser refuses the worker, the page plays on without it.
export function keepForOffline(notice) {
  const worker = document.querySelector('meta[name="tessan-worker"]')?.content;
  const workers = navigator.serviceWorker;
  if (!worker || !workers) return;

  // A worker that takes over from another is of a new version. One that
  // takes over a page that none controlled, on the first visit, is of the
  // page's own.
  let controller = workers.controller;
  workers.addEventListener('controllerchange', () => {
    if (controller) announce(notice);
    controller = workers.controller;
  });

  const register = () =>
    workers.register(worker).catch((error) => {
      console.warn(`This page will not be kept for offline play: ${error}`);
    });
  const settle = () => setTimeout(register, kSettleMs);
  if (document.readyState === 'complete') settle();
  else window.addEventListener('load', settle, { once: true });
}

// Shows `notice`: a new version is ready, with a button that loads it.
// The game in progress goes on until the player takes it, or until the
// page is next opened.
function announce(notice) {
  if (!notice.hidden) return;
  const load = document.createElement('button');
  load.type = 'button';
  load.textContent = 'Load it';
  load.addEventListener('click', () => window.location.reload());
  notice.replaceChildren('A new version of Tessan is ready. ', load);
  notice.hidden = false;
}
