// The browsers the page supports, under Node: package.json names them
// once, the builds' esbuild target is made from them, and for them esbuild
// leaves the page's classes as they are written.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { describe, it } from 'node:test';
import * as esbuild from 'esbuild';
import { esbuildTarget, kTarget } from '../browsers.mjs';

describe('esbuildTarget', () => {
  it('names each browser and its first version as esbuild does', () => {
    assert.deepEqual(esbuildTarget([]), []);
    assert.deepEqual(
      esbuildTarget(['chrome >= 108', 'edge>=108', ' firefox >= 104 ', 'safari >= 15.4', 'ios_saf >= 16', 'opera >= 94']),
      ['chrome108', 'edge108', 'firefox104', 'safari15.4', 'ios16', 'opera94'],
    );
  });

  it('refuses what it cannot hand on whole, naming it', () => {
    for (const query of ['last 2 versions', '> 0.5%', 'chrome > 108', 'chrome 108', 'ie >= 11', 'and_chr >= 108', 'defaults', 'chrome >= ', 'constructor >= 1']) {
      assert.throws(() => esbuildTarget(['firefox >= 104', query]), (error) => error.message.includes(`"${query}"`), query);
    }
  });
});

describe('the browsers of the page', () => {
  it('are named in package.json, and are the builds\' target', async () => {
    const { browserslist } = JSON.parse(await readFile(new URL('../package.json', import.meta.url), 'utf8'));
    assert.deepEqual(kTarget, esbuildTarget(browserslist));
    assert.deepEqual(
      kTarget.map((target) => target.replace(/[\d.]+$/, '')),
      ['chrome', 'edge', 'firefox', 'safari', 'ios'],
    );
  });

  it('run the page\'s classes as they are written, with private fields and methods', async () => {
    const code = 'class A { #n = 1; #m() { return this.#n ?? 0; } }\n';
    const { code: built } = await esbuild.transform(code, { target: kTarget, loader: 'js' });
    assert.match(built, /#m\(\)/);
    assert.doesNotMatch(built, /WeakMap|WeakSet/);
  });
});
