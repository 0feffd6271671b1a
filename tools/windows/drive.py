#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 shisoku-keisan developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Plays the Windows program running under Wine as a learner would, with the pointer, and reads
# every result from screenshots (windowdriver.py: the controls where the program's layout table
# puts them, the board's pictures compared with the program's own). Three ways, one for each
# check that runs the window:
#   drive.py window SCALE PROBE [menu.png]              (tools/windows/check-window)
#     SCALE is the display's device pixels per window pixel (1 at 96 dpi, 2 at 192 dpi). Checks
#     the client size, then for each operation: a problem in range, the ring for a right answer
#     with the answer revealed, the cross for a wrong one, and the way back to the menu. Writes
#     the menu's client area to menu.png when given, that of the first addition answered right
#     to menu-answered.png, and on a failure the screen at that moment to menu-failed.png.
#   drive.py small-screen PROBE DPI [shot.png]          (tools/windows/check-small-screen)
#     On a screen too small for the window at the display's scale: the window must open at the
#     largest quarter-step scale at which it fits the work area (the screen less the taskbar),
#     frame included, with every control inside that area, and a drill must play with the
#     pointer: たし算, the bottom row's last key (20), the next problem, back to the menu, each
#     press read from screenshots before the next (the faces' colours and the board's pictures
#     as the program reduces them to that scale). Writes the screen with the answered problem to
#     shot.png when given.
#   drive.py package TITLE SHOTS                        (tools/windows/check-package)
#     The window titled TITLE, started from the setup's shortcut, at 96 dpi: its size, then each
#     operation chosen from the menu, its problem read and answered right, and the ring must
#     show. Keeps the client area in SHOTS/: 1-menu.png, then for each operation the problem
#     (2-addition.png ...) and the answered one (2-addition-answered.png ...).
# PROBE is the command that runs windowprobe.exe. The first two stop at the first thing that is
# not as it should be, with status 1; the third goes on to the next operation and ends with the
# number of failures as its status, each on its own line starting "FAIL: ".

import os
import sys
import time

from windowdriver import OPERATIONS, MULTIPLICATION, Failure, Layout, Probe, Window, screenshot, x_window


def read_problem(w, op, seconds=10):
    """Waits for a problem of operation `op` and reads it: the operands, or Failure."""
    name = OPERATIONS[op][0]
    if not w.until(lambda: w.posed(op), seconds):
        raise Failure(f'{name}: no problem posed: the sign and the equals sign are not shown, or a mark is')
    problem = w.problem()
    if problem is None:
        raise Failure(f'{name}: no whole problem on the board ({w.digit("FirstTens")}, '
                      f'{w.digit("FirstOnesAndSigns")}, {w.digit("SecondOperand")})')
    return problem


def right_answer(op, a, b):
    """The answer to a problem of operation `op`, which must be one the drill poses."""
    name, _, _, result = OPERATIONS[op]
    if op == 3 and (b == 0 or a % b):
        raise Failure(f'{name}: {a} ÷ {b} has no whole answer')
    value = result(a, b)
    limit = 81 if op == MULTIPLICATION else 20
    if not 0 <= value <= limit or a > 99 or b > 9:
        raise Failure(f'{name}: {a}, {b} gives {value}, out of range')
    return value, limit


# -- check-window


def window(scale, probe, menu_shot=None):
    x, y, width, height, dpi = probe.wait()
    print(f'  the window: client area {width} x {height} at {dpi} dpi')
    w = Window((x, y), scale, LAYOUT)
    if (width, height) != w.client()[2:]:
        raise Failure(f'client area {width} x {height}, not {w.client()[2]} x {w.client()[3]}')
    time.sleep(2.5)  # the opening animation
    menu = w.look()
    if menu_shot:
        w.save(menu_shot)
    for op, (name, _, _, _) in enumerate(OPERATIONS):
        w.click('OperationButton', op)
        for attempt, right in enumerate((True, False)):
            if attempt:
                w.click('NextProblemButton', op)
            a, b = read_problem(w, op)
            value, limit = right_answer(op, a, b)
            given = value if right else (value + 1) % (limit + 1)
            w.answer(op, given)
            mark = 'ring' if right else 'cross'
            if not w.until(lambda: w.mark() == mark and w.revealed() is not None):
                raise Failure(f'{name}: answered {given} for {a}, {b}: no {mark}')
            if w.revealed() != value:
                raise Failure(f'{name}: the right answer {value} is not revealed (shown: {w.revealed()})')
            print(f'  {name}: {a}, {b}: answered {given}, {mark} shown, answer {value} revealed')
            if menu_shot and op == 0 and right:
                w.save(os.path.splitext(menu_shot)[0] + '-answered.png')
        w.click('BackButton')
        if not w.until(lambda: all(w.looks_as(menu, 'OperationButton', i) for i in range(len(OPERATIONS)))):
            raise Failure(f'{name}: the menu is not back')
        print(f'  {name}: back to the menu')
    return w


# -- check-small-screen

STEP = 0.25


def small_screen(probe, display_dpi, shot=None):
    x, y, width, height, dpi = probe.wait()
    frame, area = probe('frame'), probe('workarea')
    if not frame or not area:
        raise Failure('the probe could not read the frame or the work area')
    print(f'  the work area: {area[2]} x {area[3]} at {area[0]}, {area[1]}; the window at {dpi} dpi: '
          f'client area {width} x {height} at {x}, {y}, frame {frame[2]} x {frame[3]} at {frame[0]}, {frame[1]}')

    # A quarter step below the display's scale, and the largest at which the frame fits.
    display = display_dpi / 96
    scale = next((s / 4 for s in range(4, int(display * 4))
                  if Window((x, y), s / 4, LAYOUT).client()[2:] == (width, height)), None)
    if scale is None:
        raise Failure(f'client area {width} x {height}: not the window at a quarter step between 1 and {display}')
    # Qt counts the title bar as the frame, but not the sizing borders, which Windows 10 and 11
    # draw invisible (Wine draws them, a few pixels wide): the client area and the title bar
    # must lie inside the work area.
    title = y - frame[1]
    larger = Window((x, y), scale + STEP, LAYOUT).client()
    if larger[2] <= area[2] and larger[3] + title <= area[3]:
        raise Failure(f'at {scale} although it fits at {scale + STEP}')

    def inside(r):
        return (area[0] <= r[0] and area[1] <= r[1] and r[0] + r[2] <= area[0] + area[2]
                and r[1] + r[3] <= area[1] + area[3])

    if not inside((x, y - title, width, height + title)):
        raise Failure('the client area and the title bar are not inside the work area')
    w = Window((x, y), scale, LAYOUT)
    # The stage's pieces are checked with the stage itself.
    for (role, index) in w.controls():
        if not w.layout.rows[(role, index)]['insideStage'] and not inside(w.rect(role, index)):
            raise Failure(f'{role}({index}) lies outside the work area: {w.rect(role, index)}')
    print(f'  at scale {scale}, the largest quarter step that fits: the title bar and every control '
          f'inside the work area')

    if not w.until(lambda: w.face('OperationButton', 0), 15):
        raise Failure('たし算 never appeared')
    w.click('OperationButton', 0, settle=0)
    if not w.until(lambda: w.face('AnswerKey', 20) and w.posed(0), 15):
        raise Failure('no problem was posed')
    a, b = w.problem() or (None, None)
    if a is None:
        raise Failure('no whole problem on the board')
    value, _ = right_answer(0, a, b)
    mark = 'ring' if value == 20 else 'cross'
    w.click('AnswerKey', 20, settle=0)
    if not w.until(lambda: w.mark() == mark and w.revealed() == value, 15):
        raise Failure(f'the answer 20 to {a} + {b} was not marked with the {mark} and {value} revealed')
    if shot:
        w.shot.save(shot)
    w.click('NextProblemButton', 0, settle=0)
    if not w.until(lambda: w.face('AnswerKey', 20) and w.posed(0), 15):
        raise Failure('no next problem')
    w.click('BackButton', settle=0)
    if not w.until(lambda: w.face('OperationButton', 0), 15):
        raise Failure('the menu did not come back')
    print(f'  played: たし算 {a} + {b}, the key 20: the {mark} and {value} revealed; つぎのもんだい, '
          f'back to the menu')
    return w


# -- tools/windows/check-package

FILES = ['addition', 'subtraction', 'multiplication', 'division']


def package(title, shots):
    failures = []

    def fail(message):
        print(f'FAIL: {message}', file=sys.stderr)
        failures.append(message)

    found = x_window(title)
    if not found:
        fail(f'no window "{title}"')
        return failures
    x, y, width, height = found
    w = Window((x, y), 1, LAYOUT)
    print(f'window "{title}" of {width}x{height} pixels')
    if (width, height) != w.client()[2:]:
        fail(f'the window is {width}x{height}, not {w.client()[2]}x{w.client()[3]}')
    # The menu, once the opening animation has uncovered it.
    w.until(lambda: w.face('OperationButton', 0), 5)
    w.save(os.path.join(shots, '1-menu.png'))
    for op, (name, _, symbol, _) in enumerate(OPERATIONS):
        screenshot = os.path.join(shots, f'{op + 2}-{FILES[op]}.png')
        shown = w.until(lambda: w.face('OperationButton', op), 5)
        w.save(screenshot)
        if not shown:
            fail(f'the menu shows no {name} button ({screenshot})')
            continue
        w.click('OperationButton', op, settle=0.2)
        try:
            a, b = read_problem(w, op, 5)
            w.save(screenshot)
            value, _ = right_answer(op, a, b)
        except Failure as failure:
            w.save(screenshot)
            fail(f'no {name} problem on the screen: {failure} ({screenshot})')
            w.click('BackButton', settle=0.2)
            continue
        w.answer(op, value)
        screenshot = screenshot[:-len('.png')] + '-answered.png'
        ring = w.until(lambda: w.mark() == 'ring', 5)
        w.save(screenshot)
        if ring:
            print(f'{name}: {a} {symbol} {b}, answered {value}: the ring')
        else:
            fail(f'{name}: {a} {symbol} {b} answered {value} shows no ring ({screenshot})')
        w.click('BackButton', settle=0.2)
    return failures


def main():
    mode, args = sys.argv[1], sys.argv[2:]
    if mode == 'package':
        try:
            failures = len(package(args[0], args[1]))
        except Exception as error:  # a driver that stops is a failure, named as the others are
            print(f'FAIL: the window could not be played: {error!r}', file=sys.stderr)
            failures = 1
        sys.exit(min(failures, 100))
    name = {'window': 'check-window', 'small-screen': 'check-small-screen'}[mode]
    failed_shot = None
    try:
        if mode == 'window':
            menu_shot = args[2] if len(args) > 2 else None
            failed_shot = menu_shot and os.path.splitext(menu_shot)[0] + '-failed.png'
            window(int(args[0]), Probe(args[1]), menu_shot)
        else:
            small_screen(Probe(args[0]), int(args[1]), args[2] if len(args) > 2 else None)
    except Failure as failure:
        print(f'{name}: {failure}', file=sys.stderr)
        if failed_shot:
            # What the screen showed then, beside the menu's screenshot.
            screenshot().save(failed_shot)
            print(f'{name}: the screen at that moment: {failed_shot}', file=sys.stderr)
        sys.exit(1)


LAYOUT = Layout()  # the program's layout table, read once

if __name__ == '__main__':
    main()
