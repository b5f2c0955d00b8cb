"""The Windows installers installed as a user or an administrator would, under Wine and Xvfb.

NsisSetup: the setup program silently into a fresh prefix (files, shortcut, the Uninstall
registration), the installed client's version information, upgrades over an older and the same
version that keep the user's data, the uninstaller (silent: keeps the data; with its box ticked:
deletes it). Msi: msiexec /qn, a major upgrade over an older package, removal. Signing: both
installers built with a code-signing certificate made for the run, under a root this prefix
trusts: every Windows file they carry and install is signed by it and time-stamped by a loopback
time-stamp server (osslsigncode verify, and WinVerifyTrust with the WebView2 step's chain and
signer rules under Wine) and otherwise the build's file byte for byte; an older RC2 PKCS#12
file signs too; the password is never on a command line, in the output or in a
package; the unsigned build carries no signature. SigningRefusals: a wrong password, an expired,
a not yet valid or a non-code-signing certificate stop the build with a clear text and leave
the output folder as it was. WebView2Step: the
runtime step against a loopback server in place of Microsoft's address, with stand-in
bootstrappers unsigned, signed by someone else, by an impostor whose chain ends in an unknown
root, changed after signing and signed by a test certificate under a root this prefix trusts.

Every installation here has either a runtime in the prefix already (so nothing is downloaded)
or a test build of the installer whose download address is the loopback server.

    test_windows_installers.py GROUP --probe EXE --bootstrapper EXE --version-probe EXE
        --setup SETUP --msi MSI --builder build-installers -- KEY=VALUE...
"""

import argparse
import pathlib
import shutil
import subprocess
import sys
import time
import unittest

import wine_harness as wh
from wine_clone import cloned_prefix
from windows_installers import (CLIENT_FILE, HELPER_FILE, MACHINE_UNINSTALL_KEY,
                                USER_UNINSTALL_KEY, Certificates, DownloadServer, RecordedTools,
                                authenticode, build_installers, install_fake_runtime,
                                TimestampAuthority, registry_subkeys, registry_values,
                                run_builder, shortcut,
                                start_menu, strip_padding, temporary_folder, wine, windows_path,
                                without_checksum, without_signature)

parser = argparse.ArgumentParser()
parser.add_argument("group")
for option in ("probe", "bootstrapper", "version-probe", "setup", "msi", "builder"):
    parser.add_argument("--" + option, required=True, type=pathlib.Path)
_split = sys.argv.index("--")
ARGS = parser.parse_args(sys.argv[1:_split])
ARGS.inputs = sys.argv[_split + 1:]
INPUTS = dict(item.split("=", 1) for item in ARGS.inputs)
CLIENT = pathlib.Path(INPUTS["client"])
HELPER = pathlib.Path(INPUTS["helper"])
PUBLISHER = INPUTS["publisher"]
VERSION = INPUTS["version"]
DATA_FOLDER = "de.qiro.ops"
# Nothing of this machine's environment may send the download elsewhere or name a runtime.
NO_PROXY = ["http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY",
            "WEBVIEW2_BROWSER_EXECUTABLE_FOLDER", "WEBVIEW2_RELEASE_CHANNELS",
            "WEBVIEW2_CHANNEL_SEARCH_KIND"]


def wait_until(condition, timeout=60.0, what="condition"):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if condition():
            return
        time.sleep(0.2)
    raise AssertionError(f"timed out waiting for {what}")


class PrefixTest(unittest.TestCase):
    """A clone of the shared prefix on an Xvfb of its own for the whole class."""

    runtime = True  # whether a WebView2 runtime is there from the start

    @classmethod
    def setUpClass(cls):
        cls.display_manager = wh.Xvfb()
        cls.display = cls.display_manager.__enter__()
        cls.clone = cloned_prefix([str(ARGS.probe), "message", "none", "0"], display=cls.display)
        cls.prefix = cls.clone.__enter__()
        try:
            if cls.runtime:
                install_fake_runtime(cls.prefix, ARGS.bootstrapper)
        except BaseException:
            # unittest calls no tearDownClass after a failed setUpClass.
            PrefixTest.tearDownClass.__func__(cls)
            raise

    @classmethod
    def tearDownClass(cls):
        cls.clone.__exit__(None, None, None)
        cls.display_manager.__exit__(None, None, None)

    def run_wine(self, *command, env=None, timeout=300):
        return wh.run(self.prefix, command[0], list(command[1:]), env=env, display=self.display,
                      unset=NO_PROXY, timeout=timeout)

    def start_wine(self, *command, env=None):
        return wh.start(self.prefix, command[0], list(command[1:]), env=env,
                        display=self.display, unset=NO_PROXY)

    def probe(self, *args):
        result = self.run_wine(ARGS.probe, *args, timeout=120)
        return result.returncode, result.stdout_text().strip()

    def local(self) -> pathlib.Path:
        return wh.local_app_data(self.prefix)

    def make_user_data(self) -> pathlib.Path:
        cookie = self.local() / DATA_FOLDER / "EBWebView" / "Default" / "Cookies"
        cookie.parent.mkdir(parents=True, exist_ok=True)
        cookie.write_bytes(b"logged in")
        return cookie


class NsisSetup(PrefixTest):
    def install_folder(self):
        return self.local() / "Programs" / "QIRO ops"

    def install_silently(self, setup):
        result = self.run_wine(setup, "/S")
        self.assertEqual(result.returncode, 0, result.stderr_text())

    def uninstalled(self):
        return (registry_values(self.prefix, USER_UNINSTALL_KEY) is None
                and not (self.install_folder() / CLIENT_FILE).exists())

    def assert_installed(self, version):
        folder = self.install_folder()
        self.assertEqual((folder / CLIENT_FILE).read_bytes(), CLIENT.read_bytes())
        self.assertEqual((folder / HELPER_FILE).read_bytes(), HELPER.read_bytes())
        self.assertEqual(sorted(p.name for p in folder.iterdir()),
                         sorted([CLIENT_FILE, HELPER_FILE, "uninstall.exe"]))
        windows_folder = "C:\\users\\root\\AppData\\Local\\Programs\\QIRO ops"
        exe = windows_folder + "\\" + CLIENT_FILE
        link = shortcut(start_menu(self.prefix) / "QIRO ops.lnk")
        self.assertEqual(link["target"], exe)
        self.assertEqual(link["working_dir"], windows_folder)
        self.assertEqual((link["icon"], link["icon_index"]), (exe, "0"))
        values = registry_values(self.prefix, USER_UNINSTALL_KEY)
        size = int(values.pop("EstimatedSize"), 16)
        on_disk = sum(p.stat().st_size for p in folder.iterdir()) // 1024
        self.assertLessEqual(abs(size - on_disk), 3, "EstimatedSize in KiB")
        uninstaller = windows_folder + "\\uninstall.exe"
        self.assertEqual(values, {
            "DisplayName": "QIRO ops", "DisplayVersion": version, "Publisher": PUBLISHER,
            "DisplayIcon": exe + ",0", "InstallLocation": windows_folder,
            "UninstallString": f'"{uninstaller}"', "QuietUninstallString": f'"{uninstaller}" /S',
            "NoModify": "0x1", "NoRepair": "0x1"})

    def test_silent_install_upgrades_and_silent_uninstall(self):
        older = build_installers(ARGS.builder, ARGS.inputs, temporary_folder(self),
                                 version="0.0.9")["setup"]
        self.install_silently(older)
        self.assertEqual(registry_values(self.prefix, USER_UNINSTALL_KEY)["DisplayVersion"],
                         "0.0.9")
        cookie = self.make_user_data()

        for _ in ("over the older version", "over the same version"):
            self.install_silently(ARGS.setup)
            self.assert_installed(VERSION)
            self.assertEqual(cookie.read_bytes(), b"logged in")

        folder = "C:\\users\\root\\AppData\\Local\\Programs\\QIRO ops"
        info = self.run_wine(ARGS.version_probe, folder + "\\" + CLIENT_FILE).stdout_text()
        for line in ("fixed.file_version=0.1.0.0", "fixed.product_version=0.1.0.0",
                     f"string.CompanyName={PUBLISHER}", "string.ProductName=QIRO ops",
                     "string.FileVersion=0.1.0", "string.ProductVersion=0.1.0"):
            self.assertIn(line, info.splitlines())

        quiet = registry_values(self.prefix, USER_UNINSTALL_KEY)["QuietUninstallString"]
        uninstaller = quiet.removesuffix(" /S").strip('"')
        self.assertEqual(self.run_wine(uninstaller, "/S").returncode, 0)
        wait_until(self.uninstalled, what="the uninstaller")
        wait_until(lambda: not self.install_folder().exists(), what="the folder to go")
        self.assertFalse((start_menu(self.prefix) / "QIRO ops.lnk").exists())
        self.assertEqual(cookie.read_bytes(), b"logged in")

    def test_uninstall_with_the_box_ticked_deletes_the_data(self):
        self.install_silently(ARGS.setup)
        cookie = self.make_user_data()
        uninstaller = self.start_wine(self.install_folder() / "uninstall.exe")
        title = "QIRO ops Uninstall"
        self.assertEqual(self.probe("click", title, "Also delete my QIRO ops data", "60"),
                         (0, "clicked"))
        self.assertEqual(self.probe("click", title, "1", "30"), (0, "clicked"))
        wait_until(self.uninstalled, what="the uninstaller")
        self.assertEqual(self.probe("click", title, "1", "60"), (0, "clicked"))  # Close
        uninstaller.communicate(timeout=120)
        wait_until(lambda: not cookie.exists(), what="the data to go")
        self.assertFalse((self.local() / DATA_FOLDER).exists())


class Msi(PrefixTest):
    def products(self):
        found = {}
        for key in registry_subkeys(self.prefix, MACHINE_UNINSTALL_KEY):
            values = registry_values(self.prefix, key) or {}
            if values.get("DisplayName") == "QIRO ops":
                found[key] = values
        return found

    def msiexec(self, *args):
        result = self.run_wine("msiexec", *args)
        self.assertEqual(result.returncode, 0, result.stdout_text() + result.stderr_text())

    def test_install_major_upgrade_and_removal(self):
        older = build_installers(ARGS.builder, ARGS.inputs, temporary_folder(self),
                                 version="0.0.9")["msi"]
        self.msiexec("/i", windows_path(older), "/qn")
        self.assertEqual([v["DisplayVersion"] for v in self.products().values()], ["0.0.9"])

        self.msiexec("/i", windows_path(ARGS.msi), "/qn")
        products = list(self.products().values())
        self.assertEqual(len(products), 1, "the older product is replaced")
        self.assertEqual((products[0]["DisplayVersion"], products[0]["Publisher"]),
                         (VERSION, PUBLISHER))
        folder = wh.drive_c(self.prefix) / "Program Files" / "QIRO ops"
        self.assertEqual(sorted(p.name for p in folder.iterdir()), [CLIENT_FILE, HELPER_FILE])
        self.assertEqual((folder / CLIENT_FILE).read_bytes(), CLIENT.read_bytes())
        self.assertEqual((folder / HELPER_FILE).read_bytes(), HELPER.read_bytes())
        link = shortcut(start_menu(self.prefix) / "QIRO ops.lnk")
        self.assertEqual(link["target"], "C:\\Program Files\\QIRO ops\\" + CLIENT_FILE)

        self.msiexec("/x", windows_path(ARGS.msi), "/qn")
        self.assertEqual(self.products(), {})
        self.assertFalse((folder / CLIENT_FILE).exists())
        self.assertFalse((start_menu(self.prefix) / "QIRO ops.lnk").exists())


PUBLISHER_SUBJECT = "/O=QIRO ops GmbH/CN=QIRO ops GmbH"
# A password no tool's output or file could contain by chance.
PASSWORD = "Q7-correct horse battery staple-31"
SIGNING_TOOLS = ["osslsigncode", "openssl", "makensis", "wixl"]


def make_signing_folder(prefix=None):
    """A folder with a test root (trusted in `prefix` when given), a code-signing certificate
    of the publisher under it in a PKCS#12 file protected by PASSWORD, and the password file."""
    work = pathlib.Path(subprocess.check_output(["mktemp", "-d"], text=True).strip())
    certificates = Certificates(work)
    root = certificates.root("signing-root", "QIRO Test Signing Root")
    if prefix is not None:
        result = wh.run(prefix, ARGS.probe, ["trust", windows_path(root)])
        assert result.returncode == 0, result.stdout_text()
    certificates.signer("publisher", PUBLISHER_SUBJECT, "signing-root")
    password_file = work / "password"
    password_file.write_text(PASSWORD + "\n")
    password_file.chmod(0o600)
    return work, certificates, password_file


class Signing(PrefixTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        try:
            cls.sign_everything()
        except BaseException:
            PrefixTest.tearDownClass.__func__(cls)
            raise

    @classmethod
    def sign_everything(cls):
        cls.work, cls.certificates, password_file = make_signing_folder(cls.prefix)
        cls.root_pem = cls.certificates.pem("signing-root")
        cls.tools = RecordedTools(cls.work, SIGNING_TOOLS)
        cls.password_file = password_file
        cls.pkcs12 = cls.certificates.pkcs12("publisher", "signing-root", password_file)
        with TimestampAuthority(cls.certificates, "signing-root") as stamps:
            cls.built = run_builder(ARGS.builder, ARGS.inputs, cls.work / "signed",
                                    cls.tools.env, sign_pkcs12=cls.pkcs12,
                                    sign_password_file=password_file, sign_timestamp=stamps.url())
        assert cls.built.returncode == 0, cls.built.stdout + cls.built.stderr
        base = cls.work / "signed" / f"qiro-ops-desktop-{VERSION}-x64"
        cls.setup = base.with_name(base.name + "-setup.exe")
        cls.msi = base.with_name(base.name + ".msi")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)
        super().tearDownClass()

    def assert_signed(self, path: pathlib.Path, timestamp="ok"):
        self.assertEqual(authenticode(path, self.root_pem),
                         {"verified": "yes", "digest": "SHA256", "signer": PUBLISHER_SUBJECT,
                          "timestamp": timestamp}, path.name)

    def assert_trusted_under_wine(self, path: pathlib.Path):
        result = self.run_wine(ARGS.probe, "signature", windows_path(path), PUBLISHER)
        self.assertEqual((result.returncode, result.stdout_text().strip()),
                         (0, f"signed by {PUBLISHER}"), path.name)

    def assert_the_build_file_signed(self, installed: pathlib.Path, built: pathlib.Path):
        """Signing added a signature and a new checksum and changed nothing else: version
        information, icons and manifest are the build's."""
        original = without_checksum(built.read_bytes())
        self.assertEqual(strip_padding(without_signature(installed.read_bytes()), len(original)),
                         original, installed.name)

    def test_the_password_is_never_on_a_command_line_in_the_output_or_in_a_package(self):
        lines = self.tools.command_lines()
        signing = [line for line in lines if line.startswith("osslsigncode <sign>")]
        self.assertTrue(signing and all("<-readpass>" in line for line in signing), lines)
        self.assertEqual([line for line in lines if PASSWORD in line], [])
        self.assertNotIn(PASSWORD, self.built.stdout + self.built.stderr)
        for package in (self.setup, self.msi):
            self.assertNotIn(PASSWORD.encode(), package.read_bytes(), package.name)

    def test_every_file_of_the_setup_is_signed_and_otherwise_unchanged(self):
        self.assert_signed(self.setup)
        self.assert_trusted_under_wine(self.setup)
        self.assertEqual(self.run_wine(self.setup, "/S").returncode, 0)
        folder = self.local() / "Programs" / "QIRO ops"
        for name in (CLIENT_FILE, HELPER_FILE, "uninstall.exe"):
            with self.subTest(name):
                self.assert_signed(folder / name)
                self.assert_trusted_under_wine(folder / name)
        self.assert_the_build_file_signed(folder / CLIENT_FILE, CLIENT)
        self.assert_the_build_file_signed(folder / HELPER_FILE, HELPER)
        info = self.run_wine(ARGS.version_probe, windows_path(folder / CLIENT_FILE)).stdout_text()
        for line in ("fixed.file_version=0.1.0.0", f"string.CompanyName={PUBLISHER}",
                     "string.ProductName=QIRO ops", "string.ProductVersion=0.1.0"):
            self.assertIn(line, info.splitlines())
        # The signed uninstaller still runs (NSIS checks its own data after the signature).
        self.assertEqual(self.run_wine(folder / "uninstall.exe", "/S").returncode, 0)
        wait_until(lambda: not folder.exists(), what="the uninstaller")

    def test_the_msi_and_every_file_it_installs_are_signed(self):
        self.assert_signed(self.msi)
        result = self.run_wine("msiexec", "/i", windows_path(self.msi), "/qn")
        self.assertEqual(result.returncode, 0, result.stdout_text() + result.stderr_text())
        folder = wh.drive_c(self.prefix) / "Program Files" / "QIRO ops"
        for name, built in ((CLIENT_FILE, CLIENT), (HELPER_FILE, HELPER)):
            with self.subTest(name):
                self.assert_signed(folder / name)
                self.assert_trusted_under_wine(folder / name)
                self.assert_the_build_file_signed(folder / name, built)
        self.assertEqual(self.run_wine("msiexec", "/x", windows_path(self.msi), "/qn").returncode,
                         0)

    def test_an_older_pkcs12_file_without_a_time_stamp_server_signs_too(self):
        # RC2-encrypted, as older Windows certificate stores export it; OpenSSL 3 reads it only
        # with its legacy provider.
        legacy = self.work / "legacy.p12"
        done = subprocess.run(
            ["openssl", "pkcs12", "-export", "-legacy", "-inkey", str(self.work / "publisher.key"),
             "-in", str(self.work / "publisher.pem"), "-certfile", str(self.root_pem),
             "-passout", f"file:{self.password_file}", "-out", str(legacy)],
            capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stderr)
        built = build_installers(ARGS.builder, ARGS.inputs, temporary_folder(self),
                                 sign_pkcs12=legacy, sign_password_file=self.password_file)
        for path in built.values():
            self.assert_signed(path, timestamp="none")

    def test_the_unsigned_build_carries_no_signature(self):
        for path in (ARGS.setup, CLIENT, HELPER):
            with self.subTest(path.name):
                result = self.run_wine(ARGS.probe, "signature", windows_path(path), PUBLISHER)
                self.assertEqual((result.returncode, result.stdout_text().strip()),
                                 (1, "refused: it is not signed"))
        self.assertNotEqual(authenticode(ARGS.msi, self.root_pem)["verified"], "yes")


class SigningRefusals(unittest.TestCase):
    """No prefix needed: every refusal comes before anything is signed or packed."""

    @classmethod
    def setUpClass(cls):
        cls.work, certificates, cls.password_file = make_signing_folder()
        cls.tools = RecordedTools(cls.work, SIGNING_TOOLS)
        root = "signing-root"
        cls.good = certificates.pkcs12("publisher", root, cls.password_file)
        cls.wrong_password = cls.work / "wrong-password"
        cls.wrong_password.write_text("not " + PASSWORD + "\n")
        certificates.dated_signer("expired", PUBLISHER_SUBJECT, root, "20200101000000Z",
                                  "20200201000000Z")
        certificates.dated_signer("future", PUBLISHER_SUBJECT, root, "20990101000000Z",
                                  "20991231000000Z")
        certificates.dated_signer("no-code-signing", PUBLISHER_SUBJECT, root, "20200101000000Z",
                                  "20991231000000Z", extensions="plain")
        cls.pkcs12 = {name: certificates.pkcs12(name, root, cls.password_file)
                      for name in ("expired", "future", "no-code-signing")}
        cls.not_pkcs12 = certificates.pem(root)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def test_a_certificate_that_cannot_sign_stops_the_build_and_loses_nothing(self):
        # openssl ca puts the subject's names in its policy's order.
        subject = "CN = QIRO ops GmbH, O = QIRO ops GmbH"
        cases = [
            ("a wrong password", self.good, self.wrong_password,
             f"sign-file: the password in {self.wrong_password} does not open the certificate "
             f"{self.good}"),
            ("an expired certificate", self.pkcs12["expired"], self.password_file,
             f"sign-file: the signing certificate \"{subject}\" in {self.pkcs12['expired']} "
             "expired on Feb  1 00:00:00 2020 GMT"),
            ("a certificate not yet valid", self.pkcs12["future"], self.password_file,
             f"sign-file: the signing certificate \"{subject}\" in {self.pkcs12['future']} is "
             "not valid before Jan  1 00:00:00 2099 GMT"),
            ("a certificate not made for code signing", self.pkcs12["no-code-signing"],
             self.password_file,
             f"sign-file: the certificate \"{subject}\" in {self.pkcs12['no-code-signing']} is "
             "not made for code signing (extended key usage)"),
            ("no PKCS#12 file", self.not_pkcs12, self.password_file,
             f"sign-file: {self.not_pkcs12} is not a PKCS#12 file that openssl can read:"),
            ("a missing password file", self.good, self.work / "absent",
             f"sign-file: the password file {self.work / 'absent'} cannot be read"),
            ("no password file named", self.good, None,
             "build-installers: signing needs sign_password_file="),
        ]
        for name, pkcs12, password_file, message in cases:
            with self.subTest(name):
                out = temporary_folder(self)
                earlier = out / f"qiro-ops-desktop-{VERSION}-x64-setup.exe"
                earlier.write_bytes(b"an earlier build")
                keys = {"sign_pkcs12": pkcs12}
                if password_file is not None:
                    keys["sign_password_file"] = password_file
                self.tools.log.unlink(missing_ok=True)
                done = run_builder(ARGS.builder, ARGS.inputs, out, self.tools.env, **keys)
                self.assertNotEqual(done.returncode, 0)
                self.assertEqual(done.stdout, "")
                self.assertTrue(done.stderr.strip().startswith(message), done.stderr)
                self.assertEqual(len(done.stderr.strip().splitlines()), 1, done.stderr)
                self.assertNotIn(PASSWORD, done.stderr)
                self.assertEqual(sorted(p.name for p in out.iterdir()), [earlier.name])
                self.assertEqual(earlier.read_bytes(), b"an earlier build")
                self.assertEqual([line for line in self.tools.command_lines()
                                  if not line.startswith("openssl")], [])


MESSAGE_START = "QIRO ops needs the Microsoft Edge WebView2 Runtime, which is not installed. "
MESSAGE_END = (" Please download and install the runtime from "
               "https://developer.microsoft.com/microsoft-edge/webview2/ before you start QIRO ops.")


class WebView2Step(PrefixTest):
    runtime = False

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.work = pathlib.Path(subprocess.check_output(["mktemp", "-d"], text=True).strip())
        certificates = Certificates(cls.work)
        trusted = certificates.root("test-root", "QIRO Test Root")
        certificates.root("stranger-root", "Stranger Root")
        microsoft = certificates.signer(
            "microsoft", "/C=US/ST=Washington/L=Redmond/O=Microsoft Corporation/"
            "CN=Microsoft Corporation", "test-root")
        someone = certificates.signer("someone", "/CN=Someone Else", "test-root")
        impostor = certificates.signer("impostor", "/O=Microsoft Corporation/"
                                       "CN=Microsoft Corporation", "stranger-root")
        result = wh.run(cls.prefix, ARGS.probe, ["trust", windows_path(trusted)])
        assert result.returncode == 0, result.stdout_text()
        stand_in = ARGS.bootstrapper
        signed = certificates.sign(microsoft, stand_in, cls.work / "signed.exe")
        tampered = bytearray(signed)
        tampered[0x400] ^= 0xFF  # inside the hashed part of the image
        cls.server = DownloadServer().__enter__()
        cls.server.files = {
            "/unsigned.exe": stand_in.read_bytes(),
            "/signed.exe": signed,
            "/someone.exe": certificates.sign(someone, stand_in, cls.work / "someone.exe"),
            "/impostor.exe": certificates.sign(impostor, stand_in, cls.work / "impostor.exe"),
            "/tampered.exe": bytes(tampered),
            "/fwlink": ("redirect", "/signed.exe"),
        }
        cls.log = cls.work / "bootstrapper.log"

    @classmethod
    def tearDownClass(cls):
        cls.server.__exit__(None, None, None)
        shutil.rmtree(cls.work, ignore_errors=True)
        super().tearDownClass()

    def setUp(self):
        # No runtime and no earlier bootstrapper run at the start of each case.
        self.run_wine("reg", "delete", r"HKCU\Software\Microsoft\EdgeUpdate", "/f")
        shutil.rmtree(self.local() / "Microsoft" / "EdgeWebView", ignore_errors=True)
        self.log.unlink(missing_ok=True)
        self.server.requests.clear()

    def env(self, **extra):
        return {"QIRO_TEST_BOOTSTRAPPER_LOG": windows_path(self.log), **extra}

    def bootstrapper_runs(self):
        if not self.log.exists():
            return []
        return [line.split('" ', 1)[1] if '" ' in line else line
                for line in self.log.read_text(errors="replace").splitlines() if line.strip()]

    def test_the_helper_runs_only_a_bootstrapper_signed_by_microsoft(self):
        cases = [
            ("unsigned", "/unsigned.exe", {}, 11,
             "Its downloaded setup was not run because its signature cannot be trusted: "
             "it is not signed."),
            ("signed by someone else", "/someone.exe", {}, 12,
             "Its downloaded setup was not run because it is not signed by Microsoft: it is "
             "signed by \"Someone Else\", not by \"Microsoft Corporation\"."),
            ("an impostor under an unknown root", "/impostor.exe", {}, 11,
             "Its downloaded setup was not run because its signature cannot be trusted: its "
             "certificate chain does not reach a root that this computer trusts."),
            ("changed after signing", "/tampered.exe", {}, 11,
             "Its downloaded setup was not run because its signature cannot be trusted: it was "
             "changed after it was signed."),
            ("not there", "/missing.exe", {}, 10,
             "Its setup could not be downloaded: the server answered with status 404."),
            ("signed, but failing", "/signed.exe", {"QIRO_TEST_BOOTSTRAPPER_EXIT": "5"}, 13,
             "Its setup failed: it ended with exit code 5."),
        ]
        for name, path, extra, code, reason in cases:
            with self.subTest(name):
                self.setUp()
                result = self.run_wine(HELPER, "--quiet", "--download", self.server.url(path),
                                       env=self.env(**extra))
                self.assertEqual((result.returncode, result.stdout_text()),
                                 (code, MESSAGE_START + reason + MESSAGE_END + "\n"))
                expected_runs = ["/silent /install"] if extra else []
                self.assertEqual(self.bootstrapper_runs(), expected_runs)

        with self.subTest("signed by the trusted test certificate, behind a redirect"):
            self.setUp()
            result = self.run_wine(HELPER, "--quiet", "--download", self.server.url("/fwlink"),
                                   env=self.env())
            self.assertEqual((result.returncode, result.stdout_text()), (
                0, "The Microsoft Edge WebView2 Runtime 120.0.2210.91 was installed.\n"))
            self.assertEqual(self.bootstrapper_runs(), ["/silent /install"])
            self.assertEqual(self.server.requests, ["/fwlink", "/signed.exe"])

        with self.subTest("a runtime is there: nothing is downloaded"):
            self.server.requests.clear()
            result = self.run_wine(HELPER, "--quiet", "--download", self.server.url("/signed.exe"),
                                   env=self.env())
            self.assertEqual((result.returncode, result.stdout_text()), (
                0, "The Microsoft Edge WebView2 Runtime 120.0.2210.91 is installed.\n"))
            self.assertEqual(self.server.requests, [])

    def test_the_setup_tells_the_user_and_still_installs(self):
        variant = build_installers(ARGS.builder, ARGS.inputs, temporary_folder(self),
                                   download=self.server.url("/someone.exe"))["setup"]
        setup = self.start_wine(variant, env=self.env())
        title = "QIRO ops Setup"
        self.assertEqual(self.probe("click", title, "1", "60"), (0, "clicked"))  # Install
        code, text = self.probe("message", title, "120")
        self.assertEqual(code, 0, text)
        self.assertEqual(text, "text " + MESSAGE_START + "Its downloaded setup was not run "
                         "because it is not signed by Microsoft: it is signed by \"Someone "
                         "Else\", not by \"Microsoft Corporation\"." + MESSAGE_END)
        self.assertEqual(self.probe("click", title, "1", "60"), (0, "clicked"))  # Finish
        setup.communicate(timeout=120)
        self.assertEqual(setup.returncode, 0)
        installed = self.local() / "Programs" / "QIRO ops" / CLIENT_FILE
        self.assertEqual(installed.read_bytes(), CLIENT.read_bytes())
        self.assertEqual(self.bootstrapper_runs(), [])

    def test_a_silent_setup_never_waits_and_runs_only_the_signed_bootstrapper(self):
        folder = temporary_folder(self)
        for name, path, runs in (("unsigned", "/unsigned.exe", []),
                                 ("signed", "/signed.exe", ["/silent /install"])):
            with self.subTest(name):
                self.setUp()
                variant = build_installers(ARGS.builder, ARGS.inputs, folder / name,
                                           download=self.server.url(path))
                result = self.run_wine(variant["setup"], "/S", env=self.env(), timeout=120)
                self.assertEqual(result.returncode, 0)
                self.assertEqual(self.server.requests, [path])
                self.assertEqual(self.bootstrapper_runs(), runs)

    def test_the_msi_is_quiet_under_qn_and_tells_the_user_otherwise(self):
        variant = build_installers(ARGS.builder, ARGS.inputs, temporary_folder(self),
                                   download=self.server.url("/unsigned.exe"))["msi"]
        result = self.run_wine("msiexec", "/i", windows_path(variant), "/qn", env=self.env(),
                               timeout=120)
        self.assertEqual(result.returncode, 0)
        self.assertEqual(self.server.requests, ["/unsigned.exe"])
        self.assertTrue((wh.drive_c(self.prefix) / "Program Files" / "QIRO ops" /
                         CLIENT_FILE).exists())
        self.assertEqual(self.run_wine("msiexec", "/x", windows_path(variant), "/qn").returncode,
                         0)

        installer = self.start_wine("msiexec", "/i", windows_path(variant), env=self.env())
        code, text = self.probe("message", "QIRO ops setup", "120")
        self.assertEqual(code, 0, text)
        self.assertEqual(text, "text " + MESSAGE_START + "Its downloaded setup was not run "
                         "because its signature cannot be trusted: it is not signed." +
                         MESSAGE_END)
        installer.communicate(timeout=120)
        self.assertEqual(installer.returncode, 0)
        self.assertEqual(self.bootstrapper_runs(), [])


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], ARGS.group], verbosity=2)
