// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the browser tests: a local server for the built site, Debian's Chromium driven by
// playwright-core, and helpers that act as a learner would (clicks, taps, keys) and read the
// page as the learner and a screen reader meet it.

import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = fileURLToPath(new URL('.', import.meta.url));
export const repository = resolve(here, '../..');
export const siteDir = resolve(process.env.SHISOKU_WEB_SITE || join(repository, 'build-web/site'));
export const chromiumPath = process.env.SHISOKU_CHROMIUM || '/usr/bin/chromium';

// The control roles in the core's order (core/control.h).
export const Control = Object.fromEntries([
  'AnswerKey', 'NextProblemButton', 'OperationButton', 'BackButton', 'FixedOperandButton',
  'TensKey', 'OnesKey', 'TestButton', 'Heading', 'CorrectCount', 'WrongCount', 'Score',
  'TensHeading', 'OnesHeading', 'Countdown', 'Banner', 'FirstOnesAndSigns', 'SecondOperand',
  'RevealedTens', 'RevealedOnes', 'FirstTens', 'IntroStage', 'IntroBall',
].map((name, i) => [name, i]));

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.webp': 'image/webp', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.txt': 'text/plain; charset=utf-8',
  '.wasm': 'application/wasm',
};

// Serves `dir` on 127.0.0.1 at a free port. `override(path)` may answer a path with other bytes
// (a new version of a file); every request is counted in `requests`.
export async function serve(dir = siteDir) {
  const state = { requests: [], override: null, offline: false };
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    state.requests.push(path);
    const relative = normalize(path === '/' ? '/index.html' : path).replace(/^\/+/, '');
    try {
      let body = state.override ? state.override(relative) : null;
      if (body === null || body === undefined) {
        const file = join(dir, relative);
        if (!file.startsWith(dir) || !(await stat(file)).isFile())
          throw new Error('not a file');
        body = await readFile(file);
      }
      response.writeHead(200, { 'Content-Type': types[extname(relative)] || 'application/octet-stream',
        'Cache-Control': 'no-cache' });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  state.url = `http://127.0.0.1:${server.address().port}/`;
  state.close = () => new Promise((done) => server.close(done));
  return state;
}

export async function launch(options = {}) {
  return chromium.launch({
    executablePath: chromiumPath,
    args: ['--no-sandbox', '--font-render-hinting=none', ...(options.args || [])],
  });
}

// A fresh page of its own context. Every request that leaves the machine's loopback fails the
// test that made it, and errors in the page are collected.
// A local server for the built site and a Chromium, for one test file's tests.
export async function serveAndLaunch() {
  const server = await serve();
  return { server, browser: await launch() };
}

// Closes what `serveAndLaunch` (or anything else with a close()) started; missing ones are skipped.
export async function closeAll(...things) {
  for (const thing of things)
    await thing?.close();
}

export async function open(browser, url, { width = 679, height = 446, deviceScaleFactor = 1,
  hasTouch = false, isMobile = false, initScript = null, context = null } = {}) {
  const ctx = context || await browser.newContext({ viewport: { width, height }, deviceScaleFactor,
    hasTouch, isMobile });
  if (initScript)
    await ctx.addInitScript(initScript);
  const page = await ctx.newPage();
  page.errors = [];
  page.foreignRequests = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error')
      page.errors.push(message.text());
  });
  page.on('request', (request) => {
    const address = request.url();
    if (!/^(http:\/\/127\.0\.0\.1:|file:|data:|blob:)/.test(address))
      page.foreignRequests.push(address);
  });
  await page.goto(url);
  await page.waitForSelector('html[data-ready]');
  return page;
}

// The random source's next draws give these values: each [value, count, first] is drawn from
// `count` numbers starting at `first`, as r = (value - first + 0.5) / count.
export async function willDraw(page, ...draws) {
  for (const [value, count, first = 0] of draws)
    await page.evaluate((r) => window.shisoku.queueDraw(r), (value - first + 0.5) / count);
}
// The draws of one problem, in the order each generator makes them.
export const problemDraws = {
  addition: (a, b) => [[b, 10], [a, 10]],
  subtraction: (a, b) => [[a, 11, 9], [b, 10]],
  multiplication: (a, b) => [[a, 10], [b, 10]],
  division: (dividend, divisor) => [[dividend / divisor, 10], [divisor, 9, 1]],
};

export const member = (role, index = 0) => `[data-member="${role}(${index})"]`;

// Answers `count` additions right (1 + 1 each) by click, starting from the menu (or from a
// problem, with `from` the next-problem button); the next problem stands after each answer.
export async function answerRight(page, count, from = 'OperationButton') {
  await willDraw(page, ...problemDraws.addition(1, 1));
  await page.click(member(from, 0));
  for (let i = 0; i < count; ++i) {
    await page.click(member('AnswerKey', 2));
    await willDraw(page, ...problemDraws.addition(1, 1));
    await page.click(member('NextProblemButton', 0));
  }
}

// The members the learner sees, as "Role(i)", in the core's order.
export async function shownMembers(page) {
  return page.evaluate(() => [...document.querySelectorAll('[data-member]')]
    .filter((element) => !element.classList.contains('hidden'))
    .map((element) => element.dataset.member)
    .sort());
}

export async function isShown(page, role, index = 0) {
  return page.$eval(member(role, index), (element) => !element.classList.contains('hidden'));
}

export async function caption(page, role) {
  return page.$eval(member(role, 0), (element) => element.firstElementChild.textContent);
}

// What the live region holds now.
export async function heard(page) {
  return page.$eval('#said', (region) => region.textContent);
}

// The problem as the pictures show it: "7 + 5 =", read from the shown digit and sign members.
export async function problemShown(page) {
  return page.evaluate(problemText);
}
// The same, run inside the page (also through WebDriver).
export function problemText() {
  {
    const shown = (role) => [...document.querySelectorAll(`[data-member^="${role}("]`)]
      .filter((e) => !e.classList.contains('hidden'))
      .map((e) => Number(e.dataset.member.match(/\((\d+)\)/)[1]));
    const signs = { 10: '+', 11: '=', 14: '×', 15: '÷', 16: '-' };
    const ones = shown('FirstOnesAndSigns');
    const first = shown('FirstTens').join('') + ones.filter((i) => i < 10).join('');
    const sign = ones.filter((i) => i in signs && i !== 11).map((i) => signs[i]).join('');
    const equals = ones.includes(11) ? ' =' : '';
    const answer = shown('RevealedTens').join('') + shown('RevealedOnes').join('');
    const mark = ones.includes(13) ? ' ✗' : ones.includes(12) ? ' ○' : '';
    return `${first} ${sign} ${shown('SecondOperand').join('')}${equals}${answer ? ' ' + answer : ''}${mark}`;
  }
}

// Waits until the opening has played and its stage is gone.
export async function waitForMenu(page) {
  await page.waitForSelector(`${member('IntroStage')}.hidden`, { state: 'attached' });
}

// The three ways in: a mouse click, a tap on a touch screen, and the keyboard (focus the button
// with Tab from where the focus is, then Space or Enter).
export const ways = {
  click: (page, selector) => page.click(selector),
  tap: (page, selector) => page.tap(selector),
  space: (page, selector) => pressWithKeyboard(page, selector, 'Space'),
  enter: (page, selector) => pressWithKeyboard(page, selector, 'Enter'),
};

async function pressWithKeyboard(page, selector, key) {
  for (let tabs = 0; tabs < 200; ++tabs) {
    if (await page.$eval(selector, (element) => element === document.activeElement))
      return page.keyboard.press(key);
    await page.keyboard.press('Tab');
  }
  throw new Error(`Tab never reached ${selector}`);
}

// Decodes two pictures in the page and counts the pixels that differ (-1 when sizes differ).
export async function differingPixels(page, a, b) {
  return page.evaluate(async ([first, second]) => {
    const pixels = async (source) => {
      const image = new Image();
      image.src = source;
      await image.decode();
      const canvas = new OffscreenCanvas(image.naturalWidth, image.naturalHeight);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return context.getImageData(0, 0, canvas.width, canvas.height);
    };
    const [x, y] = await Promise.all([pixels(first), pixels(second)]);
    if (x.width !== y.width || x.height !== y.height)
      return -1;
    let differing = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      if (x.data[i] !== y.data[i] || x.data[i + 1] !== y.data[i + 1] || x.data[i + 2] !== y.data[i + 2])
        ++differing;
    }
    return differing;
  }, [a, b]);
}
