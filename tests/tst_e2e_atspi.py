#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 TRV3 developers
# SPDX-License-Identifier: MIT
"""The program as a screen reader meets it: the real AT-SPI tree and events, on a private X
server and session bus, driven by X input.

Usage (as ctest runs it): with-xvfb dbus-run-session -- tst_e2e_atspi.py TRV3 DIAL_ANSWER

Starts its own accessibility bus and registry, listens before the program starts (Qt sends
object events only to listeners), then checks the lists' names and relations, each pick's
announcement against the dial, the prediction's pictures, and the About window."""

import os
import subprocess
import sys
import time

EXE, DIAL, VERSION = sys.argv[1], sys.argv[2], sys.argv[3]
PATIENCE = 15.0  # seconds to wait for any one thing to happen

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True,
                          timeout=PATIENCE).stdout.strip()


# The accessibility bus of this session, with its registry, before anything asks for it.
launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])

import gi  # noqa: E402

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402

context = GLib.MainContext.default()


def wait_for(predicate, what, timeout=PATIENCE):
    """Runs the event loop until predicate() gives something true; returns it, or None."""
    end = time.monotonic() + timeout
    while True:
        while context.pending():
            context.iteration(False)
        try:
            result = predicate()
        except Exception:  # the object may be gone or not there yet: ask again
            result = None
        if result or time.monotonic() > end:
            break
        time.sleep(0.02)
    if not result:
        check(False, "timed out waiting for " + what)
    return result


events = []
focus_events = []  # what gained the focus, latest last


def on_event(event):
    try:
        events.append((event.type, event.source.getRoleName(), event.source.name))
        if event.type == "object:state-changed:focused" and event.detail1:
            focus_events.append(event.source)
    except Exception:
        pass


def desktop_ready():
    return pyatspi.Registry.getDesktop(0) is not None


wait_for(desktop_ready, "the accessibility registry")
pyatspi.Registry.registerEventListener(
    on_event, "object:state-changed:showing", "object:state-changed:focused",
    "object:property-change:accessible-name", "window:activate")

env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
program = subprocess.Popen([EXE], env=env, cwd=os.path.dirname(EXE))


def fresh(node):
    node.clearCache()
    return node


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.get_process_id() == program.pid:
            return app
    return None


def window_titled(title):
    app = find_app()
    for i in range(app.childCount if app else 0):
        window = app.getChildAtIndex(i)
        if window is not None and window.name == title:
            return window
    return None


def focused():
    app = find_app()
    for node in walk(app):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return node
    return None


def relation_targets(node, kind):
    return [r.getTarget(i) for r in node.getRelationSet() if r.getRelationType() == kind
            for i in range(r.getNTargets())]


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def leaves_and_names(root):
    """Unnamed leaves and names given twice, over root's showing subtree."""
    unnamed, seen, twice = [], set(), []
    for node in walk(root):
        if not node.getState().contains(pyatspi.STATE_SHOWING):
            continue
        if node.childCount == 0 and not node.name:
            unnamed.append(node.getRoleName())
        if node.name:
            if node.name in seen:
                twice.append(node.name)
            seen.add(node.name)
    return unnamed, twice


def dial(waku, kaime, jiku):
    out = subprocess.run([DIAL, str(waku), str(kaime), str(jiku)], capture_output=True,
                         text=True, check=True).stdout.split()
    return [int(b) for b in out]


def phrase(brackets):
    """The prediction as the window should speak it: "軸 3枠、相手 2、1、5、8"."""
    return "軸 %d枠、相手 %s" % (brackets[0], "、".join(str(b) for b in brackets[1:]))


def picture_names(brackets):
    return ["軸 %d枠" % brackets[0]] + ["相手%d %d枠" % (i, b)
                                        for i, b in enumerate(brackets[1:], start=1)]


CAPTIONS = ["枠制選択", "買目選択", "軸枠選択"]

try:
    frame = wait_for(lambda: window_titled("Torvane Share-Version"), "the main window's node")
    window_id = wait_for(lambda: xdotool("search", "--onlyvisible", "--pid", str(program.pid),
                                         "--name", "Torvane"), "the main window on screen")
    xdotool("windowfocus", "--sync", window_id.split()[0])
    wait_for(lambda: (f := focused()) and f.name == "枠制選択 ８枠", "focus in the first list")

    # ---- The client area: captions with their lists, then the prediction once, in order. ----
    client = next(n for n in walk(frame) if n.getRoleName() == "filler"
                  and any(c.getRole() == pyatspi.ROLE_COMBO_BOX for c in n))
    children = [client.getChildAtIndex(i) for i in range(client.childCount)]
    roles = [c.getRole() for c in children]
    check(roles[:6] == [pyatspi.ROLE_LABEL, pyatspi.ROLE_COMBO_BOX] * 3,
          "captions and lists alternate, caption first: %s" % [c.getRoleName() for c in children])
    lists = [c for c in children if c.getRole() == pyatspi.ROLE_COMBO_BOX]
    for caption, value, box in zip(CAPTIONS, ["８枠", "本命", "１枠"], lists):
        label = children[children.index(box) - 1]
        check(box.name == caption + " " + value, "list named %r: %r" % (caption + " " + value,
                                                                          box.name))
        check(relation_targets(box, pyatspi.RELATION_LABELLED_BY) == [label]
              and label.name == caption + "：",
              "%s labelled by its caption %r" % (box.name, label.name))
        check(relation_targets(label, pyatspi.RELATION_LABEL_FOR) == [box],
              "caption %r is the label for its list" % label.name)
        check(text_of(box) == value, "%s offers its value as text: %r" % (box.name, text_of(box)))
        check(box.description == phrase(dial(0, 0, 0)),
              "%s describes the prediction: %r" % (box.name, box.description))
    images = [c for c in children if c.getRole() == pyatspi.ROLE_IMAGE]
    check([i.name for i in images] == picture_names(dial(0, 0, 0)),
          "the prediction's pictures, in order: %s" % [i.name for i in images])
    check(children.index(images[0]) > children.index(lists[-1]),
          "the prediction follows the lists")
    unnamed, twice = leaves_and_names(frame)
    check(not unnamed, "no unnamed leaf in the main window: %s" % unnamed)
    unnamed, twice = leaves_and_names(client)
    check(not twice, "no name twice in the client area: %s" % twice)
    check(not any(c.getRole() == pyatspi.ROLE_FILLER for c in walk(client) if c != client),
          "frames and bars are not in the tree")

    # ---- Picks by keyboard and mouse: each announced as value, then the prediction. ----
    def pick_by_keys(*keys):
        def run():
            for key in keys:
                xdotool("key", "--clearmodifiers", key)
        return run

    def pick_by_mouse(list_index, item):
        def run():
            box = lists[list_index]
            x, y, w, h = box.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            xdotool("mousemove", "--sync", str(x + w // 2), str(y + h // 2))
            focus_events.clear()
            xdotool("click", "1")
            # The open list is a window of its own; its current row takes the focus.
            row = wait_for(lambda: next(
                (r for f in focus_events if f.getRole() == pyatspi.ROLE_LIST_ITEM
                 for r in f.parent if r.name == item), None),
                "the open list's row %r" % item)
            if row:
                rx, ry, rw, rh = row.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                xdotool("mousemove", "--sync", str(rx + rw // 2), str(ry + rh // 2))
                xdotool("click", "1")
        return run

    cases = [
        # what the user does, the selection it leads to, the picked list and value
        ("axis 3 by keys", pick_by_keys("Tab", "Tab", "Down", "Down"), (0, 0, 2), 2, "３枠"),
        ("longshot by keys", pick_by_keys("shift+Tab", "Down"), (0, 1, 2), 1, "穴目"),
        ("six brackets by keys", pick_by_keys("shift+Tab", "Down"), (1, 1, 0), 0, "６枠"),
        ("axis 4 by mouse", pick_by_mouse(2, "４枠"), (1, 1, 3), 2, "４枠"),
        ("favourite by mouse", pick_by_mouse(1, "本命"), (1, 0, 3), 1, "本命"),
    ]
    for name, gesture, selection, list_index, value in cases:
        brackets = dial(*selection)
        spoken = value + "、" + phrase(brackets)
        events.clear()
        gesture()
        heard = wait_for(lambda: any(e == ("object:state-changed:showing", "notification",
                                           spoken) for e in events),
                         "%s: the announcement %r" % (name, spoken))
        check(bool(heard), "%s: announced %r" % (name, spoken))
        box = fresh(lists[list_index])
        check(box.name == CAPTIONS[list_index] + " " + value,
              "%s: the list now named %r" % (name, box.name))
        check(box.description == phrase(brackets),
              "%s: the prediction on demand %r" % (name, box.description))
        fresh(client)
        images = [fresh(c) for c in client if c.getRole() == pyatspi.ROLE_IMAGE]
        check([i.name for i in images] == picture_names(brackets),
              "%s: pictures %s" % (name, [i.name for i in images]))
        unnamed, twice = leaves_and_names(client)
        check(not unnamed and not twice, "%s: no unnamed leaf %s, no name twice %s"
              % (name, unnamed, twice))
        wait_for(lambda: (f := focused()) and f.getRole() == pyatspi.ROLE_COMBO_BOX,
                 "focus back on a list")

    # ---- The About window: read whole when it opens. ----
    focus_events.clear()
    xdotool("key", "--clearmodifiers", "alt+h")
    wait_for(lambda: any(f.getRole() == pyatspi.ROLE_MENU_ITEM for f in focus_events),
             "the Help menu")
    xdotool("key", "v")
    about = wait_for(lambda: window_titled("バージョン情報"), "the About window's node")
    if about:
        check(about.getRole() == pyatspi.ROLE_DIALOG, "the About window is a dialog")
        for part in ["Torvane", "Sharewea Version", "(C) 2026 TRV3 開発チーム", "Version " + VERSION]:
            check(part in about.description, "the About says %r: %r" % (part, about.description))
        logo = [c for c in walk(about) if c.getRole() == pyatspi.ROLE_IMAGE]
        check(len(logo) == 1 and logo[0].name == "Torvane", "the logo is named")
        unnamed, twice = leaves_and_names(about)
        check(not unnamed and not twice, "About: no unnamed leaf %s, no name twice %s"
              % (unnamed, twice))
        loose = [c.name for c in walk(about) if c.getRole() == pyatspi.ROLE_LABEL
                 and not c.getRelationSet()]
        check(not loose, "no line of the About is loose text read a second time: %s" % loose)
        wait_for(lambda: (f := focused()) and f.getRole() == pyatspi.ROLE_PUSH_BUTTON,
                 "focus on OK")
        xdotool("key", "space")
        wait_for(lambda: window_titled("バージョン情報") is None, "the About window to close")

    # ---- Quit from the menu: the tree goes away with the window, and nothing breaks on exit. ----
    xdotool("windowfocus", "--sync", window_id.split()[0])
    focus_events.clear()
    xdotool("key", "--clearmodifiers", "alt+f")
    wait_for(lambda: any(f.getRole() == pyatspi.ROLE_MENU_ITEM for f in focus_events),
             "the File menu")
    xdotool("key", "x")
    try:
        check(program.wait(PATIENCE) == 0, "the program quits with 0 (%s)" % program.returncode)
    except subprocess.TimeoutExpired:
        check(False, "the program quits")
finally:
    program.terminate()
    try:
        program.wait(10)
    except subprocess.TimeoutExpired:
        program.kill()
    launcher.terminate()
    launcher.wait(10)

print("%d failure(s)" % len(failures))
sys.exit(1 if failures else 0)
