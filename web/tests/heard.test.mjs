// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every key says what it is: the accessible names Chromium hands to a screen reader. Orca's web
// script speaks a push button whose name is a single character and which has a description by
// its description alone, so a key named "1" and described "こたえ" was heard as "こたえ". Each
// key's name carries its number and its pad, the R button's its value; and the page is never
// offered to a machine translator, which would turn these words into others.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  answerRight, caption, closeAll, isShown, member, open, problemDraws, openAtMenu, serveAndLaunch, waitForMenu, willDraw,
} from './support.mjs';

let server;
let browser;
before(async () => ({ server, browser } = await serveAndLaunch()));
after(() => closeAll(browser, server));

// Each shown button as Chromium exposes it: its member, accessible name and description.
async function buttons(page) {
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const found = new Map();
  for (const node of nodes) {
    if (node.ignored || node.role?.value !== 'button' || node.backendDOMNodeId === undefined)
      continue;
    const { object } = await cdp.send('DOM.resolveNode', { backendNodeId: node.backendDOMNodeId });
    const { result } = await cdp.send('Runtime.callFunctionOn',
      { objectId: object.objectId, functionDeclaration: 'function () { return this.dataset.member; }', returnByValue: true });
    found.set(result.value, { name: node.name?.value ?? '', description: node.description?.value ?? '' });
  }
  await cdp.detach();
  return found;
}

const fresh = (options) => openAtMenu(browser, server.url, options);

const range = (n) => Array.from({ length: n }, (_, i) => i);
// Where each key is shown, and the name it must have there.
const keyNames = [
  { operation: 0, draws: problemDraws.addition(7, 5),
    keys: range(21).map((i) => [`AnswerKey(${i})`, `${i} こたえ`]) },
  { operation: 2, draws: problemDraws.multiplication(4, 8),
    keys: [...range(10).map((i) => [`TensKey(${i})`, `${i} 10のくらい`]),
      ...range(10).map((i) => [`OnesKey(${i})`, `${i} 1のくらい`])] },
];

// What Orca's web script does with a button: one character with a description is spoken as
// the description alone.
const heardAs = ({ name, description }) => ([...name].length === 1 && description ? description : name);

describe('every key says what it is', () => {
  for (const { operation, draws, keys } of keyNames) {
    test(`operation ${operation}: ${keys.length} keys named by number and pad`, async () => {
      const page = await fresh();
      await willDraw(page, ...draws);
      await page.click(member('OperationButton', operation));
      const shown = await buttons(page);
      for (const [key, name] of keys) {
        assert.ok(shown.has(key), `${key} is not in the tree`);
        assert.equal(heardAs(shown.get(key)), name, `${key}: ${JSON.stringify(shown.get(key))}`);
        assert.equal(shown.get(key).name, name);
      }
      for (const [key, words] of shown)
        assert.notEqual(heardAs(words), words.description || null, `${key} is heard by its description alone`);
      await page.context().close();
    });
  }

  test('the R button names the number practised, as it changes', async () => {
    const page = await fresh();
    const values = ['R', ...range(9).map((i) => String(i + 1)), 'R'];
    for (const [presses, value] of values.entries()) {
      if (presses)
        await page.click(member('FixedOperandButton'));
      const words = (await buttons(page)).get('FixedOperandButton(0)');
      assert.equal(heardAs(words), `れんしゅうするかず ${value}`, `after ${presses} presses`);
    }
    await page.context().close();
  });
});

describe('what is said', () => {
  // The test is started anew while one runs (21 right answers in it bring the test button back):
  // the countdown label was on screen before and after, only its number went up.
  test('a test restarted while one runs is announced again', async () => {
    const page = await fresh();
    await answerRight(page, 21);
    await page.click(member('TestButton'));
    await answerRight(page, 21, 'NextProblemButton');
    await page.evaluate(() => window.shisoku.tickNow(1)); // at least one second has gone
    assert.equal(await isShown(page, 'TestButton'), true);
    assert.notEqual(await caption(page, 'Countdown'), '30');
    await page.evaluate(() => {
      window.added = [];
      new MutationObserver((changes) => {
        for (const change of changes)
          for (const node of change.addedNodes)
            window.added.push(node.textContent);
      }).observe(document.getElementById('said'), { childList: true });
    });
    await page.click(member('TestButton'));
    assert.equal(await caption(page, 'Countdown'), '30');
    assert.deepEqual(await page.evaluate(() => window.added), ['テスト。30びょう']);
    await page.context().close();
  });
});

describe('no machine translation', () => {
  // Chromium offers its translator unless the page has the "notranslate" meta; translate="no"
  // alone did not stop the offer (heard through Orca).
  test('the page says it is not to be translated, in both ways', async () => {
    const page = await fresh();
    assert.deepEqual(await page.evaluate(() => [document.documentElement.getAttribute('translate'),
      document.documentElement.translate, document.querySelector('meta[name="google"]')?.content]),
    ['no', false, 'notranslate']);
    await page.context().close();
  });
});
