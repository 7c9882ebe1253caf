// The page's palette, for what the build makes in the page's colours (the
// site's icon, its manifest and its theme colour): page.css names each
// colour once, in its :root rule, and the build reads them from there.
import { readFileSync } from 'node:fs';

// Returns the colours that the top-level :root rules of the style sheet
// `css` name, by name without its dashes: { background: '#1d1f21' } for
// `--background: #1D1F21;`. Only colours written in hex (3, 4, 6 or 8
// digits) count, in lower case; other declarations, and :root rules inside
// @media and the like, are left out. A name declared twice takes its last
// colour, as in the cascade. Throws if the sheet has no top-level :root
// rule.
export function paletteOf(css) {
  const palette = {};
  let found = false;
  for (const { selector, body } of topLevelRules(css.replace(/\/\*[\s\S]*?\*\//g, ''))) {
    if (selector !== ':root') continue;
    found = true;
    for (const declaration of body.split(';')) {
      const [, name, digits] = /^\s*--([\w-]+)\s*:\s*#([0-9a-f]+)\s*$/i.exec(declaration) ?? [];
      if (name !== undefined && [3, 4, 6, 8].includes(digits.length)) palette[name] = `#${digits.toLowerCase()}`;
    }
  }
  if (!found) throw new Error('the style sheet has no :root rule');
  return palette;
}

// Returns the palette of the page's own style sheet, src/page.css.
export function pagePalette() {
  return paletteOf(readFileSync(new URL('../src/page.css', import.meta.url), 'utf8'));
}

// Returns `text` with each `var(--name)` in it replaced by the colour of
// that name in `palette`. Throws, naming it, for a name that the palette
// does not have.
export function inPalette(text, palette) {
  return text.replace(/var\(\s*--([\w-]+)\s*\)/g, (written, name) => {
    if (!Object.hasOwn(palette, name)) throw new Error(`${written}: page.css names no such colour`);
    return palette[name];
  });
}

// Yields each rule at the top level of `css` (without comments) as
// { selector, body }: the text before its block, trimmed, and the text
// inside it. Statements such as @import are skipped; blocks inside
// blocks belong to their rule's body. Quoted text holds no structure.
function* topLevelRules(css) {
  let depth = 0;
  let start = 0;
  let selector = '';
  let quote = null;
  for (let i = 0; i < css.length; ++i) {
    const c = css[i];
    if (quote !== null) {
      if (c === '\\') ++i;
      else if (c === quote) quote = null;
    } else if (c === '"' || c === "'") {
      quote = c;
    } else if (c === '{') {
      if (depth++ === 0) {
        selector = css.slice(start, i).trim();
        start = i + 1;
      }
    } else if (c === '}') {
      if (depth > 0 && --depth === 0) {
        yield { selector, body: css.slice(start, i) };
        start = i + 1;
      }
    } else if (c === ';' && depth === 0) {
      start = i + 1;
    }
  }
}
