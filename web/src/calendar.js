// Dates on the player's own calendar, written as 'YYYY-MM-DD': the date
// that the runtime's clock shows in its own time zone, the seed of a date's
// board, the next local midnight, and the dates before and after a date,
// counted on the calendar rather than in seconds (a day across a change to
// or from summer time is 23 or 25 hours long). Pure, tested under Node.

export const kFirstDay = '1970-01-01';
export const kLastDay = '2106-02-07';  // Its 00:00 UTC is the last that fits 32 bits.
// A date as it is written, 'YYYY-MM-DD', for the patterns that read one.
export const kDateText = '[0-9]{4}-[0-9]{2}-[0-9]{2}';
const kDate = new RegExp(`^${kDateText}$`);

const pad = (number, width) => String(number).padStart(width, '0');

// Returns the date of a Date's year, month and day as 'YYYY-MM-DD'.
const written = (year, month, day) => `${pad(year, 4)}-${pad(month, 2)}-${pad(day, 2)}`;

// Returns the milliseconds of `date`'s 00:00 UTC, or null when `date` is not
// a date written 'YYYY-MM-DD' that the calendar has (no 2026-02-30).
function utcStart(date) {
  if (typeof date !== 'string' || !kDate.test(date)) return null;
  const [year, month, day] = date.split('-').map(Number);
  const start = new Date(0);
  // setUTCFullYear takes years below 100 as they are, where Date.UTC would
  // add 1900.
  start.setUTCFullYear(year, month - 1, day);
  const fits =
    start.getUTCFullYear() === year &&
    start.getUTCMonth() === month - 1 &&
    start.getUTCDate() === day;
  return fits ? start.getTime() : null;
}

// Returns whether `date` is a date written 'YYYY-MM-DD' that the calendar
// has.
export const isDate = (date) => utcStart(date) !== null;

// Returns the date that the runtime's clock shows at `ms` (milliseconds
// since 1970-01-01 UTC) in its own time zone, as 'YYYY-MM-DD'.
export function localDate(ms) {
  const moment = new Date(ms);
  return written(moment.getFullYear(), moment.getMonth() + 1, moment.getDate());
}

// Returns the seed of the board of `date`: its 00:00 UTC in seconds, the
// same wherever it is played. Returns null for a date that the calendar does
// not have or whose seed does not fit 32 bits (before 1970-01-01 or after
// 2106-02-07).
export function daySeed(date) {
  const start = utcStart(date);
  // Dates written alike compare as their text does.
  return start !== null && date >= kFirstDay && date <= kLastDay ? start / 1000 : null;
}

// Returns the date `days` dates after `date` (before it, for a negative
// `days`), or null if `date` is not a date.
export function addDays(date, days) {
  const start = utcStart(date);
  if (start === null) return null;
  const moment = new Date(start);
  moment.setUTCDate(moment.getUTCDate() + days);
  return written(moment.getUTCFullYear(), moment.getUTCMonth() + 1, moment.getUTCDate());
}

// Returns the date after `date`, or null if `date` is not a date.
export const nextDate = (date) => addDays(date, 1);

// Returns the date before `date`, or null if `date` is not a date.
export const previousDate = (date) => addDays(date, -1);

// Returns the milliseconds of the first moment of the date after the one
// that the clock shows at `ms`: its midnight, or, in a zone that skips
// midnight when summer time begins, the first time the clock shows that day.
export function nextMidnight(ms) {
  const moment = new Date(ms);
  // A local time that the clock skips is read with the offset from before
  // the change, which lands on the first moment after the gap.
  moment.setHours(24, 0, 0, 0);
  return moment.getTime();
}
