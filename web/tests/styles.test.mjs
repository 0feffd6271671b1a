// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every label and button on the page has its layout row's text colour, background, point size
// and weight, as Chromium computes them: the whole layout table, row by row.

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { closeAll, member, open, serveAndLaunch } from './support.mjs';

let server;
let browser;
before(async () => ({ server, browser } = await serveAndLaunch()));
after(() => closeAll(browser, server));

test('every control has its row\'s colours, point size and weight', async () => {
  const page = await open(browser, server.url);
  // The table from a core of its own, so the page's own reading of it is what is checked.
  const rows = await page.evaluate(async () => {
    const bytes = Uint8Array.from(atob(window.shisokuCoreWasm), (c) => c.charCodeAt(0));
    const core = await window.createShisokuCore({ wasmBinary: bytes, boardChanged() {}, tickerChanged() {} });
    return JSON.parse(core.UTF8ToString(core._shisoku_layout())).rows;
  });
  const controls = rows.filter((row) => row.kind !== 'picture');
  assert.ok(controls.length > 60, `only ${controls.length} labels and buttons`);
  // The platform's colours as Chromium resolves them, and #rrggbb as it prints them.
  const system = await page.evaluate(() => {
    const probe = document.createElement('div');
    document.body.append(probe);
    const resolve = (colour) => {
      probe.style.color = colour;
      return getComputedStyle(probe).color;
    };
    const resolved = { buttonText: resolve('ButtonText'), windowBackground: resolve('Canvas') };
    probe.remove();
    return resolved;
  });
  const rgb = (colour) => system[colour] ?? `rgb(${[1, 3, 5].map((i) => parseInt(colour.slice(i, i + 2), 16)).join(', ')})`;
  for (const row of controls) {
    const seen = await page.$eval(member(row.role, row.index), (element) => {
      const face = getComputedStyle(element.firstElementChild);
      return { text: face.color, size: parseFloat(face.fontSize), weight: face.fontWeight,
        background: getComputedStyle(element).backgroundColor };
    });
    const where = row.member;
    assert.equal(seen.text, rgb(row.text), `${where}: text colour`);
    assert.equal(seen.background, rgb(row.background), `${where}: background`);
    assert.ok(Math.abs(seen.size - row.pointSize * 96 / 72) < 0.01, `${where}: ${seen.size}px for ${row.pointSize}pt`);
    assert.equal(seen.weight, row.bold ? '700' : '400', `${where}: weight`);
  }
  // The row the pupils see least and most need to: the countdown, red and bold on the window.
  const countdown = controls.find((row) => row.role === 'Countdown');
  assert.deepEqual([countdown.text, countdown.background, countdown.bold], ['#ff0000', 'windowBackground', true]);
  await page.context().close();
});
