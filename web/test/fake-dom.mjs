// A few elements and a document, by hand, for the tests under Node of the
// page's modules that touch the page only through them: what they hold,
// which of them has the focus, and the events they are sent.

export class FakeDocument {
  constructor() {
    this.body = new FakeElement('body', this);
    this.activeElement = this.body;
    this.readyState = 'complete';
    this.defaultView = null;
    // What querySelector() finds, by selector; anything else is not there.
    this.found = {};
    // What execCommand() answers, or an error that it throws; and the text
    // that each command found selected, in order.
    this.commandAnswer = true;
    this.commands = [];
  }

  createElement(tagName) {
    return new FakeElement(tagName, this);
  }

  querySelector(selector) {
    return this.found[selector] ?? null;
  }

  execCommand(command) {
    this.commands.push({ command, selected: this.selected ?? null });
    if (this.commandAnswer instanceof Error) throw this.commandAnswer;
    return this.commandAnswer;
  }
}

export class FakeElement {
  constructor(tagName, ownerDocument, { id = '' } = {}) {
    this.tagName = tagName.toUpperCase();
    this.ownerDocument = ownerDocument;
    this.id = id;
    this.hidden = false;
    this.children = [];
    this.parent = null;
    this.attributes = {};
    this.listeners = {};
  }

  // The text of the element's children, elements and strings, in order.
  get textContent() {
    return this.children.map((child) => (typeof child === 'string' ? child : child.textContent)).join('');
  }

  set textContent(text) {
    this.replaceChildren(...(text === '' ? [] : [String(text)]));
  }

  // True while the element is in its document's body.
  get isConnected() {
    let element = this;
    while (element.parent) element = element.parent;
    return element === this.ownerDocument.body;
  }

  append(...nodes) {
    for (const node of nodes) {
      if (typeof node !== 'string') {
        node.remove();
        node.parent = this;
      }
      this.children.push(node);
    }
  }

  replaceChildren(...nodes) {
    for (const child of this.children) if (typeof child !== 'string') child.parent = null;
    this.children = [];
    this.append(...nodes);
    this.#dropFocus();
  }

  remove() {
    if (!this.parent) return;
    this.parent.children.splice(this.parent.children.indexOf(this), 1);
    this.parent = null;
    this.#dropFocus();
  }

  setAttribute(name, value) {
    this.attributes[name] = String(value);
  }

  // The elements inside this one, depth first, that `test` accepts.
  descendants(test = () => true) {
    return this.children
      .filter((child) => typeof child !== 'string')
      .flatMap((child) => [...(test(child) ? [child] : []), ...child.descendants(test)]);
  }

  // Finds by "#id" alone.
  querySelector(selector) {
    const id = /^#([\w-]+)$/.exec(selector)?.[1];
    if (id === undefined) throw new Error(`the fake finds by #id alone, not ${selector}`);
    return this.descendants((element) => element.id === id)[0] ?? null;
  }

  addEventListener(type, listener) {
    (this.listeners[type] ??= []).push(listener);
  }

  click() {
    for (const listener of this.listeners.click ?? []) listener({ type: 'click', target: this });
  }

  focus() {
    this.ownerDocument.activeElement = this;
  }

  select() {
    this.ownerDocument.selected = this.value;
  }

  // As a browser does, the focus goes back to the body when the element
  // that has it leaves the page.
  #dropFocus() {
    const document = this.ownerDocument;
    if (!document.activeElement.isConnected) document.activeElement = document.body;
  }
}

// Makes `globals` (a map of names to values) globals of this process, such
// as `navigator` and `document`, for a module that reads them so; returns
// a function that puts back what was there before.
export function withGlobals(globals) {
  const before = Object.keys(globals).map((name) => [name, Object.getOwnPropertyDescriptor(globalThis, name)]);
  for (const [name, value] of Object.entries(globals)) {
    Object.defineProperty(globalThis, name, { value, configurable: true, writable: true });
  }
  return () => {
    for (const [name, descriptor] of before) {
      if (descriptor) Object.defineProperty(globalThis, name, descriptor);
      else delete globalThis[name];
    }
  };
}
