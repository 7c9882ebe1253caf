// A picture of the player's last games: for each, a bar of the player's
// total with the points short of the board's best stacked on it, so that the
// bars grow even at the top as the gap closes. SVG markup with no script
// and no image, drawn to a viewBox that scales with its column; its
// colours are the page's, given to its classes by chart.css. Its figures
// are in a table for a screen reader. Pure, tested under Node.

export const kChartGames = 30;  // The games the picture shows, the last ones.

// The drawing's units: about a pixel each in a phone's column, so that its
// text is about as large as the page's small print there, and still
// readable in a narrow column beside the game.
const kWidth = 300;
const kLeft = 22;
const kRight = 4;
const kLine1 = 13;  // The baseline of the key's first line.
const kLineHeight = 15;
const kPlotHeight = 127;
const kBottom = 22;
const kFontSize = 12;
const kFewestSlots = 10;  // So that a few games are not drawn as wide blocks.
const kPlotWidth = kWidth - kLeft - kRight;

// Returns `n` written with at most two decimals.
const unit = (n) => String(Math.round(n * 100) / 100);

// Returns `text` safe inside an element or an attribute.
const escaped = (text) => String(text).replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);

// Returns a rectangle of the class `name` from (x, y) to (x + width, y +
// height).
const rect = (x, y, width, height, name) =>
  `<rect x="${unit(x)}" y="${unit(y)}" width="${unit(width)}" height="${unit(height)}" class="${name}"/>`;

// Returns the mark of a game shown its answer, a ring, centred on (x, y).
const ring = (x, y, radius) =>
  `<circle cx="${unit(x)}" cy="${unit(y)}" r="${unit(radius)}" class="ring" stroke-width="1.5"/>`;

// Returns the key to the colours, laid out by the font, in a line of its
// own, and the key to the ring in a second line where a ring is drawn.
function key(anyShown) {
  let lines =
    `<text x="${kLeft}" y="${kLine1}"><tspan class="total">\u25a0</tspan> Your total` +
    `<tspan dx="12" class="short">\u25a0</tspan> Short of the best</text>`;
  if (anyShown) {
    const y = kLine1 + kLineHeight;
    lines += ring(kLeft + 4, y - 4, 3) + `<text x="${kLeft + 12}" y="${y}">Answer shown before the game</text>`;
  }
  return lines;
}

// Returns the words for the `count` games drawn of `kept`: "your one
// game", "your 5 games", "your last 30 games".
function gamesWords(count, kept) {
  if (count === 1) return 'your one game';
  return count < kept ? `your last ${count} games` : `your ${count} games`;
}

// Returns the markup for the element with id "chart": the picture of the
// last kChartGames of `games` (oldest first, as kept.js gives them, and
// numbered from 1 as they are kept), with an accessible name that says what
// it shows, followed by a visually hidden table of the same figures; for no
// games, a sentence that says what will show there.
export function chartMarkup(games) {
  if (games.length === 0) {
    return '<p>No games kept yet: once you play, each game shows here, your total beside the best.</p>';
  }
  const first = Math.max(0, games.length - kChartGames);
  const drawn = games.slice(first);
  const number = (i) => first + i + 1;
  const anyShown = drawn.some((game) => game.answerShown);

  const top = kLine1 + (anyShown ? kLineHeight : 0) + 13;
  const height = top + kPlotHeight + kBottom;
  const most = Math.max(5, Math.ceil(Math.max(...drawn.map((game) => game.best)) / 5) * 5);
  const y = (points) => top + kPlotHeight * (1 - points / most);
  const slot = kPlotWidth / Math.max(drawn.length, kFewestSlots);
  const barWidth = slot * 0.72;
  const middle = (i) => kLeft + (i + 0.5) * slot;

  const grid = [];
  for (let points = 0; points <= most; points += 5) {
    grid.push(
      `<line x1="${kLeft}" x2="${kWidth - kRight}" y1="${unit(y(points))}" y2="${unit(y(points))}" class="grid"/>` +
        `<text x="${kLeft - 5}" y="${unit(y(points) + 4)}" text-anchor="end">${points}</text>`,
    );
  }

  const bars = drawn.map((game, i) => {
    const x = middle(i) - barWidth / 2;
    const [total, short] = game.answerShown ? ['total shown', 'short shown'] : ['total', 'short'];
    let bar =
      rect(x, y(game.total), barWidth, y(0) - y(game.total), total) +
      rect(x, y(game.best), barWidth, y(game.total) - y(game.best), short);
    if (game.answerShown) {
      const radius = Math.min(3, barWidth / 2);
      bar += ring(middle(i), y(game.best) - radius - 2.5, radius);
    }
    return bar;
  });

  // The games' numbers: under each bar while they are few, otherwise the
  // first and the last at either end.
  const bottom = height - 5;
  const numberAt = (i, anchor = 'middle', x = middle(i), words = '') =>
    `<text x="${unit(x)}" y="${bottom}" text-anchor="${anchor}">${words}${number(i)}</text>`;
  const numbers =
    drawn.length < kFewestSlots
      ? drawn.map((_, i) => numberAt(i)).join('')
      : numberAt(0, 'start', kLeft, 'game ') + numberAt(drawn.length - 1, 'end', kWidth - kRight, 'game ');

  const perfect = drawn.filter((game) => game.total === game.best && !game.answerShown).length;
  const words = gamesWords(drawn.length, games.length);
  const label =
    `Chart of ${words}, oldest first: your total beside the best of each board; ` +
    `${perfect} of ${drawn.length} reached the best.`;

  const svg =
    `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${kWidth} ${height}" width="100%" ` +
    `role="img" aria-label="${escaped(label)}" class="chart" font-family="system-ui, sans-serif" ` +
    `font-size="${kFontSize}">` +
    key(anyShown) +
    grid.join('') +
    bars.join('') +
    numbers +
    '</svg>';

  const rows = drawn.map(
    (game, i) =>
      `<tr><th scope="row">${number(i)}</th><td>${Number(game.total)}</td><td>${Number(game.best)}</td>` +
      `<td>${game.answerShown ? 'yes' : ''}</td></tr>`,
  );
  const capitalised = words[0].toUpperCase() + words.slice(1);
  // Hidden in a block of its own: a table is as wide as its cells, whatever
  // width it is given, and would widen the page.
  const table =
    `<div class="visually-hidden"><table><caption>${capitalised}, oldest first</caption>` +
    '<thead><tr><th scope="col">Game</th><th scope="col">Your total</th>' +
    '<th scope="col">Best</th><th scope="col">Answer shown</th></tr></thead>' +
    `<tbody>${rows.join('')}</tbody></table></div>`;
  return svg + table;
}
