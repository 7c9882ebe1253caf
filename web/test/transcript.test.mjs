// The reading of a session, under Node, fed the console program's own
// output: where the game waits, what the page offers and announces, when a
// game has ended, when its review shows and its number in the session.
import assert from 'node:assert/strict';
import { before, describe, it } from 'node:test';
import { kStandardError, kStandardOutput, Transcript } from '../src/transcript.js';
import { moment, runNative } from './harness.mjs';

// At this second the first game's board is the rules' worked example: p q
// r s scores 17, and the best is 20.
const kWorkedExample = moment(1733805020);

// The console program's output for `lines` of input.
async function consoleOutput(lines, when = kWorkedExample) {
  const { stdout, stderr } = await runNative(when.stamp, lines.map((line) => `${line}\n`).join(''));
  return { stdout, stderr };
}

// Reads `stdout` as the page would get it from a game whose player answers
// each question only once it is asked, except the answers typed ahead: the
// game writes all it has before each read, and waits only where no answer
// is there yet. `ahead[i]` is true if answer i was typed before the game
// asked for it. Returns each wait's value, with the question line it came
// after, and the transcript.
function readWaits(stdout, ahead = [], options = {}) {
  const transcript = new Transcript(options);
  const waits = [];
  let chunk = '';
  let answer = 0;
  for (const line of stdout.split(/(?<=\n)/)) {
    chunk += line;
    if (!/^ (Press any key to begin|Which one of p, q, r and s .*|AGAIN\? \(Y\/N\))\n$/.test(line)) continue;
    transcript.write(kStandardOutput, chunk);
    chunk = '';
    if (!ahead[answer]) waits.push({ after: answer, ...transcript.wait() });
    ++answer;
  }
  transcript.write(kStandardOutput, chunk);
  return { waits, transcript };
}

const offered = ({ answers }) => answers.filter((a) => a.available).map((a) => a.answer);

describe('a session played question by question', () => {
  let waits;
  let transcript;
  before(async () => {
    const { stdout } = await consoleOutput(['', 'p', 'p', 'q', 'r', 's', 'y', 's', 'q', 'p', 'r', 'quit']);
    ({ waits, transcript } = readWaits(stdout));
  });

  it('waits at each question, and offers its answers', () => {
    assert.deepEqual(
      waits.map((wait) => [wait.question, offered(wait).join(' ')]),
      [
        ['begin', ''],
        ['move', 'p q r s'],
        ['move', 'q r s'],  // After p.
        ['move', 'q r s'],  // After the error: p is TRUE still.
        ['move', 'r s'],
        ['move', 's'],
        ['again', 'y help quit'],
        ['move', 'p q r s'],  // The next game begins all FALSE.
        ['move', 'p q r'],
        ['move', 'p r'],
        ['move', 'r'],
        ['again', 'y help quit'],
      ],
    );
  });

  it('knows the game being played, and its number, from its first board to its end', () => {
    const playing = waits.map((wait) => wait.playing?.number ?? null);
    assert.deepEqual(playing, [null, 1, 1, 1, 1, 1, null, 2, 2, 2, 2, null]);
  });

  it('offers every proposition in its place, those TRUE as not available', () => {
    assert.deepEqual(waits[4].answers, [
      { answer: 'p', available: false },
      { answer: 'q', available: false },
      { answer: 'r', available: true },
      { answer: 's', available: true },
    ]);
  });

  it('gives the review of each game at the wait after its end, with its number', () => {
    const reviewed = waits.map((wait) => wait.reviews.map(({ result, number }) => [number, result.order, result.total, result.best]));
    assert.deepEqual(reviewed[6], [[1, 'pqrs', 17, 20]]);
    assert.equal(reviewed[11].length, 1);
    assert.deepEqual(reviewed[11][0].slice(0, 2), [2, 'sqpr']);
    // And at no other wait.
    assert.deepEqual(reviewed.filter((reviews) => reviews.length > 0).length, 2);
  });

  it('announces what the game said since the last answer, then the review', () => {
    assert.deepEqual(waits[3].words, [
      'ERROR p is already TRUE',
      'Which one of p, q, r and s (only among those false) do you want to change?',
    ]);
    assert.deepEqual(waits[6].words.slice(-3), [
      'GAME OVER - TOTAL SCORE = 17',
      'AGAIN? (Y/N)',
      'Best on this board: 20, by p s q r, q s p r, s p q r or s q p r. You: p q r s, 17.',
    ]);
    // No formula row is read out.
    assert.ok(waits.every((wait) => wait.words.every((words) => !/[TF] SCORE =/.test(words))));
  });

  it('shows a review from the wait after its game to the next game\'s first move', () => {
    // Waits 6 and 7: AGAIN, then the second game's first move; 8 comes
    // after that move.
    assert.deepEqual(waits.slice(0, 6).map((wait) => wait.review), Array(6).fill(null));
    assert.deepEqual([waits[6].question, waits[6].review?.number], ['again', 1]);
    assert.deepEqual([waits[7].question, waits[7].review?.number], ['move', 1]);
    assert.equal(waits[8].review, null);
  });

  it('keeps the last game\'s review for the end of the session', () => {
    const { reviews, last } = transcript.end();
    assert.deepEqual(reviews, []);  // Given at its wait already.
    assert.equal(last.number, 2);
    assert.equal(last.result.order, 'sqpr');
  });
});

describe('answers typed ahead', () => {
  it('the review still comes, at the next game\'s first move', async () => {
    const answers = ['', 's', 'q', 'p', 'r', 'y', 'p', 'q', 'r', 's', 'quit'];
    const { stdout } = await consoleOutput(answers);
    // Enter, then s q p r y typed at once: the game never waits at AGAIN.
    const { waits } = readWaits(stdout, [false, false, true, true, true, true]);
    const questions = waits.map((wait) => wait.question);
    assert.deepEqual(questions.slice(0, 3), ['begin', 'move', 'move']);
    const [first, second, third] = waits;
    assert.deepEqual([first.reviews, second.reviews], [[], []]);
    assert.equal(third.after, 6);  // The second game's first move.
    assert.deepEqual(third.reviews.map(({ number, result }) => [number, result.order]), [[1, 'sqpr']]);
    assert.match(third.words.at(-1), /^Best on this board: 20, by .* You: s q p r, \d+\.$/);
    assert.deepEqual(offered(third), ['p', 'q', 'r', 's']);
    // Shown from there until the player's next move, not only for an
    // instant.
    assert.equal(third.review.number, 1);
    assert.equal(waits[3].review, null);
  });

  it('two games typed ahead: both reviews, in order, at one wait', async () => {
    const answers = ['', 'p', 'q', 'r', 's', 'y', 's', 'r', 'q', 'p', 'y', 'p', 'q', 'r', 's', 'quit'];
    const { stdout } = await consoleOutput(answers);
    const { waits } = readWaits(stdout, [false, ...Array(10).fill(true)]);
    assert.deepEqual(waits.map((wait) => wait.after), [0, 11, 12, 13, 14, 15]);
    assert.deepEqual(waits[1].reviews.map(({ number, result }) => [number, result.order]), [[1, 'pqrs'], [2, 'srqp']]);
  });
});

describe('the end of a session', () => {
  const kCases = [
    ['quit at AGAIN', ['', 'p', 'q', 'r', 's', 'quit'], 1],
    ['an unknown answer, which writes "End."', ['', 'p', 'q', 'r', 's', 't'], 1],
    ['a game typed ahead to the end, then "n"', ['', 's', 'r', 'q', 'p', 'n'], 1],
    ['a new game begun after the last', ['', 'p', 'q', 'r', 's', 'y', 'p'], null],
  ];
  for (const [name, answers, lastNumber] of kCases) {
    it(name, async () => {
      const { stdout } = await consoleOutput(answers);
      const ahead = name.includes('ahead') ? [false, false, true, true, true, true] : [];
      const { transcript } = readWaits(stdout, ahead);
      const { last } = transcript.end();
      assert.equal(last?.number ?? null, lastNumber);
    });
  }

  it('a game typed ahead to the end hands over its review at the end', async () => {
    const { stdout } = await consoleOutput(['', 's', 'r', 'q', 'p', 'n']);
    const { waits, transcript } = readWaits(stdout, [false, false, true, true, true, true]);
    assert.deepEqual(waits.map((wait) => wait.reviews), [[], []]);
    const { reviews, last } = transcript.end();
    assert.deepEqual(reviews, [last]);
    assert.equal(last.result.order, 'srqp');
  });
});

describe('games that did not read, and the numbers of games', () => {
  let stdout;
  before(async () => {
    ({ stdout } = await consoleOutput(['', 'p', 'q', 'r', 's', 'y', 's', 'r', 'q', 'p', 'y', 'q', 'p', 's', 'r', 'quit']));
  });

  it('count, but get no review', () => {
    // The second game's second board loses a formula row.
    const boards = stdout.split(' p = ');
    boards[7] = boards[7].replace(/\n {2}\( s AND NOT .*\n/, '\n');
    const { waits, transcript } = readWaits(boards.join(' p = '));
    const again = waits.filter((wait) => wait.question === 'again');
    assert.deepEqual(again.map((wait) => wait.reviews.map((r) => r.number)), [[1], [], [3]]);
    assert.match(again[1].words.at(-1), /^AGAIN/);
    assert.equal(transcript.end().last.number, 3);
  });

  it('start from the session\'s first game', () => {
    const { waits } = readWaits(stdout, [], { firstGame: 5 });
    const numbers = waits.flatMap((wait) => wait.reviews.map((r) => r.number));
    assert.deepEqual(numbers, [5, 6, 7]);
  });
});

describe('the lines for the screen', () => {
  it('each whole line once, with the value that a step changed', async () => {
    const { stdout } = await consoleOutput(['', 'p']);
    const transcript = new Transcript();
    // Written in pieces that cut lines anywhere.
    const pieces = [];
    for (let at = 0; at < stdout.length; at += 37) {
      pieces.push(...transcript.write(kStandardOutput, stdout.slice(at, at + 37)));
    }
    assert.ok(pieces.every((piece) => piece.kind === 'line'));
    assert.equal(pieces.map((piece) => `${piece.text}\n`).join(''), stdout.slice(0, stdout.lastIndexOf('\n') + 1));
    const changed = pieces.filter((piece) => piece.changed >= 0);
    // After p: the values of F1 and F5 turn TRUE (the worked example).
    assert.deepEqual(changed.map((piece) => piece.text[piece.changed]), ['T', 'T']);
    assert.match(changed[0].text, /^ {2}\( p {3}AND {3}T \)/);
  });

  it('lays out in columns the lines that blanks align, the score line apart, the rest as prose', async () => {
    const { stdout, stderr } = await consoleOutput(['', 'p', 'p', 'q', 'r', 's', 'help', '', 'x']);
    const transcript = new Transcript();
    const pieces = [...transcript.write(kStandardOutput, stdout), ...transcript.write(kStandardError, stderr)];
    const layouts = new Map();
    for (const { text, layout } of pieces) layouts.set(text, layout);
    const some = (pattern) => [...layouts].filter(([text]) => pattern.test(text));
    const laidOut = (pattern) => [...new Set(some(pattern).map(([, layout]) => layout))];
    for (const [name, pattern, layout] of [
      ['the box of the banner', /^ \*(\*| {2,})/, 'columns'],
      ['the rules\' legend', /^ T = TRUE/, 'columns'],
      ['the status lines', /^ p = [TF] /, 'columns'],
      ['the formula rows', /= +[TF] +SCORE =/, 'columns'],
      ['the rule over the score', /^ +-+$/, 'columns'],
      ['the score lines', /^ +SCORE = \d+ +TOTAL/, 'score'],
      ['the questions', /^ (Press any key|Which one|AGAIN)/, 'prose'],
      ['the rules\' sentences', /^ (At the|Essentially|each of them)/, 'prose'],
      ['a step and an error', /^ (Let's change|\* \* \* ERROR)/, 'prose'],
      ['the end of a game', /^ GAME OVER/, 'prose'],
      ['standard error', /^(fmt|apparent|last format|lately)/, 'prose'],
    ]) {
      assert.ok(some(pattern).length > 0, `${name}: none found`);
      assert.deepEqual(laidOut(pattern), [layout], name);
    }
    // What never breaks fits a phone's 55 columns.
    const columns = [...layouts].filter(([, layout]) => layout === 'columns');
    assert.ok(columns.every(([text]) => text.length <= 55));
  });

  it('an unfinished line shown at a wait, then its end; each stream its own', () => {
    const transcript = new Transcript();
    assert.deepEqual(transcript.write(kStandardOutput, ' one\n tw'), [
      { stream: kStandardOutput, kind: 'line', text: ' one', layout: 'prose', changed: -1 },
    ]);
    assert.deepEqual(transcript.wait().pieces, [{ stream: kStandardOutput, kind: 'part', text: ' tw', end: false }]);
    // The other stream ends nothing of this one.
    assert.deepEqual(transcript.write(kStandardError, 'Interr'), []);
    assert.deepEqual(transcript.write(kStandardOutput, 'o\n'), [
      { stream: kStandardError, kind: 'part', text: 'Interr', end: false },
      { stream: kStandardOutput, kind: 'part', text: 'o', end: true },
    ]);
    assert.deepEqual(transcript.write(kStandardError, 'upt\n'), [
      { stream: kStandardError, kind: 'part', text: 'upt', end: true },
    ]);
    assert.deepEqual(transcript.end().pieces, []);
  });
});

describe('the answer on request', () => {
  it('is known from the first board, and marks that game\'s review alone', async () => {
    const { stdout } = await consoleOutput(['', 'p', 'q', 'r', 's', 'y', 'p', 'q', 'r', 's', 'quit']);
    const transcript = new Transcript();
    const lines = stdout.split(/(?<=\n)/);
    const firstMove = lines.findIndex((line) => line.startsWith(' Which one'));
    transcript.write(kStandardOutput, lines.slice(0, 5).join(''));
    assert.equal(transcript.answerKnown, false);
    assert.equal(transcript.showAnswer(), null);
    transcript.write(kStandardOutput, lines.slice(5, firstMove + 1).join(''));
    assert.equal(transcript.answerKnown, true);
    const { best, bestOrders } = transcript.showAnswer();
    assert.deepEqual([best, bestOrders], [20, ['psqr', 'qspr', 'spqr', 'sqpr']]);
    transcript.write(kStandardOutput, lines.slice(firstMove + 1).join(''));
    const { reviews } = transcript.end();
    assert.deepEqual(reviews.map(({ result }) => result.answerShown), [true, false]);
  });
});
