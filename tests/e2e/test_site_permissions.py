"""The engine's permission requests and notifications: another origin is denied without a
question; the installation's origin is asked in a native dialog, and its answer holds while a
closed dialog decides nothing; an allowed notification reaches the desktop's notification
service (a stand-in on the client's session bus)."""

import unittest

from harness import (Client, Display, Page, Server, StandInBusService, click, e2e_main, focus,
                     press, reports, wait_until)


# The page runs each command the server hands out at /next ("<id>:<command>") once and reports
# the outcome.
ASKING_PAGE = """<!doctype html><html><body><p>asking</p><script>
const report = (what, answer) => fetch('/report?' + new URLSearchParams({what, answer,
                                                                       origin: location.origin}));
const commands = {
  // The engine asks about notifications only on the user's click.
  notifications: () => {
    addEventListener('click', async () => report('notifications',
                                                 await Notification.requestPermission()),
                     {once: true});
    report('armed', '');
  },
  geolocation: () => navigator.geolocation.getCurrentPosition(
      () => report('geolocation', 'position'), e => report('geolocation', 'error ' + e.code)),
  reload: () => location.reload(),
  notify: () => {
    new Notification('Ticket 7 changed', {body: 'Assigned to you'});
    report('notify', 'sent');
  },
};
// Ids run before, also by an earlier document of this page.
const done = new Set(JSON.parse(sessionStorage.getItem('done') || '[]'));
setInterval(async () => {
  const [id, name] = (await (await fetch('/next', {cache: 'no-store'})).text()).split(':');
  if (name && !done.has(id)) {
    done.add(id);
    sessionStorage.setItem('done', JSON.stringify([...done]));
    commands[name]();
  }
}, 100);
report('ready', '');
</script></body></html>"""

# The installation's first page sends the window on to another origin, by script.
LEAVING_PAGE = """<!doctype html><html><body><script>
location.href = location.href.replace('127.0.0.1', 'localhost').replace('/start', '/ask');
</script></body></html>"""


class StandInNotifications(StandInBusService):
    """A session bus whose notification service is stand_in_notifications.py."""

    def __init__(self):
        super().__init__("org.freedesktop.Notifications", "stand_in_notifications.py")

    def notifications(self):
        return self.records()


class Asking:
    """Hands commands to the page and waits for what it reports."""

    def __init__(self, server, display, window):
        self.server, self.display, self.window = server, display, window
        self.count = 0

    def reports(self, what):
        return reports(self.server, what)

    def send(self, command):
        self.count += 1
        earlier = len(self.reports("armed"))
        self.server.pages["/next"] = Page(f"{self.count}:{command}")
        if command == "notifications":
            self.outcome("armed", earlier)
            click(self.display, self.window, 700, 500)

    def outcome(self, what, earlier):
        return wait_until(lambda: self.reports(what)[earlier:], 20, what=f"the page's {what}")[0]

    def fresh_document(self):
        """The engine remembers a denial for the document's lifetime: each question gets a new
        document, so that what the client remembers is what decides."""
        earlier = len(self.reports("ready"))
        self.send("reload")
        self.outcome("ready", earlier)


def dialogs(client, main):
    return [w for w in client.top_windows() if w.id != main.id]


class OtherOrigins(unittest.TestCase):
    def test_another_origin_is_denied_without_a_question(self):
        with Display() as display, Server({"/start": Page(LEAVING_PAGE),
                                           "/ask": Page(ASKING_PAGE)}) as server:
            display.watch_maps()
            with Client(display, env={"QIRO_OPS_APP_URL": server.url("/start")}) as client:
                window = client.wait_for_window()
                asking = Asking(server, display, window)
                ready = asking.outcome("ready", 0)
                self.assertEqual(ready["origin"], f"http://localhost:{server.port}")
                for command, answer in (("notifications", "denied"),
                                        ("geolocation", "error 1")):
                    with self.subTest(command=command):
                        asking.send(command)
                        self.assertEqual(asking.outcome(command, 0)["answer"], answer)
                self.assertEqual(display.mapped_windows(), [window.id])


class Installation(unittest.TestCase):
    def test_the_installation_is_asked_and_its_answers_hold(self):
        with Display() as display, StandInNotifications() as service, \
                Server({"/ask": Page(ASKING_PAGE)}) as server, \
                Client(display, env={"QIRO_OPS_APP_URL": server.url("/ask")},
                       bus_config=service.bus_config) as client:
            window = client.wait_for_window()
            asking = Asking(server, display, window)
            asking.outcome("ready", 0)
            # (the request, how the user answers the dialog or None for no dialog, the outcome)
            steps = (("geolocation", "Escape", "error 1"),  # closed: denied, nothing kept
                     ("geolocation", "alt+d", "error 1"),  # Deny
                     ("geolocation", None, "error 1"),  # the answer holds: no question
                     ("notifications", "alt+a", "granted"))  # Allow
            for number, (command, answer, outcome) in enumerate(steps):
                with self.subTest(step=number, command=command):
                    asking.fresh_document()
                    earlier = len(asking.reports(command))
                    asking.send(command)
                    if answer is not None:
                        dialog = wait_until(lambda: dialogs(client, window), 20,
                                            what="the question")[0]
                        self.assertEqual(dialog.title(), "Permission requested")
                        focus(display, dialog)
                        press(display, answer)
                    self.assertEqual(asking.outcome(command, earlier)["answer"], outcome)
                    wait_until(lambda: not dialogs(client, window), 20, what="no dialog left")
            asking.send("notify")
            asking.outcome("notify", 0)
            shown = wait_until(service.notifications, 20, what="the desktop notification")
            self.assertEqual([(n["summary"], n["body"]) for n in shown],
                             [("Ticket 7 changed", "Assigned to you")])


if __name__ == "__main__":
    e2e_main()
