#!/usr/bin/env python3
"""Drives the real client with the real service program beside it, under Wine, with X input.

The window's "安装" registers and starts tarnsvc.exe as the service "tarnwick"; the service logs
in to the development update server with the name and password the window stored; "卸载" stops
it (it sends the quit request then) and removes it; "卸载" with nothing installed also succeeds.
From a folder every user may write, "安装" fails and registers nothing. The service control
manager is asked what it knows at every step.
"""
import os
import re
import shutil
import stat
import subprocess
import sys
import time

from e2e_session import DEMO_DIGEST, Session, check, main, wait_for

INSTALL_BUTTON = (130 + 23, 120 + 11)
UNINSTALL_BUTTON = (186 + 23, 120 + 11)
STORED_FILE = b"demo\r\ntarnwick\r\n1\r\n0\r\n127.0.0.1\r\n"
LOGIN = re.compile(r"^GET /lo\.php\?user=demo&pass=%s&c=md5&ver=1\.7\.1&str=\d{12} -> 200 login " % DEMO_DIGEST, re.M)
EMPTY_LOGIN = re.compile(r"^GET /lo\.php\?user=demo&pass=%s&c=md5&ver=1\.7\.1&str=(\d{12}) -> 200 login, answered empty "
                         % DEMO_DIGEST, re.M)
QUIT = re.compile(r"^GET /lo\.php\?user=demo&pass=%s&c=md5&q=quit&ver=1\.7\.1&str=\d{12} -> 200 quit " % DEMO_DIGEST,
                  re.M)


class ServiceSession(Session):
    def event_source(self):
        return self.wine("reg", "query", r"HKLM\SYSTEM\CurrentControlSet\Services\EventLog\Application\tarnwick",
                         "/v", "EventMessageFile")

    def logins(self):
        return len(LOGIN.findall(self.log_text()))

    def quits(self):
        return len(QUIT.findall(self.log_text()))

    def window_texts(self):
        return self.wine(self.args.window_texts, encoding="utf-8")

    def answer_message_box(self, text):
        """Waits for the window's message box with the text, then closes it with Enter."""
        check(wait_for(lambda: text in self.window_texts(), 120), "the window says \"%s\"" % text)
        boxes = self.x("search", "--onlyvisible", "--class", "tarnwick.exe").split()
        others = [box for box in boxes if box != self.window]
        check(len(others) == 1, "one message box is shown")
        self.x("windowactivate", "--sync", others[0])
        self.x("key", "Return")
        check(wait_for(lambda: text not in self.window_texts(), 20), "Enter closes the message box")

    def check_refusal(self, folder):
        """Another user could replace the program in a folder everybody may write (Wine reports
        the Unix permission for others as Everyone's rights): it is not installed from there."""
        mode = os.stat(folder).st_mode
        os.chmod(folder, mode | stat.S_IWOTH)
        try:
            self.click(INSTALL_BUTTON)
            check(wait_for(lambda: "安装失败！" in self.window_texts(), 120), "the window says \"安装失败！\"")
            self.answer_message_box("tarnsvc.exe 的退出代码为 5")
        finally:
            os.chmod(folder, mode)
        check(self.service_state() is None, "nothing is registered from a folder every user may write")

    def check_back_off(self):
        """A login that fails right after the service's start is tried again ten seconds later."""
        self.start_server("--answer", "empty")
        self.click(INSTALL_BUTTON)
        self.answer_message_box("安装完成！")

        def retried():
            stamps = [time.strptime(stamp, "%y%m%d%H%M%S") for stamp in EMPTY_LOGIN.findall(self.log_text())]
            gaps = [time.mktime(later) - time.mktime(earlier) for earlier, later in zip(stamps, stamps[1:])]
            return any(9 <= gap <= 11 for gap in gaps)
        check(wait_for(retried, 30), "after a failed login at its start the service tried again ten seconds later")
        self.click(UNINSTALL_BUTTON)
        self.answer_message_box("卸载完成！")
        check(self.service_state() is None, "the service is gone again")

    def run(self):
        self.start()
        # Like a release: the window and the service program in one folder, the window
        # started there, as its shortcut does.
        folder = os.path.join(self.state, "program")
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        shutil.copy(self.args.client, os.path.join(folder, "tarnwick.exe"))
        shutil.copy(self.args.service, os.path.join(folder, "tarnsvc.exe"))
        self.args.client = os.path.join(folder, "tarnwick.exe")
        os.makedirs(os.path.dirname(self.settings), exist_ok=True)
        with open(self.settings, "wb") as file:
            file.write(STORED_FILE)
        check(self.service_state() is None, "no service tarnwick is registered at first")

        self.start_client(folder)
        self.check_refusal(folder)

        self.click(INSTALL_BUTTON)
        self.answer_message_box("安装完成！")
        check(wait_for(lambda: self.service_state() == "RUNNING", 30),
              "the service control manager reports the service running")
        # "安装" starts, stops and starts the service again: the one running now has logged
        # in when the logins outnumber the quits.
        check(wait_for(lambda: self.logins() > self.quits(), 30),
              "the server saw the service's login with the stored name and the password's digest")
        quits_before = self.quits()
        check(self.settings_bytes() == STORED_FILE, "the service left the settings file as the window wrote it")
        check("tarnsvc.exe" in self.event_source(), "the event log knows the source tarnwick, with tarnsvc.exe's messages")

        self.click(UNINSTALL_BUTTON)
        self.answer_message_box("卸载完成！")
        check(self.service_state() is None, "the service is gone")
        check("tarnsvc.exe" not in self.event_source(), "and so is its event source")
        check(self.quits() == quits_before + 1, "the service sent the quit request when it was stopped after a login")

        self.click(UNINSTALL_BUTTON)
        self.answer_message_box("卸载完成！")
        check(self.service_state() is None, "still no service")

        self.check_back_off()

        self.x("windowactivate", "--sync", self.window)
        self.x("key", "alt+F4")
        try:
            self.client.wait(timeout=30)
        except subprocess.TimeoutExpired:
            pass
        check(self.client.poll() is not None, "the window closes")


if __name__ == "__main__":
    sys.exit(main(ServiceSession, ("--client", "--service", "--window-texts", "--devserver", "--port", "--state",
                                   "--testbed"),
                  lambda args: (args.client, args.service, args.window_texts)))
