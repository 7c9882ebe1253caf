// Dates on the player's calendar, under Node, in several time zones.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import {
  addDays,
  daySeed,
  isDate,
  localDate,
  nextDate,
  nextMidnight,
  previousDate,
} from '../src/calendar.js';
import { inZone, kZones, underZone } from './zones.mjs';

const at = (text) => Date.parse(text);

describe('the runtime follows TZ set while it runs', () => {
  it('shows one moment at the hour of each zone', () => {
    const hours = kZones.map((zone) =>
      underZone(zone, () => new Date(at('2026-12-10T23:30:00Z')).getHours()),
    );
    // UTC, Tokyo (+9), Los Angeles (-8), Auckland in summer (+13).
    assert.deepEqual(hours, [23, 8, 15, 12]);
  });
});

describe('the date that the clock shows', () => {
  // Each moment, and the date in UTC, Tokyo, Los Angeles and Auckland.
  const kCases = [
    ['the first moment', '1970-01-01T00:00:00Z', ['1970-01-01', '1970-01-01', '1969-12-31', '1970-01-01']],
    ['late evening in UTC', '2026-12-10T23:30:00Z', ['2026-12-10', '2026-12-11', '2026-12-10', '2026-12-11']],
    ['the last moment of a UTC day', '2026-12-10T23:59:59.999Z', ['2026-12-10', '2026-12-11', '2026-12-10', '2026-12-11']],
    ['a year\'s end', '2026-12-31T15:00:00Z', ['2026-12-31', '2027-01-01', '2026-12-31', '2027-01-01']],
    ['a leap day', '2028-02-29T10:00:00Z', ['2028-02-29', '2028-02-29', '2028-02-29', '2028-02-29']],
    ['the morning after a leap day', '2028-02-29T16:00:00Z', ['2028-02-29', '2028-03-01', '2028-02-29', '2028-03-01']],
  ];
  for (const [i, zone] of kZones.entries()) {
    describe(zone, () => {
      inZone(zone);
      for (const [name, moment, dates] of kCases) {
        it(name, () => assert.equal(localDate(at(moment)), dates[i]));
      }
    });
  }
});

describe('the seed of a date\'s board', () => {
  // In Tokyo, whose date is often not the UTC date: the seed is the same.
  inZone('Asia/Tokyo');
  const kCases = [
    ['the day before the first', '1969-12-31', null],
    ['the first day', '1970-01-01', 0],
    ['the last day whose 00:00 fits 32 bits', '2106-02-07', 4294944000],
    ['the day after it', '2106-02-08', null],
    ['a far year', '9999-12-31', null],
    ['a short year taken as 1970', '0070-01-01', null],
    ['30 February', '2026-02-30', null],
    ['29 February of a common year', '2026-02-29', null],
    ['29 February of a century', '2100-02-29', null],
    ['month 13', '2026-13-01', null],
    ['month 0', '2026-00-10', null],
    ['day 0', '2026-01-00', null],
    ['one digit', '2026-1-01', null],
    ['a blank after it', '2026-01-01 ', null],
    ['a sign', '+2026-01-01', null],
    ['a time', '2026-01-01T00:00', null],
    ['nothing', '', null],
    ['not text', 20260101, null],
    ['null', null, null],
    ['29 February of a leap year', '2028-02-29', 1835395200],
    ['29 February of 2000', '2000-02-29', 951782400],
    ['a day', '2026-12-10', 1796860800],
  ];
  for (const [name, date, seed] of kCases) {
    it(name, () => {
      assert.equal(daySeed(date), seed);
      if (seed !== null) assert.equal(new Date(seed * 1000).toISOString().slice(0, 10), date);
    });
  }

  it('a date outside the seeds is still a date', () => {
    assert.equal(isDate('1969-12-31'), true);
    assert.equal(isDate('2026-02-30'), false);
  });
});

describe('the dates before and after a date', () => {
  const kCases = [
    ['a month\'s end', '2026-04-30', '2026-05-01'],
    ['a year\'s end', '2026-12-31', '2027-01-01'],
    ['a common February', '2026-02-28', '2026-03-01'],
    ['into a leap day', '2028-02-28', '2028-02-29'],
    ['out of a leap day', '2028-02-29', '2028-03-01'],
    ['the day summer time begins in Los Angeles', '2026-03-08', '2026-03-09'],
    ['the day it ends in Auckland', '2026-04-05', '2026-04-06'],
    ['before the first seed', '1969-12-31', '1970-01-01'],
  ];
  for (const zone of ['America/Los_Angeles', 'Pacific/Auckland']) {
    describe(zone, () => {
      inZone(zone);
      for (const [name, date, next] of kCases) {
        it(name, () => {
          assert.equal(nextDate(date), next);
          assert.equal(previousDate(next), date);
        });
      }
    });
  }

  it('counts many dates at once, and nothing from what is not a date', () => {
    assert.equal(addDays('2026-12-10', 366), '2027-12-11');
    assert.equal(addDays('2026-12-10', -365), '2025-12-10');
    assert.equal(nextDate('2026-02-30'), null);
    assert.equal(previousDate('day'), null);
  });
});

describe('the next local midnight', () => {
  // A moment, the zone, and the first moment of the next date there.
  const kCases = [
    ['UTC', '2026-12-10T23:59:59.999Z', '2026-12-11T00:00:00Z'],
    ['UTC', '2026-12-10T00:00:00Z', '2026-12-11T00:00:00Z'],
    ['Asia/Tokyo', '2026-12-10T23:30:00Z', '2026-12-11T15:00:00Z'],
    ['Asia/Tokyo', '2026-12-31T14:59:59Z', '2026-12-31T15:00:00Z'],
    // Los Angeles: 23 hours on 2026-03-08, 25 on 2026-11-01.
    ['America/Los_Angeles', '2026-03-08T09:00:00Z', '2026-03-09T07:00:00Z'],
    ['America/Los_Angeles', '2026-03-07T20:00:00Z', '2026-03-08T08:00:00Z'],
    ['America/Los_Angeles', '2026-11-01T07:30:00Z', '2026-11-02T08:00:00Z'],
    // Auckland: summer time ends on 2026-04-05 and begins on 2026-09-27.
    ['Pacific/Auckland', '2026-04-04T12:00:00Z', '2026-04-05T12:00:00Z'],
    ['Pacific/Auckland', '2026-09-26T12:00:00Z', '2026-09-27T11:00:00Z'],
    // Santiago skips its midnight when summer time begins: 2026-09-06
    // starts at 01:00.
    ['America/Santiago', '2026-09-05T16:00:00Z', '2026-09-06T04:00:00Z'],
    // Havana too, on 2026-03-08.
    ['America/Havana', '2026-03-07T17:00:00Z', '2026-03-08T05:00:00Z'],
  ];
  for (const [zone, moment, midnight] of kCases) {
    describe(zone, () => {
      inZone(zone);
      it(`after ${moment}`, () => assert.equal(nextMidnight(at(moment)), at(midnight)));
    });
  }

  // Every 20 minutes of two years, in zones with summer time and without:
  // the moment found is the first of the next date.
  for (const zone of [...kZones, 'America/Santiago', 'America/Havana']) {
    describe(zone, () => {
      inZone(zone);
      it('is always the first moment of the next date', () => {
        for (let ms = at('2026-01-01T00:00:00Z'); ms < at('2028-01-01T00:00:00Z'); ms += 20 * 60000) {
          const midnight = nextMidnight(ms);
          const today = localDate(ms);
          assert.ok(midnight > ms);
          assert.equal(localDate(midnight), nextDate(today), new Date(ms).toISOString());
          assert.equal(localDate(midnight - 1), today, new Date(ms).toISOString());
        }
      });
    });
  }
});
