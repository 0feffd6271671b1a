// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where timing is the point, with the real timers: the opening's frames, the 30-second test in
// true seconds even when the page is held up, and a page that runs nothing while it waits.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  caption, closeAll, heard, isShown, member, open, problemDraws, serveAndLaunch, waitForMenu,
  willDraw,
} from './support.mjs';

let server;
let browser;
before(async () => ({ server, browser } = await serveAndLaunch()));
after(() => closeAll(browser, server));

// Counts the page's pending timeouts and intervals, animation frames and the callbacks that ran.
const watchTimers = () => {
  const pending = new Set();
  const log = { ran: 0, pending, frames: 0, intervals: 0 };
  window.timerWatch = log;
  const setTimeoutOriginal = window.setTimeout.bind(window);
  const clearTimeoutOriginal = window.clearTimeout.bind(window);
  window.setTimeout = (callback, delay, ...rest) => {
    const id = setTimeoutOriginal(() => {
      pending.delete(id);
      log.ran += 1;
      callback(...rest);
    }, delay);
    pending.add(id);
    return id;
  };
  window.clearTimeout = (id) => {
    pending.delete(id);
    clearTimeoutOriginal(id);
  };
  const setIntervalOriginal = window.setInterval.bind(window);
  window.setInterval = (...args) => {
    log.intervals += 1;
    return setIntervalOriginal(...args);
  };
  const frameOriginal = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => {
    log.frames += 1;
    return frameOriginal(callback);
  };
};
const timerState = (page) => page.evaluate(() => ({
  pending: window.timerWatch.pending.size, ran: window.timerWatch.ran,
  frames: window.timerWatch.frames, intervals: window.timerWatch.intervals,
}));

describe('the opening', () => {
  test('the ball bounces through its frames one per 100 ms, then stage and timer are gone', async () => {
    const page = await open(browser, server.url, {
      initScript: () => {
        // Every change of the ball's members, with its time, from the page's first moment.
        window.ballLog = [];
        new MutationObserver((changes) => {
          for (const change of changes) {
            const m = change.target.dataset?.member;
            if (m && /^(IntroBall|IntroStage)\(/.test(m) && change.attributeName === 'class')
              window.ballLog.push([m, !change.target.classList.contains('hidden'), performance.now()]);
          }
        }).observe(document, { subtree: true, attributes: true, attributeFilter: ['class'] });
      },
    });
    await waitForMenu(page);
    const log = await page.evaluate(() => window.ballLog);
    // The load starts the opening's timer and hides every frame, within a few milliseconds; the
    // ticks fall due counted from that start, so one late tick delays neither the next nor the end.
    const started = log.find(([m, shown]) => m.startsWith('IntroBall') && !shown);
    const shownFrames = log.filter(([m, shown]) => shown && m.startsWith('IntroBall'))
      .map(([m]) => Number(m.match(/\d+/)[0]));
    // Then frames 0 to 10 are seen in turn (frame 11 is shown and hidden again within the tick
    // that takes the stage away).
    assert.deepEqual(shownFrames, [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10]);
    const stageGone = log.find(([m, shown]) => m === 'IntroStage(0)' && !shown);
    const elapsed = stageGone[2] - started[2];
    // Twelve intervals from the timer's start, which came a little before the load's hiding.
    assert.ok(elapsed >= 1200 - 100 && elapsed < 1200 + 60, `the load to the stage's end took ${elapsed} ms`);
    assert.deepEqual(await page.evaluate(() => window.shisoku.tickers()), [false, false]);
    await page.context().close();
  });
});

describe('a page that waits', () => {
  test('no timer, interval or animation frame runs while the page waits for a press', async () => {
    const page = await open(browser, server.url, { initScript: watchTimers });
    await waitForMenu(page);
    await page.waitForTimeout(300);
    const menu = await timerState(page);
    assert.equal(menu.pending, 0, 'a timeout is pending on the menu');
    await page.waitForTimeout(1500);
    assert.equal((await timerState(page)).ran, menu.ran, 'a timeout ran on the menu');

    await willDraw(page, ...problemDraws.addition(2, 3));
    await page.click(member('OperationButton', 0));
    await page.click(member('AnswerKey', 5));
    const answered = await timerState(page);
    await page.waitForTimeout(1500);
    const later = await timerState(page);
    assert.equal(later.pending, 0);
    assert.equal(later.ran, answered.ran);
    assert.equal(later.frames, 0);
    assert.equal(later.intervals, 0);
    await page.context().close();
  });
});

describe('the 30-second test in real time', () => {
  test('30 down to 0, each for a second, the rank after 31 s, even with the page held up', async () => {
    const page = await open(browser, server.url, { initScript: watchTimers });
    await waitForMenu(page);
    await willDraw(page, ...problemDraws.addition(1, 1));
    await page.click(member('OperationButton', 0));
    for (let i = 0; i < 21; ++i) {
      await page.click(member('AnswerKey', 2));
      await willDraw(page, ...problemDraws.addition(1, 1));
      await page.click(member('NextProblemButton', 0));
    }
    // Every change of the countdown, timed in the page.
    await page.evaluate(() => {
      window.countdownLog = [];
      const label = document.querySelector('[data-member="Countdown(0)"]');
      new MutationObserver(() => window.countdownLog.push([
        label.classList.contains('hidden') ? 'gone' : label.firstElementChild.textContent,
        performance.now()])).observe(label, { subtree: true, childList: true, characterData: true, attributes: true });
      // Captured on the way down, before the button's own handler starts the countdown.
      document.addEventListener('click', (event) => {
        if (event.target.closest('[data-member="TestButton(0)"]'))
          window.testStarted = performance.now();
      }, true);
    });
    await page.click(member('TestButton'));
    for (let i = 0; i < 5; ++i) {
      await page.click(member('AnswerKey', 2));
      await willDraw(page, ...problemDraws.addition(1, 1));
      await page.click(member('NextProblemButton', 0));
    }
    // Hold the page up for 1.6 s between two ticks: the ticks that fell due come at once, and
    // the test still ends 31 s after it started.
    await page.waitForTimeout(10200);
    await page.evaluate(() => { const until = performance.now() + 1600; while (performance.now() < until); });
    await page.waitForSelector(`${member('Countdown')}.hidden`, { state: 'attached', timeout: 40000 });
    const { log, started } = await page.evaluate(() => ({ log: window.countdownLog, started: window.testStarted }));
    const ended = log.find(([what]) => what === 'gone')[1] - started;
    assert.ok(ended >= 31000 && ended < 31000 + 100, `the test ended after ${ended} ms`);
    const seconds = [...new Set(log.map(([what]) => what))];
    assert.deepEqual(seconds.slice(0, 2), ['30', '29']);
    // The tick that takes it below 0 hides it at once.
    assert.deepEqual(seconds.slice(-2), ['0', 'gone']);
    const numbers = seconds.slice(0, -1).map(Number);
    assert.ok(numbers.every((n, i) => i === 0 || n < numbers[i - 1]), `seen: ${seconds}`);
    // Only the ticks that fell due while the page was held up may come together.
    assert.ok(numbers.length >= 29, `seen: ${seconds}`);
    // Apart from the held-up stretch, each number came within 60 ms of its whole second.
    for (const [what, when] of log) {
      const second = 30 - Number(what);
      if (Number.isNaN(second) || second === 0)
        continue;
      const late = when - started - second * 1000;
      const held = second >= 10 && second <= 14;
      assert.ok(late >= -5 && (held || late < 60), `${what} came ${late} ms after its second`);
    }
    assert.equal(await caption(page, 'Score'), '７級');
    assert.equal(await heard(page), 'テスト おわり。７級');
    assert.equal(await isShown(page, 'Countdown'), false);
    await page.waitForTimeout(1200);
    assert.equal((await timerState(page)).pending, 0, 'a timer still runs after the test');
    await page.context().close();
  });
});
