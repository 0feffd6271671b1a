// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the build ships: the page's site has no test hooks (the test build has them), and the
// worker's cache name changes when any shipped byte changes, and only then.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { appendFile, readFile, rm, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import {
  closeAll, differingPixels, launch, open, productionSiteDir, rebuiltCopy, repository, serve, siteDir,
  workerVersion,
} from './support.mjs';

let browser;
before(async () => { browser = await launch(); });
after(() => closeAll(browser));

describe('test hooks', () => {
  for (const [build, dir, hooks] of [['the page\'s site', productionSiteDir, false], ['the test build', siteDir, true]]) {
    test(`${build} ${hooks ? 'has' : 'has no'} hooks`, async () => {
      const core = await readFile(join(dir, 'shisoku-core.js'), 'utf8');
      assert.equal(core.includes('shisoku_queue_draw'), hooks, 'the core\'s queue_draw export');
      const server = await serve(dir);
      try {
        const page = await open(browser, server.url);
        assert.equal(await page.evaluate(() => typeof window.shisoku), hooks ? 'object' : 'undefined');
        assert.deepEqual(page.errors, []);
        await page.context().close();
      } finally {
        await server.close();
      }
    });
  }
});

describe('the icons', () => {
  test('recompressed, each holds exactly the pixels the asset generator drew', async () => {
    const page = await browser.newPage(); // a blank page, which may show data: pictures
    const png = async (file) => `data:image/png;base64,${(await readFile(file)).toString('base64')}`;
    for (const size of [64, 192, 512]) {
      const name = `appIcon-${size}.png`;
      assert.equal(await differingPixels(page, await png(join(repository, 'assets', name)),
        await png(join(productionSiteDir, 'icons', name))), 0, name);
    }
    await page.close();
  });
});

describe('the cache name', () => {
  const changes = [
    ['nothing changed', null, false],
    ['one byte more in app.js', (dir) => appendFile(join(dir, 'app.js'), ' '), true],
    ['one picture changed', async (dir) => {
      const file = join(dir, 'pictures/digit7@3x.webp');
      await writeFile(file, Buffer.concat([await readFile(join(dir, 'pictures/digit1@3x.webp'))]));
    }, true],
    ['the licence changed', (dir) => appendFile(join(dir, 'LICENSE.txt'), '\n'), true],
  ];
  let baseline; // the site stamped again as it is: what tools/web/build-site gave
  let again;
  before(async () => { baseline = await workerVersion(again = await rebuiltCopy(productionSiteDir)); });
  after(() => rm(again, { recursive: true, force: true }));
  test('the build names its cache as stamping the same files again does', async () => {
    assert.equal(await workerVersion(productionSiteDir), baseline);
  });
  for (const [what, change, differs] of changes) {
    test(`${what}: ${differs ? 'a new name' : 'the same name'}`, async () => {
      const copy = await rebuiltCopy(productionSiteDir, change || undefined);
      try {
        const [before, after] = [baseline, await workerVersion(copy)];
        assert.match(after, /^4\.0-[0-9a-f]{12}$/);
        assert.equal(before !== after, differs, `${before} → ${after}`);
      } finally {
        await rm(copy, { recursive: true, force: true });
      }
    });
  }
});
