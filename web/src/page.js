// The page: a terminal that fits its window, in which one session of the
// game runs at a time, on the board that the page's address gives or the
// clock's; buttons for the answers the game waits for; a live region that
// tells a screen reader what the game said; the answer to the board on
// request; after each game, its review, and the game kept in this browser
// with the player's figures; and the offer of a new session once one has
// ended.
import { Terminal } from '@xterm/xterm';
import './page.css';
import { Announcer, quietTerminal } from './announcer.js';
import { download, localStorageIfAny, persistIfAny } from './browser.js';
import { AnswerButtons } from './buttons.js';
import { blinkWhileBusy } from './cursor.js';
import { describeEnd } from './ending.js';
import { typeAnywhere } from './keys.js';
import { followWindow, guessFontSize, guessRows, kColumns } from './layout.js';
import { localDate } from './calendar.js';
import { todayText } from './figures.js';
import { Kept } from './kept.js';
import { KeptGamesView } from './kept-games.js';
import { keepForOffline } from './offline.js';
import { answerWords } from './review.js';
import { ReviewPanel } from './review-panel.js';
import { GameScreen } from './screen.js';
import {
  boardsText,
  freshAddress,
  misreadText,
  replayAddress,
  seedFor,
  seedFromForm,
  sharedGame,
} from './seed.js';
import { Session } from './session.js';
import { canShare, share } from './share.js';
import { Transcript } from './transcript.js';
import { fromEmbeddedBytes } from './wasm.js';

// Backspace at the start of a row that continues the one above goes back
// to the end of that one, so that erasing a long line erases all of it.
const kReverseWraparound = '\x1b[?45h';

const hasWebAssembly = typeof WebAssembly === 'object';
const createModule = hasWebAssembly ? fromEmbeddedBytes(globalThis.createTessan) : null;

const box = document.getElementById('terminal');
// Near what fits the box, so that fitting it seldom redraws.
const room = getComputedStyle(box);
const fontSize = guessFontSize(parseFloat(room.width), parseFloat(room.height));
const terminal = new Terminal({
  cols: kColumns,
  rows: guessRows(parseFloat(room.height), fontSize),
  convertEol: true,  // The game ends its lines with a line feed alone.
  screenReaderMode: true,
  cursorBlink: true,
  fontFamily: 'ui-monospace, "DejaVu Sans Mono", Menlo, Consolas, monospace',
  fontSize,
  scrollback: 5000,
});
terminal.open(box);
// For whoever drives the page from outside, the tests among them.
window.tessanTerminal = terminal;
followWindow(terminal, box);
blinkWhileBusy(terminal);
quietTerminal(terminal);

// Keys that the page keeps from the terminal and leaves to the browser:
// Ctrl+C (or Cmd+C) with a selection, the browser's copy, which the
// terminal fills with the selection (without one, Ctrl+C interrupts the
// game); and Tab and Shift+Tab, which move the focus to the answer buttons
// and back, so that the keyboard is never trapped in the terminal.
function forBrowser(event) {
  if (event.type !== 'keydown' || event.altKey) return false;
  const command = event.ctrlKey || event.metaKey;
  if (event.key === 'Tab') return !command;
  return command && event.key.toLowerCase() === 'c' && terminal.hasSelection();
}
terminal.attachCustomKeyEventHandler((event) => !forBrowser(event));

const byId = (id) => document.getElementById(id);
const ended = byId('ended');
const howItEnded = byId('how-it-ended');
const again = byId('again');
const fresh = byId('fresh');
const showAnswer = byId('show-answer');
const answerShown = byId('answer');
const announcer = new Announcer(byId('announcer'));
const panel = new ReviewPanel(byId('review'), { share, canShare: canShare() });

// The games kept in this browser, where it lets the page keep them. They
// are read once the game's first question is on the screen (or when first
// needed), so that reading them costs the first screen nothing.
let store = null;
function keptStore() {
  store ??= new Kept({ storage: localStorageIfAny(), persist: persistIfAny() });
  return store;
}
const kept = new KeptGamesView(byId('yours'), {
  download: () => {
    const { name, text, type } = keptStore().csvFile();
    download(name, text, type);
  },
  forget: () => {
    keptStore().forget();
    showKept();
  },
});

// Shows the kept games and their figures.
function showKept() {
  const f = keptStore().figures(localDate(Date.now()));
  kept.show(keptStore().games, f, keptStore().note);
  showToday(f.today);
}

// Once today's board has been played (`result` as figures() gives it, or
// null), says so with its result and when the next board comes: computed
// when shown, and again each minute while it is in sight.
let nextMinute = null;
function showToday(result) {
  const now = Date.now();
  const today = byId('today');
  today.hidden = result === null;
  today.textContent = result === null ? '' : todayText(result, now);
  clearTimeout(nextMinute);
  if (result === null || document.hidden) return;
  // Past midnight, the figures tell that it is another day.
  const refresh = () => (localDate(Date.now()) === localDate(now) ? showToday(result) : showKept());
  nextMinute = setTimeout(refresh, 60000 - (now % 60000));
}
document.addEventListener('visibilitychange', () => {
  if (store !== null) showKept();
});
// Another tab kept a game, or forgot them.
window.addEventListener('storage', (event) => {
  if (store?.refresh(event.key)) showKept();
});

let session = null;
const type = (data) => session?.type(data);
terminal.onData(type);
typeAnywhere({ type, focus: () => terminal.focus() });

const buttons = new AnswerButtons(byId('answers'), {
  send: (answer) => session?.answer(answer),
  focusTerminal: () => terminal.focus(),
});

// Shows which boards the session plays, and says so if the address asked
// for a seed that the page did not understand.
function showBoards(boards) {
  byId('seed').textContent = boardsText(boards);
  byId('day-link').hidden = boards.day !== undefined;
  const misread = byId('misread');
  misread.hidden = boards.misread === undefined;
  misread.textContent = misread.hidden ? '' : misreadText(boards);
}

// Offers the answer to the board being played, and shows it once asked
// for: `playing` as the transcript gives it.
function offerAnswer(playing, words = null) {
  byId('answer-box').hidden = playing === null;
  const shown = playing?.answerShown ?? false;
  showAnswer.parentElement.hidden = shown;
  if (words !== null) answerShown.replaceChildren(words);
  answerShown.hidden = !shown;
}

const latin1 = new TextDecoder('latin1');

// Starts a new session on the seed that the address gives, ending the one
// that runs, if any, without a word.
async function play() {
  const boards = seedFor(window.location.hash, Date.now());
  showBoards(boards);
  ended.hidden = true;
  panel.hide();
  offerAnswer(null);
  terminal.reset();
  terminal.write(kReverseWraparound);
  terminal.focus();

  const transcript = new Transcript({ firstGame: boards.game });
  const screen = new GameScreen({
    write: (text) => terminal.write(text),
    columns: () => terminal.cols,
  });
  // When each game's first board appeared: at the first wait on it.
  const started = new Map();
  // Keeps each game read back, and shows the review of the last of them,
  // with what replays and shares its board.
  const reviewed = (reviews, last = reviews.at(-1)) => {
    for (const { result, number } of reviews) {
      const { order, total, best, answerShown: shown } = result;
      const now = Date.now();
      const start = started.get(number) ?? now;
      keptStore().keep({ boards, game: number, started: start, ended: now, order, total, best, answerShown: shown });
    }
    if (reviews.length > 0 || store === null) showKept();
    if (!last) return;
    const { result, number } = last;
    const href = window.location.href;
    panel.show(result, {
      address: replayAddress(href, boards, number),
      shared: sharedGame(href, boards, number, result.total, result.best, { answerShown: result.answerShown }),
    });
  };
  let playing = null;  // The game being played, at the last wait.
  showAnswer.onclick = () => {
    const found = transcript.showAnswer();
    if (found === null) return;
    const { bestLead, bestOrders } = answerWords(found);
    playing = { ...playing, answerShown: true };
    offerAnswer(playing, `${bestLead}${bestOrders.join('')}.`);
  };
  let answered = false;  // Output since the last wait answers it.

  const previous = session;
  // What the session says reaches the page while it is the page's own.
  const own = (handle) => (...args) => {
    if (session === current) handle(...args);
  };
  const current = new Session(createModule, {
    seconds: boards.seed,
    firstGame: boards.game,
    output: own((stream, bytes) => {
      // The review stays until the game answers the next answer.
      if (answered) panel.hide();
      answered = false;
      screen.show(transcript.write(stream, latin1.decode(bytes)));
    }),
    echo: own((text) => terminal.write(text)),
    log: (text) => console.debug(text),
    wait: own(() => {
      const wait = transcript.wait();
      screen.show(wait.pieces);
      buttons.show(wait.answers);
      reviewed(wait.reviews);
      ({ playing } = wait);
      if (playing !== null && !started.has(playing.number)) started.set(playing.number, Date.now());
      offerAnswer(playing);
      announcer.say(wait.words);
      answered = true;
    }),
  });
  session = current;
  previous?.stop();

  const outcome = hasWebAssembly ? await current.run() : {};
  const { pieces, reviews, last } = transcript.end();
  if (session !== current) {
    // Replaced before it ended: its games are kept all the same.
    reviewed(reviews, null);
    return;
  }
  screen.show(pieces);
  reviewed(reviews, last);
  buttons.show([]);
  offerAnswer(null);
  const { text, again: canAgain } = describeEnd(outcome, hasWebAssembly);
  howItEnded.textContent = text;
  // A session on the boards of a link may play them again, or new ones.
  const linked = canAgain && boards.misread === undefined && !['', '#'].includes(window.location.hash);
  again.textContent = linked ? 'Same boards again' : 'Start a new session';
  again.hidden = !canAgain;
  fresh.hidden = !linked;
  ended.hidden = false;
  if (canAgain) again.focus();
}

// A new address, from a link on the page or typed, starts its session. A
// link to the session's own address changes nothing in it, so a click on
// it starts the session itself.
window.addEventListener('hashchange', play);
document.addEventListener('click', (event) => {
  const link = event.target.closest?.('a[href^="#"], #replay');
  const plain = event.button === 0 && !(event.ctrlKey || event.metaKey || event.shiftKey || event.altKey);
  if (link && plain && link.href === window.location.href) {
    event.preventDefault();
    play();
  }
});
again.addEventListener('click', play);
// New boards: the clock's, at the address without its # part.
fresh.addEventListener('click', () => {
  window.history.pushState(null, '', freshAddress(window.location.href));
  play();
});
// A seed and a game typed in the form: its address, or a sentence.
byId('board-form').addEventListener('submit', (event) => {
  event.preventDefault();
  const { seed, game } = event.currentTarget.elements;
  const { hash, error } = seedFromForm(seed.value, game.value);
  const said = byId('form-error');
  said.hidden = error === undefined;
  said.textContent = error ?? '';
  if (error !== undefined) return;
  if (window.location.hash === hash) play();
  else window.location.hash = hash;
});
play();
keepForOffline(byId('new-version'));
