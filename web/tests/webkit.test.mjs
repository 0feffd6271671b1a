// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The stand-in for Safari on an iPad: the drill played through in WebKit (Debian's WebKitGTK
// MiniBrowser on a private X server), driven by WebKitWebDriver over the W3C WebDriver protocol.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { problemDraws, problemText, serve } from './support.mjs';

const browserBinary = process.env.SHISOKU_MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const ElementKey = 'element-6066-11e4-a52e-4f735466cecf';

let server;
let xvfb;
let driver;
let base;
let session;

const freePort = () => new Promise((done) => {
  const probe = createServer().listen(0, '127.0.0.1', () => {
    const { port } = probe.address();
    probe.close(() => done(port));
  });
});

// A private X server; it tells the display it took on a pipe.
function startXvfb() {
  return new Promise((done, fail) => {
    const child = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
      { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
    child.on('error', fail);
    child.stdio[3].once('data', (data) => done({ child, display: `:${String(data).trim()}` }));
  });
}

async function call(method, path, body) {
  const response = await fetch(`${base}${path}`, {
    method, headers: { 'Content-Type': 'application/json' }, body: body ? JSON.stringify(body) : undefined,
  });
  const answer = await response.json();
  if (answer.value?.error)
    throw new Error(`${method} ${path}: ${answer.value.error}: ${answer.value.message}`);
  return answer.value;
}
const script = (source, ...args) => call('POST', `/session/${session}/execute/sync`, { script: source, args });

async function click(selector) {
  const element = await call('POST', `/session/${session}/element`, { using: 'css selector', value: selector });
  await call('POST', `/session/${session}/element/${element[ElementKey]}/click`, {});
}
const member = (role, index = 0) => `[data-member="${role}(${index})"]`;
const heard = () => script("return document.getElementById('said').textContent");
const shown = () => script(`return (${problemText})()`);

async function until(condition, what) {
  for (let tries = 0; tries < 100; ++tries) {
    if (await script(`return Boolean(${condition})`))
      return;
    await new Promise((done) => setTimeout(done, 100));
  }
  throw new Error(`${what} never came`);
}

async function willDraw(...draws) {
  for (const [value, count, first = 0] of draws)
    await script('window.shisoku.queueDraw(arguments[0])', (value - first + 0.5) / count);
}

before(async () => {
  server = await serve();
  xvfb = await startXvfb();
  const port = await freePort();
  driver = spawn('WebKitWebDriver', [`--port=${port}`], { env: { ...process.env, DISPLAY: xvfb.display }, stdio: 'ignore' });
  base = `http://127.0.0.1:${port}`;
  for (let tries = 0; ; ++tries) {
    try {
      if ((await call('GET', '/status')).ready !== undefined)
        break;
    } catch (error) {
      if (tries > 50)
        throw error;
      await new Promise((done) => setTimeout(done, 100));
    }
  }
  session = (await call('POST', '/session', { capabilities: { alwaysMatch: {
    'webkitgtk:browserOptions': { binary: browserBinary, args: ['--automation'] } } } })).sessionId;
});

after(async () => {
  if (session)
    await call('DELETE', `/session/${session}`).catch(() => {});
  driver?.kill();
  xvfb?.child.kill();
  await server?.close();
});

describe('WebKit', () => {
  test('the four operations played through, heard as in Chromium', async () => {
    await call('POST', `/session/${session}/url`, { url: server.url });
    await until("document.documentElement.dataset.ready === 'true'", 'the page');
    assert.equal(await script('return document.title'), 'ヌビラポンタ\u00a0 Ver.4');
    assert.match(await script('return navigator.userAgent'), /AppleWebKit/);
    await until(`document.querySelector('${member('IntroStage')}').classList.contains('hidden')`, 'the menu');

    await willDraw(...problemDraws.addition(8, 6));
    await click(member('OperationButton', 0));
    assert.equal(await shown(), '8 + 6 =');
    assert.equal(await heard(), '8 たす 6 は');
    await click(member('AnswerKey', 14));
    assert.equal(await shown(), '8 + 6 = 14 ○');
    assert.equal(await heard(), 'せいかい。こたえは 14。せいかい 1、まちがい 0、とくてん 100');

    await click(member('BackButton'));
    await willDraw(...problemDraws.subtraction(12, 5));
    await click(member('OperationButton', 1));
    await click(member('AnswerKey', 6));
    assert.equal(await shown(), '12 - 5 = 7 ✗');
    assert.equal(await heard(), 'まちがい。こたえは 7。せいかい 0、まちがい 1、とくてん 0');

    await click(member('BackButton'));
    await willDraw(...problemDraws.multiplication(6, 7));
    await click(member('OperationButton', 2));
    await click(member('TensKey', 4));
    await click(member('OnesKey', 2));
    assert.equal(await shown(), '6 × 7 = 42 ○');

    await click(member('BackButton'));
    await willDraw(...problemDraws.division(63, 9), ...problemDraws.division(18, 3));
    await click(member('OperationButton', 3));
    await click(member('AnswerKey', 7));
    assert.equal(await shown(), '63 ÷ 9 = 7 ○');
    await click(member('NextProblemButton', 3));
    assert.equal(await shown(), '18 ÷ 3 =');
    assert.equal(await heard(), '18 わる 3 は');

    // The pictures came from the rendering for this screen, and nothing failed on the way.
    assert.equal(await script('return document.querySelector("[data-member=\\"SecondOperand(3)\\"] img").complete'), true);
    assert.equal(await script('return document.querySelector("[data-member=\\"SecondOperand(3)\\"] img").naturalWidth > 0'), true);
  });
});
