// The player's figures from the games kept: how many, how many perfect,
// how far from the best, and the streak of days on which the board of the
// day was played, counted on the player's own calendar. Pure, tested under
// Node.
import { nextMidnight, previousDate } from './calendar.js';

// Returns whether `game` (a record, see record.js) reached its board's best
// without being shown the answer first.
export const isPerfect = (game) => game.total === game.best && !game.answerShown;

// Returns whether `game` counts for the streak: the board of the day,
// started on that same date on the player's calendar (whenever it ended),
// without being shown the answer first.
export const countsForStreak = (game) =>
  game.day !== null && game.day === game.playedOn && !game.answerShown;

// Returns the longest run of dates one after another in `dates`, a sorted
// list of distinct dates, and the run that ends on each date, as
// { longest, endingOn } (a Map of date to run).
function runsOf(dates) {
  const endingOn = new Map();
  let longest = 0;
  for (const date of dates) {
    const run = (endingOn.get(previousDate(date)) ?? 0) + 1;
    endingOn.set(date, run);
    longest = Math.max(longest, run);
  }
  return { longest, endingOn };
}

// Returns the figures of `games` (records, oldest first, see record.js)
// on the date `today` ('YYYY-MM-DD', the player's), as
// { played, perfect, perfectShare, averageShort, longestPerfectRun,
//   streak, longestStreak, today }:
// - `played`, the games kept;
// - `perfect`, those that reached the best, not shown the answer, and
//   `perfectShare` their share of `played` (0 to 1; null for no games);
// - `averageShort`, the points short of the best on average over the games
//   not shown their answer (null if there are none);
// - `longestPerfectRun`, the most perfect games one after another;
// - `streak`, the dates one after another, up to today, on which the board
//   of the day counted (see countsForStreak), or up to yesterday while
//   today's is not played yet; `longestStreak`, the longest there was;
// - `today`, today's board played today, as { total, best, answerShown }
//   (the first that counts, or else the first), or null.
export function figures(games, today) {
  const played = games.length;
  const perfect = games.filter(isPerfect).length;
  const own = games.filter((game) => !game.answerShown);
  const short = own.reduce((sum, game) => sum + game.best - game.total, 0);

  let run = 0;
  let longestPerfectRun = 0;
  for (const game of games) {
    run = isPerfect(game) ? run + 1 : 0;
    longestPerfectRun = Math.max(longestPerfectRun, run);
  }

  const dates = [...new Set(games.filter(countsForStreak).map((game) => game.day))].sort();
  const { longest, endingOn } = runsOf(dates);
  const streak = endingOn.get(today) ?? endingOn.get(previousDate(today)) ?? 0;

  const todays = games.filter((game) => game.day === today && game.playedOn === today);
  const shown = todays.find(countsForStreak) ?? todays[0];

  return {
    played,
    perfect,
    perfectShare: played === 0 ? null : perfect / played,
    averageShort: own.length === 0 ? null : short / own.length,
    longestPerfectRun,
    streak,
    longestStreak: longest,
    today: shown === undefined ? null : { total: shown.total, best: shown.best, answerShown: shown.answerShown },
  };
}

// Returns the words for the time from `now` (ms) until the next local
// midnight, in whole minutes rounded up: "in 3 h 05 min", "in 12 min".
function untilMidnight(now) {
  const minutes = Math.ceil((nextMidnight(now) - now) / 60000);
  const hours = Math.floor(minutes / 60);
  const rest = minutes % 60;
  return hours === 0 ? `in ${rest} min` : `in ${hours} h ${String(rest).padStart(2, '0')} min`;
}

// Returns what the page says of today's board once it has been played
// (`today` as figures gives it) at the moment `now` (ms): its result and
// when the next board comes, at the player's midnight, in whole minutes
// rounded up (so it holds for the minute after `now`).
export function todayText(today, now) {
  const shown = today.answerShown ? ', with its answer shown' : '';
  return (
    `Today's board is played: ${today.total}, best ${today.best}${shown}. ` +
    `The next board comes at midnight, ${untilMidnight(now)}.`
  );
}

// Returns the words beside the answer that begins today's board (`f` as
// figures() gives them): that it is today's board, and the player's days
// in a row.
export function dayOfferText({ streak, today }) {
  const days = `${streak} ${streak === 1 ? 'day' : 'days'} in a row`;
  if (today !== null) return streak === 0 ? "Today's board, played" : `Today's board, played: ${days}`;
  return streak === 0 ? "Today's board: play it to start a streak" : `Today's board: ${days} so far`;
}
