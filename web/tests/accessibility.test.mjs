// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page as a screen reader meets it, read from Chromium's accessibility tree: names (the keys'
// in full in heard.test.mjs), descriptions and roles, the reading order, the live region's words,
// and the keyboard.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  closeAll, heard, member, open, problemDraws, openAtMenu, serveAndLaunch, waitForMenu, willDraw,
} from './support.mjs';

let server;
let browser;
before(async () => ({ server, browser } = await serveAndLaunch()));
after(() => closeAll(browser, server));

// The tree's nodes in document order, ignored ones left out: { role, name, description }.
async function tree(page) {
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  return nodes.filter((n) => !n.ignored).map((n) => ({
    role: n.role?.value, name: n.name?.value ?? '', description: n.description?.value ?? '',
  }));
}
const named = (nodes, role) => nodes.filter((n) => n.role === role).map((n) => n.name);
const find = (nodes, role, name) => nodes.find((n) => n.role === role && n.name === name);

const fresh = (options) => openAtMenu(browser, server.url, options);

describe('names and roles', () => {
  test('the menu: the title, the banner, the selector and the four operations', async () => {
    const page = await fresh();
    assert.equal(await page.title(), 'ヌビラポンタ\u00a0 Ver.4'); // two spaces, the first kept by a no-break space
    const nodes = await tree(page);
    assert.deepEqual(named(nodes, 'button'), ['たし算', 'ひき算', 'かけ算', 'わり算', 'れんしゅうするかず R']);
    assert.deepEqual(named(nodes, 'image'), ['つぎのけいさんをしましょう']);
    await page.context().close();
  });

  test('a problem: pictures read in order, keys by their numbers, labels with what they count', async () => {
    const page = await fresh();
    await willDraw(page, ...problemDraws.addition(7, 5));
    await page.click(member('OperationButton', 0));
    await page.click(member('AnswerKey', 12));
    const nodes = await tree(page);
    const images = named(nodes, 'image');
    assert.deepEqual(images, ['つぎのけいさんをしましょう', '7', 'たす', '5', 'は', '1', '2', 'せいかい']);
    // The whole page in the core's reading order: the problem, こたえ with the answer and the
    // mark, the keys, the score column, then the buttons that lead on.
    const order = await page.$$eval('#form [data-member]', (all) => all
      .filter((e) => e.getClientRects().length > 0).map((e) => e.dataset.member));
    assert.deepEqual(order, ['Banner(0)',
      'FirstOnesAndSigns(7)', 'FirstOnesAndSigns(10)', 'SecondOperand(5)', 'FirstOnesAndSigns(11)',
      'Heading(0)', 'RevealedTens(1)', 'RevealedOnes(2)', 'FirstOnesAndSigns(12)',
      ...Array.from({ length: 21 }, (_, i) => `AnswerKey(${i})`),
      'Heading(1)', 'CorrectCount(0)', 'Heading(2)', 'WrongCount(0)', 'Heading(3)', 'Score(0)',
      'NextProblemButton(0)', 'BackButton(0)', 'FixedOperandButton(0)']);
    const keys = nodes.filter((n) => n.role === 'button' && / こたえ$/.test(n.name)).map((n) => n.name);
    assert.deepEqual(keys, Array.from({ length: 21 }, (_, i) => `${i} こたえ`));
    assert.equal(find(nodes, 'button', '＋－×÷').description, 'メニューにもどる');
    assert.ok(find(nodes, 'button', 'つぎのもんだい'));
    assert.ok(!find(nodes, 'button', 'たし算'), 'a hidden menu button is in the tree');
    const texts = named(nodes, 'StaticText');
    for (const text of ['こたえ', 'せいかい', 'まちがい', 'とくてん', 'せいかい 1', 'まちがい 0', 'とくてん 100'])
      assert.ok(texts.includes(text), `no text "${text}"`);
    const descriptions = nodes.map((n) => n.description);
    for (const description of ['せいかいのかず', 'まちがいのかず', 'とくてん'])
      assert.ok(descriptions.includes(description), `no description "${description}"`);
    await page.context().close();
  });

  test('multiplication: the digit pads name their place; the cross hides the ring beneath it', async () => {
    const page = await fresh();
    await willDraw(page, ...problemDraws.multiplication(4, 8));
    await page.click(member('OperationButton', 2));
    let nodes = await tree(page);
    const pads = nodes.filter((n) => n.role === 'button' && /のくらい$/.test(n.name)).map((n) => n.name);
    assert.equal(pads.length, 20);
    assert.ok(pads.includes('3 10のくらい') && pads.includes('2 1のくらい'));
    await page.click(member('TensKey', 3));
    await page.click(member('OnesKey', 2));
    await page.click(member('TensKey', 1));
    await page.click(member('OnesKey', 1)); // a second answer, wrong: the cross over the ring
    nodes = await tree(page);
    const images = named(nodes, 'image');
    assert.ok(images.includes('まちがい'));
    assert.ok(!images.includes('せいかい'), 'the covered ring is still read');
    await page.context().close();
  });
});

describe('what is said', () => {
  test('the live region is polite and tells each message once, a repeat too', async () => {
    const page = await fresh();
    assert.equal(await page.$eval('#said', (e) => e.getAttribute('aria-live')), 'polite');
    await page.evaluate(() => {
      window.added = [];
      new MutationObserver((changes) => {
        for (const change of changes)
          for (const node of change.addedNodes)
            window.added.push(node.textContent);
      }).observe(document.getElementById('said'), { childList: true, subtree: true, characterData: true });
    });
    await willDraw(page, ...problemDraws.addition(3, 4), ...problemDraws.addition(3, 4));
    await page.click(member('OperationButton', 0));
    await page.click(member('NextProblemButton', 0)); // the same problem again
    // Two problems were posed since the counts were zeroed: two presses count, the third
    // changes nothing and says nothing.
    for (let i = 0; i < 3; ++i)
      await page.click(member('AnswerKey', 6));
    assert.deepEqual(await page.evaluate(() => window.added), [
      '3 たす 4 は', '3 たす 4 は', 'まちがい。こたえは 7。せいかい 0、まちがい 1、とくてん 0',
      'まちがい。こたえは 7。せいかい 0、まちがい 2、とくてん 0',
    ]);
    const nodes = await tree(page);
    assert.ok(named(nodes, 'StaticText').includes('まちがい。こたえは 7。せいかい 0、まちがい 2、とくてん 0'));
    await page.context().close();
  });
});

describe('the keyboard', () => {
  test('focus starts on たし算; Tab walks the shown buttons in the desktop order and wraps', async () => {
    const page = await open(browser, server.url);
    const focused = () => page.evaluate(() => document.activeElement?.dataset.member ?? null);
    assert.equal(await focused(), 'OperationButton(0)');
    const walk = [];
    for (let i = 0; i < 6; ++i) {
      await page.keyboard.press('Tab');
      walk.push(await focused());
    }
    assert.deepEqual(walk, ['OperationButton(1)', 'OperationButton(2)', 'OperationButton(3)',
      'FixedOperandButton(0)', 'OperationButton(0)', 'OperationButton(1)']);
    await page.keyboard.press('Shift+Tab');
    assert.equal(await focused(), 'OperationButton(0)');
    await page.context().close();
  });

  test('a keyboard-only drill: the focus moves on from a button that goes away', async () => {
    const page = await open(browser, server.url);
    const focused = () => page.evaluate(() => document.activeElement?.dataset.member ?? null);
    const tab = async (times) => {
      for (let i = 0; i < times; ++i)
        await page.keyboard.press('Tab');
    };
    await willDraw(page, ...problemDraws.addition(7, 5), ...problemDraws.addition(2, 2));
    await page.keyboard.press('Space'); // the opening still plays: the focused たし算 is pressed
    assert.equal(await focused(), 'BackButton(0)');
    assert.equal(await heard(page), '7 たす 5 は');
    await tab(14); // R, then the keys 0 to 12
    assert.equal(await focused(), 'AnswerKey(12)');
    await page.keyboard.press('Space');
    assert.equal(await heard(page), 'せいかい。こたえは 12。せいかい 1、まちがい 0、とくてん 100');
    await tab(9); // 13 to 20, then つぎのもんだい
    assert.equal(await focused(), 'NextProblemButton(0)');
    await page.keyboard.press('Enter');
    assert.equal(await heard(page), '2 たす 2 は');
    await tab(1);
    assert.equal(await focused(), 'BackButton(0)');
    await page.keyboard.press('Space');
    assert.equal(await focused(), 'FixedOperandButton(0)');
    await page.context().close();
  });
});
