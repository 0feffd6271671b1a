// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The site on its own: after one visit it opens with no network, a new version replaces the old
// one's cache, two copies on one server keep their own caches, a server that refuses the manifest
// still gets an offline page, the page opened straight from a folder works, it asks nothing of
// any other site, and it can be installed.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { appendFile, readFile, rm } from 'node:fs/promises';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import {
  closeAll, member, open, problemDraws, problemShown, rebuiltCopy, repository, serve, serveAndLaunch,
  siteDir, waitForMenu, willDraw, workerVersion,
} from './support.mjs';
import { kept, whenKeptOffline } from './firstvisit.mjs';

let server;
let browser;
let nextBuild; // the test site with one more line in app.js and one picture encoded anew, stamped anew
before(async () => {
  ({ server, browser } = await serveAndLaunch());
  nextBuild = await rebuiltCopy(siteDir, async (dir) => {
    await appendFile(join(dir, 'app.js'), '\ndocument.documentElement.dataset.build = "next";\n');
    execFileSync('gif2webp', ['-quiet', '-m', '1', join(repository, 'assets/digit7.gif'), '-o', join(dir, 'pictures/digit7.webp')]);
  });
});
after(async () => {
  await closeAll(browser, server);
  await rm(nextBuild, { recursive: true, force: true });
});

async function playOne(page) {
  await waitForMenu(page);
  await willDraw(page, ...problemDraws.subtraction(15, 8));
  await page.click(member('OperationButton', 1));
  await page.click(member('AnswerKey', 7));
  assert.equal(await problemShown(page), '15 - 8 = 7 ○');
}

// Reloads with no network: the page opens and plays, every picture drawn, and nothing asked of the server.
async function playsOffline(page, served) {
  await page.context().setOffline(true);
  const asked = served.requests.length;
  await page.reload();
  await page.waitForSelector('html[data-ready]');
  assert.equal(await page.$$eval('img', (images) => images.filter((i) => !i.complete || !i.naturalWidth).length), 0,
    'a picture is missing');
  await playOne(page);
  // The browser itself may look for a new worker (sw.js); the page asks nothing.
  assert.deepEqual(served.requests.slice(asked).filter((p) => !p.endsWith('/sw.js')), [], 'the reload asked the server');
}

describe('offline', () => {
  test('after one visit the drill opens and plays with no network; only the drawing shown is kept', async () => {
    const page = await open(browser, server.url);
    const { names, files } = await whenKeptOffline(page, 1);
    assert.match(names[0], new RegExp(`^shisoku-keisan ${server.url} 4\\.0-[0-9a-f]{12}$`));
    for (const file of ['/', '/app.js?v=', '/shisoku-core.js?v=', '/style.css?v=', '/pictures.js?v=',
      '/pictures/digit7.webp?v='])
      assert.ok(files.some((f) => f === file || (file.endsWith('=') && f.startsWith(file))), `${file} is not kept`);
    assert.deepEqual(files.filter((f) => /@[23]x/.test(f)), [], 'another drawing was kept');
    await playsOffline(page, server);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test('a change of density fetches the other drawing and keeps it', async () => {
    const page = await open(browser, server.url);
    await whenKeptOffline(page, 1);
    await page.setViewportSize({ width: 679 * 2, height: 446 * 2 }); // the form at twice its size
    await page.waitForFunction(() => document.getElementById('form').dataset.rendering === '2');
    const { files } = await whenKeptOffline(page, 2);
    assert.equal(files.filter((f) => /\/pictures\/\w+\.webp/.test(f)).length, 20, 'the 1x drawing was dropped');
    await playsOffline(page, server);
    assert.equal(await page.$eval('#form', (f) => f.dataset.rendering), '2');
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test('a new version replaces the old cache whole, the drawing kept included', async () => {
    const context = await browser.newContext({ viewport: { width: 679, height: 446 } });
    const page = await open(browser, server.url, { context });
    const [oldName] = (await whenKeptOffline(page, 1)).names;
    const newName = `shisoku-keisan ${server.url} ${await workerVersion(nextBuild)}`;
    assert.notEqual(newName, oldName);
    server.override = (path) => readFile(join(nextBuild, path)).catch(() => null);
    try {
      await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
      for (let tries = 0; (await page.evaluate(() => caches.keys())).join() !== newName; ++tries) {
        assert.ok(tries < 100, `caches after 10 s: ${await page.evaluate(() => caches.keys())}`);
        await page.waitForTimeout(100);
      }
      // The pictures' addresses changed with the picture: the new cache holds the new ones.
      const picturesHash = (await readFile(join(nextBuild, 'pictures.js'), 'utf8')).match(/Version = '(\w+)'/)[1];
      const { files } = await whenKeptOffline(page, 1);
      assert.equal(files.filter((f) => f.endsWith(`.webp?v=${picturesHash}`)).length, 20);
      await playsOffline(page, server);
      assert.equal(await page.evaluate(() => document.documentElement.dataset.build), 'next');
    } finally {
      server.override = null;
      await context.close();
    }
  });

  test('two copies on one server, at /a/ and /b/, each stay offline', async () => {
    const both = await serve({ '/a/': siteDir, '/b/': nextBuild });
    const context = await browser.newContext({ viewport: { width: 679, height: 446 } });
    try {
      const pages = [];
      for (const copy of ['a/', 'b/']) {
        const page = await open(browser, both.url + copy, { context });
        await whenKeptOffline(page, 1);
        pages.push(page);
      }
      for (const page of pages)
        assert.equal((await kept(page)).files.length > 20, true);
      for (const [page, build] of [[pages[0], undefined], [pages[1], 'next']]) {
        await playsOffline(page, both);
        assert.equal(await page.evaluate(() => document.documentElement.dataset.build), build);
        assert.deepEqual(page.errors, []);
      }
    } finally {
      await closeAll(context, both);
    }
  });

  test('a server that refuses the manifest still gets a page that works offline', async () => {
    const refusing = await serve(siteDir, { refuse: /\.webmanifest$/ });
    try {
      const page = await open(browser, refusing.url);
      const { files } = await whenKeptOffline(page, 1);
      assert.equal(files.includes('/manifest.webmanifest'), false);
      await playsOffline(page, refusing);
      await page.context().close();
    } finally {
      await refusing.close();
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
