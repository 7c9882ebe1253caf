// What the page makes of the records that the game wrote since it last
// waited, as readLine() in board.js reads them: the question it waits on,
// the answers that question takes, and what to announce to a screen
// reader. Pure functions, tested under Node.
import { kPropositions } from './board.js';

// The answers offered for each question ('' is an empty line: Enter alone).
const kAnswers = {
  begin: [''],
  move: kPropositions,
  again: ['y', 'help', 'quit'],
};

// `lines` as they read: the stars that frame the banner and mark errors
// and the runs of blanks that align the columns go, and lines left with no
// letter or digit (blank lines, rules) are dropped.
function readable(lines) {
  return lines
    .map((line) => line.replace(/\*/g, ' ').replace(/\s+/g, ' ').trim())
    .filter((line) => /[A-Za-z0-9]/.test(line));
}

// Returns the question that `records` end with: 'begin', 'move' or
// 'again', or null if their last record that is not blank is no question.
export function questionOf(records) {
  const last = records.findLast((record) => record.kind !== 'blank');
  return last?.kind === 'question' ? last.question : null;
}

// Returns the answers that `question` takes, in the order the page offers
// them, as { answer, available }; [] for no question (null). At a move,
// every proposition is offered, in its place, and those already TRUE in
// `position` (the last board's, as { p, q, r, s }) are not available; all
// are while the position is not known.
export function answersFor(question, position = null) {
  if (question === null) return [];
  return kAnswers[question].map((answer) => ({
    answer,
    available: question !== 'move' || position === null || !position[answer],
  }));
}

// Returns the lines to announce of `records`: all of them but the formula
// rows of a board, which a player reads row by row in the log and
// which would drown the step's summary and the question.
export function announcement(records) {
  return readable(records.filter((record) => record.kind !== 'formula').map((record) => record.line));
}

// Returns how the page lays out a line of the game's output, read as
// readLine() reads it (a line of standard error reads as 'other'):
// - 'columns' for a line whose blanks set things in columns, which never
//   breaks: the banner's box, the rules' legend, a board's status line and
//   formula rows, and the rule of dashes over the score (a line with no
//   letter, or with a run of blanks between its words);
// - 'score' for the score line, which may break at its run of blanks alone,
//   between the step's score and the total;
// - 'prose' for every other line, which breaks between words.
export function layoutOf(record) {
  if (record.kind === 'score') return 'score';
  if (record.kind === 'status' || record.kind === 'formula') return 'columns';
  const text = record.line.trim();
  return !/[A-Za-z]/.test(text) || / {2}/.test(text) ? 'columns' : 'prose';
}
