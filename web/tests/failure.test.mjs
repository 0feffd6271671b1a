// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// When the drill cannot start, the page says so where the teacher sees it, in Japanese and in
// English, naming the cause, and points the school's IT to docs/web.md.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { closeAll, launch, productionSiteDir, serve } from './support.mjs';

let browser;
before(async () => { browser = await launch(); });
after(() => closeAll(browser));

const cases = [
  { what: 'a server whose Content-Security-Policy forbids WebAssembly',
    headers: { 'Content-Security-Policy': "default-src 'self'; script-src 'self'" },
    japanese: /セキュリティー ポリシー.*WebAssembly/, english: /security policy.*forbids WebAssembly.*'wasm-unsafe-eval'/ },
  { what: 'a browser without WebAssembly', initScript: 'delete window.WebAssembly;',
    japanese: /ブラウザーは ふるくて/, english: /too old.*no WebAssembly/ },
  { what: 'a server that lost the core', refuse: /shisoku-core\.js$/,
    japanese: /エラー/, english: /met an error/ },
];

describe('the drill cannot start', () => {
  for (const { what, headers, initScript, refuse, japanese, english } of cases) {
    test(what, async () => {
      const server = await serve(productionSiteDir, { headers, refuse });
      const context = await browser.newContext({ viewport: { width: 679, height: 446 } });
      try {
        if (initScript)
          await context.addInitScript(initScript);
        const page = await context.newPage();
        await page.goto(server.url);
        const failure = page.locator('#failure');
        await failure.waitFor({ state: 'visible', timeout: 10000 });
        const box = await failure.boundingBox();
        assert.ok(box.width > 200 && box.height > 50, `too small to see: ${JSON.stringify(box)}`);
        assert.match(await failure.locator('p[lang=ja]').innerText(), japanese);
        assert.match(await failure.locator('p[lang=en]').first().innerText(), english);
        assert.match(await failure.innerText(), /docs\/web\.md/);
        assert.equal(await page.getAttribute('#failure', 'role'), 'alert');
        assert.equal(await page.$('html[data-ready]'), null);
      } finally {
        await closeAll(context, server);
      }
    });
  }
});
