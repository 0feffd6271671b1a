// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The site on its own: after one visit it opens with no network, a new version replaces the old
// one's cache, the page opened straight from a folder works, it asks nothing of any other site,
// and it can be installed.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import {
  closeAll, member, open, problemDraws, problemShown, serveAndLaunch, siteDir, waitForMenu,
  willDraw,
} from './support.mjs';

let server;
let browser;
before(async () => ({ server, browser } = await serveAndLaunch()));
after(() => closeAll(browser, server));

async function playOne(page) {
  await waitForMenu(page);
  await willDraw(page, ...problemDraws.subtraction(15, 8));
  await page.click(member('OperationButton', 1));
  await page.click(member('AnswerKey', 7));
  assert.equal(await problemShown(page), '15 - 8 = 7 ○');
}

const cacheNames = (page) => page.evaluate(() => caches.keys());
const cachedFiles = (page, name) => page.evaluate(async (n) =>
  (await (await caches.open(n)).keys()).map((r) => new URL(r.url).pathname).sort(), name);

describe('offline', () => {
  test('after one visit the drill opens and plays with no network', async () => {
    const page = await open(browser, server.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const [name] = await cacheNames(page);
    assert.match(name, /^shisoku-keisan-4\.0-[0-9a-f]{12}$/);
    const files = await cachedFiles(page, name);
    for (const file of ['/', '/index.html', '/app.js', '/shisoku-core.js', '/style.css', '/LICENSE.txt',
      '/manifest.webmanifest', '/icons/appIcon-512.png', '/pictures/digit7.webp', '/pictures/digit7@3x.webp'])
      assert.ok(files.includes(file), `${file} is not cached`);
    assert.equal(files.length, 2 + 1 + 60 + 7); // ./ and index.html, pictures.js, 60 pictures, the rest

    await page.context().setOffline(true);
    const served = server.requests.length;
    await page.reload();
    await page.waitForSelector('html[data-ready]');
    await playOne(page);
    assert.equal(server.requests.length, served, 'the reload asked the server');
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test('a new version replaces the old cache whole', async () => {
    const context = await browser.newContext({ viewport: { width: 679, height: 446 } });
    const page = await open(browser, server.url, { context });
    await page.evaluate(() => navigator.serviceWorker.ready);
    const [oldName] = await cacheNames(page);

    // The next build: another version, and an app.js that says so.
    const sw = (await readFile(join(siteDir, 'sw.js'), 'utf8')).replace(/const Version = '[^']+'/, "const Version = '4.1-000000000000'");
    const app = (await readFile(join(siteDir, 'app.js'), 'utf8')) + '\ndocument.documentElement.dataset.build = "new";\n';
    server.override = (path) => (path === 'sw.js' ? sw : path === 'app.js' ? app : null);
    try {
      await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
      for (let tries = 0; (await cacheNames(page)).join() !== 'shisoku-keisan-4.1-000000000000'; ++tries) {
        assert.ok(tries < 100, `caches after 10 s: ${await cacheNames(page)}`);
        await page.waitForTimeout(100);
      }
      assert.equal((await cacheNames(page)).includes(oldName), false);
      await context.setOffline(true);
      await page.reload();
      await page.waitForSelector('html[data-ready]');
      assert.equal(await page.evaluate(() => document.documentElement.dataset.build), 'new');
      await playOne(page);
    } finally {
      server.override = null;
      await context.close();
    }
  });
});

describe('opened from a folder', () => {
  test('index.html from file:// plays, without a service worker or manifest', async () => {
    const page = await open(browser, pathToFileURL(join(siteDir, 'index.html')).href);
    await playOne(page);
    assert.equal(await page.evaluate(() => navigator.serviceWorker?.controller ?? null), null);
    assert.equal(await page.$('link[rel=manifest]'), null);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
});

describe('on its own', () => {
  test('a Content-Security-Policy of the site alone, and no request anywhere else', async () => {
    const page = await open(browser, server.url);
    await playOne(page);
    const policy = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (m) => m.content);
    assert.match(policy, /default-src 'self'/);
    assert.match(policy, /script-src 'self' 'wasm-unsafe-eval'(;|$)/);
    assert.doesNotMatch(policy, /'unsafe-inline'|'unsafe-eval'|\*|https?:|data:/);
    assert.deepEqual(page.foreignRequests, []);
    assert.deepEqual(page.errors, []);
    // The policy is enforced: a script from elsewhere is refused.
    const refused = await page.evaluate(() => new Promise((done) => {
      document.addEventListener('securitypolicyviolation', (e) => done(e.violatedDirective), { once: true });
      const script = document.createElement('script');
      script.src = 'https://example.invalid/x.js';
      document.head.append(script);
    }));
    assert.match(refused, /^script-src/);
    await page.context().close();
  });

  test('installable: the manifest names the app, its icons, standalone and landscape', async () => {
    const page = await open(browser, server.url);
    const cdp = await page.context().newCDPSession(page);
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    const data = JSON.parse(manifest.data);
    assert.equal(data.name, '四則計算');
    assert.equal(data.display, 'standalone');
    assert.equal(data.orientation, 'landscape');
    assert.deepEqual(data.icons.map((i) => i.sizes), ['192x192', '512x512']);
    for (const icon of data.icons) {
      const size = await page.evaluate(async (src) => {
        const image = new Image();
        image.src = src;
        await image.decode();
        return `${image.naturalWidth}x${image.naturalHeight}`;
      }, icon.src);
      assert.equal(size, icon.sizes);
    }
    const licence = await page.evaluate(async () => (await fetch('LICENSE.txt')).text());
    assert.match(licence, /GNU GENERAL PUBLIC LICENSE\s+Version 3/);
    assert.ok(await page.$('#notices a[href="LICENSE.txt"]'));
    assert.ok(await page.$('#notices a[href^="https://"]'));
    await page.context().close();
  });
});
