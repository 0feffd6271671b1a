#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 shisoku-keisan developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Plays the Windows program running under Wine as a learner would, with the pointer, and reads
# every result from screenshots: which digit, sign and mark pictures are on the board, compared
# pixel for pixel with the program's own pictures at the places its layout table gives.
#   drive-window.py SCALE PROBE [menu.png]
# SCALE is the display's device pixels per window pixel (1 at 96 dpi, 2 at 192 dpi); PROBE is
# the command that runs windowprobe.exe. Checks the client size, then for each operation: a
# problem in range, the ring for a right answer with the answer revealed, the cross for a wrong
# one, and the way back to the menu. Writes the menu's screenshot to menu.png when given, and
# that of the first addition answered right to menu-answered.png.
# Exits with status 1 at the first thing that is not as it should be.

import json
import os
import shlex
import subprocess
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
SCALE = int(sys.argv[1])
PROBE = shlex.split(sys.argv[2])
MENU_SHOT = sys.argv[3] if len(sys.argv) > 3 else None
TWIPS = 15  # per pixel at 96 dpi


LAST_SHOT = []


def fail(message):
    print(f'check-window: {message}', file=sys.stderr)
    if LAST_SHOT and MENU_SHOT:
        # What the screen showed then, beside the menu's screenshot.
        failed = os.path.splitext(MENU_SHOT)[0] + '-failed.png'
        subprocess.run(['convert', 'ppm:-', failed], input=LAST_SHOT[-1].ppm, check=True)
        print(f'check-window: the screen at that moment: {failed}', file=sys.stderr)
    sys.exit(1)


class Image:
    def __init__(self, ppm):
        # binary PPM: "P6 width height 255" and RGB bytes
        self.ppm = ppm
        fields = ppm.split(maxsplit=4)
        assert fields[0] == b'P6' and fields[3] == b'255', 'not an 8-bit PPM'
        self.width, self.height = int(fields[1]), int(fields[2])
        self.data = fields[4]

    def row(self, x, y, width):
        start = (y * self.width + x) * 3
        return self.data[start:start + width * 3]


def read_image(source):
    return Image(subprocess.run(['convert', source, '-depth', '8', 'ppm:-'], capture_output=True, check=True).stdout)


def screenshot():
    return Image(subprocess.run(['import', '-window', 'root', '-depth', '8', 'ppm:-'], capture_output=True,
                                check=True).stdout)


# The layout table as the program itself holds it: (role, index) -> (left, top, width, height,
# content), in twips.
LAYOUT = json.loads(subprocess.run([os.path.join(ROOT, 'tools', 'layout', 'layout-json')],
                                   capture_output=True, check=True).stdout)
ROWS = {(r['role'], r['index']): (r['left'], r['top'], r['width'], r['height'], r['content'])
        for r in LAYOUT['rows']}
CLIENT = tuple(round(LAYOUT['client'][side] / TWIPS) for side in ('width', 'height'))

PICTURES = {}


def picture(name):
    if name not in PICTURES:
        file = f'{name}.gif' if SCALE == 1 else f'{name}@{SCALE}x.png'
        PICTURES[name] = read_image(os.path.join(ROOT, 'assets', file))
    return PICTURES[name]


def rect(control, index):
    left, top, width, height, _ = ROWS[(control, index)]
    return tuple(v * SCALE // TWIPS for v in (left, top, width, height))


class Window:
    def __init__(self, origin):
        self.origin = origin
        self.shot = None

    def look(self):
        self.shot = screenshot()
        LAST_SHOT[:] = [self.shot]

    def likeness(self, control, index):
        """Share of the box's pixels that show its picture as the program draws it: at natural
        size from the top-left corner, cut at the box's edges, white beyond."""
        x, y, width, height = rect(control, index)
        x += self.origin[0]
        y += self.origin[1]
        pic = picture(ROWS[(control, index)][4])
        same = 0
        for row in range(height):
            seen = self.shot.row(x, y + row, width)
            if row < pic.height:
                inside = min(width, pic.width)
                expected = pic.row(0, row, inside) + b'\xff' * ((width - inside) * 3)
            else:
                expected = b'\xff' * (width * 3)
            if seen == expected:
                same += width
            else:
                same += sum(seen[i:i + 3] == expected[i:i + 3] for i in range(0, width * 3, 3))
        return same / (width * height)

    def shows(self, control, index):
        return self.likeness(control, index) > 0.95

    def digit(self, control):
        """The digit picture shown in `control`, or None; a shown one matches nearly all its
        pixels, the others far fewer."""
        scores = sorted(((self.likeness(control, d), d) for d in range(10)), reverse=True)
        best, runner_up = scores[0], scores[1]
        if best[0] > 0.95 and runner_up[0] < 0.9:
            return best[1]
        if best[0] < 0.9:
            return None
        fail(f'{control}: no clear digit (likeness {scores[:3]})')

    def click(self, control, index=0):
        x, y, width, height = rect(control, index)
        subprocess.run(['xdotool', 'mousemove', str(self.origin[0] + x + width // 2),
                        str(self.origin[1] + y + height // 2), 'click', '1'], check=True)
        subprocess.run(['xdotool', 'mousemove', '0', '0'], check=True)
        time.sleep(0.3)
        self.look()

    def until(self, condition, seconds=10):
        """Looks again and again until `condition` holds; a busy machine may be slow to paint."""
        deadline = time.monotonic() + seconds
        while not condition():
            if time.monotonic() > deadline:
                return False
            time.sleep(0.25)
            self.look()
        return True


def client_shot(origin, file):
    width, height = CLIENT[0] * SCALE, CLIENT[1] * SCALE
    subprocess.run(['import', '-window', 'root', '-crop', f'{width}x{height}+{origin[0]}+{origin[1]}',
                    '+repage', file], check=True)


def probe():
    # Not through a pipe: a Wine server or service that this call happens to start inherits the
    # probe's output and lives as long as the program, so a pipe would never reach its end.
    with tempfile.TemporaryFile() as out:
        result = subprocess.run(PROBE + ['client'], stdout=out, stderr=subprocess.DEVNULL)
        out.seek(0)
        text = out.read().decode()
    return [int(v) for v in text.split()] if result.returncode == 0 else None


OPERATIONS = [('たし算', 10, lambda a, b: a + b), ('ひき算', 16, lambda a, b: a - b),
              ('かけ算', 14, lambda a, b: a * b), ('わり算', 15, lambda a, b: a // b)]


def read_problem(w, op):
    name, sign, _ = OPERATIONS[op]
    posed = lambda: (w.shows('FirstOnesAndSigns', sign) and w.shows('FirstOnesAndSigns', 11)
                     and not w.shows('FirstOnesAndSigns', 12) and not w.shows('FirstOnesAndSigns', 13))
    if not w.until(posed):
        fail(f'{name}: no problem posed: the sign and the equals sign are not shown, or a mark is')
    ones, tens, second = w.digit('FirstOnesAndSigns'), w.digit('FirstTens'), w.digit('SecondOperand')
    if ones is None or second is None or tens == 0:
        fail(f'{name}: no whole problem on the board ({tens}, {ones}, {second})')
    return (tens or 0) * 10 + ones, second


def answer(w, op, value):
    if op == 2:  # the two pads: tens, then ones
        w.click('TensKey', value // 10)
        w.click('OnesKey', value % 10)
    else:
        w.click('AnswerKey', value)


def revealed(w):
    tens, ones = w.digit('RevealedTens'), w.digit('RevealedOnes')
    return None if ones is None else (tens or 0) * 10 + ones


def play(w, op, menu):
    name, _, result = OPERATIONS[op]
    w.click('OperationButton', op)
    for attempt, right in enumerate((True, False)):
        if attempt:
            w.click('NextProblemButton', op)
        a, b = read_problem(w, op)
        if op == 3 and (b == 0 or a % b):
            fail(f'{name}: {a} ÷ {b} has no whole answer')
        value = result(a, b)
        limit = 81 if op == 2 else 20
        if not 0 <= value <= limit or a > 99 or b > 9:
            fail(f'{name}: {a}, {b} gives {value}, out of range')
        given = value if right else (value + 1) % (limit + 1)
        answer(w, op, given)
        mark = 12 if right else 13
        if not w.until(lambda: w.shows('FirstOnesAndSigns', mark) and revealed(w) is not None):
            fail(f'{name}: answered {given} for {a}, {b}: no {"ring" if right else "cross"}')
        if revealed(w) != value:
            fail(f'{name}: the right answer {value} is not revealed (shown: {revealed(w)})')
        print(f'  {name}: {a}, {b}: answered {given}, '
              f'{"ring" if right else "cross"} shown, answer {value} revealed')
        if MENU_SHOT and op == 0 and right:
            client_shot(w.origin, os.path.splitext(MENU_SHOT)[0] + '-answered.png')
    w.click('BackButton')
    if not w.until(lambda: all(same_box(w.shot, menu, w.origin, 'OperationButton', i) for i in range(4))):
        fail(f'{name}: the menu is not back')
    print(f'  {name}: back to the menu')


def same_box(a, b, origin, control, index):
    """The box looks as in the other screenshot, but for the focus frame (a dotted line)."""
    x, y, width, height = rect(control, index)
    same = 0
    for r in range(height):
        one, other = (shot.row(origin[0] + x, origin[1] + y + r, width) for shot in (a, b))
        same += sum(one[i:i + 3] == other[i:i + 3] for i in range(0, width * 3, 3))
    return same / (width * height) > 0.95


def main():
    found = None
    for _ in range(600):
        found = probe()
        if found:
            break
        time.sleep(0.1)
    if not found:
        fail('the window did not appear within a minute')
    x, y, width, height, dpi = found
    print(f'  the window: client area {width} x {height} at {dpi} dpi')
    if (width, height) != (CLIENT[0] * SCALE, CLIENT[1] * SCALE):
        fail(f'client area {width} x {height}, not {CLIENT[0] * SCALE} x {CLIENT[1] * SCALE}')
    time.sleep(2.5)  # the opening animation
    w = Window((x, y))
    w.look()
    menu = w.shot
    if MENU_SHOT:
        client_shot((x, y), MENU_SHOT)
    for op in range(4):
        play(w, op, menu)


main()
