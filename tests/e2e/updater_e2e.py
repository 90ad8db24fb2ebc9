#!/usr/bin/env python3
"""Drives an online upgrade of an installed client under Wine, with X input.

The current version is installed by its own installer, silently, with the service registered
and running. Each round clicks "在线升级(&O)" in the installed client's menu; the updater it
starts asks the development update server, which offers:
  - the next version's installer with a description signed by another key: refused;
  - the next version's installer with one byte changed: downloaded, then refused;
  - the next version as built and signed: downloaded, verified and installed silently;
  - the same again, to the next version's client: already the newest.
After every round the client is back by itself; the version information of its file, the
settings file and the service are checked. What the updater's window says is read from the
text it draws (Wine's trace of DrawTextExW).
"""
import os
import re
import shutil
import subprocess
import sys
import time

from e2e_session import CLIENT_WIDTH, DEMO_DIGEST, Session, check, main, wait_for

INSTALL_FOLDER = r"C:\Tarnwick"
STORED_FILE = b"demo\r\ntarnwick\r\n1\r\n0\r\n127.0.0.1\r\n"
LOGIN = re.compile(r"^GET /lo\.php\?user=demo&pass=%s&c=md5&ver=1\.7\.1&str=\d{12} -> 200 login " % DEMO_DIGEST, re.M)
# The menu bar at the top of the client area, and the drop-down menu's items (20 pixels each).
PROGRAM_MENU = (24, 30)
MENU_ITEM_HEIGHT = 20
ONLINE_UPGRADE_ITEM = 2
# The updater's window (340 x 170) and its button, from its layout.
UPDATER_SIZE = (340, 170)
UPDATER_BUTTON = (340 - 100 + 37, 170 - 50 + 12)

REFUSED = "已拒绝升级："
BAD_SIGNATURE = REFUSED + "升级说明的签名无效"
INSTALLER_MISMATCH = REFUSED + "安装程序与签名不符，已删除"
ALREADY_NEWEST = "已是最新版本。"
DRAWN_TEXT = re.compile(r'DrawTextExW L"((?:[^"\\]|\\.)*)"')


def unescape(traced):
    """A wide string as Wine's debug output writes it: other than printable ASCII as \\XXXX."""
    return re.sub(r"\\([0-9a-f]{4})|\\(.)", lambda m: chr(int(m.group(1), 16)) if m.group(1) else
                  {"n": "\n", "r": "\r", "t": "\t"}.get(m.group(2), m.group(2)), traced)


class UpdaterSession(Session):
    def __init__(self, args):
        super().__init__(args)
        self.folder = os.path.join(self.drive_c, "Tarnwick")
        self.starts = 0
        self.trace = None
        self.releases = os.path.join(self.state, "releases")
        self.border = None

    # --- what is installed ---------------------------------------------------------------

    def installed_version(self):
        return self.wine(self.args.file_version, INSTALL_FOLDER + r"\tarnwick.exe", encoding="ascii").strip()

    def logins(self):
        return len(LOGIN.findall(self.log_text()))

    def drawn_texts(self):
        try:
            with open(self.trace, "rb") as trace:
                text = trace.read().decode("utf-8", "replace")
        except FileNotFoundError:
            return []
        return [unescape(found) for found in DRAWN_TEXT.findall(text)]

    # --- the releases the server offers ---------------------------------------------------

    def release_folder(self, name, installer_bytes, description):
        folder = os.path.join(self.releases, name)
        os.makedirs(folder)
        with open(os.path.join(folder, os.path.basename(self.args.next_installer)), "wb") as file:
            file.write(installer_bytes)
        with open(os.path.join(folder, "tarnwick-release.txt"), "wb") as file:
            file.write(description)
        return folder

    def make_releases(self):
        shutil.rmtree(self.releases, ignore_errors=True)
        os.makedirs(self.releases)
        with open(self.args.next_installer, "rb") as file:
            installer = file.read()
        with open(self.args.next_description, "rb") as file:
            description = file.read()
        genuine = self.release_folder("genuine", installer, description)

        tampered = bytearray(installer)
        tampered[len(tampered) // 2] ^= 0x01
        tampered = self.release_folder("tampered", bytes(tampered), description)

        # The same release, signed as the build signs it, but with a key of someone else's.
        other_key = os.path.join(self.releases, "other-key.pem")
        subprocess.run(["openssl", "genpkey", "-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:P-256",
                        "-out", other_key], check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
        server_path = re.search(rb"^installer (\S+)$", description, re.M).group(1).decode()
        foreign_description = os.path.join(self.releases, "foreign-release.txt")
        subprocess.run([self.args.sign_release, other_key, self.args.next_installer, "tarnwick", self.args.next_version,
                        server_path, "+1", foreign_description], check=True, stdin=subprocess.DEVNULL)
        with open(foreign_description, "rb") as file:
            foreign = self.release_folder("foreign", installer, file.read())
        return genuine, tampered, foreign

    # --- the rounds ----------------------------------------------------------------------

    def start_installed_client(self):
        """Starts the installed client with a trace of the text its processes draw."""
        # The updater and the client it starts again inherit the environment and the output.
        env = dict(self.env, WINEDEBUG="-all,trace+text")
        self.starts += 1
        self.trace = os.path.join(self.state, "drawn-text-%d.log" % self.starts)
        with open(self.trace, "wb") as trace:
            self.start_client(self.folder, env=env, stderr=trace)

    def click_online_upgrade(self):
        self.click(PROGRAM_MENU)
        menus = wait_for(lambda: [window for window in self.window_ids() if window != self.window], 10)
        check(len(menus) == 1, "a click on \"程序(&P)\" opens its menu")
        x, y, width, _ = self.geometry(menus[0])
        self.x("mousemove", "--sync", x + width // 2, y + 3 + ONLINE_UPGRADE_ITEM * MENU_ITEM_HEIGHT + MENU_ITEM_HEIGHT // 2)
        time.sleep(0.3)
        self.x("click", 1)

    def updater_window(self):
        windows = wait_for(lambda: self.window_ids(program="tarnupd.exe"), 60)
        check(len(windows) == 1, "the updater shows its window")
        return windows[0]

    def client_back(self, before):
        windows = wait_for(lambda: [window for window in self.window_ids() if window != before], 120)
        check(len(windows) == 1, "the client is back by itself with one window")
        self.window = windows[0]
        time.sleep(1)

    def close_client(self):
        self.x("windowactivate", "--sync", self.window)
        self.x("key", "alt+F4")
        check(wait_for(lambda: not self.window_ids(visible=False), 30), "the client closes")
        check(wait_for(lambda: self.client.poll() is not None, 30), "and its process ends")

    def round_ending_on_the_window(self, release, says, installed, fetched):
        """A run the updater's window ends with its words; "确定" brings the client back unchanged."""
        self.start_server("--release", release)
        self.start_installed_client()
        self.click_online_upgrade()
        check(wait_for(lambda: not [window for window in self.window_ids(visible=False) if window == self.window], 30),
              "\"在线升级(&O)\" closes the client's window")
        updater = self.updater_window()
        check(wait_for(lambda: says in self.drawn_texts(), 60), "the updater's window says \"%s\"" % says)
        check("当前版本：" + installed in self.drawn_texts(),
              "and that the installed version is the client's file's, %s" % installed)
        check("正在安装新版本 " + self.args.next_version not in self.drawn_texts(), "it never came to installing")
        for path in fetched:
            check(re.search(r"^GET %s -> 200" % re.escape(path), self.log_text(), re.M),
                  "the updater fetched %s" % path)
        x, y, width, height = self.geometry(updater)
        check((width, height) == UPDATER_SIZE, "the updater's window has its size")
        self.x("mousemove", "--sync", x + self.border + UPDATER_BUTTON[0], y + self.border + UPDATER_BUTTON[1])
        time.sleep(0.2)
        self.x("click", 1)
        check(wait_for(lambda: not self.window_ids(visible=False, program="tarnupd.exe"), 30),
              "\"确定\" closes the updater's window")
        self.client_back(None)
        check(self.installed_version() == installed + ".0", "the installed client is still version %s" % installed)
        check(self.settings_bytes() == STORED_FILE, "the settings file is unchanged")
        check(self.service_state() == "RUNNING", "the service still runs")
        self.close_client()

    def run(self):
        genuine, tampered, foreign = self.make_releases()
        with open(self.args.next_description, "rb") as file:
            installer_path = re.search(rb"^installer (\S+)$", file.read(), re.M).group(1).decode()
        self.start()

        # The current version, as a user installs it, and the service running with a stored login.
        os.makedirs(os.path.dirname(self.settings), exist_ok=True)
        with open(self.settings, "wb") as file:
            file.write(STORED_FILE)
        self.wine(self.args.current_installer, "/S", "/D=" + INSTALL_FOLDER)
        check(os.path.isfile(os.path.join(self.folder, "tarnwick.exe")) and
              os.path.isfile(os.path.join(self.folder, "tarnupd.exe")),
              "the current version's installer installed the programs silently into %s" % INSTALL_FOLDER)
        self.wine(INSTALL_FOLDER + r"\tarnsvc.exe", "/install", "/silent")
        self.wine("net", "start", "tarnwick")
        check(wait_for(lambda: self.service_state() == "RUNNING", 30), "the service runs")
        check(wait_for(lambda: self.logins() >= 1, 30), "and has logged in with the stored name")
        check(self.installed_version() == "1.7.1.0", "the installed client's file is version 1.7.1")
        self.args.client = os.path.join(self.folder, "tarnwick.exe")

        # The frame of a dialog window is the same all round, the main window's as the updater's.
        self.start_installed_client()
        self.border = (self.geometry()[2] - CLIENT_WIDTH) // 2
        self.close_client()

        # What a killed run would leave behind, and a folder of another name.
        leftover = os.path.join(self.drive_c, "ProgramData", "tarnupd-0123456789abcdef")
        other = os.path.join(self.drive_c, "ProgramData", "tarnupd-other")
        for folder in (leftover, other):
            os.makedirs(folder)
            with open(os.path.join(folder, "tarnwick-setup.exe"), "wb") as file:
                file.write(b"MZ")

        self.round_ending_on_the_window(foreign, BAD_SIGNATURE, "1.7.1", ["/tarnupd/tarnwick-release.txt"])
        check(not os.path.exists(leftover), "the updater removed the download folder an earlier run left")
        check(os.path.isfile(os.path.join(other, "tarnwick-setup.exe")), "and nothing of another name")
        check(installer_path not in self.log_text(), "the installer of a foreign description was never fetched")
        self.round_ending_on_the_window(tampered, INSTALLER_MISMATCH, "1.7.1",
                                        ["/tarnupd/tarnwick-release.txt", installer_path])

        self.start_server("--release", genuine)
        self.start_installed_client()
        logins_before = self.logins()
        self.click_online_upgrade()
        self.updater_window()
        check(wait_for(lambda: "正在安装新版本 " + self.args.next_version in self.drawn_texts(), 90),
              "the updater downloaded and verified the release and installs it")
        self.client_back(None)
        check(not self.window_ids(visible=False, program="tarnupd.exe"), "the updater's window is gone")
        next_version = self.args.next_version + ".0"
        check(wait_for(lambda: self.installed_version() == next_version, 10),
              "the installed client's file is now version %s" % self.args.next_version)
        check(self.settings_bytes() == STORED_FILE, "the settings file is byte for byte unchanged")
        check(wait_for(lambda: self.service_state() == "RUNNING", 30), "the service runs again")
        check(wait_for(lambda: self.logins() > logins_before, 30), "and has logged in again after the upgrade")
        self.close_client()

        # The updater now installed is the one built beside the current client; it compares
        # with the client's file, not with its own build, and takes nothing twice.
        self.round_ending_on_the_window(genuine, ALREADY_NEWEST, self.args.next_version, [])
        check(self.log_text().count("GET %s -> 200" % installer_path) == 2,
              "the installer was fetched for the tampered round and the upgrade alone")


if __name__ == "__main__":
    sys.exit(main(UpdaterSession, ("--current-installer", "--next-installer", "--next-description", "--next-version",
                                   "--sign-release", "--file-version", "--devserver", "--port", "--state",
                                   "--testbed"),
                  lambda args: (args.current_installer, args.next_installer, args.next_description,
                                args.sign_release, args.file_version, "openssl")))
