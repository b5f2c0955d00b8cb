"""The page's requests to the host (web messages) and the client's replies.

Usage: test_page_requests.py CLIENT FAKE_WEBVIEW2_DLL FAKE_WEBVIEW2_NOEXPORT_DLL VERSION_EXE
       [GROUP] (harness.py)
"""

import unittest

from harness import CLOSE, ClientTest, INSTALLATION, LOCAL, envelope


def sized(length):
    """A request for "anything" whose JSON form is `length` bytes of UTF-8."""
    head, tail = '{"name":"anything","padding":"', '"}'
    return head + "a" * (length - len(head) - len(tail)) + tail


def not_allowed(name):
    return f"Command {name} not allowed by ACL"


def not_found(name):
    return f"Command {name} not found"


INVALID = "Invalid request: the message "
NO_CHANNEL = "No host-to-page channel is open: there is nothing to collect"

# What a remote page gets for each message: (request JSON text, or ("fault", flag)), text. One
# request of each kind the host tells apart; every form of each is in the tables of
# tests/core/page_requests/ (web_message_test.cpp, request_refusal_test.cpp).
REMOTE_ANSWERS = [
    ('{"name":"shell:windows.set_title","args":{"value":"x"}}',
     not_allowed("shell:windows.set_title")),
    ('{"name":"shell:nonsense"}', not_allowed("shell:nonsense")),
    ('{"name":"anything"}', not_allowed("anything")),
    ('{"name":"shell:channel.collect"}', NO_CHANNEL),
    ('{"name":"b\\u00fccher"}', not_allowed("b\u00fccher")),
    ('{"name":"shell:\\ud800x"}', not_allowed("shell:\ufffdx")),
    ("null", INVALID + "is not an object"),
    ('{"args":{}}', INVALID + "has no name"),
    ('{"name":7}', "Invalid request: the name is not a string"),
    (sized(65536), not_allowed("anything")),
    (sized(65537), INVALID + "is larger than 65536 bytes"),
    (("fault", "oversize"), INVALID + "is larger than 65536 bytes"),
    (("fault", "unreadable"), INVALID + "cannot be read"),
    (("fault", "uncopyable"), INVALID + "cannot be copied to the host"),
]

# Messages that are no request of ours: nobody is answered.
NOT_ENVELOPES = [
    '"hello"',
    "null",
    '{"type":"qiro-ops-request","request":"{\\"name\\":\\"anything\\"}"}',
    '{"type":"qiro-ops-request","id":"7","request":"{\\"name\\":\\"anything\\"}"}',
    '{"type":"something-else","id":8,"request":"{\\"name\\":\\"anything\\"}"}',
    '[{"type":"qiro-ops-request","id":9,"request":"{\\"name\\":\\"anything\\"}"}]',
]


class Conversation:
    """Messages of one run and the reply each expects, by id."""

    def __init__(self, frames):
        self.steps = [{"frame": name, "create": True} for name in frames]
        self.expected = {}

    def send(self, sender, source, request, text):
        """`sender` is "top" or a frame's name; `text` None expects no reply."""
        request_id = len(self.steps) + 1
        body = (envelope(request_id, fault=request[1]) if isinstance(request, tuple)
                else envelope(request_id, request))
        if sender == "top":
            self.steps.append({"top_message": body, "source": source})
        else:
            self.steps.append({"frame_message": body, "frame": sender, "source": source})
        if text is not None:
            self.expected[request_id] = ("top" if sender == "top" else "frame:" + sender, text)

    def check(self, test, run):
        """Each request expecting a reply got exactly that one, from nobody else."""
        run.clean_exit(test)
        got = {}
        for reply in run.log.replies():
            message = reply["message"]
            test.assertEqual(sorted(message), ["id", "text", "type"], message)
            test.assertEqual(message["type"], "qiro-ops-reply")
            got.setdefault(message["id"], []).append((reply["target"], message["text"]))
        test.assertEqual(got, {request_id: [want] for request_id, want in self.expected.items()})


class PageRequests(ClientTest):
    """Every request is refused with the text its origin and form call for, and the reply goes
    to the sending document alone."""

    def test_remote_top_document_and_frames(self):
        talk = Conversation(["other", "local"])
        for request, text in REMOTE_ANSWERS:
            talk.send("top", INSTALLATION + "app", request, text)
            talk.send("other", "https://other.example/frame", request, text)
        for message in NOT_ENVELOPES:
            talk.steps.append({"top_message": message, "source": INSTALLATION})
            talk.steps.append({"frame_message": message, "frame": "other",
                               "source": "https://other.example/"})
        # A frame counts by its own origin; a top document only with the web view's address.
        talk.send("local", LOCAL + "/", '{"name":"anything"}', not_found("anything"))
        talk.send("local", LOCAL + "/", '{"name":"shell:windows.set_title"}',
                  not_allowed("shell:windows.set_title"))
        talk.send("top", LOCAL + "/", '{"name":"anything"}', not_allowed("anything"))
        talk.steps.append(CLOSE)
        talk.check(self, self.machine.run(INSTALLATION, steps=talk.steps))

    def test_local_start_page(self):
        talk = Conversation(["remote"])
        cases = [
            ("top", LOCAL + "/", '{"name":"anything"}', not_found("anything")),
            ("top", LOCAL + "/", '{"name":"shell:windows.set_title"}',
             not_allowed("shell:windows.set_title")),
            ("top", LOCAL + "/", '{"name":"shell:channel.collect"}', NO_CHANNEL),
            ("top", LOCAL + "/", '{"name":7}', "Invalid request: the name is not a string"),
            # The relay's document elsewhere: a navigation away from the start page.
            ("top", INSTALLATION, '{"name":"anything"}', not_allowed("anything")),
            ("remote", "https://other.example/", '{"name":"anything"}', not_allowed("anything")),
        ]
        for sender, source, request, text in cases:
            talk.send(sender, source, request, text)
        talk.steps.append(CLOSE)
        talk.check(self, self.machine.run(LOCAL + "/", steps=talk.steps))

    def test_floods_and_junk_leave_the_client_answering(self):
        deep = "[" * 10000 + "]" * 10000
        talk = Conversation([])
        talk.steps.append({"flood": 2000, "top_message": envelope(1000, '{"name":"anything"}'),
                           "source": INSTALLATION})
        for junk in ['"' + "x" * 1_000_000 + '"', deep, envelope(1001, deep),
                     '{"type":"qiro-ops-request","id":1002,"request":' + deep + "}",
                     '{"type":"qiro-ops-request","id":1e400,"request":"{}"}',
                     '"\\u0000\\udfff"']:
            talk.steps.append({"top_message": junk, "source": INSTALLATION})
        talk.send("top", INSTALLATION, '{"name":"shell:windows.set_title"}',
                  not_allowed("shell:windows.set_title"))
        talk.steps.append(CLOSE)
        run = self.machine.run(INSTALLATION, steps=talk.steps)
        run.clean_exit(self)
        replies = [(r["target"], r["message"]["id"], r["message"]["text"])
                   for r in run.log.replies()]
        self.assertEqual(replies.count(("top", 1000, not_allowed("anything"))), 2000)
        last_id = max(talk.expected)
        self.assertIn(("top", last_id, not_allowed("shell:windows.set_title")), replies)


if __name__ == "__main__":
    unittest.main(verbosity=2)
