"""The page's context menu: the entries the client keeps and what they do.

Usage: test_context_menu.py CLIENT FAKE_WEBVIEW2_DLL FAKE_WEBVIEW2_NOEXPORT_DLL VERSION_EXE
       [GROUP] (harness.py)
"""

import unittest

from harness import CLOSE, INSTALLATION, MENU, OpenerTest, new_window


MENU_SHOWN = ["back", "forward", "reload", "separator", "copyLinkLocation", "saveLinkAs",
              "separator", "spellCheck:addToDictionary", "emoji"]


class ContextMenu(OpenerTest):
    """With ContextMenuRequested the entries the hook does not show are removed (submenus too)
    and the runtime shows the rest; a runtime without it keeps its own menu, whose "open link in
    new window" comes as a new window request and goes where the policy says."""

    def test_entries_that_do_not_work_are_removed(self):
        run = self.run_client([{"context_menu": MENU}, CLOSE])
        run.clean_exit(self)
        result = run.log.first("context_menu_result")
        self.assertEqual((result["handlers"], result["handled"], result["shown"]),
                         (1, False, MENU_SHOWN))

    def test_a_runtime_without_the_event_keeps_its_menu_and_its_new_windows_go_by_the_policy(self):
        steps = [{"context_menu": MENU},
                 new_window("https://docs.vendor.example/linked"),
                 new_window(INSTALLATION + "linked", name="linked"),
                 CLOSE]
        run = self.run_client(steps, web_view_version=4)
        run.clean_exit(self)
        result = run.log.first("context_menu_result")
        self.assertEqual((result["handlers"], len(result["shown"])), (0, len(MENU)))
        self.assertEqual([(r["url"], r["new_window_given"]) for r in run.log.all("new_window_result")],
                         [("https://docs.vendor.example/linked", False),
                          (INSTALLATION + "linked", True)])
        self.assertEqual(self.opener.opened(1), ["xdg-open https://docs.vendor.example/linked"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
