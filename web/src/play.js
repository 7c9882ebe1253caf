// One session of the game as the page plays it, without the page: the
// boards it plays, the game's module behind a Session, the reading of what
// the game writes (Transcript), the answer to the board being played once
// the player asks for it, and the review to show. It reports to the page
// what to show as it comes, each wait for an answer, each game that ended
// and was read back, to keep, and the session's end. Tested under Node with
// the real module.
import { answerSentence } from './review.js';
import { Session } from './session.js';
import { kStandardOutput, Transcript } from './transcript.js';

const latin1 = new TextDecoder('latin1');

// What the page is told (see Play's constructor): nothing, by default.
const kSilent = { show() {}, wait() {}, keep() {}, ended() {} };

export class Play {
  #boards;
  #report;
  #session;
  #transcript;
  #stopped = false;

  // Plays the session of `boards` ({ seed, game, day }, as the page's
  // address gives them: game `game` of seed `seed` first, then the games
  // after it) with the module factory `createModule`. `clock()` gives the
  // moment, in ms, at which games start and end. The page learns, through
  // `report` (any of whose functions may be left out):
  // - `show(pieces)`: what to add to the screen, in order: the pieces of
  //   the game's lines as Transcript gives them, and { kind: 'echo', text },
  //   what a terminal echoes of the answers;
  // - `wait({ question, answers, words, review, answer })`: the game waits
  //   for an answer: the question, the answers it takes and what to
  //   announce, as Transcript's wait() gives them, the review to show now
  //   (or null), and this.answer;
  // - `keep(game)`: a game ended and was read back, as { boards, game,
  //   started, ended, order, total, best, answerShown } (`game` its number
  //   in the seed's session);
  // - `ended({ outcome, review })`: the session ended, as Session.run says,
  //   with the review to show beside its end, or null.
  // After stop(), the page learns only of the games to keep.
  constructor(createModule, { boards, clock = () => Date.now(), report = {} }) {
    this.#boards = boards;
    this.#report = { ...kSilent, ...report };
    this.#transcript = new Transcript({ firstGame: boards.game, clock });
    this.#session = new Session(createModule, {
      seconds: boards.seed,
      firstGame: boards.game,
      output: (stream, bytes) => this.#show(this.#transcript.write(stream, latin1.decode(bytes))),
      echo: (text) => this.#show([{ stream: kStandardOutput, kind: 'echo', text }]),
      log: (text) => console.debug(text),
      wait: () => this.#wait(),
    });
  }

  // The boards of the session.
  get boards() {
    return this.#boards;
  }

  // Where the session is, as { game, inGame }: the number of the game
  // being played, or, between games, of the next; and whether one is being
  // played.
  get place() {
    return this.#transcript.place;
  }

  // Runs the session to its end. Returns its outcome, as Session.run does.
  async run() {
    const outcome = await this.#session.run();
    const { pieces, reviews, last } = this.#transcript.end();
    this.#keep(reviews);
    if (!this.#stopped) {
      this.#show(pieces);
      this.#report.ended({ outcome, review: last });
    }
    return outcome;
  }

  // Answers with `line` and Enter.
  send(line) {
    this.#session.send(line);
  }

  // Ends the input as Ctrl+D does, after `typed`.
  endInput(typed) {
    this.#session.endInput(typed);
  }

  // Interrupts the game as Ctrl+C does.
  interrupt() {
    this.#session.interrupt();
  }

  // Ends the session without a word: the page has moved on to another.
  stop() {
    this.#stopped = true;
    this.#session.stop();
  }

  // The answer to the board being played, as
  // { number, started, shown }: the game's number, its start, and the
  // sentence of its answer once the player asked for it (else null); or
  // null where no game is being played whose answer is known.
  get answer() {
    const playing = this.#transcript.playing;
    if (playing === null) return null;
    const { number, started, answerShown } = playing;
    return { number, started, shown: answerShown ? answerSentence(this.#transcript.boardAnswer()) : null };
  }

  // Shows the answer to the board being played: the game is then kept as
  // shown its answer. Returns this.answer.
  showAnswer() {
    this.#transcript.showAnswer();
    return this.answer;
  }

  #show(pieces) {
    if (!this.#stopped && pieces.length > 0) this.#report.show(pieces);
  }

  #keep(reviews) {
    for (const { result, number, started, ended } of reviews) {
      const { order, total, best, answerShown } = result;
      this.#report.keep({ boards: this.#boards, game: number, started, ended, order, total, best, answerShown });
    }
  }

  #wait() {
    const { pieces, question, answers, words, reviews, review } = this.#transcript.wait();
    this.#keep(reviews);
    if (this.#stopped) return;
    this.#show(pieces);
    this.#report.wait({ question, answers, words, review, answer: this.answer });
  }
}
