"""What the Windows installer tests share: reading what an installation left in a prefix
(registry keys, shortcuts, files), building test variants of the installers, test certificates,
Authenticode signatures as osslsigncode reads them, and a loopback server that stands in for
Microsoft's download address."""

from __future__ import annotations

import http.server
import os
import pathlib
import re
import shutil
import socketserver
import struct
import subprocess
import tempfile
import threading

import wine_harness as wh

CLIENT_FILE = "qiro-ops-desktop.exe"
HELPER_FILE = "qiro-ops-webview2-setup.exe"
USER_UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\de.qiro.ops"
MACHINE_UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"


def wine(prefix, *command, env=None, display=None, timeout=300) -> wh.Result:
    """Runs a Windows program (or Wine's own, such as msiexec) to its end."""
    return wh.run(prefix, command[0], list(command[1:]), env=env, display=display,
                  timeout=timeout)


def windows_path(path: pathlib.Path) -> str:
    """A Unix path as a Windows program under Wine names it (drive Z: is the Unix root)."""
    return "Z:" + str(path).replace("/", "\\")


def registry_values(prefix, key) -> dict[str, str] | None:
    """The values of `key` as regedit shows them ("REG_DWORD" values as 0x... text), or None
    when the key does not exist."""
    result = wine(prefix, "reg", "query", key)
    if result.returncode != 0:
        return None
    values = {}
    for line in result.stdout_text().splitlines():
        parts = line.strip().split(None, 2)
        if len(parts) >= 2 and parts[1].startswith("REG_"):
            values[parts[0]] = parts[2] if len(parts) == 3 else ""
    return values


def registry_subkeys(prefix, key) -> list[str]:
    """The full names of the keys right below `key` (reg prints hives in full)."""
    hives = {"HKLM": "HKEY_LOCAL_MACHINE", "HKCU": "HKEY_CURRENT_USER"}
    hive, _, rest = key.partition("\\")
    full = (hives.get(hive.upper(), hive) + "\\" + rest).upper()
    result = wine(prefix, "reg", "query", key)
    return [line.strip() for line in result.stdout_text().splitlines()
            if line.strip().upper().startswith(full + "\\")]


def shortcut(path: pathlib.Path) -> dict[str, str]:
    """The target, working folder and icon of a shell link (.lnk, MS-SHLLINK)."""
    data = path.read_bytes()
    flags = struct.unpack_from("<I", data, 0x14)[0]
    offset = 0x4C
    if flags & 0x1:  # HasLinkTargetIDList
        offset += 2 + struct.unpack_from("<H", data, offset)[0]
    out = {}
    if flags & 0x2:  # HasLinkInfo
        size, header, _, _, base = struct.unpack_from("<IIIII", data, offset)
        end = data.index(b"\0", offset + base)
        out["target"] = data[offset + base:end].decode("mbcs" if os.name == "nt" else "latin-1")
        offset += size
    unicode = bool(flags & 0x80)
    for bit, name in ((0x4, "name"), (0x8, "relative_path"), (0x10, "working_dir"),
                      (0x20, "arguments"), (0x40, "icon")):
        if flags & bit:
            count = struct.unpack_from("<H", data, offset)[0]
            width = 2 if unicode else 1
            raw = data[offset + 2:offset + 2 + count * width]
            # Wine counts the closing NUL too; Windows does not.
            out[name] = raw.decode("utf-16-le" if unicode else "latin-1").rstrip("\0")
            offset += 2 + count * width
    out["icon_index"] = str(struct.unpack_from("<i", data, 0x38)[0])
    return out


def start_menu(prefix) -> pathlib.Path:
    """The user's Start-menu programs folder; under Wine a per-machine MSI's shortcuts land there
    too."""
    return wh.local_app_data(prefix).parent / "Roaming" / "Microsoft" / "Windows" / \
        "Start Menu" / "Programs"


def install_fake_runtime(prefix, bootstrapper) -> None:
    """A WebView2 runtime the client's check finds, so that no installation here downloads.
    Tried twice: on a loaded machine it has been seen to end at once with a failure and nothing
    on standard error, the one time in many runs."""
    for attempt in range(2):
        result = wine(prefix, bootstrapper, "/silent", "/install")
        if result.returncode == 0:
            return
    raise AssertionError(f"the stand-in bootstrapper ended with {result.returncode:#x} twice: "
                         f"{result.stderr_text()}")


def run_builder(builder, inputs, out: pathlib.Path, env=None,
                **changes) -> subprocess.CompletedProcess:
    """build-installers with the product's inputs, some keys changed or added."""
    extra = [f"{key}={value}" for key, value in changes.items()]
    return subprocess.run([builder, f"out={out}", *inputs, *extra], capture_output=True,
                          text=True, timeout=300, env=env)


def build_installers(builder, inputs, out: pathlib.Path, env=None,
                     **changes) -> dict[str, pathlib.Path]:
    """Test variants of both installers: the product's inputs with some keys changed."""
    done = run_builder(builder, inputs, out, env, **changes)
    assert done.returncode == 0, done.stdout + done.stderr
    version = changes.get("version") or next(i.split("=", 1)[1] for i in inputs
                                             if i.startswith("version="))
    base = out / f"qiro-ops-desktop-{version}-x64"
    return {"setup": base.with_name(base.name + "-setup.exe"),
            "msi": base.with_name(base.name + ".msi")}


class RecordedTools:
    """Stand-ins on PATH for some programs that record every command line they are given and
    then run the real program, so that a test can read what a build passed to them."""

    def __init__(self, folder: pathlib.Path, names: list[str]):
        self.log = folder / "command-lines.log"
        self.folder = folder / "recorded-tools"
        self.folder.mkdir()
        for name in names:
            real = shutil.which(name)
            assert real, f"{name} is missing"
            stand_in = self.folder / name
            stand_in.write_text(
                "#!/bin/sh\n"
                f"{{ printf '%s' {name}; for a in \"$@\"; do printf ' <%s>' \"$a\"; done; "
                f"echo; }} >> '{self.log}'\n"
                f"exec '{real}' \"$@\"\n")
            stand_in.chmod(0o755)
        self.env = {**os.environ, "PATH": f"{self.folder}:{os.environ['PATH']}"}

    def command_lines(self) -> list[str]:
        return self.log.read_text().splitlines() if self.log.exists() else []


class Certificates:
    """A test root and the certificates it or a stranger issues, made with openssl; files
    signed with osslsigncode; a signer's key and chain in a PKCS#12 file as a publisher gets
    them."""

    EXTENSIONS = """
[root]
basicConstraints=critical,CA:TRUE
keyUsage=critical,keyCertSign,cRLSign
subjectKeyIdentifier=hash
[signer]
basicConstraints=critical,CA:FALSE
keyUsage=critical,digitalSignature
extendedKeyUsage=codeSigning
subjectKeyIdentifier=hash
authorityKeyIdentifier=keyid
[tsa]
basicConstraints=critical,CA:FALSE
keyUsage=critical,digitalSignature
extendedKeyUsage=critical,timeStamping
subjectKeyIdentifier=hash
authorityKeyIdentifier=keyid
[plain]
basicConstraints=critical,CA:FALSE
keyUsage=critical,digitalSignature
subjectKeyIdentifier=hash
authorityKeyIdentifier=keyid
"""
    # `openssl ca` issues certificates for any period, past ones too.
    AUTHORITY = """
[ca]
default_ca=test
[test]
database={folder}/index.txt
new_certs_dir={folder}/issued
serial={folder}/serial
default_md=sha256
policy=anything
unique_subject=no
[anything]
commonName=supplied
organizationName=optional
countryName=optional
"""

    def __init__(self, folder: pathlib.Path):
        self.folder = folder
        (folder / "extensions.cnf").write_text(self.EXTENSIONS)
        (folder / "authority.cnf").write_text(self.AUTHORITY.format(folder=folder))
        (folder / "index.txt").write_text("")
        (folder / "serial").write_text("1000\n")
        (folder / "issued").mkdir()

    def _openssl(self, *args):
        done = subprocess.run(["openssl", *args], capture_output=True, text=True, timeout=60)
        assert done.returncode == 0, done.stderr

    def root(self, name: str, common_name: str) -> pathlib.Path:
        key, pem = self.folder / f"{name}.key", self.folder / f"{name}.pem"
        self._openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", str(key),
                      "-out", str(pem), "-days", "2", "-subj", f"/CN={common_name}",
                      "-config", str(self.folder / "extensions.cnf"), "-extensions", "root")
        der = self.folder / f"{name}.der"
        self._openssl("x509", "-in", str(pem), "-outform", "der", "-out", str(der))
        return der

    def signer(self, name: str, subject: str, issuer: str, extensions: str = "signer") -> str:
        key, csr = self.folder / f"{name}.key", self.folder / f"{name}.csr"
        self._openssl("req", "-newkey", "rsa:2048", "-nodes", "-keyout", str(key), "-out",
                      str(csr), "-subj", subject)
        self._openssl("x509", "-req", "-in", str(csr), "-CA", str(self.folder / f"{issuer}.pem"),
                      "-CAkey", str(self.folder / f"{issuer}.key"), "-set_serial",
                      str(abs(hash(name)) % 10**9 + 1), "-out", str(self.folder / f"{name}.pem"),
                      "-days", "2", "-extfile", str(self.folder / "extensions.cnf"),
                      "-extensions", extensions)
        return name

    def dated_signer(self, name: str, subject: str, issuer: str, start: str, end: str,
                     extensions: str = "signer") -> str:
        """A certificate valid from `start` to `end` (YYYYMMDDHHMMSSZ), with the given
        extension section."""
        key, csr = self.folder / f"{name}.key", self.folder / f"{name}.csr"
        self._openssl("req", "-newkey", "rsa:2048", "-nodes", "-keyout", str(key), "-out",
                      str(csr), "-subj", subject)
        self._openssl("ca", "-batch", "-notext", "-config", str(self.folder / "authority.cnf"),
                      "-cert", str(self.folder / f"{issuer}.pem"), "-keyfile",
                      str(self.folder / f"{issuer}.key"), "-in", str(csr), "-out",
                      str(self.folder / f"{name}.pem"), "-startdate", start, "-enddate", end,
                      "-extfile", str(self.folder / "extensions.cnf"), "-extensions", extensions)
        return name

    def pkcs12(self, signer: str, issuer: str, password_file: pathlib.Path) -> pathlib.Path:
        """The signer's key, its certificate and its issuer's, under the password in the
        file's first line."""
        out = self.folder / f"{signer}.p12"
        self._openssl("pkcs12", "-export", "-inkey", str(self.folder / f"{signer}.key"),
                      "-in", str(self.folder / f"{signer}.pem"), "-certfile",
                      str(self.folder / f"{issuer}.pem"), "-passout", f"file:{password_file}",
                      "-out", str(out))
        return out

    def pem(self, name: str) -> pathlib.Path:
        return self.folder / f"{name}.pem"

    def sign(self, signer: str, source: pathlib.Path, target: pathlib.Path) -> bytes:
        done = subprocess.run(
            ["osslsigncode", "sign", "-certs", str(self.folder / f"{signer}.pem"), "-key",
             str(self.folder / f"{signer}.key"), "-h", "sha256", "-in", str(source), "-out",
             str(target)], capture_output=True, text=True, timeout=60)
        assert done.returncode == 0, done.stdout + done.stderr
        return target.read_bytes()


def authenticode(path: pathlib.Path, root_pem: pathlib.Path) -> dict[str, str]:
    """What `osslsigncode verify` finds in a signed file when only `root_pem` is trusted, for
    the signature and its time stamp: "verified" (its final verdict), "digest" (the signature's
    digest algorithm), "signer" (the subject of the signing certificate) and "timestamp" ("ok"
    when a time-stamp server's counter-signature verifies, "none" when there is none)."""
    done = subprocess.run(["osslsigncode", "verify", "-CAfile", str(root_pem), "-TSA-CAfile",
                           str(root_pem), "-in", str(path)],
                          capture_output=True, text=True, timeout=120)
    text = done.stdout + done.stderr
    found = {"verified": "yes" if done.returncode == 0 and text.rstrip().endswith("Succeeded")
             else "no: " + text[-400:]}
    digest = re.search(r"^Message digest algorithm\s*:\s*(\S+)", text, re.M)
    signer = re.search(r"Signer's certificate:.*?Subject: (.*?)$", text, re.S | re.M)
    stamp = re.search(r"^Timestamp Server Signature verification: (.*)$", text, re.M)
    found["digest"] = digest.group(1) if digest else "none"
    found["signer"] = signer.group(1) if signer else "none"
    found["timestamp"] = (stamp.group(1) if stamp else
                          "none" if "Timestamp is not available" in text else "unreadable")
    return found


def _header_fields(image: bytes) -> tuple[int, int]:
    """The offsets of a PE32+ image's checksum and of its certificate table's entry."""
    optional = struct.unpack_from("<I", image, 0x3C)[0] + 24
    assert struct.unpack_from("<H", image, optional)[0] == 0x20B, "not a PE32+ image"
    return optional + 64, optional + 112 + 4 * 8


def without_checksum(image: bytes) -> bytes:
    """The image with its checksum zero (signing computes it anew)."""
    checksum, _ = _header_fields(image)
    plain = bytearray(image)
    struct.pack_into("<I", plain, checksum, 0)
    return bytes(plain)


def without_signature(image: bytes) -> bytes:
    """A signed PE image as it was before osslsigncode signed it, but for its checksum (zero
    here): the certificate table's entry zero again, the table cut off."""
    _, security = _header_fields(image)
    table, size = struct.unpack_from("<II", image, security)
    assert table and size and table + size == len(image), "no certificate table at the end"
    plain = bytearray(without_checksum(image[:table]))
    struct.pack_into("<II", plain, security, 0, 0)
    return bytes(plain)


def strip_padding(signed_plain: bytes, original_length: int) -> bytes:
    """The first `original_length` bytes, after checking that only zeros follow them (the
    certificate table starts on an 8-byte boundary)."""
    assert set(signed_plain[original_length:]) <= {0}, "data between the image and its table"
    return signed_plain[:original_length]


class DownloadServer:
    """A loopback HTTP server in place of Microsoft's download address: `files` maps a path to
    the bytes it serves or to ("redirect", location); every other path is a 404. `requests`
    lists the paths asked for."""

    def __init__(self):
        self.files: dict[str, object] = {}
        self.requests: list[str] = []

    def __enter__(self):
        owner = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def do_GET(self):
                owner.requests.append(self.path)
                answer = owner.files.get(self.path)
                if isinstance(answer, tuple):
                    self.send_response(302)
                    self.send_header("Location", answer[1])
                    self.send_header("Content-Length", "0")
                    self.end_headers()
                elif answer is None:
                    self.send_error(404)
                else:
                    self.send_response(200)
                    self.send_header("Content-Type", "application/octet-stream")
                    self.send_header("Content-Length", str(len(answer)))
                    self.end_headers()
                    self.wfile.write(answer)

        class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
            daemon_threads = True

        self.server = Server(("127.0.0.1", 0), Handler)
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()
        return self

    def url(self, path: str) -> str:
        return f"http://127.0.0.1:{self.server.server_address[1]}{path}"

    def __exit__(self, *exc):
        self.server.shutdown()
        self.server.server_close()


class TimestampAuthority:
    """An RFC 3161 time-stamp server on loopback (openssl ts -reply) with a certificate of its
    own under `issuer`."""

    CONFIG = """
[tsa]
default_tsa=test
[test]
serial={folder}/tsa-serial
signer_digest=sha256
default_policy=1.3.6.1.4.1.55555.1
digests=sha256,sha384,sha512
ess_cert_id_alg=sha256
"""

    def __init__(self, certificates: Certificates, issuer: str):
        self.folder = certificates.folder
        certificates.signer("tsa", "/CN=QIRO Test Time Stamps", issuer, extensions="tsa")
        (self.folder / "tsa.cnf").write_text(self.CONFIG.format(folder=self.folder))
        (self.folder / "tsa-serial").write_text("01\n")

    def __enter__(self):
        owner = self
        lock = threading.Lock()

        class Handler(http.server.BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def do_POST(self):
                query = self.rfile.read(int(self.headers["Content-Length"]))
                with lock, tempfile.TemporaryDirectory() as work:
                    (pathlib.Path(work) / "query").write_bytes(query)
                    done = subprocess.run(
                        ["openssl", "ts", "-reply", "-config", str(owner.folder / "tsa.cnf"),
                         "-queryfile", f"{work}/query", "-signer", str(owner.folder / "tsa.pem"),
                         "-inkey", str(owner.folder / "tsa.key"), "-out", f"{work}/reply"],
                        capture_output=True, timeout=60)
                    reply = (pathlib.Path(work) / "reply").read_bytes() \
                        if done.returncode == 0 else b""
                if not reply:
                    self.send_error(500)
                    return
                self.send_response(200)
                self.send_header("Content-Type", "application/timestamp-reply")
                self.send_header("Content-Length", str(len(reply)))
                self.end_headers()
                self.wfile.write(reply)

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()
        return self

    def url(self) -> str:
        return f"http://127.0.0.1:{self.server.server_address[1]}/"

    def __exit__(self, *exc):
        self.server.shutdown()
        self.server.server_close()


def temporary_folder(test) -> pathlib.Path:
    folder = tempfile.TemporaryDirectory(prefix="qiro-installers-")
    test.addCleanup(folder.cleanup)
    return pathlib.Path(folder.name)
