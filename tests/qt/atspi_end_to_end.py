#!/usr/bin/env python3
"""The program as a screen reader and a keyboard user meet it.

Started by with_accessibility_bus.sh (an X display, the AT-SPI bus): runs
the program, reads its controls through AT-SPI as Orca would, presses keys
with xdotool as a user does, and checks what comes of them.
Usage: atspi_end_to_end.py PROGRAM
"""
import os
import subprocess
import sys
import time

try:
    import pyatspi
except ImportError:
    print("skipped: python3-pyatspi is missing (tools/setup-debian.sh installs it)", file=sys.stderr)
    sys.exit(77)

failures = []


def check(condition, what):
    print(("ok      " if condition else "FAILED  ") + what)
    if not condition:
        failures.append(what)


def wait_for(find, seconds=10.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.1)
    return find()


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def by_role(node, role):
    return [n for n in descendants(node) if n.getRoleName() == role]


def cells_of(table):
    """The element cells: buttons that stay chosen, described by atomic number."""
    return [c for c in descendants(table)
            if c.getRoleName() in ("check box", "toggle button", "push button") and c.description.endswith("号元素")]


def named(node, role, name):
    return next((n for n in by_role(node, role) if n.name == name), None)


def focused(node):
    return node.getState().contains(pyatspi.STATE_FOCUSED)


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)


def clipboard_targets():
    done = subprocess.run(["xclip", "-selection", "clipboard", "-t", "TARGETS", "-o"],
                          capture_output=True, text=True, timeout=10)
    return done.stdout.split()


def find_app():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "zelvaro":
            return app
    return None


program = subprocess.Popen([sys.argv[1]])
try:
    app = wait_for(find_app)
    check(app is not None, "the program is on the AT-SPI bus")
    if app is None:
        sys.exit(1)
    main = wait_for(lambda: next((f for f in app if f is not None and f.name.startswith("Zelvaro")), None))

    # Eight edit boxes, each by its caption.
    boxes = by_role(main, "text")
    names = [b.name for b in boxes]
    check(names == ["核电荷"] + [f"第{k}层" for k in range(1, 8)], f"the edit boxes' names: {names}")

    # 38 presets, each by its species.
    group = named(main, "panel", "常用元素的结构示意图")
    presets = [b for b in by_role(group, "push button") if b.name != "更多元素…"]
    preset_names = {b.name for b in presets}
    check(len(presets) == 38 and len(preset_names) == 38 and "" not in preset_names,
          f"38 presets with 38 names: {len(presets)} buttons, {len(preset_names)} names")
    check("Fe³⁺ 铁离子" in preset_names and "常用元素的结构示意图" not in preset_names,
          "a preset is named by its species, not by its group")
    check(named(main, "push button", "绘图颜色：黑色") is not None, "the colour picker says its colour")
    check(all(i.name for i in by_role(main, "image")), "every picture has a name")

    # The canvas: an image named after the diagram, renamed when it changes.
    canvas = by_role(main, "image")[0]
    before = canvas.name
    check(before.startswith("Og "), f"the canvas names the diagram: {before!r}")
    named(group, "push button", "Na⁺ 钠离子").queryAction().doAction(0)
    after = wait_for(lambda: canvas.name if canvas.name != before else None)
    check(bool(after) and after.startswith("Na⁺ 钠离子"), f"the canvas's name follows the diagram: {after!r}")
    check(canvas.description.startswith(after or "?"), f"its description is the hint line: {canvas.description!r}")

    # Ctrl+E with the focus in an edit box, pressed as a user presses it.
    window = subprocess.run(["xdotool", "search", "--sync", "--name", "^Zelvaro"],
                            capture_output=True, text=True, timeout=20).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    first = boxes[0]
    check(wait_for(lambda: focused(first)), "the focus starts in 核电荷")
    key("ctrl+e")
    table = wait_for(lambda: next((f for f in app if f is not None and f.name == "元素周期表"), None))
    check(table is not None, "Ctrl+E in an edit box opens 元素周期表")
    if table is not None:
        search = wait_for(lambda: next((t for t in by_role(table, "text") if focused(t)), None))
        check(search is not None and search.name != "", "the element table opens with the focus in its named search box")
        cells = {c.name for c in cells_of(table)}
        check(len(cells) == 118 and "铁 Fe" in cells, f"118 cells named by element: {len(cells)}")

        # Pick Cl⁻ by search; the focus goes to its cell.
        subprocess.run(["xdotool", "type", "--delay", "30", "Cl-"], check=True)
        key("Return")
        check(wait_for(lambda: boxes[0].queryText().getText(0, -1) == "17"), "the search applies Cl⁻")
        chlorine = next(c for c in cells_of(table) if c.name == "氯 Cl")
        check(wait_for(lambda: focused(chlorine)), "the focus is on the found cell")

        # Ctrl+C and Ctrl+S in the element table act on the diagram.
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=b"", check=True)
        key("ctrl+c")
        targets = wait_for(lambda: [t for t in clipboard_targets() if t.startswith("image/")])
        check(bool(targets), f"Ctrl+C in the element table puts the diagram on the clipboard: {targets}")
        key("ctrl+s")
        dialog = wait_for(lambda: next((f for f in app if f is not None and f.getRoleName() == "dialog"), None))
        check(dialog is not None, "Ctrl+S in the element table opens the save dialog"
              + (f" ({dialog.name})" if dialog is not None else ""))
        if dialog is not None:
            key("Escape")
finally:
    program.terminate()
    try:
        program.wait(10)
    except subprocess.TimeoutExpired:
        program.kill()

if failures:
    print(f"{len(failures)} check(s) failed", file=sys.stderr)
    sys.exit(1)
