// The page's palette, read from its style sheet for the site's build, and
// the colours it puts in place of their names, under Node.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { inPalette, pagePalette, paletteOf } from '../site/palette.mjs';

describe('paletteOf', () => {
  // A style sheet, and the palette read from it.
  const kCases = [
    ['an empty :root', ':root {}', {}],
    [
      'hex colours of 3, 4, 6 and 8 digits, in lower case, and nothing else',
      ':root { --a: #ABC; --b: #1122ff; --c: #11223344; --d: #1234; --e: #12345; --f: 1px; ' +
        '--g: rgb(1, 2, 3); color: #ffffff; --h:#000 }',
      { a: '#abc', b: '#1122ff', c: '#11223344', d: '#1234', h: '#000' },
    ],
    [
      'neither comments nor other rules',
      '/* :root { --x: #000; } */ body { --y: #111; } :root { --z: #222; /* --w: #333; */ }',
      { z: '#222' },
    ],
    [
      'nor a :root inside @media',
      '@media (prefers-color-scheme: light) { :root { --background: #fff; } }\n:root { --background: #000; }',
      { background: '#000' },
    ],
    [
      'past @import, and braces and semicolons in quotes',
      "@import 'a{b}.css';\n:root { --font: \"x; y }\"; --text: #d8dee9; }",
      { text: '#d8dee9' },
    ],
    ['the last of a name declared twice', ':root { --a: #000; }\n:root { --a: #fff; --b: #111; }', { a: '#fff', b: '#111' }],
  ];
  for (const [name, css, palette] of kCases) {
    it(name, () => assert.deepEqual(paletteOf(css), palette));
  }

  it('throws for a sheet without :root', () => {
    for (const css of ['', 'body { --a: #000; }', '@media print { :root { --a: #000; } }']) {
      assert.throws(() => paletteOf(css), /no :root rule/, css);
    }
  });

  it('reads the page\'s own, with every colour the site takes', () => {
    const palette = pagePalette();
    for (const name of ['background', 'text', 'accent', 'highlight']) assert.match(palette[name], /^#[0-9a-f]{6}$/, name);
  });
});

describe('inPalette', () => {
  const palette = { background: '#1d1f21', accent: '#88c0d0' };

  it('puts each colour in place of its name, and leaves the rest', () => {
    assert.equal(
      inPalette('<rect fill="var(--background)"/><rect stroke="var( --accent )" fill="none"/>', palette),
      '<rect fill="#1d1f21"/><rect stroke="#88c0d0" fill="none"/>',
    );
    assert.equal(inPalette('no colours here', palette), 'no colours here');
  });

  it('throws, naming it, for a colour the palette does not have', () => {
    assert.throws(() => inPalette('fill="var(--highlight)"', palette), /var\(--highlight\): page\.css names no such colour/);
    assert.throws(() => inPalette('fill="var(--toString)"', palette), /--toString/);
  });
});
