#!/usr/bin/python3
# What the program shows as the accessibility bus sees it, and what a person's keyboard and an
# assistive tool can do with it; for the end-to-end tests of the product, which take no
# WebDriver. Debian's python3-gi and gir1.2-atspi-2.0; the bus is the session's.
#
#   accessibility.py PID windows      the program's own windows, each with its widgets, as JSON
#   accessibility.py PID buttons      the page's buttons that are showing: name and states
#   accessibility.py PID press NAME   presses the page's first showing button of that name without
#                                     waiting for the press to end (a confirm it opens would hold
#                                     it up): true once asked, false when there is no such button
#   accessibility.py PID select TEXT  selects the whole of the program's own text that reads TEXT
#                                     (in its windows, not the page) and answers what is selected
#   accessibility.py key NAME         a key press and release (Return, Escape) through XTest
#
# The page's part of the tree lives in the web process, which answers nothing while the page
# waits for an alert: "windows" never reads it, and "buttons" and "press" are asked only
# while no box is open. A page that changes while it is read, or is too busy to answer in
# time, answers null (buttons) or false (press): the caller asks again.

import json
import sys

import gi

gi.require_version('Atspi', '2.0')
from gi.repository import Atspi, Gio, GLib  # noqa: E402

KEYS = {'Return': 0xFF0D, 'Escape': 0xFF1B}


def states(node):
    return sorted(Atspi.StateType(state).value_nick for state in node.get_state_set().get_states())


def children(node):
    found = (node.get_child_at_index(i) for i in range(node.get_child_count()))
    return [child for child in found if child is not None]


def text_of(node):
    try:
        return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))
    except Exception:  # noqa: BLE001 - no text of its own
        return None


def described(node, pid):
    """The node and the nodes below it that the program's own process holds."""
    entry = {'role': node.get_role_name(), 'name': node.get_name(), 'states': states(node)}
    text = text_of(node)
    if text is not None:
        entry['text'] = text
    entry['children'] = [described(child, pid) for child in children(node) if child.get_process_id() == pid]
    return entry


def program(pid):
    desktop = Atspi.get_desktop(0)
    for application in children(desktop):
        if application.get_process_id() == pid:
            return application
    return None


def own_nodes(node, pid):
    yield node
    for child in children(node):
        if child.get_process_id() == pid:
            yield from own_nodes(child, pid)


def page_buttons(node):
    if node.get_role_name() == 'push button':
        yield node
    for child in children(node):
        yield from page_buttons(child)


def showing(node):
    return node.get_state_set().contains(Atspi.StateType.SHOWING)


def press_without_waiting(node):
    """Asks the button's own process to press it; the answer, which comes once the press has
    run, is not waited for."""
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    reply = session.call_sync('org.a11y.Bus', '/org/a11y/bus', 'org.a11y.Bus', 'GetAddress', None,
                              GLib.VariantType('(s)'), Gio.DBusCallFlags.NONE, -1, None)
    flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
    bus = Gio.DBusConnection.new_for_address_sync(reply.unpack()[0], flags, None, None)
    bus.call(node.app.bus_name, node.path, 'org.a11y.atspi.Action', 'DoAction', GLib.Variant('(i)', (0,)), None,
             Gio.DBusCallFlags.NONE, -1, None, None, None)
    bus.flush_sync(None)


def main(args):
    Atspi.set_timeout(5000, 15000)  # a web process that waits on a box fails the call soon
    if args[0] == 'key':
        Atspi.generate_keyboard_event(KEYS[args[1]], None, Atspi.KeySynthType.PRESSRELEASE | Atspi.KeySynthType.SYM)
        return 0
    pid, command = int(args[0]), args[1]
    application = program(pid)
    if application is None:
        print('null')  # not on the bus yet
        return 0
    if command == 'windows':
        print(json.dumps([described(window, pid) for window in children(application)], ensure_ascii=False))
        return 0
    if command == 'select':
        for node in own_nodes(application, pid):
            if text_of(node) == args[2]:
                length = Atspi.Text.get_character_count(node)
                if not Atspi.Text.add_selection(node, 0, length):
                    break
                selected = Atspi.Text.get_selection(node, 0)
                print(json.dumps(Atspi.Text.get_text(node, selected.start_offset, selected.end_offset), ensure_ascii=False))
                return 0
        print('null')
        return 0
    try:
        buttons = [button for button in page_buttons(application) if showing(button)]
    except GLib.Error:
        buttons = None
    if buttons is None:
        print('null' if command == 'buttons' else 'false')
        return 0
    if command == 'buttons':
        print(json.dumps([{'name': b.get_name(), 'states': states(b)} for b in buttons], ensure_ascii=False))
        return 0
    if command == 'press':
        for button in buttons:
            if button.get_name() == args[2]:
                press_without_waiting(button)
                print('true')
                return 0
        print('false')
        return 0
    print(f'unknown command {command}', file=sys.stderr)
    return 2


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
