// The browsers that the page supports, written once, in package.json's
// "browserslist" (where tools that check code against browsers look for
// them), and the target that the builds give esbuild for them.
import { readFileSync } from 'node:fs';

// esbuild's names of the browsers that browserslist names otherwise.
const kEsbuildNames = {
  chrome: 'chrome',
  edge: 'edge',
  firefox: 'firefox',
  safari: 'safari',
  ios_saf: 'ios',
  opera: 'opera',
};

// Returns esbuild's target for `queries`, browserslist queries each of the
// form "NAME >= VERSION": "ios_saf >= 15.4" gives "ios15.4". Throws for a
// query of any other form, or a browser that esbuild does not know, rather
// than build for browsers other than those named.
export function esbuildTarget(queries) {
  return queries.map((query) => {
    const [, name, version] = /^\s*(\w+)\s*>=\s*(\d+(?:\.\d+)*)\s*$/.exec(query) ?? [];
    if (!Object.hasOwn(kEsbuildNames, name ?? '')) {
      throw new Error(`browserslist: "${query}" is not NAME >= VERSION for a browser the build knows`);
    }
    return `${kEsbuildNames[name]}${version}`;
  });
}

// The browsers of package.json, as esbuild's target.
export const kTarget = esbuildTarget(
  JSON.parse(readFileSync(new URL('package.json', import.meta.url), 'utf8')).browserslist,
);
