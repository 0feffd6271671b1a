// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One download per device: a first visit to the page's site, from a server that answers as a
// usual web server does, sends each file once, only the drawing of the pictures the screen uses,
// and within the budget at a small laptop's and a tablet's size; after it the page opens offline.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { closeAll, launch, productionSiteDir } from './support.mjs';
import { firstVisit, screens } from './firstvisit.mjs';

let browser;
before(async () => { browser = await launch(); });
after(() => closeAll(browser));

describe('a first visit', () => {
  for (const screen of screens) {
    test(`at ${screen.name}: within ${screen.budget / 1024} kB, each file once, then offline`, async () => {
      const visit = await firstVisit(browser, productionSiteDir, screen);
      try {
        const sent = visit.log.filter((entry) => entry.status === 200).map((entry) => entry.path);
        assert.deepEqual(sent.filter((path, i) => sent.indexOf(path) !== i), [], 'sent twice');
        const drawings = new Set(sent.filter((p) => p.includes('/pictures/')).map((p) => p.match(/(@[23]x)?\.webp/)[1] || '@1x'));
        assert.deepEqual([...drawings], [`@${visit.rendering}x`], 'pictures of another drawing were sent');
        assert.ok(visit.sent <= screen.budget, `${visit.sent} bytes sent, over ${screen.budget}`);

        await visit.context.setOffline(true);
        await visit.page.reload();
        await visit.page.waitForSelector('html[data-ready]');
        assert.equal(await visit.page.$$eval('img', (images) => images.filter((i) => !i.complete || !i.naturalWidth).length), 0);
      } finally {
        await closeAll(visit.context, visit.server);
      }
    });
  }
});
