// The reading of one session's output, line by line and each line once:
// the lines for the screen with the values that each step changed, the
// game being read back, what the game said since it last waited, the
// question it waits on, and the review of each game that has ended. At
// each wait it hands the page all it needs in one value. Pure, and tested
// under Node on the console program's own output.
import { isStart, readLine } from './board.js';
import { ChangeMarker } from './changes.js';
import { announcement, answersFor, layoutOf, questionOf } from './records.js';
import { answer, GameReader, review, reviewSentence } from './review.js';

export const kStandardOutput = 1;
export const kStandardError = 2;

// The most records of what the game said between two answers that are
// kept to read its question and announce: lines typed ahead may make that
// long, and only its end is worth hearing.
const kMostSaid = 256;

// What the screen is handed, in order. A piece is one of:
// - { stream, kind: 'line', text, layout, changed }: a whole line never
//   shown before, laid out as `layout` says (see layoutOf in records.js);
//   `changed` is the index of the value in it that a step changed, or -1;
// - { stream, kind: 'part', text, end }: text to show as it is, the end of
//   a line whose start is shown already (`end` true) or the start of one
//   that has no line end yet (`end` false).

export class Transcript {
  #firstGame;
  #clock;
  #stream = kStandardOutput;  // The stream written last.
  // Per stream, the end of the last line, which has no line end yet, and
  // how much of it the screen shows already.
  #unfinished = {
    [kStandardOutput]: { text: '', shown: 0 },
    [kStandardError]: { text: '', shown: 0 },
  };
  #marker = new ChangeMarker();
  #reader = new GameReader();
  #position = null;  // The last board's, or null before the first.
  #said = [];  // The records written since the game last waited.
  #ended = 0;  // The games that have ended, read back or not.
  #reviews = [];  // Of the games read back since the game last waited.
  // The review of the last game that ended, to show from the first wait
  // after its end until the first move made after that wait, and beside
  // the session's end; `#lastShown`, whether a wait has shown it.
  #last = null;
  #lastShown = false;
  // The game being played, from its first board to its end, as
  // { number, answerShown, started }; null between games.
  #playing = null;

  // `firstGame` is the number of the session's first game: its seed's
  // sessions may start further on than the first. `clock()` gives the
  // moment (in ms) at which a game's first board is read, its start.
  constructor({ firstGame = 1, clock = () => Date.now() } = {}) {
    this.#firstGame = firstGame;
    this.#clock = clock;
  }

  // Reads `text` that the game wrote on `stream` (kStandardOutput or
  // kStandardError). Returns the pieces to show: the lines it ends, after
  // the start of a line of the other stream if this one interrupts it.
  write(stream, text) {
    const pieces = stream === this.#stream ? [] : this.#flush();
    this.#stream = stream;
    const unfinished = this.#unfinished[stream];
    const lines = (unfinished.text + text).split('\n');
    unfinished.text = lines.pop();
    for (const line of lines) {
      const { layout, changed } = this.#read(stream, line);
      if (unfinished.shown > 0) {
        pieces.push({ stream, kind: 'part', text: line.slice(unfinished.shown), end: true });
        unfinished.shown = 0;
      } else {
        pieces.push({ stream, kind: 'line', text: line, layout, changed });
      }
    }
    return pieces;
  }

  // The game waits for an answer. Returns what the page needs then:
  // - `pieces`, the start of a line without its line end, to show as it
  //   is (a question may end so);
  // - `question`: 'begin', 'move', 'again', or null for none it knows;
  // - `answers`: the answers to offer, as answersFor() in records.js gives
  //   them;
  // - `words`: the lines to announce, what the game said since it last
  //   waited, and the review's sentence if a game has ended since;
  // - `reviews`: the review of each game read back since it last waited,
  //   in order, each as { result, number, started, ended } (see review()
  //   in review.js, the game's number in its seed's session, and the
  //   moments its first board and its end were read). The last is the one to show, even if the
  //   next game has begun: it is the last game's answer;
  // - `review`: the review to show now, or null: that of the last game that
  //   ended, from the first wait after its end until the first move made
  //   after that wait (so that a review reached through answers typed
  //   ahead stays until the player moves again);
  // - `playing`: the game being played, once its answer is known (from its
  //   first board), as { number, answerShown, started }; else null.
  wait() {
    const question = questionOf(this.#said);
    const words = announcement(this.#said);
    const reviews = this.#takeReviews();
    if (reviews.length > 0) words.push(reviewSentence(reviews.at(-1).result));
    this.#said = [];
    this.#lastShown = this.#last !== null;
    return {
      pieces: this.#flush(),
      question,
      answers: answersFor(question, this.#position),
      words,
      reviews,
      review: this.#last,
      playing: this.playing,
    };
  }

  // The session has ended. Returns `pieces` as wait() does; `reviews`, of
  // the games read back since the game last waited; and `last`, the review
  // of the last game that ended, unless a move was made after a wait
  // showed it (else null), which stays on the page beside the end.
  end() {
    return { pieces: this.#flush(), reviews: this.#takeReviews(), last: this.#last };
  }

  // The game being played, once its answer is known (from its first
  // board), as { number, answerShown, started }; else null.
  get playing() {
    return this.answerKnown ? { ...this.#playing } : null;
  }

  // Returns the answer to the board being played (see answer() in
  // review.js), once its first board is whole; null before.
  boardAnswer() {
    const formulas = this.#reader.formulas;
    return formulas === null ? null : answer(formulas);
  }

  // Returns boardAnswer(), and marks the game as shown its answer, which
  // its review then says.
  showAnswer() {
    const found = this.boardAnswer();
    if (found !== null) this.#playing.answerShown = true;
    return found;
  }

  // Where the session is, as { game, inGame }: the number of the game
  // being played, or, between games, of the next; and whether one is
  // being played (from its first board to its end).
  get place() {
    return { game: this.#firstGame + this.#ended, inGame: this.#playing !== null };
  }

  // True while a game is being played whose answer could be shown.
  get answerKnown() {
    return this.#reader.formulas !== null;
  }

  #takeReviews() {
    const reviews = this.#reviews;
    this.#reviews = [];
    return reviews;
  }

  // Shows the start of the line of the stream written last.
  #flush() {
    const unfinished = this.#unfinished[this.#stream];
    const text = unfinished.text.slice(unfinished.shown);
    if (text === '') return [];
    unfinished.shown = unfinished.text.length;
    return [{ stream: this.#stream, kind: 'part', text, end: false }];
  }

  // Reads one whole line. Returns its `layout` and `changed`, the index in
  // it of a value that the step changed, or -1.
  #read(stream, line) {
    if (stream !== kStandardOutput) {
      this.#say({ kind: 'other', line });
      return { layout: 'prose', changed: -1 };
    }
    const record = readLine(line);
    this.#say(record);
    if (record.kind === 'status') {
      this.#position = record.position;
      if (isStart(record.position)) {
        this.#playing = { number: this.#firstGame + this.#ended, answerShown: false, started: this.#clock() };
      }
    }
    if (record.kind === 'change' && this.#lastShown) {
      this.#last = null;
      this.#lastShown = false;
    }
    const ended = this.#reader.read(record);
    if (ended) this.#end(ended.game);
    return { layout: layoutOf(record), changed: this.#marker.mark(record) };
  }

  #say(record) {
    this.#said.push(record);
    if (this.#said.length > kMostSaid) this.#said.splice(0, this.#said.length - kMostSaid);
  }

  #end(game) {
    const number = this.#firstGame + this.#ended;
    ++this.#ended;
    const answerShown = this.#playing?.answerShown ?? false;
    const started = this.#playing?.started ?? this.#clock();
    this.#playing = null;
    this.#last = game && { result: review(game, { answerShown }), number, started, ended: this.#clock() };
    this.#lastShown = false;
    if (this.#last) this.#reviews.push(this.#last);
  }
}
