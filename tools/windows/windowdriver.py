# SPDX-FileCopyrightText: 2026 shisoku-keisan developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Drives the Windows program's window from outside, as a learner would: with the pointer, reading
# every result from screenshots of the X server that Wine draws on. One place for what the window
# checks share (tools/windows/drive.py uses it):
#   Layout     the program's own layout table, as tools/layout/layout-json prints it: each
#              control by role and member, its place in twips, its face colour and its picture
#   Image, screenshot()   the screen (or a picture) as RGB rows
#   Pictures   the program's pictures from assets/ as it draws them at a scale: the GIF at 1, the
#              @2x/@3x PNG at 2 and 3, and between those the next larger rendering reduced
#              smoothly (a fitted window on a small screen, at 1.25 or 1.5, say)
#   Window     a window on the screen at an origin and a scale: where each control is, whether a
#              picture or a face colour shows there, which digit, problem, mark and answer the
#              board shows; clicking a control, waiting for a condition on the screen, saving the
#              client area
#   Probe      windowprobe.exe (tools/windows/windowprobe.c) run under Wine: the window's client
#              area, frame, the work area, closing the window
#   x_window(title)   the window found among the X windows by its title (no window manager)
# What goes wrong is raised as Failure, with a message a person can act on.

import json
import math
import os
import shlex
import subprocess
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))


class Failure(Exception):
    pass


class Image:
    """An 8-bit RGB picture from a binary PPM ("P6 width height 255", then the bytes)."""

    def __init__(self, ppm):
        self.ppm = ppm
        fields = ppm.split(maxsplit=4)
        assert fields[0] == b'P6' and fields[3] == b'255', 'not an 8-bit PPM'
        self.width, self.height = int(fields[1]), int(fields[2])
        self.data = fields[4]

    def row(self, x, y, width):
        start = (y * self.width + x) * 3
        return self.data[start:start + width * 3]

    def pixel(self, x, y):
        start = (y * self.width + x) * 3
        return tuple(self.data[start:start + 3])

    def save(self, file, crop=None):
        """Writes the picture (or the part `crop`, x y width height, of it) to `file`."""
        args = ['convert', 'ppm:-']
        if crop:
            x, y, width, height = crop
            args += ['-crop', f'{width}x{height}+{x}+{y}', '+repage']
        subprocess.run(args + [file], input=self.ppm, check=True)


def convert(*args):
    return Image(subprocess.run(['convert', *args, '-depth', '8', 'ppm:-'], capture_output=True,
                                check=True).stdout)


def screenshot():
    return Image(subprocess.run(['import', '-window', 'root', '-depth', '8', 'ppm:-'], capture_output=True,
                                check=True).stdout)


class Layout:
    """The layout table as the program itself holds it: (role, index) -> its row, in twips."""

    def __init__(self):
        table = json.loads(subprocess.run([os.path.join(ROOT, 'tools', 'layout', 'layout-json')],
                                          capture_output=True, check=True).stdout)
        self.twips = table['twipsPerPixel']
        self.client = tuple(round(table[side] / self.twips) for side in ('clientWidth', 'clientHeight'))
        self.rows = {(r['role'], r['index']): r for r in table['rows']}

    def member(self, role, content):
        """The index of the member of `role` that shows the picture `content`."""
        for (r, index), row in self.rows.items():
            if r == role and row['content'] == content:
                return index
        raise KeyError(f'{role} shows no {content}')


class Pictures:
    """The program's pictures at a scale, as the program draws them."""

    def __init__(self, scale):
        self.scale = scale
        self.exact = scale in (1, 2, 3)  # drawn as they are; between those, reduced smoothly
        self.cache = {}

    def __getitem__(self, name):
        if name not in self.cache:
            assets = os.path.join(ROOT, 'assets')
            if self.scale == 1:
                image = convert(os.path.join(assets, f'{name}.gif'))
            elif self.exact:
                image = convert(os.path.join(assets, f'{name}@{self.scale}x.png'))
            else:
                # The next larger rendering reduced to the natural size times the scale, rounded
                # as Qt rounds sizes; Qt's smooth reduction averages the pixels each one covers.
                natural = convert(os.path.join(assets, f'{name}.gif'))
                larger = math.ceil(self.scale)
                size = tuple(int(math.floor(v * self.scale + 0.5)) for v in (natural.width, natural.height))
                image = convert(os.path.join(assets, f'{name}@{larger}x.png'), '-scale', f'{size[0]}x{size[1]}!')
            self.cache[name] = image
        return self.cache[name]


WHITE = b'\xff\xff\xff'
TOLERANCE = 24  # of 255 in each channel, for pictures reduced to a fitted scale


def share_alike(seen, expected, exact):
    """How many of the pixels in two rows of equal length are alike."""
    if seen == expected:
        return len(seen) // 3
    if exact:
        return sum(seen[i:i + 3] == expected[i:i + 3] for i in range(0, len(seen), 3))
    return sum(all(abs(a - b) <= TOLERANCE for a, b in zip(seen[i:i + 3], expected[i:i + 3]))
               for i in range(0, len(seen), 3))


# The signs and marks by their pictures; the operations in the menu's order, with their signs.
EQUALS, RING, CROSS = 'signEquals', 'markCorrect', 'markWrong'
OPERATIONS = [('たし算', 'signPlus', '+', lambda a, b: a + b),
              ('ひき算', 'signMinus', '-', lambda a, b: a - b),
              ('かけ算', 'signTimes', '×', lambda a, b: a * b),
              ('わり算', 'signDivide', '÷', lambda a, b: a // b)]
MULTIPLICATION = 2  # answered on the two pads, tens then ones


class Window:
    """The window's client area at `origin` on the screen, drawn at `scale` device pixels per
    window pixel; `shot` is the screen as last looked at."""

    def __init__(self, origin, scale, layout=None):
        self.origin = origin
        self.scale = scale
        self.layout = layout or Layout()
        self.pictures = Pictures(scale)
        self.shot = None
        self.rest = None  # where the pointer waits between presses: the screen's far corner

    # -- where things are
    def rect(self, role, index=0):
        """The control's box on the screen in device pixels, as floats."""
        row = self.layout.rows[(role, index)]
        s = self.scale / self.layout.twips
        return (self.origin[0] + row['left'] * s, self.origin[1] + row['top'] * s,
                row['width'] * s, row['height'] * s)

    def box(self, role, index=0):
        """The device pixels wholly inside the control's box: x, y, width, height."""
        x, y, width, height = self.rect(role, index)
        left, top = math.ceil(x - 1e-9), math.ceil(y - 1e-9)
        return left, top, math.floor(x + width + 1e-9) - left, math.floor(y + height + 1e-9) - top

    def client(self):
        """The client area on the screen: x, y, width, height."""
        return (self.origin[0], self.origin[1], int(self.layout.client[0] * self.scale + 0.5),
                int(self.layout.client[1] * self.scale + 0.5))

    def controls(self):
        return list(self.layout.rows)

    # -- looking
    def look(self):
        self.shot = screenshot()
        return self.shot

    def until(self, condition, seconds=10):
        """Looks again and again until `condition` holds; a busy machine may be slow to paint.
        Whether it came to hold."""
        deadline = time.monotonic() + seconds
        self.look()
        while not condition():
            if time.monotonic() > deadline:
                return False
            time.sleep(0.25)
            self.look()
        return True

    def save(self, file):
        """Writes the client area as last looked at to `file`."""
        self.shot.save(file, self.client())

    def likeness(self, role, index):
        """Share of the box's pixels that show its picture as the program draws it: from the
        box's top-left corner, cut at the box's edges, white beyond. At a fitted scale a box may
        start between device pixels, where the painter puts the picture on either neighbour:
        the better of the two."""
        pic = self.pictures[self.layout.rows[(role, index)]['content']]
        x, y, width, height = self.box(role, index)
        fx, fy = self.rect(role, index)[:2]
        best = 0
        for ox in sorted({math.floor(fx + 1e-9), math.ceil(fx - 1e-9)}):
            for oy in sorted({math.floor(fy + 1e-9), math.ceil(fy - 1e-9)}):
                same = 0
                for r in range(height):
                    seen = self.shot.row(x, y + r, width)
                    pr, pc = y + r - oy, x - ox  # the picture's row and column at the box's pixel
                    if 0 <= pr < pic.height:
                        inside = max(0, min(width, pic.width - pc))
                        expected = pic.row(pc, pr, inside) + WHITE * (width - inside)
                    else:
                        expected = WHITE * width
                    same += share_alike(seen, expected, self.pictures.exact)
                best = max(best, same / (width * height))
        return best

    def shows(self, role, index):
        return self.likeness(role, index) > 0.95

    def shows_picture(self, role, content):
        return self.shows(role, self.layout.member(role, content))

    def digit(self, role):
        """The digit picture shown in `role`, or None; a shown one matches nearly all its pixels,
        the others far fewer."""
        scores = sorted(((self.likeness(role, d), d) for d in range(10)), reverse=True)
        best, runner_up = scores[0], scores[1]
        if best[0] > 0.95 and runner_up[0] < 0.9:
            return best[1]
        if best[0] < 0.9:
            return None
        raise Failure(f'{role}: no clear digit (likeness {scores[:3]})')

    def face(self, role, index=0):
        """Whether the button shows its own face colour left of its caption: it is on the
        screen, neither hidden nor covered."""
        x, y, width, height = self.rect(role, index)
        colour = int(self.layout.rows[(role, index)]['background'][1:], 16)
        want = ((colour >> 16) & 255, (colour >> 8) & 255, colour & 255)
        seen = self.shot.pixel(int(x + width * 0.12), int(y + height / 2))
        return all(abs(a - b) <= 8 for a, b in zip(seen, want))

    # -- the board
    def posed(self, op):
        """Whether a problem of operation `op` is posed: its sign and the equals sign shown, and
        neither mark."""
        sign = OPERATIONS[op][1]
        return (self.shows_picture('FirstOnesAndSigns', sign) and self.shows_picture('FirstOnesAndSigns', EQUALS)
                and not self.mark())

    def problem(self):
        """The problem's two operands, or None when the board shows no whole problem."""
        ones, tens, second = self.digit('FirstOnesAndSigns'), self.digit('FirstTens'), self.digit('SecondOperand')
        if ones is None or second is None or tens == 0:
            return None
        return (tens or 0) * 10 + ones, second

    def mark(self):
        """'ring', 'cross' or None."""
        if self.shows_picture('FirstOnesAndSigns', RING):
            return 'ring'
        if self.shows_picture('FirstOnesAndSigns', CROSS):
            return 'cross'
        return None

    def revealed(self):
        """The answer revealed beside the problem, or None."""
        tens, ones = self.digit('RevealedTens'), self.digit('RevealedOnes')
        return None if ones is None else (tens or 0) * 10 + ones

    def looks_as(self, other, role, index=0):
        """Whether the control's box looks as in the screenshot `other`, but for the focus frame
        (a dotted line)."""
        x, y, width, height = self.box(role, index)
        same = sum(share_alike(self.shot.row(x, y + r, width), other.row(x, y + r, width), True)
                   for r in range(height))
        return same / (width * height) > 0.95

    def menu(self):
        """Whether the menu shows all four operation buttons."""
        return all(self.face('OperationButton', op) for op in range(len(OPERATIONS)))

    # -- pressing
    def click(self, role, index=0, settle=0.3):
        if self.rest is None:
            self.rest = tuple(int(v) - 1 for v in subprocess.run(
                ['xdotool', 'getdisplaygeometry'], capture_output=True, text=True, check=True).stdout.split())
        x, y, width, height = self.rect(role, index)
        subprocess.run(['xdotool', 'mousemove', str(int(x + width / 2)), str(int(y + height / 2)), 'click', '1',
                        'mousemove', str(self.rest[0]), str(self.rest[1])], check=True)
        time.sleep(settle)

    def answer(self, op, value):
        """Presses `value` as the answer to a problem of operation `op`."""
        if op == MULTIPLICATION:
            self.click('TensKey', value // 10)
            self.click('OnesKey', value % 10)
        else:
            self.click('AnswerKey', value)


class Probe:
    """windowprobe.exe, run by the command `command` (a string, split as the shell would)."""

    def __init__(self, command):
        self.command = shlex.split(command)

    def __call__(self, what):
        # Not through a pipe: a Wine server or service that this call happens to start inherits
        # the probe's output and lives as long as the program, so a pipe would never reach its end.
        with tempfile.TemporaryFile() as out:
            result = subprocess.run(self.command + [what], stdout=out, stderr=subprocess.DEVNULL)
            out.seek(0)
            text = out.read().decode()
        return [int(v) for v in text.split()] if result.returncode == 0 else None

    def wait(self, seconds=60):
        """The client area, x y width height dpi, once the window is there."""
        deadline = time.monotonic() + seconds
        while True:
            found = self('client')
            if found:
                return found
            if time.monotonic() > deadline:
                raise Failure(f'the window did not appear within {"a minute" if seconds == 60 else f"{seconds} s"}')
            time.sleep(0.1)


def x_window(title):
    """The X window titled `title`, mapped, as x, y, width, height; None if there is none. Without
    a window manager, the program's X window is its client area."""
    ids = subprocess.run(['xdotool', 'search', '--name', f'^{title}$'], capture_output=True,
                         text=True).stdout.split()
    if not ids:
        return None
    info = subprocess.run(['xwininfo', '-id', ids[0]], capture_output=True, text=True).stdout
    if 'Map State: IsViewable' not in info:
        return None
    values = {}
    for line in info.splitlines():
        key, _, value = line.strip().partition(':')
        values[key] = value.strip()
    return tuple(int(values[k]) for k in ('Absolute upper-left X', 'Absolute upper-left Y', 'Width', 'Height'))
