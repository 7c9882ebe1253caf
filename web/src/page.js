// The page: a terminal that fits its window, in which one session of the
// game runs at a time, on the seed that the page's address gives or the
// clock's; buttons for the answers the game waits for; a live region that
// tells a screen reader what the game said; after each game, its review
// and a row in the table of games; and the offer of a new session once one
// has ended.
import { Terminal } from '@xterm/xterm';
import './page.css';
import { Announcer, quietTerminal } from './announcer.js';
import { AnswerButtons } from './buttons.js';
import { blinkWhileBusy } from './cursor.js';
import { describeEnd } from './ending.js';
import { typeAnywhere } from './keys.js';
import { followWindow, guessFontSize, guessRows, kColumns } from './layout.js';
import { GamesTable, ReviewPanel } from './review-panel.js';
import { GameScreen } from './screen.js';
import { boardsText, freshAddress, misreadText, replayAddress, seedFor, shareLine } from './seed.js';
import { Session } from './session.js';
import { copyText } from './share.js';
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
const announcer = new Announcer(byId('announcer'));
const panel = new ReviewPanel(byId('review'), copyText);
const games = new GamesTable(byId('games'), byId('no-games'));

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

const latin1 = new TextDecoder('latin1');

// Starts a new session on the seed that the address gives, ending the one
// that runs, if any, without a word.
async function play() {
  const boards = seedFor(window.location.hash, Date.now());
  showBoards(boards);
  ended.hidden = true;
  panel.hide();
  terminal.reset();
  terminal.write(kReverseWraparound);
  terminal.focus();

  const transcript = new Transcript();
  const screen = new GameScreen({
    write: (text) => terminal.write(text),
    columns: () => terminal.cols,
  });
  // Shows the review of a game, with what replays and shares its board.
  const showReview = ({ result, number }) =>
    panel.show(result, {
      address: replayAddress(window.location.href, boards.seed),
      line: shareLine(boards, number, result.total, result.best),
    });
  let answered = false;  // Output since the last wait answers it.

  const previous = session;
  // What the session says reaches the page while it is the page's own.
  const own = (handle) => (...args) => {
    if (session === current) handle(...args);
  };
  const current = new Session(createModule, {
    seconds: boards.seed,
    output: own((stream, bytes) => {
      // The review stays until the game answers the next answer.
      if (answered) panel.hide();
      answered = false;
      screen.show(transcript.write(stream, latin1.decode(bytes)));
    }),
    echo: own((text) => terminal.write(text)),
    log: (text) => console.debug(text),
    wait: own(() => {
      const { pieces, answers, words, reviews } = transcript.wait();
      screen.show(pieces);
      buttons.show(answers);
      for (const { result } of reviews) games.add(result);
      if (reviews.length > 0) showReview(reviews.at(-1));
      announcer.say(words);
      answered = true;
    }),
  });
  session = current;
  previous?.stop();

  const outcome = hasWebAssembly ? await current.run() : {};
  if (session !== current) return;
  const { pieces, reviews, last } = transcript.end();
  screen.show(pieces);
  for (const { result } of reviews) games.add(result);
  if (last) showReview(last);
  buttons.show([]);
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

// A new address, from the replay link or typed, starts its session. The
// replay link of the session's own address changes nothing in it, so a
// click on it starts the session itself.
window.addEventListener('hashchange', play);
byId('replay').addEventListener('click', (event) => {
  const plain = event.button === 0 && !(event.ctrlKey || event.metaKey || event.shiftKey || event.altKey);
  if (plain && event.currentTarget.href === window.location.href) {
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
play();
