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
// The machine's own lateness, measured in the same run: plain timeouts due at the moments the
// program's ticks fall due, `offsets` ms after `base`, each noting how late it came. A loaded
// machine delays them as much as the program's ticks; a program that ticks late (late starts,
// a timer restarted after each tick) delays only its own.
const installProbe = () => {
  window.probeLate = {};
  window.probeLateness = (base, offsets) => {
    for (const offset of offsets) {
      const due = base + offset;
      setTimeout(() => { window.probeLate[offset] = performance.now() - due; }, Math.max(0, due - performance.now()));
    }
  };
};
// What a tick due when the probe at `offset` was due may take beyond its due time: 60 ms, or
// the probe's own lateness and 25 ms for the tick's work when the machine was slower than that.
const allowance = (probeLate, offset) => Math.max(60, (probeLate[offset] ?? Infinity) + 25);

const timerState = (page) => page.evaluate(() => ({
  pending: window.timerWatch.pending.size, ran: window.timerWatch.ran,
  frames: window.timerWatch.frames, intervals: window.timerWatch.intervals,
}));

describe('the opening', () => {
  test('the ball bounces through its frames one per 100 ms, then stage and timer are gone', async () => {
    const watchBall = () => {
      // Every change of the ball's members, with its time, from the page's first moment; the
      // probe starts with the load's hiding of the frames.
      window.ballLog = [];
      new MutationObserver((changes) => {
        for (const change of changes) {
          const m = change.target.dataset?.member;
          if (m && /^(IntroBall|IntroStage)\(/.test(m) && change.attributeName === 'class') {
            if (window.ballLog.length === 0)
              window.probeLateness(performance.now(), [1200]);
            // The class before the change: a frame shown and hidden again within one task (ticks
            // that fell due together on a busy machine) is still seen to have been shown.
            window.ballLog.push([m, !(change.oldValue ?? '').split(' ').includes('hidden'), performance.now(), change.target]);
          }
        }
      }).observe(document, { subtree: true, attributes: true, attributeFilter: ['class'], attributeOldValue: true });
    };
    const page = await open(browser, server.url, { initScript: `(${installProbe})(); (${watchBall})();` });
    await waitForMenu(page);
    // Each change as [member, shown after it, time]: what a change left is what the next change
    // of the same member found, or, for its last change, what it shows now.
    const log = await page.evaluate(() => window.ballLog.map(([m, , time, target], i) => {
      const next = window.ballLog.slice(i + 1).find((entry) => entry[3] === target);
      return [m, next ? next[1] : !target.classList.contains('hidden'), time];
    }));
    // The load starts the opening's timer and hides every frame, within a few milliseconds; the
    // ticks fall due counted from that start, so one late tick delays neither the next nor the end.
    const started = log.find(([m, shown]) => m.startsWith('IntroBall') && !shown);
    const shown = log.filter(([m, on]) => on && m.startsWith('IntroBall'));
    const shownFrames = shown.map(([m]) => Number(m.match(/\d+/)[0]));
    // None early: frame k comes with the tick due (k + 1) intervals after the timer's start,
    // which lies a few milliseconds before the load's hiding. Late ones may come together.
    for (const [m, , when] of shown) {
      const k = Number(m.match(/\d+/)[0]);
      assert.ok(when - started[2] >= (k + 1) * 100 - 50, `frame ${k} came ${when - started[2]} ms after the load`);
    }
    // Then frames 0 to 11 are shown in turn (frame 11 is hidden again within the tick that
    // takes the stage away).
    assert.deepEqual(shownFrames, [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11]);
    const stageGone = log.find(([m, shown]) => m === 'IntroStage(0)' && !shown);
    const elapsed = stageGone[2] - started[2];
    // Twelve intervals from the timer's start, which came a little before the load's hiding.
    const probeLate = await page.evaluate(() => window.probeLate);
    assert.ok(elapsed >= 1200 - 100 && elapsed < 1200 + allowance(probeLate, 1200),
      `the load to the stage's end took ${elapsed} ms; a plain timeout due then came ${probeLate[1200]} ms late`);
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
    await page.evaluate(installProbe);
    await page.evaluate(() => {
      window.countdownLog = [];
      const label = document.querySelector('[data-member="Countdown(0)"]');
      new MutationObserver(() => window.countdownLog.push([
        label.classList.contains('hidden') ? 'gone' : label.firstElementChild.textContent,
        performance.now()])).observe(label, { subtree: true, childList: true, characterData: true, attributes: true });
      // Captured on the way down, before the button's own handler starts the countdown.
      document.addEventListener('click', (event) => {
        if (event.target.closest('[data-member="TestButton(0)"]')) {
          window.testStarted = performance.now();
          window.probeLateness(window.testStarted, Array.from({ length: 31 }, (_, i) => (i + 1) * 1000));
        }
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
    await page.waitForFunction(() => 31000 in window.probeLate);
    const { log, started, probeLate } = await page.evaluate(() => ({
      log: window.countdownLog, started: window.testStarted, probeLate: window.probeLate }));
    const ended = log.find(([what]) => what === 'gone')[1] - started;
    assert.ok(ended >= 31000 && ended < 31000 + allowance(probeLate, 31000) + 40,
      `the test ended after ${ended} ms; a plain timeout due then came ${probeLate[31000]} ms late`);
    const seconds = [...new Set(log.map(([what]) => what))];
    assert.deepEqual(seconds.slice(0, 2), ['30', '29']);
    // The tick that takes it below 0 hides it at once.
    assert.deepEqual(seconds.slice(-2), ['0', 'gone']);
    const numbers = seconds.slice(0, -1).map(Number);
    assert.ok(numbers.every((n, i) => i === 0 || n < numbers[i - 1]), `seen: ${seconds}`);
    // Only the ticks that fell due while the page was held up may come together.
    assert.ok(numbers.length >= 29, `seen: ${seconds}`);
    // Apart from the held-up stretch, each number came within 60 ms of its whole second, or,
    // on a machine that delayed a plain timeout due at the same moment by more, within that
    // delay and 25 ms. None came early.
    for (const [what, when] of log) {
      const second = 30 - Number(what);
      if (Number.isNaN(second) || second === 0)
        continue;
      const late = when - started - second * 1000;
      const held = second >= 10 && second <= 14;
      assert.ok(late >= -5 && (held || late < allowance(probeLate, second * 1000)),
        `${what} came ${late} ms after its second; a plain timeout due then came ${probeLate[second * 1000]} ms late`);
    }
    assert.equal(await caption(page, 'Score'), '７級');
    assert.equal(await heard(page), 'テスト おわり。７級');
    assert.equal(await isShown(page, 'Countdown'), false);
    await page.waitForTimeout(1200);
    assert.equal((await timerState(page)).pending, 0, 'a timer still runs after the test');
    await page.context().close();
  });
});
