#!/usr/bin/env python3
"""The real main window under code page 936 and under a non-Chinese locale (en_US.UTF-8,
code page 1252): the same pixels, and the same login bytes for a GBK user name and password.

Runs locale_probe.exe once per locale through the test bed's wine-run, told the locale by
TARNWICK_WINE_LOCALE.
"""
import argparse
import hashlib
import os
import subprocess
import sys
import tempfile

LOCALES = {"936": "zh_CN.UTF-8", "1252": "en_US.UTF-8"}
# 张三乗 and the MD5 of 密码]'s GBK bytes, as the update server must receive them.
EXPECTED_REQUEST = (b"GET /lo.php?user=\xd5\xc5\xc8\xfd\x81\x5c&pass=" +
                    hashlib.md5(b"\xc3\xdc\xc2\xeb\x81\x5d").hexdigest().encode() + b"&c=md5&ver=1.7.1 HTTP/1.1")
SETTINGS_AFTER_LOGIN = b"\xd5\xc5\xc8\xfd\x81\x5c\r\n\xc3\xdc\xc2\xeb\x81\x5d\r\n1\r\n1\r\n203.0.113.7\r\n"


def run_probe(args, locale):
    env = dict(os.environ, TARNWICK_WINE_LOCALE=locale)
    with tempfile.TemporaryDirectory() as directory:
        output = os.path.join(directory, "probe.out")
        subprocess.run([os.path.join(args.testbed, "wine-run"), args.probe, output], env=env, check=True,
                       timeout=120, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(output, "rb") as result:
            return result.read()


def split(result):
    """The code page line, the request line without its time stamp, the settings file (five
    CRLF lines) and the window's pixels."""
    code_page, request, rest = result.split(b"\n", 2)
    lines = rest.split(b"\r\n", 5)
    if len(lines) < 6:
        raise SystemExit(f"FAIL: the probe wrote no settings file and pixels: {rest[:80]!r}")
    stamp = request.find(b"&str=")
    if stamp >= 0:
        request = request[:stamp] + request[request.find(b" ", stamp):]
    return code_page, request, b"\r\n".join(lines[:5]) + b"\r\n", lines[5]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--probe", required=True)
    parser.add_argument("--testbed", required=True)
    args = parser.parse_args()

    seen = {}
    for code_page, locale in LOCALES.items():
        seen[code_page] = split(run_probe(args, locale))
        reported = seen[code_page][0].decode()
        if reported != "code page " + code_page:
            print(f"FAIL: under {locale} the program reported {reported}, not code page {code_page}")
            return 1
    chinese, other = seen["936"], seen["1252"]
    failures = []
    if chinese[1] != EXPECTED_REQUEST:
        failures.append(f"the login under code page 936 sent {chinese[1]!r}")
    if chinese[2] != SETTINGS_AFTER_LOGIN:
        failures.append(f"the settings file under code page 936 holds {chinese[2]!r}")
    if other[1] != chinese[1]:
        failures.append(f"the login bytes differ: {chinese[1]!r} under 936, {other[1]!r} under 1252")
    if other[2] != chinese[2]:
        failures.append(f"the settings file differs: {chinese[2]!r} under 936, {other[2]!r} under 1252")
    if other[3] != chinese[3]:
        differing = sum(1 for a, b in zip(chinese[3], other[3]) if a != b)
        failures.append(f"the window's pixels differ ({differing} bytes of {len(chinese[3])})")
    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print("ok: the same window, login and settings file under code pages 936 and 1252")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
