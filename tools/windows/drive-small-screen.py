#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 shisoku-keisan developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The Windows program under Wine on a screen too small for its window at the display's scale:
# the window must open at the largest quarter-step scale at which it fits the work area (the
# screen less the taskbar), frame included, with every control inside that area, and a drill
# must play with the pointer: an operation, the bottom row's last key, the next problem, back to
# the menu. Each press is read from screenshots before the next: the buttons' face colours and
# the red of the ring or the cross.
#   drive-small-screen.py PROBE DPI [shot.png]
# PROBE is the command that runs windowprobe.exe; DPI the display's. Writes the screen with the
# answered problem to shot.png when given. Exits with status 1 at the first thing that is not
# as it should be.

import json
import os
import shlex
import subprocess
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
PROBE = shlex.split(sys.argv[1])
DPI = int(sys.argv[2])
SHOT = sys.argv[3] if len(sys.argv) > 3 else None
TWIPS = 15  # per window unit
CLIENT = (679, 446)
STEP = 0.25


def fail(message):
    print(f'check-small-screen: {message}', file=sys.stderr)
    sys.exit(1)


def probe(what):
    # Not through a pipe: a Wine server started by this call would keep it open (see
    # drive-window.py).
    with tempfile.TemporaryFile() as out:
        result = subprocess.run(PROBE + [what], stdout=out, stderr=subprocess.DEVNULL)
        out.seek(0)
        text = out.read().decode()
    return [int(v) for v in text.split()] if result.returncode == 0 else None


class Shot:
    def __init__(self):
        ppm = subprocess.run(['import', '-window', 'root', '-depth', '8', 'ppm:-'], capture_output=True,
                             check=True).stdout
        fields = ppm.split(maxsplit=4)
        self.width, self.height = int(fields[1]), int(fields[2])
        self.data = fields[4]

    def pixel(self, x, y):
        start = (y * self.width + x) * 3
        return tuple(self.data[start:start + 3])


# The layout table as the program itself holds it: each control's place in twips and the colour
# of its face.
LAYOUT = json.loads(subprocess.run([os.path.join(ROOT, 'tools', 'layout', 'layout-json')],
                                   capture_output=True, check=True).stdout)
ROWS = {(r['role'], r['index']): (int(r['background'][1:], 16) if r['background'].startswith('#') else None,
                                  r['left'], r['top'], r['width'], r['height'])
        for r in LAYOUT['rows'] if not r['insideStage']}  # inside the stage, which is checked itself


class Window:
    def __init__(self, origin, scale):
        self.origin = origin
        self.scale = scale

    def rect(self, control, index=0):
        _, left, top, width, height = ROWS[(control, index)]
        s = self.scale / TWIPS
        return (self.origin[0] + left * s, self.origin[1] + top * s, width * s, height * s)

    def centre(self, control, index=0):
        x, y, width, height = self.rect(control, index)
        return int(x + width / 2), int(y + height / 2)

    def face(self, shot, control, index=0):
        """Whether the button shows its own face colour left of its caption: it is on the
        screen, neither hidden nor covered."""
        x, y, width, height = self.rect(control, index)
        colour = ROWS[(control, index)][0]
        want = ((colour >> 16) & 255, (colour >> 8) & 255, colour & 255)
        seen = shot.pixel(int(x + width * 0.12), int(y + height / 2))
        return all(abs(a - b) <= 8 for a, b in zip(seen, want))

    def mark(self, shot):
        """Whether the ring or the cross, both red, shows where they appear."""
        boxes = [self.rect('FirstOnesAndSigns', 12), self.rect('FirstOnesAndSigns', 13)]
        left, top = min(b[0] for b in boxes), min(b[1] for b in boxes)
        right, bottom = max(b[0] + b[2] for b in boxes), max(b[1] + b[3] for b in boxes)
        red = 0
        for y in range(int(top), min(int(bottom), shot.height)):
            for x in range(int(left), min(int(right), shot.width), 2):
                r, g, b = shot.pixel(x, y)
                red += r > 150 and g < 90 and b < 90
        return red > 50

    def click(self, control, index=0):
        x, y = self.centre(control, index)
        subprocess.run(['xdotool', 'mousemove', str(x), str(y), 'click', '1'], check=True)
        subprocess.run(['xdotool', 'mousemove', '0', '0'], check=True)

    def until(self, condition, what, seconds=15):
        deadline = time.monotonic() + seconds
        while True:
            shot = Shot()
            if condition(shot):
                return shot
            if time.monotonic() > deadline:
                fail(what)
            time.sleep(0.2)


def main():
    client = None
    for _ in range(600):
        client = probe('client')
        if client:
            break
        time.sleep(0.1)
    if not client:
        fail('the window did not appear within a minute')
    x, y, width, height, dpi = client
    frame, area = probe('frame'), probe('workarea')
    if not frame or not area:
        fail('the probe could not read the frame or the work area')
    print(f'  the work area: {area[2]} x {area[3]} at {area[0]}, {area[1]}; the window at {dpi} dpi: '
          f'client area {width} x {height} at {x}, {y}, frame {frame[2]} x {frame[3]} at {frame[0]}, {frame[1]}')

    # A quarter step below the display's scale, and the largest at which the frame fits.
    display = DPI / 96
    pixels = lambda units, scale: int(units * scale + 0.5)  # as Qt rounds, halves up
    scale = next((s / 4 for s in range(4, int(display * 4)) if (pixels(CLIENT[0], s / 4), pixels(CLIENT[1], s / 4))
                  == (width, height)), None)
    if scale is None:
        fail(f'client area {width} x {height}: not the window at a quarter step between 1 and {display}')
    # Qt counts the title bar as the frame, but not the sizing borders, which Windows 10 and 11
    # draw invisible (Wine draws them, a few pixels wide): the client area and the title bar
    # must lie inside the work area.
    title = y - frame[1]
    larger = scale + STEP
    if pixels(CLIENT[0], larger) <= area[2] and pixels(CLIENT[1], larger) + title <= area[3]:
        fail(f'at {scale} although it fits at {larger}')
    inside = lambda r: area[0] <= r[0] and area[1] <= r[1] and r[0] + r[2] <= area[0] + area[2] \
        and r[1] + r[3] <= area[1] + area[3]
    if not inside((x, y - title, width, height + title)):
        fail('the client area and the title bar are not inside the work area')
    w = Window((x, y), scale)
    for (control, index) in ROWS:
        if not inside(w.rect(control, index)):
            fail(f'{control}({index}) lies outside the work area: {w.rect(control, index)}')
    print(f'  at scale {scale}, the largest quarter step that fits: the title bar and every control '
          f'inside the work area')

    w.until(lambda s: w.face(s, 'OperationButton', 0), 'たし算 never appeared')
    w.click('OperationButton', 0)
    w.until(lambda s: w.face(s, 'AnswerKey', 20) and not w.mark(s), 'no problem was posed')
    w.click('AnswerKey', 20)
    w.until(lambda s: w.mark(s), 'the answer 20 was not marked')
    if SHOT:
        subprocess.run(['import', '-window', 'root', SHOT], check=True)
    w.click('NextProblemButton', 0)
    w.until(lambda s: not w.mark(s) and w.face(s, 'AnswerKey', 20), 'no next problem')
    w.click('BackButton')
    w.until(lambda s: w.face(s, 'OperationButton', 0), 'the menu did not come back')
    print('  played: たし算, the key 20 marked, つぎのもんだい, back to the menu')


main()
