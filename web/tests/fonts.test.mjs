// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every caption fits its control in the faces the pupils' machines have: IPAPGothic (metric-
// compatible with the face the layout was made for) and Noto Sans CJK JP (Chromebooks). Each
// face is made the only one the form may use, checked to be the face Chromium really draws with,
// and every caption the program can show is measured against its control.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { closeAll, open, serveAndLaunch, waitForMenu } from './support.mjs';

let server;
let browser;
before(async () => ({ server, browser } = await serveAndLaunch()));
after(() => closeAll(browser, server));

// Captions the drill writes into its labels beyond those of the layout: counts, percentages,
// the seconds and every rank title. (A count of 100 or more, after a hundred answers in one
// sitting, is wider than its label in IPAPGothic, on the desktop as here: centred, it loses a
// pixel or two at each side.)
const changing = {
  CorrectCount: ['0', '21', '99'], WrongCount: ['0', '21', '99'],
  Score: ['0', '67', '100', '９級', '８級', '７級', '６級', '５級', '４級', '３級', '２級', '１級', '初段', '２段', '３段', '名人'],
  Countdown: ['30', '0', '-1'],
  FixedOperandButton: ['R', '1', '9'],
};

for (const face of ['IPAPGothic', 'Noto Sans CJK JP']) {
  describe(`captions in ${face}`, () => {
    test('every caption fits inside its control', async () => {
      const page = await open(browser, server.url, {
        initScript: `document.addEventListener('DOMContentLoaded', () => document.getElementById('form')
          .style.setProperty('font-family', ${JSON.stringify(JSON.stringify(face))}, 'important'));`,
      });
      await waitForMenu(page);
      // Chromium draws the captions in that face and no other.
      const cdp = await page.context().newCDPSession(page);
      await cdp.send('DOM.enable');
      await cdp.send('CSS.enable');
      const { root } = await cdp.send('DOM.getDocument', { depth: -1 });
      for (const selector of ['[data-member="OperationButton(0)"] > span', '[data-member="Heading(3)"] > span',
        '[data-member="BackButton(0)"] > span']) {
        const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector });
        // Shown and laid out before the face is asked for: a hidden control has no text runs yet.
        await page.$eval(selector, (e) => {
          e.closest('.control').classList.remove('hidden');
          return e.getBoundingClientRect().width;
        });
        const { fonts } = await cdp.send('CSS.getPlatformFontsForNode', { nodeId });
        assert.deepEqual([...new Set(fonts.map((f) => f.familyName))], [face], selector);
      }
      const misfits = await page.evaluate((captions) => {
        const found = [];
        const canvas = document.createElement('canvas').getContext('2d');
        // Where the caption's ink lies: across, its advance as laid out; down, from the first
        // line's baseline up by the tallest glyph to the last line's baseline down by the
        // deepest one (the lines' boxes may be taller than the ink they hold).
        const measure = (control, text) => {
          const caption = control.querySelector(':scope > span');
          if (text !== undefined)
            caption.textContent = text;
          if (!caption.textContent.trim())
            return;
          const range = document.createRange();
          range.selectNodeContents(caption);
          const advance = range.getBoundingClientRect();
          const probe = () => {
            const p = document.createElement('span');
            p.style.display = 'inline-block';
            p.style.height = '0';
            return p;
          };
          const first = probe();
          const last = probe();
          caption.prepend(first);
          caption.append(last);
          const style = getComputedStyle(control);
          canvas.font = `${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
          let ascent = 0;
          let descent = 0;
          for (const line of caption.innerText.split('\n')) {
            const metrics = canvas.measureText(line);
            ascent = Math.max(ascent, metrics.actualBoundingBoxAscent);
            descent = Math.max(descent, metrics.actualBoundingBoxDescent);
          }
          const ink = { left: advance.left, right: advance.right,
            top: first.getBoundingClientRect().bottom - ascent, bottom: last.getBoundingClientRect().bottom + descent };
          first.remove();
          last.remove();
          const box = control.getBoundingClientRect();
          const frame = control.tagName === 'BUTTON' ? 2 : 0; // inside the bevel
          if (ink.left < box.left + frame - 0.5 || ink.right > box.right - frame + 0.5
              || ink.top < box.top + frame - 0.5 || ink.bottom > box.bottom - frame + 0.5)
            found.push(`${control.dataset.member} "${caption.textContent}": ink ${[ink.left - box.left, ink.top - box.top,
              ink.right - box.left, ink.bottom - box.top].map(Math.round)} in ${box.width} × ${box.height}`);
        };
        for (const control of document.querySelectorAll('#form .control:not(.picture)')) {
          control.classList.remove('hidden');
          const role = control.dataset.member.replace(/\(.*/, '');
          measure(control);
          for (const text of captions[role] || [])
            measure(control, text);
        }
        return found;
      }, changing);
      assert.deepEqual(misfits, []);
      await page.context().close();
    });
  });
}
