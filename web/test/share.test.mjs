// Sharing, under Node, with a navigator and a document made by hand: the
// share sheet where there is one, copying where there is none or where it
// is refused, nothing at all when the player closes the sheet; and what
// the review's Share button says of each.
import assert from 'node:assert/strict';
import { afterEach, beforeEach, describe, it } from 'node:test';
import { ReviewPanel } from '../src/review-panel.js';
import { copyText, share } from '../src/share.js';
import { FakeDocument, FakeElement, withGlobals } from './fake-dom.mjs';

const kShared = { text: 'Tessan, seed 3, game 2: 12, best 15', url: 'https://owner.example/tessan/#seed=3&game=2' };
const kCopiedText = `${kShared.text}\n${kShared.url}`;

const named = (name) => Object.assign(new Error(name), { name });

// A navigator whose share sheet (if `sheet` is given) answers as `sheet`
// does, and whose clipboard (if `clipboard` is given) answers as it does;
// it records what each was given.
function fakeNavigator({ sheet, clipboard } = {}) {
  const navigator = { sheet: [], clipboard: undefined, written: [] };
  if (sheet) {
    navigator.share = async (data) => {
      navigator.sheet.push(data);
      return sheet();
    };
  }
  if (clipboard) {
    navigator.clipboard = {
      writeText: async (text) => {
        navigator.written.push(text);
        return clipboard();
      },
    };
  }
  return navigator;
}

const refuse = (name) => () => Promise.reject(named(name));
const accept = () => Promise.resolve();

let document;
let restore;
beforeEach(() => {
  document = new FakeDocument();
});
afterEach(() => restore?.());

// Runs with `navigator`, and the document of the test, as the globals.
const use = (navigator) => {
  restore = withGlobals({ navigator, document });
  return navigator;
};

describe('share', () => {
  // How the browser answers, what share() gives, and what it handed to
  // the share sheet, the clipboard and the older copy command.
  const kCases = [
    {
      name: 'the player closes the share sheet: nothing copied',
      browser: { sheet: refuse('AbortError'), clipboard: accept },
      outcome: 'cancelled',
      sheet: [kShared],
      clipboard: [],
      command: [],
    },
    {
      name: 'the share sheet shares',
      browser: { sheet: accept, clipboard: accept },
      outcome: 'shared',
      sheet: [kShared],
      clipboard: [],
      command: [],
    },
    {
      name: 'the share sheet is refused here: copied instead',
      browser: { sheet: refuse('NotAllowedError'), clipboard: accept },
      outcome: 'copied',
      sheet: [kShared],
      clipboard: [kCopiedText],
      command: [],
    },
    {
      name: 'no share sheet: copied',
      browser: { clipboard: accept },
      outcome: 'copied',
      sheet: [],
      clipboard: [kCopiedText],
      command: [],
    },
    {
      name: 'the clipboard refused: copied from a selection',
      browser: { clipboard: refuse('NotAllowedError') },
      outcome: 'copied',
      sheet: [],
      clipboard: [kCopiedText],
      command: [kCopiedText],
    },
    {
      name: 'no clipboard: copied from a selection',
      browser: {},
      outcome: 'copied',
      sheet: [],
      clipboard: [],
      command: [kCopiedText],
    },
    {
      name: 'nothing copies: it rejects',
      browser: { clipboard: refuse('NotAllowedError') },
      commandAnswer: false,
      outcome: 'rejected',
      sheet: [],
      clipboard: [kCopiedText],
      command: [kCopiedText],
    },
    {
      name: 'the copy command throws: it rejects',
      browser: { sheet: refuse('NotAllowedError') },
      commandAnswer: named('SecurityError'),
      outcome: 'rejected',
      sheet: [kShared],
      clipboard: [],
      command: [kCopiedText],
    },
  ];
  for (const { name, browser, commandAnswer = true, outcome, ...handed } of kCases) {
    it(name, async () => {
      const navigator = use(fakeNavigator(browser));
      document.commandAnswer = commandAnswer;
      const focused = new FakeElement('button', document);
      document.body.append(focused);
      focused.focus();

      const got = await share(kShared).catch(() => 'rejected');
      assert.equal(got, outcome);
      assert.deepEqual(navigator.sheet, handed.sheet);
      assert.deepEqual(navigator.written, handed.clipboard);
      assert.deepEqual(
        document.commands.map(({ command, selected }) => `${command}: ${selected}`),
        handed.command.map((text) => `copy: ${text}`),
      );
      // Whatever happened, the page is as it was: no field left behind, the
      // focus where it was.
      assert.deepEqual(document.body.children, [focused]);
      assert.equal(document.activeElement, focused);
    });
  }

  it('shares the line alone where there is no address', async () => {
    const navigator = use(fakeNavigator({ sheet: accept }));
    assert.equal(await share({ text: 'Tessan, seed 3: 12, best 15 #seed=3' }), 'shared');
    assert.deepEqual(navigator.sheet, [{ text: 'Tessan, seed 3: 12, best 15 #seed=3' }]);

    const copying = use(fakeNavigator({ clipboard: accept }));
    assert.equal(await share({ text: 'Tessan, seed 3: 12, best 15 #seed=3' }), 'copied');
    assert.deepEqual(copying.written, ['Tessan, seed 3: 12, best 15 #seed=3']);
  });

  it('copyText copies with the clipboard, and rejects where nothing copies', async () => {
    const navigator = use(fakeNavigator({ clipboard: accept }));
    await copyText('a line');
    assert.deepEqual(navigator.written, ['a line']);
    use(fakeNavigator());
    document.commandAnswer = false;
    await assert.rejects(copyText('a line'));
  });
});

describe('the review\'s Share button', () => {
  // The review's panel, with the parts that ReviewPanel looks for.
  function reviewPanel() {
    const panel = new FakeElement('section', document, { id: 'review' });
    for (const [tag, id] of [
      ['p', 'review-you'],
      ['p', 'review-best'],
      ['table', 'review-steps'],
      ['a', 'replay'],
      ['button', 'copy'],
      ['span', 'copied'],
    ]) {
      panel.append(new FakeElement(tag, document, { id }));
    }
    panel.querySelector('#review-steps').tBodies = [new FakeElement('tbody', document)];
    document.body.append(panel);
    return panel;
  }

  // The panel's Share button, clicked, with share() answering `answer`, a
  // function that returns a promise; returns what the panel then says.
  function shareButton() {
    const panel = reviewPanel();
    let answer;
    new ReviewPanel(panel, { share: () => answer(), canShare: true });
    return async (answering) => {
      answer = answering;
      panel.querySelector('#copy').click();
      // What the panel says comes once share()'s promise has settled.
      await new Promise((resolve) => setImmediate(resolve));
      return panel.querySelector('#copied').textContent;
    };
  }

  const kSaid = [
    ['shared', () => Promise.resolve('shared'), ''],
    ['closed without sharing', () => Promise.resolve('cancelled'), ''],
    ['copied', () => Promise.resolve('copied'), 'Copied.'],
    ['refused', () => Promise.reject(new Error('not copied')), 'The browser would not copy: select the link instead.'],
  ];
  for (const [name, answer, words] of kSaid) {
    it(`says "${words}" when ${name}, whatever it said before`, async () => {
      const click = shareButton();
      for (const before of [() => Promise.resolve('copied'), () => Promise.reject(new Error('not copied'))]) {
        await click(before);
        assert.equal(await click(answer), words);
      }
    });
  }

  it('is named Share where the browser has a share sheet, else Copy', () => {
    const panel = reviewPanel();
    new ReviewPanel(panel, { share: accept, canShare: true });
    assert.equal(panel.querySelector('#copy').textContent, 'Share');
    new ReviewPanel(reviewPanel(), { share: accept, canShare: false });
    assert.equal(document.body.children.at(-1).querySelector('#copy').textContent, 'Copy');
  });
});
