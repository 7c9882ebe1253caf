// One session of the game in a fresh instance of its WebAssembly module,
// fed whole lines, as a terminal in canonical mode feeds a program: a line
// sent with Enter is handed over with its line feed, Ctrl+D hands over
// what is typed without one (on an empty line, that is the end of input),
// and Ctrl+C interrupts. Lines sent before the game asks for them wait in
// a queue, one read per line. The session also says what a terminal would
// echo of each, so that the page shows the answers where a terminal does.
//
// Nothing here touches the page, so that the tests can run it under Node.

const encoder = new TextEncoder();

// The last game of its seed that a session may open on.
export const kLastFirstGame = 1000;

export class Session {
  #createModule;
  #output;
  #echo;
  #log;
  #wait;
  #seconds;
  #firstGame;
  #lines = [];  // Lines not read yet; one of no bytes is the end of input.
  #reader = null;  // Resolves the game's read while it waits.
  #interrupted = false;
  #over = false;

  // `createModule` is the module's factory (createTessan). `output(stream,
  // bytes)` receives what the game writes on standard output (1) or
  // standard error (2); `echo(text)` what a terminal shows of the answers;
  // `log(text)` the runtime's own diagnostics, which are not the game's;
  // `wait()` learns that the game has begun to wait for a line that has not
  // been typed yet; and `seconds`, if given, is the clock's second that the
  // game reads when it starts, the seed of its boards (else it reads the
  // browser's clock). `firstGame`, a whole number from 1 to kLastFirstGame,
  // is the game of that seed that the session opens on; it then goes on
  // with the next. Throws a RangeError for any other `firstGame`.
  constructor(createModule, { output, echo, log = () => {}, wait = () => {}, seconds, firstGame = 1 }) {
    if (!Number.isInteger(firstGame) || firstGame < 1 || firstGame > kLastFirstGame) {
      throw new RangeError(`firstGame must be a whole number from 1 to ${kLastFirstGame}: ${firstGame}`);
    }
    this.#createModule = createModule;
    this.#output = output;
    this.#echo = echo;
    this.#log = log;
    this.#wait = wait;
    this.#seconds = seconds;
    this.#firstGame = firstGame;
  }

  // True while the game waits for a line.
  get waiting() {
    return this.#reader !== null;
  }

  // Runs the game to its end and returns how it ended: { status } for an
  // exit, { aborted: true } for the abnormal end that the game reports
  // itself (the end of input), or { error } if the module could not start
  // or failed in any other way.
  async run() {
    let reported = false;
    try {
      const clock = this.#seconds === undefined ? {} : { tessanSeconds: () => this.#seconds };
      const module = await this.#createModule({
        ...clock,
        tessanFirstGame: () => this.#firstGame,
        tessanRead: (size) => this.#read(size),
        tessanWrite: (stream, bytes) => this.#output(stream, bytes),
        print: this.#log,
        printErr: this.#log,
        tessanReport: () => {
          reported = true;
        },
        // exit() ends this instance only, never the page or the process.
        quit: (status, toThrow) => {
          throw toThrow;
        },
      });
      // main() returns to us at its first read; the promise settles when it
      // has really finished.
      const status = await module.ccall('main', 'number', [], [], {
        async: true,
      });
      return { status };
    } catch (error) {
      if (error?.name === 'ExitStatus') return { status: error.status };
      if (reported) return { aborted: true };
      return { error };
    } finally {
      this.#over = true;
      this.#reader = null;
    }
  }

  // Sends `line`, typed and then Enter.
  send(line) {
    if (this.#over) return;
    this.#echo(`${line}\n`);
    this.#queue(`${line}\n`);
  }

  // Ends the input as Ctrl+D does: hands over `typed`, what is typed of a
  // line, without a line end; with nothing typed, that is the end of input.
  endInput(typed = '') {
    if (this.#over) return;
    this.#echo(typed);
    this.#queue(typed);
  }

  // Interrupts the game as Ctrl+C does: the terminal shows "^C", and the
  // game ends as its interrupt makes it.
  interrupt() {
    if (this.#over) return;
    this.#echo('^C\n');
    this.stop();
  }

  // Stops the session as an interrupt does, without a word on the screen:
  // the game's read, now or the next, learns of it, and run() ends.
  stop() {
    if (this.#over) return;
    this.#lines = [];
    this.#interrupted = true;
    this.#handOver();
  }

  #queue(line) {
    this.#lines.push(encoder.encode(line));
    this.#handOver();
  }

  // Answers the waiting read, if there is one and something to answer.
  #handOver() {
    if (this.#reader === null) return;
    const answer = this.#take(this.#reader.size);
    if (answer === undefined) return;
    const { resolve } = this.#reader;
    this.#reader = null;
    resolve(answer);
  }

  // Returns the answer to a read of `size` bytes: null after an interrupt,
  // the next line or its first `size` bytes, or undefined if nothing is
  // there yet.
  #take(size) {
    if (this.#interrupted) return null;
    if (this.#lines.length === 0) return undefined;
    const line = this.#lines[0];
    if (line.length <= size) return this.#lines.shift();
    this.#lines[0] = line.subarray(size);
    return line.subarray(0, size);
  }

  // The game's read: a promise that the typing resolves, so that nothing
  // runs while the game waits.
  #read(size) {
    const answer = this.#take(size);
    if (answer !== undefined) return Promise.resolve(answer);
    return new Promise((resolve) => {
      this.#reader = { size, resolve };
      this.#wait();
    });
  }
}
