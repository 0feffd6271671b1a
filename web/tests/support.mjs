// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the browser tests: a local server for the built site, Debian's Chromium driven by
// playwright-core, and helpers that act as a learner would (clicks, taps, keys) and read the
// page as the learner and a screen reader meet it.

import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';

const here = fileURLToPath(new URL('.', import.meta.url));
export const repository = resolve(here, '../..');
// The tests' build of the site (with the hooks a test drives the drill by), and the page's own.
export const siteDir = resolve(process.env.SHISOKU_WEB_SITE || join(repository, 'build-web/test-site'));
export const productionSiteDir = resolve(process.env.SHISOKU_WEB_PRODUCTION_SITE || join(repository, 'build-web/site'));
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

// Serves `dir` on 127.0.0.1 at a free port, or several sites at once: { '/a/': dirA, '/b/': dirB }.
// `override(path)` may answer a path with other bytes (a new version of a file); every request is
// counted in `requests`, and `sent()` tells the bytes the server sent, headers included.
// Options: `like: 'server'` answers as a usual web server does (gzip or brotli as the browser asks,
// ETag and Last-Modified, 304 for a copy the browser holds, no Cache-Control); `types` sets the
// Content-Type of extensions (and '' that of others), `headers` adds headers to every answer, and
// `refuse` (a RegExp) answers matching paths with 404.
export async function serve(dir = siteDir, { like = 'test', types: ownTypes = {}, headers = {}, refuse = null } = {}) {
  const mounts = typeof dir === 'string' ? { '/': dir } : dir;
  const typeOf = { ...types, '': 'application/octet-stream', ...ownTypes };
  const state = { requests: [], log: [], override: null, offline: false };
  const sockets = new Set();
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    state.requests.push(path);
    const prefix = Object.keys(mounts).filter((p) => path.startsWith(p)).sort((a, b) => b.length - a.length)[0];
    const inside = prefix === undefined ? '' : path.slice(prefix.length - 1);
    const relative = normalize(inside === '/' || inside === '' ? '/index.html' : inside).replace(/^\/+/, '');
    try {
      if (prefix === undefined || refuse?.test(path))
        throw new Error('refused');
      const root = mounts[prefix];
      let body = state.override ? await state.override(relative) : null;
      let modified = new Date();
      if (body === null || body === undefined) {
        const file = join(root, relative);
        if (!file.startsWith(root) || !(await stat(file)).isFile())
          throw new Error('not a file');
        body = await readFile(file);
        modified = (await stat(file)).mtime;
      }
      body = Buffer.from(body);
      const type = typeOf[extname(relative)] ?? typeOf[''];
      const head = { 'Content-Type': type, ...headers };
      if (like !== 'server') {
        response.writeHead(200, { ...head, 'Cache-Control': 'no-cache' });
        response.end(body);
        return;
      }
      const tag = `"${createHash('sha1').update(body).digest('hex').slice(0, 16)}"`;
      Object.assign(head, { ETag: tag, 'Last-Modified': modified.toUTCString(), Vary: 'Accept-Encoding' });
      if (request.headers['if-none-match'] === tag) {
        response.writeHead(304, head);
        response.end();
        state.log.push({ path, status: 304, bytes: 0 });
        return;
      }
      const accepted = request.headers['accept-encoding'] || '';
      if (/^(text\/|application\/(manifest\+)?json)/.test(type) || ['.js', '.css', '.html', '.txt', '.webmanifest'].includes(extname(relative))) {
        if (/\bbr\b/.test(accepted)) {
          body = brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } });
          head['Content-Encoding'] = 'br';
        } else if (/\bgzip\b/.test(accepted)) {
          body = gzipSync(body, { level: 9 });
          head['Content-Encoding'] = 'gzip';
        }
      }
      response.writeHead(200, head);
      response.end(body);
      state.log.push({ path, status: 200, bytes: body.length, encoding: head['Content-Encoding'] });
    } catch {
      response.writeHead(404, headers);
      response.end();
      state.log.push({ path, status: 404, bytes: 0 });
    }
  });
  server.on('connection', (socket) => sockets.add(socket));
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  state.url = `http://127.0.0.1:${server.address().port}/`;
  state.sent = () => [...sockets].reduce((sum, socket) => sum + socket.bytesWritten, 0);
  state.close = () => new Promise((done) => {
    server.close(done);
    server.closeAllConnections?.();
  });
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

// A page opened at `url` once its menu takes presses.
export async function openAtMenu(browser, url, options = {}) {
  const page = await open(browser, url, options);
  await waitForMenu(page);
  return page;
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

// A copy of a built site in a new temporary folder, changed by `change(dir)` and stamped again
// as tools/web/build-site does (tools/web/stamp-site): the next build of the site.
export async function rebuiltCopy(site, change = async () => {}) {
  const { cp, mkdtemp } = await import('node:fs/promises');
  const { tmpdir } = await import('node:os');
  const { execFileSync } = await import('node:child_process');
  const dir = await mkdtemp(join(tmpdir(), 'shisoku-site-'));
  await cp(site, dir, { recursive: true });
  await change(dir);
  execFileSync(join(repository, 'tools/web/stamp-site'), [dir]);
  return dir;
}

// The cache name the worker of a built site uses (its version, as tools/web/stamp-site wrote it).
export async function workerVersion(site) {
  return (await readFile(join(site, 'sw.js'), 'utf8')).match(/const Version = '([^']+)'/)[1];
}
