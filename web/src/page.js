// The page: the game's lines as text, with an answer line under them, in
// which one session of the game runs at a time, on the boards that the
// page's address gives or the clock's; buttons for the answers the game
// waits for; a live region that tells a screen reader what the game said;
// the answer to the board on request; after each game, its review, and
// the game kept in this browser with the player's figures; and the offer
// of a new session once one has ended. This module only wires them
// together: each decides what it shows.
import './page.css';
import { boardHash, clockHash, misreadText, replayAddress, seedFor } from './address.js';
import { AnswerLine } from './answer-line.js';
import { Announcer } from './announcer.js';
import { download, localStorageIfAny, persistIfAny } from './browser.js';
import { seedFromForm } from './board-form.js';
import { boardsText, sharedGame } from './board-name.js';
import { AnswerButtons } from './buttons.js';
import { localDate, daySeed as midnightSeed } from './calendar.js';
import { describeEnd } from './ending.js';
import { cachedDaySeedOf, loadScorer } from './daily.js';
import { DayWatch } from './day-watch.js';
import { dayOfferText, todayText } from './figures.js';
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
// The seed of a date's board, which the game's module finds: where it
// cannot run, the date's 00:00 UTC stands for it, for the words alone.
const daySeeds = hasWebAssembly
  ? loadScorer(createModule, { log: (text) => console.debug(text) }).then(cachedDaySeedOf, () => midnightSeed)
  : Promise.resolve(midnightSeed);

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
// to it: while a session is being started, what it will be sent, in order.
let play = null;
let early = [];
const toPlay = (send) => (play === null ? early.push(send) : send(play));
const line = new AnswerLine(byId('answer-form'), byId('answer-line'), {
  send: (typed) => toPlay((session) => session.send(typed)),
  endInput: (typed) => toPlay((session) => session.endInput(typed)),
  interrupt: () => toPlay((session) => session.interrupt()),
});
typeAnywhere(line, byId('screen'));
const buttons = new AnswerButtons(byId('answers'), {
  send: (answer) => {
    line.clear();
    toPlay((session) => session.send(answer));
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

// Shows the kept games and their figures, and what they say of today's
// board.
function showKept() {
  const f = keptStore().figures(localDate(Date.now()));
  kept.show(keptStore().games, f, keptStore().note);
  todays = f;
  showToday();
}

// The figures of the games kept, as last shown, for what the page says of
// today's board; null before the games are read.
let todays = null;
// The question the game waits on, and the boards of the session.
let question = null;
let boards = null;

// Says, once today's board has been played, its result and when the next
// board comes, anew at the start of each minute while it is in sight;
// and, beside the answer that begins today's board, the player's days in
// a row.
function showToday() {
  const result = todays?.today ?? null;
  const today = byId('today');
  today.hidden = result === null;
  today.textContent = result === null ? '' : todayText(result, Date.now());
  watch.follow({ minutes: result !== null && !document.hidden });
  const offer = byId('day-offer');
  offer.hidden = !(todays !== null && question === 'begin' && boards?.day === localDate(Date.now()));
  offer.textContent = offer.hidden ? '' : dayOfferText(todays);
}
const watch = new DayWatch({
  onMinute: showToday,
  onNewDay: () => {
    if (boards !== null) showBoards(boards);
    if (store !== null) showKept();
  },
});
document.addEventListener('visibilitychange', () => {
  if (!watch.check()) showToday();
});
// Another tab kept a game, or forgot them.
window.addEventListener('storage', (event) => {
  if (store?.refresh(event.key)) showKept();
});

// Shows which boards the session plays, says so if the address asked for
// a seed that the page did not understand, and, once the board of a day
// that the clock gave is a past day's, that a new one is ready.
function showBoards(shown) {
  const today = localDate(Date.now());
  byId('seed').textContent = boardsText(shown);
  byId('day-link').hidden = shown.day === today;
  byId('new-day').hidden = !(shown.today && shown.day !== today);
  const misread = byId('misread');
  misread.hidden = shown.misread === undefined;
  misread.textContent = misread.hidden ? '' : misreadText(shown);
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
// and shares its board, or puts it away for none. A review shown already
// stays as it is, with what its Share button said.
let reviewed = null;
function showReview(review, boards) {
  if (review === reviewed) return;
  reviewed = review;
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
let starts = 0;
async function start() {
  const started = ++starts;
  play?.stop();
  play = null;
  early = [];
  question = null;
  ended.hidden = true;
  showReview(null);
  offerAnswer(null);
  log.clear();
  line.clear();
  byId('answer-line').disabled = false;
  if (!touch) line.focus();
  // The boards as far as they are known at once, so that the header does
  // not move when the module has found a date's seed (undefined till then).
  const now = Date.now();
  showBoards(seedFor(window.location.hash, now, (date) => (midnightSeed(date) === null ? null : undefined)));
  const daySeed = await daySeeds;
  // A later start took over while this one waited.
  if (started !== starts) return;
  const playing = seedFor(window.location.hash, now, daySeed);
  boards = playing;
  showBoards(playing);

  const current = new Play(createModule, {
    boards: playing,
    report: {
      show: (pieces) => log.show(pieces),
      wait: ({ question: asked, answers, words, review, answer }) => {
        question = asked;
        buttons.show(answers);
        showReview(review, playing);
        offerAnswer(answer);
        announcer.say(words);
        if (store === null) showKept();
        else showToday();
      },
      keep,
      ended: ({ outcome, review }) => showEnd(outcome, review, playing),
    },
  });
  play = current;
  for (const send of early) send(current);
  early = [];
  if (hasWebAssembly) await current.run();
  else showEnd({}, null, playing);
}

// Shows how the session ended, with its last review, and what may come
// next: the same boards again or new ones, or a new session after a link
// that was not understood.
function showEnd(outcome, review, over) {
  question = null;
  showToday();
  buttons.show([]);
  offerAnswer(null);
  showReview(review, over);
  byId('answer-line').disabled = true;
  const { text, again: canAgain } = describeEnd(outcome, hasWebAssembly);
  howItEnded.textContent = text;
  const linked = canAgain && over.misread === undefined;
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
// New boards, from the header or the end of a session: the clock's, at
// an address of their own, so that the browser's Back goes back to the
// boards before.
function newBoards() {
  window.history.pushState(null, '', clockHash(Date.now()));
  start();
}
fresh.addEventListener('click', newBoards);
byId('new-boards').addEventListener('click', newBoards);
// A seed and a game typed in the form: its address, or a sentence.
byId('board-form').addEventListener('submit', async (event) => {
  event.preventDefault();
  const { seed, game } = event.currentTarget.elements;
  const { hash, error } = seedFromForm(seed.value, game.value, await daySeeds);
  const said = byId('form-error');
  said.hidden = error === undefined;
  said.textContent = error ?? '';
  if (error !== undefined) return;
  if (window.location.hash === hash) start();
  else window.location.hash = hash;
});
start();
// A new version loads on the board in play, or the next: nothing is lost.
keepForOffline(byId('new-version'), {
  inGame: () => play?.place.inGame ?? false,
  boardHash: () => (play === null ? null : boardHash(play.boards, play.place.game)),
});
