// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a school's server must send: the page on servers that do not know the pictures' and the
// manifest's types (application/octet-stream), with and without X-Content-Type-Options: nosniff,
// and what stops it (docs/web.md says the same).

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { closeAll, launch, member, siteDir, serve, waitForMenu } from './support.mjs';
import { whenKeptOffline } from './firstvisit.mjs';

let browser;
before(async () => { browser = await launch(); });
after(() => closeAll(browser));

const unknown = 'application/octet-stream';
const nosniff = { 'X-Content-Type-Options': 'nosniff' };
const cases = [
  { what: 'the pictures, icons and manifest as octet-stream', types: { '.webp': unknown, '.png': unknown, '.webmanifest': unknown }, works: true },
  { what: 'the same, with nosniff', types: { '.webp': unknown, '.png': unknown, '.webmanifest': unknown }, headers: nosniff, works: true },
  { what: 'the manifest as text/plain, with nosniff', types: { '.webmanifest': 'text/plain' }, headers: nosniff, works: true },
  { what: 'the scripts as octet-stream', types: { '.js': unknown }, works: 'no offline' },
  { what: 'the scripts as octet-stream, with nosniff', types: { '.js': unknown }, headers: nosniff, works: false },
  { what: 'the style sheet as octet-stream', types: { '.css': unknown }, works: 'unstyled' },
];

describe('servers and types', () => {
  for (const { what, types, headers, works } of cases) {
    test(`${what}: ${works === true ? 'works, offline too' : works || 'does not start'}`, async () => {
      const server = await serve(siteDir, { types, headers });
      const context = await browser.newContext({ viewport: { width: 679, height: 446 } });
      try {
        const page = await context.newPage();
        await page.goto(server.url);
        const ready = await page.waitForSelector('html[data-ready]', { timeout: 5000 }).then(() => true, () => false);
        if (works === false) {
          assert.equal(ready, false);
          return;
        }
        assert.ok(ready, 'the page did not start');
        const styled = await page.$eval('#form', (form) => getComputedStyle(form).position !== 'static');
        assert.equal(styled, works !== 'unstyled', 'the style sheet');
        if (works === 'no offline') { // a worker's script must be JavaScript: none is registered
          await waitForMenu(page);
          await page.waitForTimeout(1000);
          assert.equal(await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()) ?? null), null);
        }
        if (works !== true)
          return;
        await waitForMenu(page);
        assert.equal(await page.$$eval('img', (images) => images.filter((i) => !i.naturalWidth).length), 0, 'a picture did not load');
        const manifest = await (await context.newCDPSession(page)).send('Page.getAppManifest');
        assert.deepEqual(manifest.errors, []);
        assert.equal(JSON.parse(manifest.data).name, '四則計算');
        await whenKeptOffline(page, 1);
        await context.setOffline(true);
        await page.reload();
        await page.waitForSelector('html[data-ready]');
        await page.click(member('OperationButton', 0));
        assert.equal(await page.$$eval('img', (images) => images.filter((i) => !i.naturalWidth).length), 0);
      } finally {
        await closeAll(context, server);
      }
    });
  }
});
