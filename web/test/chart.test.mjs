// The picture of the last games, under Node: what it draws, read back from
// its markup, the figures it gives a screen reader, and its colours, the
// page's.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { describe, it } from 'node:test';
import { paletteOf } from '../site/palette.mjs';
import { chartMarkup, kChartGames } from '../src/chart.js';
import { keptGameOf } from './kept.mjs';

// The classes of a bar's two parts, which chart.css colours.
const kOwn = ['total', 'short'];
const kShown = ['total shown', 'short shown'];

const game = (total, best, answerShown = false) => keptGameOf(total, best, answerShown);

// `count` games whose totals and bests vary, every fourth perfect.
const many = (count) =>
  Array.from({ length: count }, (_, i) => {
    const best = 10 + (i % 13);
    return game(i % 4 === 0 ? best : best - 1 - (i % 3), best);
  });

// The bars drawn, left to right: for each, its left edge, the height of
// the total and of the points short on top of it, and their classes.
function barsIn(markup) {
  const rects = [...markup.matchAll(/<rect x="([^"]+)" y="([^"]+)" width="([^"]+)" height="([^"]+)" class="([^"]+)"\/>/g)]
    .map(([, x, y, width, height, name]) => ({ x: +x, y: +y, width: +width, height: +height, name }));
  assert.equal(rects.length % 2, 0);
  const bars = [];
  for (let i = 0; i < rects.length; i += 2) {
    const [total, short] = rects.slice(i, i + 2);
    assert.equal(total.x, short.x);
    // The points short stand on the total.
    assert.ok(Math.abs(short.y + short.height - total.y) < 0.02);
    bars.push({
      x: total.x,
      width: total.width,
      top: short.y,
      bottom: total.y + total.height,
      total: total.height,
      short: short.height,
      classes: [total.name, short.name],
    });
  }
  return bars;
}

// The rows of the table for a screen reader: number, total, best, shown.
const rowsIn = (markup) =>
  [...markup.matchAll(/<tr><th scope="row">(\d+)<\/th><td>(\d+)<\/td><td>(\d+)<\/td><td>(yes|)<\/td><\/tr>/g)].map(
    ([, number, total, best, shown]) => [Number(number), Number(total), Number(best), shown === 'yes'],
  );

const labelOf = (markup) => /<svg [^>]*role="img" aria-label="([^"]+)"/.exec(markup)?.[1];
const textsIn = (markup) => [...markup.matchAll(/<text [^>]*>([^<]*)<\/text>/g)].map(([, text]) => text);

describe('the picture of the last games', () => {
  it('for no games, a sentence in its place', () => {
    const markup = chartMarkup([]);
    assert.equal(markup, '<p>No games kept yet: once you play, each game shows here, your total beside the best.</p>');
  });

  const named = (games, perfect, count) =>
    `Chart of ${games}, oldest first: your total beside the best of each board; ${perfect} of ${count} reached the best.`;
  const from = (first, count) => Array.from({ length: count }, (_, i) => first + i);
  // The games, the numbers of those drawn, and its name.
  const kCases = [
    ['one game', [game(17, 20)], [1], named('your one game', 0, 1)],
    ['nine games', many(9), from(1, 9), named('your 9 games', 3, 9)],
    ['30 games', many(30), from(1, 30), named('your 30 games', 8, 30)],
    ['45 games: the last 30', many(45), from(16, 30), named('your last 30 games', 8, 30)],
  ];
  for (const [name, games, numbers, label] of kCases) {
    it(name, () => {
      const markup = chartMarkup(games);
      const drawn = games.slice(-kChartGames);
      assert.equal(labelOf(markup), label);

      // One bar for each game, in order, its total and its points short
      // in proportion to the figures.
      const bars = barsIn(markup);
      assert.equal(bars.length, drawn.length);
      const scale = bars[0].total / drawn[0].total;
      for (const [i, bar] of bars.entries()) {
        assert.ok(Math.abs(bar.total - drawn[i].total * scale) < 0.05, `bar ${i}`);
        assert.ok(Math.abs(bar.short - (drawn[i].best - drawn[i].total) * scale) < 0.05, `bar ${i}`);
        if (i > 0) assert.ok(bar.x > bars[i - 1].x);
      }
      // All stand on one line, under the key and over the numbers.
      const height = Number(/viewBox="0 0 300 (\d+)"/.exec(markup)[1]);
      for (const bar of bars) {
        assert.equal(bar.bottom, bars[0].bottom);
        assert.ok(bar.top > 20 && bar.bottom < height - 15, `${bar.top} to ${bar.bottom} of ${height}`);
      }

      // The games' numbers, under their bars or at either end.
      const ends = textsIn(markup).filter((text) => text.startsWith('game '));
      if (drawn.length < 10) {
        assert.deepEqual(ends, []);
        assert.deepEqual(textsIn(markup).slice(-drawn.length), numbers.map(String));
      } else {
        assert.deepEqual(ends, [`game ${numbers[0]}`, `game ${numbers.at(-1)}`]);
      }

      // The same figures in the table, for a screen reader.
      assert.deepEqual(
        rowsIn(markup),
        drawn.map((kept, i) => [numbers[i], kept.total, kept.best, false]),
      );
    });
  }

  it('draws a few games as bars as wide as ten games have, from the left, and more as narrower ones', () => {
    const barsOf = (count) => barsIn(chartMarkup(many(count)));
    const [ten] = barsOf(10);
    for (const count of [1, 2, 9, 10]) {
      const bars = barsOf(count);
      for (const bar of bars) assert.equal(bar.width, ten.width, `${count} games`);
      assert.equal(bars[0].x, ten.x, `${count} games`);
    }
    // Each bar takes its share of the width past ten games.
    assert.ok(Math.abs(barsOf(20)[0].width - ten.width / 2) < 0.02);
    assert.ok(Math.abs(barsOf(kChartGames)[0].width - ten.width / 3) < 0.02);
  });

  it('a perfect game has nothing short, and counts as reaching the best', () => {
    const markup = chartMarkup([game(20, 20), game(12, 14)]);
    const [perfect, short] = barsIn(markup);
    assert.equal(perfect.short, 0);
    assert.ok(short.short > 0);
    assert.deepEqual(perfect.classes, kOwn);
    assert.match(labelOf(markup), /; 1 of 2 reached the best\.$/);
  });

  it('a game shown its answer is grey and ringed, counts as no best reached, and says so', () => {
    const markup = chartMarkup([game(20, 20, true), game(15, 18)]);
    const [shown, own] = barsIn(markup);
    assert.deepEqual(shown.classes, kShown);
    assert.deepEqual(own.classes, kOwn);
    // One ring over the game, one in the key.
    assert.equal(markup.match(/<circle /g).length, 2);
    assert.ok(textsIn(markup).includes('Answer shown before the game'));
    assert.match(labelOf(markup), /; 0 of 2 reached the best\.$/);
    assert.deepEqual(rowsIn(markup), [
      [1, 20, 20, true],
      [2, 15, 18, false],
    ]);
  });

  it('without a game shown its answer, no ring and no word of it', () => {
    const markup = chartMarkup(many(30));
    assert.equal(markup.match(/<circle /g), null);
    assert.ok(!markup.includes('Answer shown before'));
  });

  it('keeps to what the page\'s policy allows: no script, nothing fetched', () => {
    const markup = chartMarkup(many(45));
    assert.doesNotMatch(markup, /<script|href=|url\(|on[a-z]+=|<image|<foreignObject/i);
    assert.match(markup, /^<svg xmlns="http:\/\/www\.w3\.org\/2000\/svg" viewBox="0 0 300 \d+" width="100%" /);
    assert.match(markup, /<\/svg><div class="visually-hidden"><table><caption>Your last 30 games, oldest first<\/caption>/);
  });

  it('scales its numbers to the highest best drawn', () => {
    const marks = (games) => textsIn(chartMarkup(games)).filter((text) => /^\d+$/.test(text)).slice(0, 6);
    assert.deepEqual(marks(many(30)).slice(0, 5), ['0', '5', '10', '15', '20']);
    assert.deepEqual(marks([game(0, 0), ...Array(9).fill(game(3, 3))]), ['0', '5']);
    assert.deepEqual(marks([game(20, 23), ...Array(9).fill(game(3, 3))]), ['0', '5', '10', '15', '20', '25']);
  });
});

describe('the colours of the picture', () => {
  const read = (name) => readFile(new URL(`../src/${name}`, import.meta.url), 'utf8');

  // Each rule of a style sheet without nesting: its selectors, and its
  // declarations by property.
  const rulesOf = (css) =>
    [...css.replace(/\/\*[\s\S]*?\*\//g, '').matchAll(/([^{}]+)\{([^}]*)\}/g)].map(([, selectors, body]) => ({
      selectors: selectors.split(',').map((selector) => selector.trim()),
      declarations: Object.fromEntries(
        body
          .split(';')
          .filter((declaration) => declaration.trim() !== '')
          .map((declaration) => declaration.split(':').map((part) => part.trim())),
      ),
    }));

  it('are none of its own: it draws with classes alone', () => {
    const markup = chartMarkup([...many(12), game(20, 20, true)]);
    assert.doesNotMatch(markup, /#[0-9a-f]{3,8}\b|rgb|hsl|\b(fill|stroke|color|style)=/i);
  });

  it('are the page\'s palette, in chart.css, which the page takes in, for every class it draws', async () => {
    const [page, sheet] = await Promise.all([read('page.css'), read('chart.css')]);
    assert.match(page, /^@import '\.\/chart\.css';\n/);
    const palette = paletteOf(page);
    const rules = rulesOf(sheet);
    for (const { selectors, declarations } of rules) {
      for (const [property, value] of Object.entries(declarations)) {
        const name = /^var\(--([\w-]+)\)$/.exec(value)?.[1];
        assert.ok(value === 'none' || name in palette, `${selectors}: ${property}: ${value}`);
      }
    }
    // Every class of the picture has a rule that paints it.
    const markup = chartMarkup([...many(12), game(20, 20, true)]);
    const drawn = new Set([...markup.matchAll(/ class="([^"]+)"/g)].flatMap(([, names]) => names.split(' ')));
    const styled = new Set(rules.flatMap(({ selectors }) => selectors.flatMap((selector) => selector.match(/(?<=\.)[\w-]+/g))));
    assert.deepEqual([...drawn].filter((name) => !styled.has(name) && name !== 'visually-hidden'), []);
    for (const [part, colour] of [['total', 'accent'], ['short', 'behind'], ['shown.total', 'muted'], ['shown.short', 'faint']]) {
      const rule = rules.find(({ selectors }) => selectors.includes(`.chart .${part}`));
      assert.equal(rule?.declarations.fill, `var(--${colour})`, part);
    }
  });
});
