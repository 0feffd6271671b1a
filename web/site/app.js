// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The drill's window in the page: the form built from the core's layout table, every press and
// timer tick handed to the core, every change the core makes to its board shown, and what the
// core says put where a screen reader hears it. A classic script rather than a module, so that
// the page also runs opened straight from a folder.
(function () {
  'use strict';

  const IdeographicSpace = '\u3000';
  const Tickers = { intro: 0, countdown: 1 };

  let core = null;
  let layout = null;
  const members = []; // members[control][index] = { row, element, caption? }
  let buttonsInTabOrder = [];
  let rendering = 0; // 1, 2 or 3: which drawing of the pictures is shown
  const form = document.getElementById('form');
  const said = document.getElementById('said');

  const px = (twips) => Math.round(twips / layout.twipsPerPixel);
  // The table's colours: #rrggbb, or the platform's colour for a role, which CSS names too.
  const cssColour = (colour) => ({ buttonText: 'ButtonText', windowBackground: 'Canvas' })[colour] || colour;

  // A timer that ticks every `interval` ms counted from its start: tick k falls due k intervals
  // after the start, so a late callback never delays the ticks after it. When the page was held
  // up for longer than an interval, every tick that fell due is delivered at once.
  class Ticker {
    constructor(interval, onTick) {
      this.interval = interval;
      this.onTick = onTick;
      this.timer = null;
      this.started = 0;
      this.ticks = 0;
      this.run = 0; // changes with each start and stop, so a tick can tell it was stopped
    }
    get active() {
      return this.timer !== null;
    }
    start() {
      this.stop();
      this.run += 1;
      this.started = performance.now();
      this.ticks = 0;
      this.schedule();
    }
    stop() {
      if (this.timer !== null)
        clearTimeout(this.timer);
      this.timer = null;
      this.run += 1;
    }
    schedule() {
      const due = this.started + (this.ticks + 1) * this.interval;
      this.timer = setTimeout(() => this.fire(), Math.max(0, due - performance.now()));
    }
    fire() {
      const run = this.run;
      this.timer = -1; // running: neither idle nor waiting
      while (run === this.run && performance.now() >= this.started + (this.ticks + 1) * this.interval) {
        this.ticks += 1;
        this.onTick();
      }
      if (run === this.run)
        this.schedule();
    }
  }

  const tickers = [];

  // ---- The board ----------------------------------------------------------------------------

  function text(pointer) {
    return core.UTF8ToString(pointer);
  }

  function captionOf(control) {
    return text(core._shisoku_caption(control));
  }

  function isShown(member) {
    return !member.element.classList.contains('hidden');
  }

  // A caption as the desktop lays it into a button face `width` pixels wide: when it is too wide
  // and has ideographic spaces, the words between them fill lines one after another and the
  // space at each break is dropped.
  const measurer = document.createElement('span');
  function advance(textToMeasure, font) {
    measurer.style.font = font;
    measurer.textContent = textToMeasure;
    return measurer.getBoundingClientRect().width;
  }
  function laidOut(caption, font, width) {
    if (!caption.includes(IdeographicSpace) || advance(caption, font) <= width)
      return [caption];
    const lines = [];
    for (const word of caption.split(IdeographicSpace)) {
      const joined = lines.length ? lines[lines.length - 1] + IdeographicSpace + word : null;
      if (joined !== null && advance(joined, font) <= width)
        lines[lines.length - 1] = joined;
      else
        lines.push(word);
    }
    return lines;
  }

  function setCaption(member, caption) {
    const { row, element } = member;
    member.caption = caption;
    const face = member.captionElement;
    if (row.kind === 'button') {
      const style = getComputedStyle(element);
      const lines = laidOut(caption, `${style.fontWeight} ${style.fontSize} ${style.fontFamily}`,
        px(row.width) - 4);
      face.replaceChildren();
      lines.forEach((line, i) => {
        if (i)
          face.append(document.createElement('br'));
        face.append(line);
      });
      // A button whose caption is a value (the R button) is named by what it sets and the value.
      if (row.counts)
        element.setAttribute('aria-label', text(core._shisoku_caption_name(row.control)));
    } else {
      face.textContent = caption;
      if (member.nameElement)
        member.nameElement.textContent = text(core._shisoku_caption_name(row.control));
    }
  }

  // The core changed one member: show or hide it, or take its new caption.
  function boardChanged(control, index) {
    const member = members[control][index];
    member.element.classList.toggle('hidden', !core._shisoku_is_shown(control, index));
    if (index === 0 && member.row.kind !== 'picture') {
      const caption = captionOf(control);
      if (caption !== member.caption)
        setCaption(member, caption);
    }
    changedSinceSettled = true;
  }

  let changedSinceSettled = false;
  let lastFocused = null;

  // After a press or tick: pictures that a picture above them now hides are hidden from screen
  // readers too (the cross lies over the ring), and a focused button that went away hands the
  // focus on to the next shown button in tab order, as the desktop does.
  function settle() {
    if (!changedSinceSettled)
      return;
    changedSinceSettled = false;
    markCoveredPictures();
    if (lastFocused && !isShown(lastFocused))
      focusNext(lastFocused, 1);
  }

  function overlapShare(above, below) {
    const a = above.row;
    const b = below.row;
    const w = Math.min(a.left + a.width, b.left + b.width) - Math.max(a.left, b.left);
    const h = Math.min(a.top + a.height, b.top + b.height) - Math.max(a.top, b.top);
    return w > 0 && h > 0 ? (w * h) / (b.width * b.height) : 0;
  }

  let pictureStack = [];
  function markCoveredPictures() {
    pictureStack.forEach((below, i) => {
      let covered = false;
      if (isShown(below)) {
        for (let j = i + 1; j < pictureStack.length && !covered; ++j) {
          const above = pictureStack[j];
          covered = isShown(above) && above.row.insideStage === below.row.insideStage
            && overlapShare(above, below) >= 0.9;
        }
      }
      if (covered)
        below.element.setAttribute('aria-hidden', 'true');
      else
        below.element.removeAttribute('aria-hidden');
    });
  }

  // ---- What a screen reader hears -------------------------------------------------------------

  // Each message is a new paragraph in the polite live region, in place of the last one, so a
  // message that repeats the last word for word is still a change and is spoken again.
  function say(words) {
    if (!words)
      return;
    const paragraph = document.createElement('p');
    paragraph.textContent = words;
    said.replaceChildren(paragraph);
  }

  // ---- Presses, keys and ticks ----------------------------------------------------------------

  function press(member) {
    const words = text(core._shisoku_press(member.row.control, member.row.index));
    settle();
    say(words);
  }

  function focusNext(from, step) {
    const count = buttonsInTabOrder.length;
    let at = buttonsInTabOrder.indexOf(from);
    for (let n = 0; n < count; ++n) {
      at = (at + step + count) % count;
      const candidate = buttonsInTabOrder[at];
      if (isShown(candidate)) {
        candidate.element.focus({ preventScroll: true });
        return;
      }
    }
  }

  // Tab and Shift+Tab walk the shown buttons in the desktop's tab order and wrap around, as
  // within the desktop window. A held key presses once: the browser would take each repeat of
  // Enter as a new press of whatever button the focus has moved on to.
  function onKeyDown(event) {
    if (event.repeat && (event.key === 'Enter' || event.key === ' ')) {
      event.preventDefault();
      return;
    }
    if (event.key !== 'Tab' || event.altKey || event.ctrlKey || event.metaKey)
      return;
    event.preventDefault();
    const current = buttonsInTabOrder.find((m) => m.element === document.activeElement) || lastFocused;
    if (current)
      focusNext(current, event.shiftKey ? -1 : 1);
    else
      focusNext(buttonsInTabOrder[buttonsInTabOrder.length - 1], 1);
  }

  // Taps, finger by finger. The browser makes no click of a tap while another finger touches
  // the screen (a hand resting on it, two keys touched together), so each finger that lands on a
  // shown button presses it when it lifts still inside it, whatever other fingers do; the click
  // the browser might make of it as well is cancelled. Two keys touched together are two presses,
  // as two quick taps are: the core counts only the first answer.
  const touchedButtons = new Map(); // touch identifier -> member
  function memberOfButton(element) {
    const button = element instanceof Element ? element.closest('button.control') : null;
    return button ? buttonsInTabOrder.find((m) => m.element === button) : undefined;
  }
  function onTouchStart(event) {
    for (const touch of event.changedTouches) {
      const member = memberOfButton(touch.target);
      if (member && isShown(member))
        touchedButtons.set(touch.identifier, member);
    }
  }
  function onTouchEnd(event) {
    for (const touch of event.changedTouches) {
      const member = touchedButtons.get(touch.identifier);
      if (!member)
        continue;
      touchedButtons.delete(touch.identifier);
      if (event.cancelable)
        event.preventDefault();
      const box = member.element.getBoundingClientRect();
      const inside = touch.clientX >= box.left && touch.clientX < box.right
        && touch.clientY >= box.top && touch.clientY < box.bottom;
      if (event.type === 'touchend' && inside && isShown(member)) {
        member.element.focus({ preventScroll: true });
        press(member);
      }
    }
  }

  function tickerChanged(which, active) {
    const ticker = tickers[which];
    if (active)
      ticker.start();
    else
      ticker.stop();
  }

  // ---- Building the form ----------------------------------------------------------------------

  function describedBy(description) {
    if (!description)
      return null;
    const id = 'description-' + [...description].map((c) => c.codePointAt(0).toString(16)).join('-');
    if (!document.getElementById(id)) {
      const span = document.createElement('span');
      span.id = id;
      span.textContent = description;
      document.getElementById('descriptions').append(span);
    }
    return id;
  }

  function pictureSource(asset) {
    return `pictures/${asset}${rendering === 1 ? '' : '@' + rendering + 'x'}.webp`;
  }

  function makePicture(row) {
    const box = document.createElement('div');
    box.className = 'control picture';
    box.setAttribute('role', 'img');
    box.setAttribute('aria-label', row.name);
    const image = document.createElement('img');
    const [width, height] = window.shisokuPictures[row.content];
    image.width = width;
    image.height = height;
    image.alt = '';
    image.draggable = false;
    image.dataset.asset = row.content;
    let holder = box;
    if (row.sunkenFrame) {
      box.classList.add('sunken');
      holder = document.createElement('div');
      holder.className = 'inner';
      box.append(holder);
    }
    holder.append(image);
    return { element: box, inner: holder };
  }

  function makeButton(row, member) {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'control';
    button.tabIndex = row.tabIndex + 1;
    if (row.name)
      button.setAttribute('aria-label', row.name);
    const description = describedBy(row.description);
    if (description)
      button.setAttribute('aria-describedby', description);
    button.style.setProperty('--face', cssColour(row.background));
    const face = document.createElement('span');
    button.append(face);
    member.captionElement = face;
    button.addEventListener('click', () => press(member));
    button.addEventListener('focus', () => { lastFocused = member; });
    return button;
  }

  function makeLabel(row, member) {
    const label = document.createElement('div');
    label.className = 'control label' + (row.centred ? ' centred' : '');
    const caption = document.createElement('span');
    label.append(caption);
    member.captionElement = caption;
    if (row.counts) {
      // The name says what the number counts ("せいかい 3"); the bare number is only seen.
      caption.setAttribute('aria-hidden', 'true');
      member.nameElement = document.createElement('span');
      member.nameElement.className = 'unseen';
      label.append(member.nameElement);
    }
    const description = describedBy(row.description);
    if (description)
      label.setAttribute('aria-describedby', description);
    return label;
  }

  // Screen readers meet the controls in reading order: line by line from the top, left to right
  // within a line. A control joins the line of the one above it when its top lies less than a
  // third of the smaller height below that line's first control.
  function readingOrder(list) {
    const byPlace = [...list].sort((a, b) => (a.row.top - b.row.top) || (a.row.left - b.row.left));
    const lines = [];
    for (const member of byPlace) {
      const anchor = lines.length ? lines[lines.length - 1][0] : null;
      if (!anchor || px(member.row.top) - px(anchor.row.top)
          >= Math.floor(Math.min(px(member.row.height), px(anchor.row.height)) / 3))
        lines.push([]);
      lines[lines.length - 1].push(member);
    }
    return lines.flatMap((line) => line.sort((a, b) => (a.row.left - b.row.left) || (a.row.top - b.row.top)));
  }

  function build() {
    const rows = layout.rows;
    const stage = [];
    const client = [];
    layout.stacking.forEach((rowNumber, height) => {
      const row = rows[rowNumber];
      const member = { row, element: null, caption: undefined };
      (members[row.control] = members[row.control] || [])[row.index] = member;
      if (row.kind === 'picture') {
        const made = makePicture(row);
        member.element = made.element;
        member.inner = made.inner;
        pictureStack.push(member);
      } else {
        member.element = row.kind === 'button' ? makeButton(row, member) : makeLabel(row, member);
        const style = member.element.style;
        style.fontSize = row.pointSize + 'pt';
        style.fontWeight = row.bold ? 'bold' : 'normal';
        style.color = cssColour(row.text);
        style.backgroundColor = cssColour(row.background);
      }
      const style = member.element.style;
      style.left = px(row.left) + 'px';
      style.top = px(row.top) + 'px';
      style.width = px(row.width) + 'px';
      style.height = px(row.height) + 'px';
      style.zIndex = String(height + 1);
      member.element.dataset.member = row.member;
      (row.insideStage ? stage : client).push(member);
    });
    const stageMember = members.flat().find((m) => m.inner && m.row.sunkenFrame);
    stageMember.inner.append(...readingOrder(stage).map((m) => m.element));
    form.append(...readingOrder(client).map((m) => m.element));
    form.style.width = px(layout.clientWidth) + 'px';
    form.style.height = px(layout.clientHeight) + 'px';
    buttonsInTabOrder = members.flat().filter((m) => m.row.kind === 'button')
      .sort((a, b) => a.row.tabIndex - b.row.tabIndex);

    // Every caption as the layout gives it; the load hands out the changing ones.
    measurer.className = 'measurer';
    measurer.style.cssText = '';
    measurer.style.position = 'absolute';
    measurer.style.visibility = 'hidden';
    measurer.style.whiteSpace = 'pre';
    measurer.style.fontFeatureSettings = '"palt"';
    measurer.style.fontKerning = 'none';
    document.body.append(measurer);
    for (const member of members.flat()) {
      if (member.row.kind !== 'picture')
        setCaption(member, member.row.index === 0 ? captionOf(member.row.control) : member.row.content);
    }
  }

  // ---- Fitting the window into the viewport --------------------------------------------------

  // The form is scaled as a whole to fit, its proportions kept and white around it. Pictures
  // come from the drawing made for the screen pixels they cover: at one screen pixel to a window
  // pixel the desktop's own pictures, above that the 2x or 3x drawing, reduced by the browser
  // where the scale lies between.
  function fit() {
    const width = px(layout.clientWidth);
    const height = px(layout.clientHeight);
    const viewportWidth = document.documentElement.clientWidth;
    const viewportHeight = document.documentElement.clientHeight;
    const scale = Math.min(viewportWidth / width, viewportHeight / height);
    form.style.left = Math.max(0, Math.round((viewportWidth - width * scale) / 2)) + 'px';
    form.style.top = Math.max(0, Math.round((viewportHeight - height * scale) / 2)) + 'px';
    form.style.transform = scale === 1 ? '' : `scale(${scale})`;
    const density = scale * (window.devicePixelRatio || 1);
    const wanted = density <= 1.001 ? 1 : density <= 2.001 ? 2 : 3;
    if (wanted !== rendering) {
      rendering = wanted;
      for (const image of form.querySelectorAll('img'))
        image.src = pictureSource(image.dataset.asset);
    }
    form.dataset.scale = String(scale);
    form.dataset.rendering = String(rendering);
  }

  function watchDensity() {
    // A change of zoom or of screen changes the device pixel ratio without always resizing.
    const query = matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    query.addEventListener('change', () => { fit(); watchDensity(); }, { once: true });
  }

  // ---- Start ----------------------------------------------------------------------------------

  function preventDefault(event) {
    event.preventDefault();
  }

  async function start() {
    const bytes = Uint8Array.from(atob(window.shisokuCoreWasm), (c) => c.charCodeAt(0));
    core = await window.createShisokuCore({ wasmBinary: bytes, boardChanged, tickerChanged });
    layout = JSON.parse(text(core._shisoku_layout()));
    tickers[Tickers.intro] = new Ticker(layout.introTimerMs, () => {
      core._shisoku_intro_tick();
      settle();
    });
    tickers[Tickers.countdown] = new Ticker(layout.countdownTimerMs, () => {
      const words = text(core._shisoku_countdown_tick());
      settle();
      say(words);
      return words;
    });
    // HTML would fold the title's two spaces into one; a no-break space keeps the gap.
    document.title = layout.title.replace(/ {2}/g, '\u00a0 ');
    build();
    fit();
    watchDensity();
    window.addEventListener('resize', fit);
    document.addEventListener('keydown', onKeyDown);
    form.addEventListener('touchstart', onTouchStart, { passive: true });
    form.addEventListener('touchend', onTouchEnd, { passive: false });
    form.addEventListener('touchcancel', onTouchEnd, { passive: false });
    document.addEventListener('contextmenu', preventDefault);
    document.addEventListener('dblclick', preventDefault);
    core._shisoku_load();
    changedSinceSettled = true;
    settle();
    // The focus starts on the first shown button in tab order, as in the desktop window.
    focusNext(buttonsInTabOrder[buttonsInTabOrder.length - 1], 1);
    document.documentElement.dataset.ready = 'true';
    performance.mark('shisoku-ready'); // the menu takes presses from here on
    offerOffline();
  }

  // Served from a web server, the page can be installed and then works without the network;
  // opened from a folder it needs neither.
  function offerOffline() {
    if (!/^https?:$/.test(location.protocol))
      return;
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.append(manifest);
    if ('serviceWorker' in navigator)
      navigator.serviceWorker.register('sw.js').catch(() => {});
  }

  // Tests reach the core through this: queue the random source's next numbers, and read what a
  // member shows.
  window.shisoku = {
    queueDraw(r) {
      core._shisoku_queue_draw(r);
    },
    queuedDraws() {
      return core._shisoku_queued_draws();
    },
    // Whether each timer (the opening's, the countdown's) is running.
    tickers() {
      return tickers.map((t) => t.active);
    },
    // One tick of a timer now, without waiting for it; what it said.
    tickNow(which) {
      return tickers[which].onTick() || '';
    },
  };

  start();
})();
