// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a first visit costs the school's line: the page opened once in a fresh Chromium profile
// from a server that answers as a usual web server does (compressed as the browser asks), until
// the page is kept for offline use; every byte the server sent, the service worker's included.
// Run on its own (tools/web/measure does) it prints the figures at the sizes of the budget test.
//   node web/tests/firstvisit.mjs [SITE_DIR]

import { pathToFileURL } from 'node:url';
import { closeAll, launch, productionSiteDir, serve } from './support.mjs';

// A small laptop at the window's own size, and a 1080 × 810 tablet at device pixel ratio 2.
export const screens = [
  { name: '679x446 DPR 1', width: 679, height: 446, deviceScaleFactor: 1, budget: 120 * 1024 },
  { name: '1080x810 DPR 2', width: 1080, height: 810, deviceScaleFactor: 2, budget: 180 * 1024 },
];

// What the worker's cache of the page at `page` holds: its name and the paths (with search).
export async function kept(page) {
  return page.evaluate(async () => {
    const scope = (await navigator.serviceWorker.getRegistration())?.scope;
    const names = (await caches.keys()).filter((n) => scope && n.startsWith(`shisoku-keisan ${scope} `));
    if (names.length !== 1)
      return { names, files: [] };
    const files = (await (await caches.open(names[0])).keys()).map((r) => {
      const url = new URL(r.url);
      return url.pathname + url.search;
    });
    return { names, files: files.sort() };
  });
}

// Waits until the worker serves the page and keeps the page's scripts and the pictures of the
// drawing shown (`rendering` 1, 2 or 3); returns what it keeps.
export async function whenKeptOffline(page, rendering) {
  const drawing = rendering === 1 ? /\/pictures\/\w+\.webp/ : new RegExp(`@${rendering}x\\.webp`);
  for (let tries = 0; ; ++tries) {
    const controlled = await page.evaluate(() => navigator.serviceWorker.controller !== null);
    const now = await kept(page);
    const scripts = now.files.filter((f) => /\.(js|css)\?v=/.test(f)).length;
    if (controlled && scripts === 4 && now.files.filter((f) => drawing.test(f)).length === 20)
      return now;
    if (tries > 150)
      throw new Error(`not kept for offline after 15 s: ${JSON.stringify(now)}`);
    await page.waitForTimeout(100);
  }
}

// One first visit at `screen` to a fresh server of `site`; the page stays open for more checks.
export async function firstVisit(browser, site, screen) {
  const server = await serve(site, { like: 'server' });
  const context = await browser.newContext({ viewport: { width: screen.width, height: screen.height },
    deviceScaleFactor: screen.deviceScaleFactor });
  const page = await context.newPage();
  await page.goto(server.url);
  await page.waitForSelector('html[data-ready]');
  // What Chrome asks for to offer the install: the manifest and its icons.
  const cdp = await context.newCDPSession(page);
  await cdp.send('Page.getInstallabilityErrors');
  const rendering = Number(await page.$eval('#form', (form) => form.dataset.rendering));
  const keeps = await whenKeptOffline(page, rendering);
  await page.waitForTimeout(300); // anything still on its way
  return { server, context, page, rendering, keeps, sent: server.sent(), log: [...server.log] };
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const site = process.argv[2] || productionSiteDir;
  const browser = await launch();
  let over = false;
  for (const screen of screens) {
    const visit = await firstVisit(browser, site, screen);
    const kinds = {};
    for (const { path, bytes } of visit.log) {
      const kind = /\/pictures\//.test(path) ? 'pictures' : /\.png$/.test(path) ? 'icons' : path.replace(/.*\//, '') || 'the page';
      kinds[kind] = (kinds[kind] || 0) + bytes;
    }
    const twice = visit.log.filter((e, i) => e.status === 200 && visit.log.findIndex((f) => f.path === e.path && f.status === 200) !== i);
    console.log(`first visit at ${screen.name}: ${visit.sent} bytes sent (${(visit.sent / 1024).toFixed(1)} kB; budget ${screen.budget / 1024} kB), `
      + `${visit.log.length} requests, pictures at ${visit.rendering}x, ${twice.length} sent twice`);
    for (const [kind, bytes] of Object.entries(kinds))
      console.log(`  ${kind.padEnd(32)} ${String(bytes).padStart(9)} (body, as sent)`);
    over ||= visit.sent > screen.budget;
    await closeAll(visit.context, visit.server);
  }
  await browser.close();
  process.exitCode = over ? 1 : 0;
}
