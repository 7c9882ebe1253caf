// The page: the game's lines as text, with an answer line under them, in
// which one session of the game runs at a time, on the boards that the
// page's address gives or the clock's; buttons for the answers the game
// waits for; a live region that tells a screen reader what the game said;
// the answer to the board on request; after each game, its review, and
// the game kept in this browser with the player's figures; and the offer
// of a new session once one has ended. This module only wires them
// together: each decides what it shows.
import './page.css';
import { clockHash, misreadText, replayAddress, seedFor } from './address.js';
import { AnswerLine } from './answer-line.js';
import { Announcer } from './announcer.js';
import { download, localStorageIfAny, persistIfAny } from './browser.js';
import { seedFromForm } from './board-form.js';
import { boardsText, sharedGame } from './board-name.js';
import { AnswerButtons } from './buttons.js';
import { localDate } from './calendar.js';
import { describeEnd } from './ending.js';
import { todayText } from './figures.js';
import { Kept } from './kept.js';
import { KeptGamesView } from './kept-games.js';
import { typeAnywhere } from './keys.js';
import { GameLog } from './log.js';
import { keepForOffline } from './offline.js';
import { Play } from './play.js';
import { ReviewPanel } from './review-panel.js';
import { canShare, share } from './share.js';
import { fromEmbeddedBytes } from './wasm.js';

const hasWebAssembly = typeof WebAssembly === 'object';
const createModule = hasWebAssembly ? fromEmbeddedBytes(globalThis.createTessan) : null;

const byId = (id) => document.getElementById(id);
const ended = byId('ended');
const howItEnded = byId('how-it-ended');
const again = byId('again');
const fresh = byId('fresh');
const showAnswer = byId('show-answer');
const answerShown = byId('answer');
const announcer = new Announcer(byId('announcer'));
const panel = new ReviewPanel(byId('review'), { share, canShare: canShare() });
const log = new GameLog(byId('log'), byId('screen'));
// A touch screen has no keyboard until a field takes the focus, and then
// its keyboard covers half the screen: there the answer buttons come first.
const touch = window.matchMedia('(pointer: coarse)').matches;

// The session being played, and what the answer line and the buttons send
// to it.
let play = null;
const line = new AnswerLine(byId('answer-form'), byId('answer-line'), {
  send: (typed) => play?.send(typed),
  endInput: (typed) => play?.endInput(typed),
  interrupt: () => play?.interrupt(),
});
typeAnywhere(line);
const buttons = new AnswerButtons(byId('answers'), {
  send: (answer) => {
    line.clear();
    play?.send(answer);
  },
  afterClick: () => line.focus(),
});

// The games kept in this browser, where it lets the page keep them. They
// are read once the game's first question is on the screen (or when first
// needed), so that reading them costs the first screen nothing.
let store = null;
function keptStore() {
  store ??= new Kept({ storage: localStorageIfAny(), persist: persistIfAny() });
  return store;
}
const downloadFile = ({ name, text, type }) => download(name, text, type);
const kept = new KeptGamesView(byId('yours'), {
  download: () => downloadFile(keptStore().backupFile()),
  spreadsheet: () => downloadFile(keptStore().csvFile()),
  restore: (text) => {
    const { text: said } = keptStore().restore(text);
    showKept();
    return said;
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

// Shows which boards the session plays, and says so if the address asked
// for a seed that the page did not understand.
function showBoards(boards) {
  byId('seed').textContent = boardsText(boards);
  byId('day-link').hidden = boards.day !== null;
  const misread = byId('misread');
  misread.hidden = boards.misread === undefined;
  misread.textContent = misread.hidden ? '' : misreadText(boards);
}

// Offers the answer to the board being played, and shows it once asked
// for: `answer` as Play gives it.
function offerAnswer(answer) {
  byId('answer-box').hidden = answer === null;
  showAnswer.parentElement.hidden = answer?.shown != null;
  answerShown.textContent = answer?.shown ?? '';
  answerShown.hidden = answer?.shown == null;
}
showAnswer.addEventListener('click', () => offerAnswer(play?.showAnswer() ?? null));

// Shows the review of a game (as Transcript gives it), with what replays
// and shares its board, or puts it away for none.
function showReview(review, boards) {
  if (review === null) {
    panel.hide();
    return;
  }
  const { result, number } = review;
  const href = window.location.href;
  panel.show(result, {
    address: replayAddress(href, boards, number),
    shared: sharedGame(href, boards, number, result.total, result.best, { answerShown: result.answerShown }),
  });
}

// Keeps a game that ended (as Play reports it), and shows the games kept.
function keep(game) {
  keptStore().keep(game);
  showKept();
}

// Starts a new session on the boards that the address gives, ending the
// one that runs, if any, without a word.
async function start() {
  const boards = seedFor(window.location.hash, Date.now());
  showBoards(boards);
  ended.hidden = true;
  panel.hide();
  offerAnswer(null);
  log.clear();
  line.clear();
  byId('answer-line').disabled = false;
  if (!touch) line.focus();

  const current = new Play(createModule, {
    boards,
    report: {
      show: (pieces) => log.show(pieces),
      wait: ({ answers, words, review, answer }) => {
        buttons.show(answers);
        showReview(review, boards);
        offerAnswer(answer);
        announcer.say(words);
        if (store === null) showKept();
      },
      keep,
      ended: ({ outcome, review }) => showEnd(outcome, review, boards),
    },
  });
  play?.stop();
  play = current;
  if (hasWebAssembly) await current.run();
  else showEnd({}, null, boards);
}

// Shows how the session ended, with its last review, and what may come
// next: a new session, or on the boards of a link, the same boards again
// or new ones.
function showEnd(outcome, review, boards) {
  buttons.show([]);
  offerAnswer(null);
  showReview(review, boards);
  byId('answer-line').disabled = true;
  const { text, again: canAgain } = describeEnd(outcome, hasWebAssembly);
  howItEnded.textContent = text;
  const linked = canAgain && boards.named;
  again.textContent = linked ? 'Same boards again' : 'Start a new session';
  again.hidden = !canAgain;
  fresh.hidden = !linked;
  ended.hidden = false;
  if (canAgain) again.focus();
}

// A new address, from a link on the page or typed, starts its session. A
// link to the session's own address changes nothing in it, so a click on
// it starts the session itself.
window.addEventListener('hashchange', start);
document.addEventListener('click', (event) => {
  const link = event.target.closest?.('a[href^="#"], #replay');
  const plain = event.button === 0 && !(event.ctrlKey || event.metaKey || event.shiftKey || event.altKey);
  if (link && plain && link.href === window.location.href) {
    event.preventDefault();
    start();
  }
});
again.addEventListener('click', start);
// New boards: the clock's, at an address of their own, so that the
// browser's Back goes back to the boards before.
fresh.addEventListener('click', () => {
  window.history.pushState(null, '', clockHash(Date.now()));
  start();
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
  if (window.location.hash === hash) start();
  else window.location.hash = hash;
});
start();
keepForOffline(byId('new-version'));
