"""The Linux packages as a user's system meets them.

Contents: the .deb and the .rpm carry the same files (the .deb also lintian's overrides), the
client is the tested executable stripped and hardened as Debian's hardening-check wants it, the
dependencies come from the executable, the desktop entry and AppStream metadata validate,
lintian reports nothing, StartupWMClass is the class the client's window really has, and the
packages get their checksums beside them. FreshRoot: the .deb installed with apt-get in a fresh
Debian 12 root, the installed client started there shows the start page on the local origin,
and dpkg -r removes every file of the package and leaves the user's data folder alone.

    test_linux_packages.py GROUP --client EXE --deb DEB --rpm RPM --staged DIR
        --fortify-probe EXE --gather gather-packages
"""

import argparse
import configparser
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "e2e"))
from harness import Client, Display, page_text, wait_until  # noqa: E402

parser = argparse.ArgumentParser()
parser.add_argument("group")
for option in ("client", "deb", "rpm", "staged", "fortify-probe", "gather"):
    parser.add_argument("--" + option, required=True, type=pathlib.Path)
ARGS = parser.parse_args()
ID = "de.qiro.ops"
DESKTOP_FILE = f"usr/share/applications/{ID}.desktop"
START_PAGE_TEXT = "Die Desktop-App benötigt eine konfigurierte QIRO ops Web-Adresse."
# What only the .deb carries besides the staged files.
DEB_ONLY = ["/usr/share/lintian/overrides/qiro-ops-desktop"]


def run(*command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, timeout=600, **kwargs)


def staged_files():
    return sorted("/" + str(p.relative_to(ARGS.staged)) for p in ARGS.staged.rglob("*")
                  if p.is_file())


def desktop_entry():
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(ARGS.staged / DESKTOP_FILE)
    return entry["Desktop Entry"]


class Contents(unittest.TestCase):
    def test_both_packages_carry_the_staged_files(self):
        archive = subprocess.run(["dpkg-deb", "--fsys-tarfile", str(ARGS.deb)],
                                 capture_output=True, check=True).stdout
        names = subprocess.run(["tar", "-t"], input=archive, capture_output=True,
                               check=True).stdout
        deb_files = sorted(name.decode()[1:] for name in names.splitlines()
                           if not name.endswith(b"/"))
        rpm_files = [name for name in run("rpm", "-qlp", str(ARGS.rpm)).stdout.splitlines()
                     if not (ARGS.staged / name.lstrip("/")).is_dir()]
        self.assertEqual(deb_files, sorted(staged_files() + DEB_ONLY))
        self.assertEqual(sorted(rpm_files), staged_files())
        self.assertIn("/usr/bin/qiro-ops-desktop", deb_files)
        for size in ("16x16", "24x24", "32x32", "48x48", "64x64", "128x128", "256x256",
                     "128x128@2"):
            self.assertIn(f"/usr/share/icons/hicolor/{size}/apps/{ID}.png", deb_files)

    def test_the_client_is_the_tested_executable_stripped(self):
        with tempfile.TemporaryDirectory() as work:
            stripped = pathlib.Path(work) / "client"
            done = run("strip", "--remove-section=.comment", "--remove-section=.note",
                       "--strip-unneeded", "-o", str(stripped), str(ARGS.client))
            self.assertEqual(done.returncode, 0, done.stderr)
            packaged = ARGS.staged / "usr/bin/qiro-ops-desktop"
            self.assertEqual(packaged.read_bytes(), stripped.read_bytes())
            self.assertEqual(packaged.stat().st_mode & 0o777, 0o755)
            extracted = pathlib.Path(work) / "deb"
            self.assertEqual(run("dpkg-deb", "-x", str(ARGS.deb), str(extracted)).returncode, 0)
            self.assertEqual((extracted / "usr/bin/qiro-ops-desktop").read_bytes(),
                             stripped.read_bytes())

    def test_dependencies_come_from_the_executable(self):
        control = run("dpkg-deb", "-f", str(ARGS.deb), "Package", "Version", "Architecture",
                      "Depends").stdout
        fields = dict(line.split(": ", 1) for line in control.splitlines())
        self.assertEqual((fields["Package"], fields["Version"], fields["Architecture"]),
                         ("qiro-ops-desktop", "0.1.0", "amd64"))
        depends = [item.split(" ")[0] for item in fields["Depends"].split(", ")]
        for library in ("libwebkitgtk-6.0-4", "libgtk-4-1", "libsoup-3.0-0", "libc6",
                        "libstdc++6", "libbrotli1"):
            self.assertIn(library, depends)
        requires = run("rpm", "-qp", "--requires", str(ARGS.rpm)).stdout.splitlines()
        for library in ("libwebkitgtk-6.0.so.4()(64bit)", "libgtk-4.so.1()(64bit)",
                        "libsoup-3.0.so.0()(64bit)", "libbrotlidec.so.1()(64bit)"):
            self.assertIn(library, requires)
        info = run("rpm", "-qp", "--queryformat", "%{NAME} %{VERSION} %{ARCH}", str(ARGS.rpm))
        self.assertEqual(info.stdout, "qiro-ops-desktop 0.1.0 x86_64")

    def test_metadata_validates_and_lintian_reports_nothing(self):
        entry = ARGS.staged / DESKTOP_FILE
        done = run("desktop-file-validate", str(entry))
        self.assertEqual((done.returncode, done.stdout + done.stderr), (0, ""))
        metainfo = ARGS.staged / f"usr/share/metainfo/{ID}.metainfo.xml"
        done = run("appstreamcli", "validate", "--no-net", "--pedantic", str(metainfo))
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertEqual(
            (desktop_entry()["Name"], desktop_entry()["Comment"], desktop_entry()["Icon"],
             desktop_entry()["Exec"]),
            ("QIRO ops", "QIRO ops desktop client", ID, "qiro-ops-desktop"))
        # Not even an informational tag; the one override is explained in docs/deploying.md.
        done = run("lintian", "--display-info", "--show-overrides", str(ARGS.deb))
        tags = [(line[0], line.split(": ")[2].split(" ")[0]) for line in done.stdout.splitlines()
                if line[:2] in ("E:", "W:", "I:", "O:", "X:", "P:")]
        self.assertEqual(tags, [("O", "hardening-no-fortify-functions")], done.stdout)

    def test_the_client_is_hardened_as_shipped(self):
        packaged = ARGS.staged / "usr/bin/qiro-ops-desktop"
        # Fortify Source is judged below; Debian 12's own start-up files (crt1.o, crti.o) carry
        # no control-flow-protection note, so no program linked here can be marked as such.
        done = run("hardening-check", "--nofortify", "--nocfprotection", str(packaged))
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        report = dict(line.strip().split(": ", 1) for line in done.stdout.splitlines()[1:])
        for feature in ("Position Independent Executable", "Stack protected",
                        "Read-only relocations", "Immediate binding", "Stack clash protection"):
            self.assertEqual(report.get(feature), "yes", done.stdout)
        # The flags that built the client fortify a copy whose size is known...
        probe = run(str(ARGS.fortify_probe), "short")
        self.assertEqual((probe.returncode, probe.stdout), (0, "short\n"))
        probe = run(str(ARGS.fortify_probe), "much longer than eight bytes")
        self.assertEqual(probe.returncode, -6, probe.stdout + probe.stderr)  # SIGABRT
        self.assertIn("*** buffer overflow detected ***", probe.stderr)
        # ...and put an end-branch marker at every indirect-branch target, main among them.
        done = run("objdump", "-d", "--no-show-raw-insn", "--disassemble=main", str(ARGS.client))
        body = done.stdout.split("<main>:\n", 1)[-1].splitlines()
        self.assertEqual(body[0].split("\t")[-1].strip() if body else "", "endbr64", done.stdout)

    def test_the_packages_get_their_checksums_beside_them(self):
        with tempfile.TemporaryDirectory() as work:
            out = pathlib.Path(work) / "packages"
            out.mkdir()
            (out / "qiro-ops-desktop_0.0.9_amd64.deb").write_bytes(b"an older package")
            done = run(str(ARGS.gather), str(out), str(ARGS.deb), str(ARGS.rpm))
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertEqual(sorted(p.name for p in out.iterdir()),
                             sorted(["SHA256SUMS", ARGS.deb.name, ARGS.rpm.name]))
            self.assertEqual([line.split("  ", 1)[1] for line in
                              (out / "SHA256SUMS").read_text().splitlines()],
                             [ARGS.deb.name, ARGS.rpm.name])
            done = run("sha256sum", "--check", "--strict", "SHA256SUMS", cwd=out)
            self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
            (out / ARGS.rpm.name).write_bytes(b"changed")
            done = run("sha256sum", "--check", "--strict", "SHA256SUMS", cwd=out)
            self.assertEqual(done.stdout.splitlines(),
                             [f"{ARGS.deb.name}: OK", f"{ARGS.rpm.name}: FAILED"])

    def test_startup_wm_class_is_the_windows_class(self):
        with Display() as display, Client(display, env={"QIRO_OPS_APP_URL": "qiro://localhost/"},
                                           program=str(ARGS.client)) as client:
            window = client.wait_for_window()
            self.assertEqual(window.wm_class(), (ID, ID))
            self.assertEqual(desktop_entry()["StartupWMClass"], window.wm_class()[1])
            window.close()
            self.assertEqual(client.wait(), 0)


class FreshRoot(unittest.TestCase):
    """A minimal Debian 12 root made with debootstrap (kept for a day in /var/tmp), with this
    machine's apt sources, its own mounts of /proc, /sys and /dev, and the root a mount point of
    its own (the engine's sandbox needs one). The client inside it draws on an Xvfb of this
    machine through its socket folder."""

    CACHE = pathlib.Path("/var/tmp/qiro-packaging-bookworm-minbase.tgz")

    def setUp(self):
        self.root = pathlib.Path(tempfile.mkdtemp(prefix="qiro-fresh-root-"))
        self.mounts = []
        self.addCleanup(self.remove_root)
        fresh = self.CACHE.is_file() and time.time() - self.CACHE.stat().st_mtime < 86400
        if fresh:
            self.assertEqual(run("tar", "-C", str(self.root), "-xzf", str(self.CACHE)).returncode, 0)
        else:
            mirror = next(line.split()[1] for line in
                          pathlib.Path("/etc/apt/sources.list.d/debian.sources").read_text()
                          .splitlines() if line.startswith("URIs:"))
            done = run("debootstrap", "--variant=minbase", "bookworm", str(self.root), mirror)
            self.assertEqual(done.returncode, 0, done.stdout[-2000:] + done.stderr[-2000:])
            partial = self.CACHE.with_suffix(".partial")
            run("tar", "-C", str(self.root), "-czf", str(partial), ".")
            partial.replace(self.CACHE)
        shutil.copy("/etc/apt/sources.list.d/debian.sources",
                    self.root / "etc/apt/sources.list.d/debian.sources")
        (self.root / "etc/apt/sources.list").unlink(missing_ok=True)
        for name in ("resolv.conf", "hosts"):
            shutil.copy(f"/etc/{name}", self.root / "etc" / name)
        self.mount(self.root, self.root)
        for folder in ("proc", "sys", "dev", "dev/pts", "tmp/.X11-unix"):
            (self.root / folder).mkdir(parents=True, exist_ok=True)
            self.mount(pathlib.Path("/") / folder, self.root / folder)

    def mount(self, source, target):
        done = run("mount", "--bind", str(source), str(target))
        self.assertEqual(done.returncode, 0, done.stderr)
        self.mounts.append(target)

    def remove_root(self):
        for target in reversed(self.mounts):
            run("umount", "-l", str(target))
        run("rm", "-rf", "--one-file-system", str(self.root))

    def chroot(self, *command, check=True):
        done = run("chroot", str(self.root), "/usr/bin/env", "-i", "PATH=/usr/sbin:/usr/bin:/sbin:/bin",
                   "DEBIAN_FRONTEND=noninteractive", "HOME=/root", *command)
        if check:
            self.assertEqual(done.returncode, 0, done.stdout[-3000:] + done.stderr[-3000:])
        return done

    def test_install_start_and_remove(self):
        shutil.copy(ARGS.deb, self.root / "tmp" / ARGS.deb.name)
        self.chroot("apt-get", "update", "-q")
        self.chroot("apt-get", "install", "-y", "-q", "--no-install-recommends",
                    f"/tmp/{ARGS.deb.name}")
        installed = [path for path in self.chroot("dpkg", "-L", "qiro-ops-desktop").stdout
                     .splitlines() if (self.root / path.lstrip("/")).is_file()]
        self.assertEqual(sorted(installed), sorted(staged_files() + DEB_ONLY))

        with Display() as display:
            client = subprocess.Popen(
                ["chroot", str(self.root), "/usr/bin/env", "-i", "PATH=/usr/bin:/bin",
                 "HOME=/root", "LANG=C.UTF-8", f"DISPLAY={display.name}",
                 "QIRO_OPS_APP_URL=qiro://localhost/", "qiro-ops-desktop"],
                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            try:
                window = wait_until(lambda: next(
                    (w for w in display.toplevel_windows() if w.wm_class() == (ID, ID)), None),
                    timeout=120, what="the installed client's window")
                self.assertEqual(window.title(), "QIRO ops")
                text = wait_until(lambda: (page_text(display, window) or "")
                                  if START_PAGE_TEXT in (page_text(display, window) or "")
                                  else None, timeout=120, what="the start page")
                self.assertIn(START_PAGE_TEXT, text)
                window.close()
                self.assertEqual(client.wait(timeout=60), 0, client.stderr.read())
            finally:
                if client.poll() is None:
                    client.kill()
                    client.wait()
        data = self.root / "root/.local/share" / ID
        self.assertTrue(data.is_dir(), "the client made its data folder")

        self.chroot("dpkg", "-r", "qiro-ops-desktop")
        left = [path for path in installed if os.path.lexists(self.root / path.lstrip("/"))]
        self.assertEqual(left, [])
        self.assertTrue(data.is_dir(), "removing the package keeps the user's data")


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], ARGS.group], verbosity=2)
