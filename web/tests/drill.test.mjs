// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The drill in Chromium as a learner uses it: the four operations by mouse, touch and keyboard,
// presses that must not count, the operand selector, unlocking the test and the rank titles.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  answerRight, caption, closeAll, heard, isShown, member, open, problemDraws, problemShown, openAtMenu, serveAndLaunch,
  shownMembers, waitForMenu, ways, willDraw,
} from './support.mjs';

let server;
let browser;
before(async () => ({ server, browser } = await serveAndLaunch()));
after(() => closeAll(browser, server));

const fresh = (options) => openAtMenu(browser, server.url, options);

// Each operation with a right and a wrong answer, each by one way in.
const operations = [
  { name: 'addition', k: 0, operands: [7, 5], sign: '+', said: '7 たす 5 は', answer: 12 },
  { name: 'subtraction', k: 1, operands: [13, 6], sign: '-', said: '13 ひく 6 は', answer: 7 },
  { name: 'multiplication', k: 2, operands: [4, 8], sign: '×', said: '4 かける 8 は', answer: 32 },
  { name: 'division', k: 3, operands: [56, 7], sign: '÷', said: '56 わる 7 は', answer: 8 },
];
const rows = [];
for (const operation of operations) {
  for (const way of ['click', 'tap', 'space', 'enter'])
    rows.push({ ...operation, way, right: way !== 'enter' });
}

// The keys that give `value`: one answer key, or the tens and then the ones key of a product.
function answerKeys(operation, value) {
  if (operation.name !== 'multiplication')
    return [member('AnswerKey', value)];
  return [member('TensKey', Math.floor(value / 10)), member('OnesKey', value % 10)];
}

describe('the four operations', () => {
  for (const row of rows) {
    test(`${row.name} by ${row.way}, answered ${row.right ? 'right' : 'wrong'}`, async () => {
      const page = await fresh({ hasTouch: row.way === 'tap', isMobile: row.way === 'tap' });
      const press = (selector) => ways[row.way](page, selector);
      const [a, b] = row.operands;
      await willDraw(page, ...problemDraws[row.name](a, b));
      await press(member('OperationButton', row.k));
      assert.equal(await problemShown(page), `${a} ${row.sign} ${b} =`);
      assert.equal(await heard(page), row.said);
      assert.equal(await isShown(page, 'BackButton'), true);
      assert.equal(await isShown(page, 'NextProblemButton', row.k), true);

      const given = row.right ? row.answer : (row.answer + 1) % 20;
      for (const key of answerKeys(row, given))
        await press(key);
      const mark = row.right ? '○' : '✗';
      assert.equal(await problemShown(page), `${a} ${row.sign} ${b} = ${row.answer} ${mark}`);
      const [correct, wrong, score] = row.right ? ['1', '0', '100'] : ['0', '1', '0'];
      assert.deepEqual([await caption(page, 'CorrectCount'), await caption(page, 'WrongCount'),
        await caption(page, 'Score')], [correct, wrong, score]);
      assert.equal(await heard(page), `${row.right ? 'せいかい' : 'まちがい'}。こたえは ${row.answer}。`
        + `せいかい ${correct}、まちがい ${wrong}、とくてん ${score}`);
      assert.deepEqual(page.errors, []);
      assert.deepEqual(page.foreignRequests, []);
      await page.context().close();
    });
  }
});

describe('presses that do not count', () => {
  test('a hidden button pressed through the page changes nothing and says nothing', async () => {
    const page = await fresh();
    await willDraw(page, ...problemDraws.multiplication(3, 4));
    await page.click(member('OperationButton', 2));
    const before = await shownMembers(page);
    const said = await heard(page);
    // The menu and the answer keys are hidden during multiplication; a script can still fire
    // their click events.
    await page.$eval(member('OperationButton', 0), (button) => button.click());
    await page.$eval(member('AnswerKey', 12), (button) => button.click());
    await page.$eval(member('TestButton'), (button) => button.click());
    assert.deepEqual(await shownMembers(page), before);
    assert.equal(await heard(page), said);
    assert.equal(await caption(page, 'CorrectCount'), '');
    await page.context().close();
  });

  test('during the opening the stage lies over the menu and takes the click', async () => {
    // The opening lasts 1.2 s: on a loaded machine it may be over before the click lands. The page
    // notes whether the stage was there when the button went down; a click that came too late
    // proves nothing, and the page is opened again (the attempts needed are in the message).
    let page;
    let box;
    let attempts = 0;
    for (;;) {
      ++attempts;
      page = await open(browser, server.url, { initScript: () => {
        document.addEventListener('mousedown', () => {
          const stage = document.querySelector('[data-member="IntroStage(0)"]');
          window.stageAtClick = !!stage && !stage.classList.contains('hidden');
        }, true);
      } });
      box = await page.$eval(member('OperationButton', 0), (e) => {
        const r = e.getBoundingClientRect();
        return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
      });
      await page.mouse.click(box.x, box.y);
      if (await page.evaluate(() => window.stageAtClick) || attempts === 5)
        break;
      await page.context().close();
    }
    assert.equal(await page.evaluate(() => window.stageAtClick), true, `the opening was over before the click, ${attempts} times`);
    assert.equal(await isShown(page, 'OperationButton', 0), true);
    assert.equal(await isShown(page, 'Banner'), true);
    assert.equal(await isShown(page, 'NextProblemButton', 0), false);
    await waitForMenu(page);
    await willDraw(page, ...problemDraws.addition(1, 1));
    await page.mouse.click(box.x, box.y);
    assert.equal(await problemShown(page), '1 + 1 =');
    await page.context().close();
  });
});

describe('the operand selector', () => {
  test('R, then 1 to 9 and back to R; a chosen number starts every addition', async () => {
    const page = await fresh();
    const seen = [await caption(page, 'FixedOperandButton')];
    for (let i = 0; i < 10; ++i) {
      await page.click(member('FixedOperandButton'));
      seen.push(await caption(page, 'FixedOperandButton'));
    }
    assert.deepEqual(seen, ['R', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'R']);
    for (let i = 0; i < 7; ++i)
      await page.click(member('FixedOperandButton'));
    assert.equal(await heard(page), 'れんしゅうするかず 7');
    await willDraw(page, [4, 10]); // only the second operand is drawn
    await page.click(member('OperationButton', 0));
    assert.equal(await problemShown(page), '7 + 4 =');
    assert.equal(await page.evaluate(() => window.shisoku.queuedDraws()), 0);
    await page.context().close();
  });
});

describe('the timed test', () => {
  test('21 right answers bring the test button with the next problem, not before', async () => {
    const page = await fresh();
    await answerRight(page, 20);
    assert.equal(await isShown(page, 'TestButton'), false);
    await page.click(member('AnswerKey', 2));
    assert.equal(await isShown(page, 'TestButton'), false);
    await willDraw(page, ...problemDraws.addition(1, 1));
    await page.click(member('NextProblemButton', 0));
    assert.equal(await isShown(page, 'TestButton'), true);
    assert.equal(await heard(page), '1 たす 1 は。テストが できます');
    await page.click(member('TestButton'));
    assert.equal(await isShown(page, 'TestButton'), false);
    assert.equal(await caption(page, 'Countdown'), '30');
    assert.equal(await heard(page), 'テスト。30びょう');
    assert.deepEqual(await page.evaluate(() => window.shisoku.tickers()), [false, true]);
    await page.context().close();
  });

  // The rank for the number of right answers in a test, its remaining ticks delivered at once.
  const ranks = [[0, '９級'], [1, '８級'], [4, '７級'], [11, '４級'], [17, '初段'], [20, '名人']];
  for (const [right, title] of ranks) {
    test(`${right} right answers in a test earn ${title}`, async () => {
      const page = await fresh();
      await answerRight(page, 21);
      await page.click(member('TestButton'));
      for (let i = 0; i < right; ++i) {
        await page.click(member('AnswerKey', 2));
        await willDraw(page, ...problemDraws.addition(1, 1));
        await page.click(member('NextProblemButton', 0));
      }
      const said = await page.evaluate(() => {
        // The real countdown may have ticked meanwhile; the rest of its ticks come now.
        const words = [];
        while (window.shisoku.tickers()[1])
          words.push(window.shisoku.tickNow(1));
        return words.filter(Boolean);
      });
      assert.equal(await isShown(page, 'Countdown'), false);
      assert.equal(await caption(page, 'Score'), title);
      assert.deepEqual(said, [`テスト おわり。${title}`]);
      assert.deepEqual(await page.evaluate(() => window.shisoku.tickers()), [false, false]);
      await page.context().close();
    });
  }
});
