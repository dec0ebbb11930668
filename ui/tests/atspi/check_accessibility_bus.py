#!/usr/bin/python3
"""The program as a screen reader sees it: through the desktop's accessibility bus (AT-SPI).

Starts a private X server and a private session bus (scripts/private-x.sh), starts the real
program on them with the toolkit's accessibility bridge on, and then, as a client of the
accessibility bus only:

  - finds the menu entries, the four fields, the table and the buttons by their Russian names,
    each with the role and state a screen reader announces, and the result's units in its
    description;
  - does a whole exercise: opens the work page with a mouse click on its menu entry (a menu
    entry is worked by the mouse alone), begins by the button's action, turns the micrometer to
    the right-hand ring edges by the "Меньше" arrow's action and types the left-hand ones into
    the two reading fields, records each reading by the button's action;
  - reads back the table's readings and diameters and the result field's text, 511,66±0,22,
    sees the notice come up and closes it by its OK button, and leaves by the "Выход" entry.

Exits 77 (skipped) only when the session bus or the accessibility bus cannot start; with
NEWTON_ATSPI_REQUIRED=1 (the test command sets it) that is a failure too.

  check_accessibility_bus.py PROGRAM
"""

import locale
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
# The repository's one way to a private X server: it picks a free display itself.
PRIVATE_X = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir,
                         os.pardir, "scripts", "private-x.sh")
X_DID_NOT_START = 3  # its status when the server does not start


def read_worked_exercise():
    """The worked exercise of testsupport/worked_exercise.txt: the readings in hundredths at
    each ring's edges, by ring and side, the ten diameters and the result line."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir,
                        os.pardir, "testsupport", "worked_exercise.txt")
    edges, diameters, result = {}, {}, None
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            fields = line.split()
            if not fields or fields[0].startswith("#"):
                continue
            if fields[0] == "edge":
                edges[(int(fields[1]), fields[2])] = int(fields[3])
            elif fields[0] == "diameter":
                diameters[int(fields[1])] = fields[2]
            elif fields[0] == "result":
                result = fields[1]
    return edges, [diameters[k] for k in range(1, 11)], result


EDGES, DIAMETERS, RESULT = read_worked_exercise()


def right_edge(k):
    return EDGES[(k, "right")]


def left_edge(k):
    return EDGES[(k, "left")]


def reading_text(position):
    return f"{position // 100},{position % 100:02d}"


RESULT_UNITS = "длина волны, нм ± погрешность, мкм"


def skip_or_fail(message):
    if os.environ.get("NEWTON_ATSPI_REQUIRED") == "1":
        print(f"FAIL: {message} (the test command needs the accessibility bus)")
        return 1
    print(f"SKIPPED: {message}")
    return SKIP


# ---------------------------------------------------------------------------------------------
# Outside the session bus: this script again on a private X server (scripts/private-x.sh)
# under a private session bus.

def outside(program):
    try:
        locale.setlocale(locale.LC_ALL, "ru_RU.UTF-8")  # the comma locale the program is for
    except locale.Error:
        print("FAIL: no ru_RU.UTF-8 locale (scripts/install-deps.sh generates it)")
        return 1
    if shutil.which("Xvfb") is None:
        print("FAIL: no Xvfb (package xvfb)")
        return 1
    if shutil.which("dbus-run-session") is None:
        return skip_or_fail("no dbus-run-session, so no session bus (package dbus-daemon)")
    work = tempfile.mkdtemp(prefix="newton-rings-atspi-")
    try:
        env = dict(os.environ, NEWTON_ATSPI_WORK=work)
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        env.pop("AT_SPI_BUS_ADDRESS", None)
        inner = subprocess.run(["bash", PRIVATE_X, "--screen", "1024x768x24", "--dbus", "--",
                                sys.executable, __file__, "--inside", program], env=env,
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                               timeout=200)
        print(inner.stdout, end="")
        if not os.path.exists(os.path.join(work, "bus-started")):
            if inner.returncode == X_DID_NOT_START:
                print("FAIL: the private X server did not start")
                return 1
            return skip_or_fail(f"dbus-run-session could not start a session bus "
                                f"(status {inner.returncode})")
        return inner.returncode
    finally:
        shutil.rmtree(work, ignore_errors=True)


# ---------------------------------------------------------------------------------------------
# Inside the session bus: the program and the checks, through AT-SPI only.

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print(f"FAIL: {message}")
    return condition


def wait_for(what, probe, seconds=10.0):
    """probe() until it returns something true; None after `seconds`."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            value = probe()
        except Exception:  # the tree changes under us while the program works
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            print(f"FAIL: timed out waiting for {what}")
            return None
        time.sleep(0.02)


def accessibility_bus_address():
    """The accessibility bus's address, as a client asks the session bus for it; None (and
    the reason) when it cannot start."""
    from gi.repository import Gio, GLib
    try:
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                  None, GLib.VariantType.new("(s)"), Gio.DBusCallFlags.NONE,
                                  10000, None)
        return reply.unpack()[0], None
    except GLib.Error as error:
        return None, error.message


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def find(root, name, role=None):
    for node in walk(root):
        if node.name == name and (role is None or node.getRole() == role):
            return node
    return None


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def has_state(node, state):
    return node.getState().contains(state)


def action_names(node):
    action = node.queryAction()
    return [action.getName(i) for i in range(action.nActions)]


def do_action(node, name):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == name:
            return action.doAction(i)
    raise AssertionError(f"{node.name!r} has no action {name!r}: {action_names(node)}")


def click(node):
    """A left click at the middle of the control, as the mouse does it."""
    import pyatspi
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x, y = box.x + box.width // 2, box.y + box.height // 2
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)


def inside(program):
    open(os.path.join(os.environ["NEWTON_ATSPI_WORK"], "bus-started"), "w").close()
    address, reason = accessibility_bus_address()
    if address is None:
        return skip_or_fail(f"the accessibility bus (org.a11y.Bus) could not start: {reason}")

    import pyatspi
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               LC_ALL="ru_RU.UTF-8", LANG="ru_RU.UTF-8")
    if "ASAN_OPTIONS" in env:
        # The X keyboard library copies the keymap's names out of the server's replies with
        # strndup, and those names are counted, not terminated: a sound use that the strict
        # string checks take for an overflow. Everything else stays checked.
        env["ASAN_OPTIONS"] += ":strict_string_checks=0"
    process = subprocess.Popen([program], cwd=os.environ["NEWTON_ATSPI_WORK"], env=env)
    try:
        desktop = pyatspi.Registry.getDesktop(0)

        def main_window():
            if process.poll() is not None:
                raise SystemExit(f"FAIL: the program ended at start-up with status "
                                 f"{process.returncode}")
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is not None and app.get_process_id() == process.pid:
                    return find(app, "Лабораторная работа №26")
            return None

        window = wait_for("the main window on the accessibility bus", main_window)
        if window is None:
            return 1
        status = exercise(window, process)
        if status == 0 and process.wait(timeout=10) != 0:
            check(False, f"the program ended with status {process.returncode}")
        return 1 if failures else status
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def named(window, table):
    """The controls of `table` (name, role) found under `window`; a failure for each missing
    one or one of another role."""
    found = {}
    for name, role in table:
        node = find(window, name)
        if check(node is not None, f"no {name!r} on the bus"):
            check(node.getRole() == role,
                  f"{name!r} is a {node.getRoleName()!r}, not a "
                  f"{role_name(role)!r}")
            found[name] = node
    return found


def role_name(role):
    from gi.repository import Atspi
    return Atspi.role_get_name(role)


def exercise(window, process):
    import pyatspi
    R = pyatspi
    check(window.getRole() == R.ROLE_FRAME,
          f"the main window is a {window.getRoleName()!r}, not a 'frame'")
    named(window, [
        ("Эмблема института", R.ROLE_IMAGE),
        ("Титульная страница", R.ROLE_PANEL),
        ("Измерительный микроскоп", R.ROLE_IMAGE),
        ("ВЕЛОРСК", R.ROLE_LABEL),
        ("Рабочая страница", R.ROLE_PANEL),
        ("Микрометр", R.ROLE_PANEL),
        ("Основная шкала микрометра", R.ROLE_IMAGE),
        ("Барабан микрометра", R.ROLE_IMAGE),
        ("Окуляр микроскопа", R.ROLE_PANEL),
        ("Поле зрения микроскопа", R.ROLE_IMAGE),
        ("Радиус (R), мм", R.ROLE_LABEL),
        ("λ", R.ROLE_LABEL),
    ])
    menu = named(window, [
        ("Методические указания", R.ROLE_LABEL),
        ("Приступить к работе", R.ROLE_LABEL),
        ("Форма отчета", R.ROLE_LABEL),
        ("Выход", R.ROLE_LABEL),
    ])
    work = named(window, [
        ("Миллиметры", R.ROLE_TEXT),
        ("Радиус линзы", R.ROLE_TEXT),
        ("Результат", R.ROLE_TEXT),
        ("Таблица измерений", R.ROLE_TABLE),
        ("Записать результат", R.ROLE_PUSH_BUTTON),
        ("Начать работу", R.ROLE_PUSH_BUTTON),
        ("Больше", R.ROLE_PUSH_BUTTON),
        ("Меньше", R.ROLE_PUSH_BUTTON),
    ])
    # The hundredths control is a spin button holding its edit box, of the same name, and
    # the two arrows.
    spin = find(window, "Сотые доли миллиметра", R.ROLE_SPIN_BUTTON)
    hundredths = spin and find(spin, "Сотые доли миллиметра", R.ROLE_TEXT)
    if check(hundredths is not None, "no spin button 'Сотые доли миллиметра' holding a text of "
                                     "that name on the bus"):
        check(all(find(spin, name) is not None for name in ("Больше", "Меньше")),
              "the arrows are not inside the spin button")
    if failures:
        return 1
    mm, lens, result = work["Миллиметры"], work["Радиус линзы"], work["Результат"]
    table, record, begin = work["Таблица измерений"], work["Записать результат"], \
        work["Начать работу"]
    down = work["Меньше"]

    # What a screen reader says before the work begins.
    check(not has_state(work["Начать работу"], R.STATE_SHOWING),
          "the work page shows before its menu entry was clicked")
    check(text_of(mm) == "27", f"the millimetre field reads {text_of(mm)!r}")
    check(text_of(hundredths) == "15", f"the hundredths field reads {text_of(hundredths)!r}")
    check(text_of(lens) == "176", f"the lens radius field reads {text_of(lens)!r}")
    check(text_of(result) == "", f"the result field reads {text_of(result)!r}")
    check(not has_state(lens, R.STATE_READ_ONLY), "the lens radius field is read-only")
    check(has_state(result, R.STATE_READ_ONLY), "the result field is not read-only")
    # The result line carries no units; its description says them.
    check(result.description == RESULT_UNITS,
          f"the result field's description is {result.description!r}, not {RESULT_UNITS!r}")
    for name in ("Миллиметры", "Записать результат"):
        check(not has_state(work[name], R.STATE_ENABLED), f"{name!r} is enabled before the start")
    check(not has_state(hundredths, R.STATE_ENABLED), "the hundredths are enabled before the start")
    check(has_state(begin, R.STATE_ENABLED), "'Начать работу' is disabled")
    check(table.queryTable().nRows == 11 and table.queryTable().nColumns == 4,
          f"the table has {table.queryTable().nRows} rows, {table.queryTable().nColumns} columns")

    click(menu["Приступить к работе"])
    if not wait_for("the work page", lambda: has_state(begin, R.STATE_SHOWING)):
        return 1
    check(not has_state(menu["Методические указания"], R.STATE_FOCUSABLE),
          "a menu entry takes the focus")
    do_action(begin, "Press")
    if not wait_for("the controls enabled", lambda: has_state(record, R.STATE_ENABLED)
                    and has_state(hundredths, R.STATE_ENABLED)):
        return 1

    cells = table.queryTable()

    def cell(row, col):
        return cells.getAccessibleAt(row, col).name

    def position():
        return int(text_of(mm)) * 100 + int(text_of(hundredths))

    def record_into(row, col, expected):
        do_action(record, "Press")
        return wait_for(f"cell ({col},{row}) to read {expected}",
                        lambda: cell(row, col) == expected)

    # Right-hand edges, rings 10 down to 1, by the arrow; the millimetres borrow at 00.
    for k in range(10, 0, -1):
        target = right_edge(k)
        while position() > target:
            before = text_of(hundredths)
            do_action(down, "Press")
            if not wait_for("a step of the micrometer", lambda: text_of(hundredths) != before):
                return 1
        if not check(position() == target, f"the micrometer reads {position()}, not {target}"):
            return 1
        if not record_into(k, 2, reading_text(target)):
            return 1
    # Left-hand edges, rings 1 up to 10, typed into the two fields.
    for k in range(1, 11):
        target = left_edge(k)
        mm.queryEditableText().setTextContents(str(target // 100))
        hundredths.queryEditableText().setTextContents(f"{target % 100:02d}")
        if not wait_for(f"the reading {reading_text(target)} typed",
                        lambda: position() == target):
            return 1
        if not record_into(k, 1, reading_text(target)):
            return 1

    wait_for("the result", lambda: text_of(result))
    check(text_of(result) == RESULT, f"the result field reads {text_of(result)!r}, not {RESULT}")
    for k in range(1, 11):
        row = [cell(k, col) for col in (1, 2, 3)]
        wanted = [reading_text(left_edge(k)), reading_text(right_edge(k)), DIAMETERS[k - 1]]
        check(row == wanted, f"table row {k} reads {row}, not {wanted}")
    check(not has_state(record, R.STATE_ENABLED), "'Записать результат' enabled after the end")
    # A screen reader names a cell by its column's and row's headings.
    headings = [cells.getColumnHeader(col).name for col in range(4)]
    check(headings == ["№", "Левый", "Правый", "Диаметр"],
          f"the table's columns are named {headings}")
    rings = [cells.getRowHeader(row).name for row in range(1, 11)]
    check(rings == [str(k) for k in range(1, 11)], f"the table's rows are named {rings}")

    # The notice, a window of its own on the bus, closed by its button.
    application = window.getApplication()
    notice = wait_for("the notice", lambda: next(
        (w for w in (application.getChildAtIndex(i) for i in range(application.childCount))
         if w is not None and w.name == "Сообщение" and has_state(w, R.STATE_SHOWING)), None))
    if notice is not None:
        check(notice.getRole() == R.ROLE_ALERT,
              f"the notice is a {notice.getRoleName()!r}, not an 'alert'")
        check(find(notice, "Результаты измерений занесены в таблицу.") is not None,
              "the notice has no text 'Результаты измерений занесены в таблицу.'")
        ok = find(notice, "OK", R.ROLE_PUSH_BUTTON)
        if check(ok is not None, "the notice has no button 'OK'"):
            do_action(ok, "Press")
            wait_for("the notice to close", lambda: not has_state(notice, R.STATE_SHOWING))

    click(menu["Выход"])
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        check(False, "the program did not end on 'Выход'")
    return 1 if failures else 0


def main(argv):
    if len(argv) == 3 and argv[1] == "--inside":
        status = inside(argv[2])
        if status == 0:
            print("passed: names, roles and states on the accessibility bus; "
                  f"a whole exercise driven through it gave {RESULT}")
        return status
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-1])
        return 2
    return outside(os.path.abspath(argv[1]))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
