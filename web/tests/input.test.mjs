// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Keys held down and fingers resting on the screen, as real input events reach Chromium: a held
// key presses once, and a tap on a shown button counts whatever other fingers do elsewhere.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  answerRight, caption, closeAll, heard, isShown, member, open, problemDraws, problemShown, openAtMenu, serveAndLaunch,
  waitForMenu, willDraw,
} from './support.mjs';

let server;
let browser;
before(async () => ({ server, browser } = await serveAndLaunch()));
after(() => closeAll(browser, server));

const fresh = (options) => openAtMenu(browser, server.url, options);

const focused = (page) => page.evaluate(() => document.activeElement?.dataset.member ?? null);
const counts = async (page) => [await caption(page, 'CorrectCount'), await caption(page, 'WrongCount')];

describe('a held key presses once', () => {
  // Where the key is held, and what one press (and no more) leaves.
  const places = [
    {
      name: 'たし算 in the menu',
      setUp: async (page) => {
        await willDraw(page, ...problemDraws.addition(7, 5), ...problemDraws.addition(2, 2));
        assert.equal(await focused(page), 'OperationButton(0)');
      },
      check: async (page) => {
        assert.equal(await problemShown(page), '7 + 5 =');
        assert.equal(await heard(page), '7 たす 5 は');
        assert.equal(await caption(page, 'FixedOperandButton'), 'R');
        assert.equal(await isShown(page, 'BackButton'), true);
      },
    },
    {
      name: 'テスト after 21 right answers',
      setUp: async (page) => {
        await answerRight(page, 21);
        await page.focus(member('TestButton'));
      },
      check: async (page) => {
        assert.equal(await caption(page, 'Countdown'), '30');
        assert.equal(await heard(page), 'テスト。30びょう');
        assert.equal(await problemShown(page), '1 + 1 ='); // no key answered it
      },
    },
  ];
  for (const key of ['Enter', 'Space']) {
    for (const { name, setUp, check } of places) {
      test(`${key} held on ${name}: five repeats press nothing`, async () => {
        const page = await fresh();
        await setUp(page);
        // Chromium's own key events: the second and later downs are auto-repeats.
        for (let i = 0; i < 6; ++i)
          await page.keyboard.down(key);
        await page.keyboard.up(key);
        await check(page);
        assert.deepEqual(page.errors, []);
        await page.context().close();
      });
    }
  }
});

describe('taps with other fingers on the screen', () => {
  // Real multi-point touch through the DevTools protocol: each event lists the fingers then on
  // the screen; a finger left out of the list has lifted.
  async function fingers(page) {
    const cdp = await page.context().newCDPSession(page);
    const at = async (selector, dx = 0) => {
      const box = await page.locator(selector).boundingBox();
      return { x: box.x + box.width / 2 + dx, y: box.y + box.height / 2 };
    };
    const send = async (type, points) => {
      await cdp.send('Input.dispatchTouchEvent', {
        type, touchPoints: points.map(([id, point]) => ({ id, ...point })),
      });
    };
    return { at, send };
  }

  // Each case: where fingers land (id -> selector), the order they lift, and what shows after.
  const cases = [
    {
      name: 'a finger resting on the score label; a tap on the right key counts',
      down: [['rest', member('Score')], ['tap', member('AnswerKey', 12)]],
      lift: ['tap', 'rest'],
      right: '1', wrong: '0', shown: '7 + 5 = 12 ○',
    },
    {
      name: 'a finger resting on the problem; a tap on the right key counts',
      down: [['rest', member('FirstOnesAndSigns', 7)], ['tap', member('AnswerKey', 12)]],
      lift: ['tap', 'rest'],
      right: '1', wrong: '0', shown: '7 + 5 = 12 ○',
    },
    {
      name: 'a resting finger lifts before the tap ends; the tap counts',
      down: [['rest', member('CorrectCount')], ['tap', member('AnswerKey', 12)]],
      lift: ['rest', 'tap'],
      right: '1', wrong: '0', shown: '7 + 5 = 12 ○',
    },
    {
      name: 'two keys touched together: one answer, as two quick taps',
      down: [['a', member('AnswerKey', 12)], ['b', member('AnswerKey', 3)]],
      together: true,
      lift: ['a', 'b'],
      // The first lifted answers; the second is a press after the answer: shown, not counted.
      right: '1', wrong: '0', shown: '7 + 5 = 12 ✗',
    },
    {
      name: 'a finger that slides off the key before lifting presses nothing',
      down: [['tap', member('AnswerKey', 12)]],
      slide: ['tap', member('AnswerKey', 13)],
      lift: ['tap'],
      right: '', wrong: '', shown: '7 + 5 =', // the counts show once the first answer is given
    },
  ];
  for (const c of cases) {
    test(c.name, async () => {
      const page = await fresh({ hasTouch: true });
      await willDraw(page, ...problemDraws.addition(7, 5));
      await page.click(member('OperationButton', 0));
      const { at, send } = await fingers(page);
      const on = new Map();
      const now = () => [...on.entries()].map(([id, point]) => [c.down.findIndex(([d]) => d === id), point]);
      if (c.together) {
        for (const [id, selector] of c.down)
          on.set(id, await at(selector));
        await send('touchStart', now());
      } else {
        for (const [id, selector] of c.down) {
          on.set(id, await at(selector));
          await send('touchStart', now());
        }
      }
      if (c.slide) {
        on.set(c.slide[0], await at(c.slide[1]));
        await send('touchMove', now());
      }
      for (const id of c.lift) {
        on.delete(id);
        await send(on.size ? 'touchMove' : 'touchEnd', now());
      }
      assert.deepEqual(await counts(page), [c.right, c.wrong]);
      assert.equal(await problemShown(page), c.shown);
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }

  const menuCases = [
    { name: 'two menu buttons touched together: one problem', ids: [member('OperationButton', 0), member('OperationButton', 1)] },
    { name: 'one tap on R: one press', ids: [member('FixedOperandButton')] },
  ];
  for (const { name, ids } of menuCases) {
    test(name, async () => {
      const page = await fresh({ hasTouch: true });
      await willDraw(page, ...problemDraws.addition(7, 5), ...problemDraws.subtraction(13, 6));
      const { at, send } = await fingers(page);
      const points = [];
      for (const [i, selector] of ids.entries())
        points.push([i, await at(selector)]);
      await send('touchStart', points);
      await send('touchEnd', []);
      if (ids.length > 1) {
        // Whichever lifted first posed its problem from the first two draws; the other was gone.
        assert.equal(await page.evaluate(() => window.shisoku.queuedDraws()), 2);
        assert.equal(await isShown(page, 'BackButton'), true);
        assert.match(await heard(page), /^\d+ (たす|ひく) \d+ は$/);
      } else {
        assert.equal(await caption(page, 'FixedOperandButton'), '1');
      }
      await page.context().close();
    });
  }
});
