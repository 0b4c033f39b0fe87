#!/usr/bin/env python3
"""A booth tablet speaking to a real lenswarden over TCP, run inside a private network namespace.

Usage: tablet_peer.py --program PATH --scenario NAME
The shared proof values come from the environment (TABLET_PROOF_PREFIX, TABLET_PROOF_CONSTANT,
TABLET_HASH_TEMPLATE). Exits 0 when every check of the scenario holds.
"""

import argparse
import hashlib
import json
import os
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time

PORT = 5010
DISCOVERY_PORT = 5500


def run(*command):
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def sha1_upper(text):
    return hashlib.sha1(text.encode("ascii")).hexdigest().upper()


def proof(seed, device_id):
    return sha1_upper(os.environ["TABLET_PROOF_PREFIX"] + seed + os.environ["TABLET_PROOF_CONSTANT"] + device_id)


def check(condition, what):
    if not condition:
        raise AssertionError(what)


def check_jpeg(data, what):
    """The bytes are one whole JPEG: SOI, well-formed segments up to the scan, EOI at the very end."""
    check(len(data) > 4 and data[:2] == b"\xff\xd8", what + ": no JPEG start")
    check(data[-2:] == b"\xff\xd9", what + ": no JPEG end")
    pos = 2
    while True:
        check(pos + 4 <= len(data) and data[pos] == 0xFF, what + ": broken segment at %d" % pos)
        marker = data[pos + 1]
        length = struct.unpack(">H", data[pos + 2:pos + 4])[0]
        if marker == 0xDA:
            return
        pos += 2 + length


class Tablet:
    def __init__(self, host="127.0.0.1", timeout=10.0):
        deadline = time.monotonic() + 15
        while True:
            try:
                self.sock = socket.create_connection((host, PORT), timeout=2)
                break
            except OSError:
                check(time.monotonic() < deadline, "lenswarden does not listen on %d" % PORT)
                time.sleep(0.1)
        self.sock.settimeout(timeout)
        self.pending = b""

    def send_raw(self, data):
        self.sock.sendall(data)

    def send(self, message):
        self.send_raw(json.dumps(message).encode("utf-8") + b"\0")

    def _fill(self):
        chunk = self.sock.recv(65536)
        check(chunk, "lenswarden closed the link")
        self.pending += chunk

    def message(self):
        while b"\0" not in self.pending:
            self._fill()
        text, _, self.pending = self.pending.partition(b"\0")
        return json.loads(text.decode("utf-8"))

    def exact(self, count):
        while len(self.pending) < count:
            self._fill()
        data, self.pending = self.pending[:count], self.pending[count:]
        return data

    def request_raw(self, data):
        self.send_raw(data)
        return self.message()

    def request(self, message):
        self.send(message)
        return self.message()

    def connect(self, device_id="tablet-1", seed="8c1e55", good=True):
        hash_text = proof(seed, device_id) if good else proof(seed + "x", device_id)
        return self.request({"cmd": "Connect", "seed": seed, "hash": hash_text.lower(), "id": device_id,
                             "name": "Booth iPad", "version": "5.2"})

    def close_abruptly(self):
        self.sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        self.sock.close()


def wait_for_camera(tablet):
    """The window's timer opens the simulated camera within its first ticks."""
    deadline = time.monotonic() + 10
    while True:
        answer = tablet.request({"cmd": "SET"})
        if answer == {"msg": "SET"}:
            return
        check(answer == {"error": "camera not connected"}, "unexpected answer %r" % answer)
        check(time.monotonic() < deadline, "the simulated camera never opened")
        time.sleep(0.2)


def scenario_handshake(program, env):
    tablet = Tablet()
    check(tablet.request({"cmd": "GETPHOTO"}) == {"error": "not authorised"}, "command before Connect answered")
    check(tablet.connect(good=False) == {"error": "not authorised"}, "wrong proof accepted")
    check(tablet.request({"cmd": "SET"}) == {"error": "not authorised"}, "refused tablet reached the camera")
    check(tablet.connect() == {"msg": "authorised"}, "right proof refused")
    wait_for_camera(tablet)

    # Broken frames: too short, no "}" before the zero, not JSON; then blanks before a good one.
    # The first answer after them is that of the bad JSON: no broken frame was answered.
    tablet.send_raw(b"{}\0")
    tablet.send_raw(b'{"cmd": "SET"}\n\0')
    check(tablet.request_raw(b'{"cmd": SET}\0') == {"error": "unable to parse JSON"},
          "a broken frame was answered, or bad JSON not reported")
    check(tablet.request_raw(b'   \n{"cmd": "SET", "evf": 1}\0') == {"msg": "SET", "evf": 1}, "SET evf 1")
    deep = b'{"cmd": "SET", "x": ' + b"[" * 100000 + b"]" * 100000 + b"}\0"
    check(tablet.request_raw(deep) == {"error": "unable to parse JSON"}, "deep nesting accepted")
    check(tablet.request({"cmd": "FOCUS"}) == {"error": "unrecognised cmd"}, "unknown cmd")
    check(tablet.request({"value": 1}) == {"error": "expecting JSON cmd"}, "message without cmd")

    # A wrong Connect from the authorised tablet withdraws the authorisation.
    check(tablet.connect(good=False) == {"error": "not authorised"}, "second wrong proof accepted")
    check(tablet.request({"cmd": "GETEVF"}) == {"error": "not authorised"}, "authorisation kept")
    check(tablet.connect() == {"msg": "authorised"}, "re-authorisation refused")
    return tablet


def scenario_camera(program, env):
    tablet = Tablet()
    check(tablet.connect() == {"msg": "authorised"}, "right proof refused")
    wait_for_camera(tablet)
    check(tablet.request({"cmd": "SET", "tv": "1/125", "av": "5.6", "iso": "400", "wb": "Daylight", "evf": 1})
          == {"msg": "SET", "evf": 1}, "SET with evf")

    sizes = []
    started = time.monotonic()
    for index in range(120):
        header = tablet.request({"cmd": "GETEVF", "extFlashMode": 0})
        check(list(header) == ["EvfFrame"], "frame header %r" % header)
        frame = tablet.exact(header["EvfFrame"])
        check_jpeg(frame, "live-view frame %d" % index)
        sizes.append(len(frame))
    elapsed = time.monotonic() - started
    print("GETEVF: %d frames in %.3f s (%.1f frames/s)" % (len(sizes), elapsed, len(sizes) / elapsed))
    check(len(set(sizes)) > 1, "live view serves one frame only")

    answer = tablet.request({"cmd": "TAKEPHOTO", "evf": 0, "tv": "1/60"})
    check(answer == {"cmd": "TAKEPHOTO", "evf": 0}, "TAKEPHOTO answer %r" % answer)
    deadline = time.monotonic() + 5
    while True:
        header = tablet.request({"cmd": "GETPHOTO"})
        if "Photo" in header:
            break
        check(header == {"error": "unable to get photo"}, "GETPHOTO answer %r" % header)
        check(time.monotonic() < deadline, "the photo never arrived")
        time.sleep(0.1)
    photo = tablet.exact(header["Photo"])
    check_jpeg(photo, "photo")
    check(len(photo) > 10000, "photo of %d bytes" % len(photo))
    check(tablet.request({"cmd": "GETPHOTO"}) == {"error": "unable to get photo"}, "photo delivered twice")

    # A screenshot announced too small to be a picture reads nothing: the next message is served.
    tablet.send({"SCREEN": 1024})
    check(tablet.request({"cmd": "GETPHOTO"}) == {"error": "unable to get photo"},
          "a small screenshot header swallowed the message after it")
    # A real one is read by its count, whatever its bytes look like.
    tablet.send({"SCREEN": len(photo)})
    tablet.send_raw(photo)
    tablet.send({"cmd": "STATUS", "battery": 50, "batteryState": "charging", "freeStorage": 3000,
                 "totalStorage": 15000, "status": "ready", "touchscreenActions": ["Start", "Print"]})
    check(tablet.request({"cmd": "SET", "evf": 0}) == {"msg": "SET", "evf": 0},
          "screenshots or STATUS were answered, or the link was lost after them")
    return tablet


def scenario_dead_peer(program, env):
    # A tablet dies half way through a message; the next one is served.
    first = Tablet()
    check(first.connect("tablet-1") == {"msg": "authorised"}, "first tablet refused")
    first.send_raw(b'{"cmd": "GETEV')
    first.close_abruptly()
    second = Tablet()
    check(second.connect("tablet-2") == {"msg": "authorised"}, "second tablet refused")
    wait_for_camera(second)
    second.close_abruptly()

    # A tablet in another network that vanishes without a word is noticed by keep-alive.
    child = subprocess.Popen(["unshare", "--net", sys.executable, __file__, "--vanishing-tablet"],
                             stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    check(child.stdout.readline().strip() == "ready", "the far tablet did not start")
    run("ip", "link", "add", "v0", "type", "veth", "peer", "name", "v1")
    run("ip", "link", "set", "v1", "netns", str(child.pid))
    run("ip", "addr", "add", "10.77.0.1/24", "dev", "v0")
    run("ip", "link", "set", "v0", "up")
    child.stdin.write("go\n")
    child.stdin.flush()
    check(child.stdout.readline().strip() == "authorised", "the far tablet was not authorised")
    run("ip", "link", "set", "v0", "down")
    started = time.monotonic()
    third = Tablet(timeout=40.0)
    check(third.connect("tablet-3") == {"msg": "authorised"}, "the link stayed with the vanished tablet")
    print("vanished tablet noticed after %.1f s" % (time.monotonic() - started))
    child.kill()
    return third


def vanishing_tablet():
    print("ready", flush=True)
    sys.stdin.readline()
    run("ip", "link", "set", "lo", "up")
    run("ip", "addr", "add", "10.77.0.2/24", "dev", "v1")
    run("ip", "link", "set", "v1", "up")
    tablet = Tablet(host="10.77.0.1")
    print(tablet.connect("far-tablet")["msg"], flush=True)
    sys.stdin.readline()  # stays until the scenario ends it


def discovery_datagrams(receiver, count, timeout):
    found = []
    deadline = time.monotonic() + timeout
    while len(found) < count and time.monotonic() < deadline:
        receiver.settimeout(max(0.1, deadline - time.monotonic()))
        try:
            data, source = receiver.recvfrom(65536)
        except socket.timeout:
            break
        found.append(json.loads(data.decode("utf-8"), object_pairs_hook=list))
    return found


def scenario_broadcast(program, env):
    # Two adapters: every discovery goes to both x.y.z.255 addresses.
    receiver = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    receiver.bind(("0.0.0.0", DISCOVERY_PORT))
    datagrams = discovery_datagrams(receiver, 4, 15)
    check(len(datagrams) >= 4, "only %d discovery datagrams" % len(datagrams))

    for members in datagrams:
        names = [name for name, _ in members]
        values = dict(members)
        expected = ["msg", "version", "build", "computerName", "port", "t", "hash"]
        if "camera" in values:
            expected.append("camera")
        check(names == expected, "member order %r" % names)
        check(values["msg"] == "CAMS" and values["port"] == PORT, "msg or port")
        check(values["version"].startswith("Quillon (Win) "), "version %r" % values["version"])
        template = os.environ["TABLET_HASH_TEMPLATE"]
        check(values["hash"] == sha1_upper(template.replace("%d", str(values["t"]))), "discovery hash")
        check(abs(values["t"] - time.time()) < 30, "discovery time")
    check(datagrams[0] == datagrams[1], "the two adapters got different datagrams")
    with_camera = [dict(m) for m in datagrams if "camera" in dict(m)]
    check(with_camera, "the opened camera was not announced at once")
    check([name for name, _ in with_camera[0]["camera"]] == ["model", "sn", "artist"], "camera members")
    check(dict(with_camera[0]["camera"]) == {"model": "Canon EOS 5D Mark III", "sn": "0000012345",
                                             "artist": "Event Booth"}, "camera %r" % with_camera[0]["camera"])

    tablet = Tablet()
    check(tablet.connect("tablet-77") == {"msg": "authorised"}, "tablet refused")
    datagrams = discovery_datagrams(receiver, 2, 10)
    check(datagrams, "no discovery after authorisation")
    names = [name for name, _ in datagrams[-1]]
    check(names[names.index("hash") + 1] == "connected_to", "connected_to placement %r" % names)
    check(dict(datagrams[-1])["connected_to"] == "tablet-77", "connected_to value")
    return tablet


def scenario_operator(program, env):
    # A second program of the operator's hands the window a touch command for the tablet.
    tablet = Tablet()
    check(tablet.connect() == {"msg": "authorised"}, "tablet refused")
    sent = subprocess.run([program, "--send-touch", "start"], env=env, capture_output=True, text=True, timeout=30)
    check(sent.returncode == 0, "--send-touch failed: %s" % sent.stderr)
    check(tablet.message() == {"cmd": "TOUCH", "value": "start", "mustBeDefined": False}, "touch command")
    refused = subprocess.run([program, "--send-touch", "x" * 5000], env=env, capture_output=True, text=True,
                             timeout=30)
    check(refused.returncode == 1 and "4095" in refused.stderr, "a long command was not refused")
    check("error" in tablet.request({"cmd": "NOPE"}), "the link after the commands")
    return tablet


SCENARIOS = {
    "handshake": (scenario_handshake, []),
    "camera": (scenario_camera, []),
    "dead_peer": (scenario_dead_peer, []),
    "operator": (scenario_operator, []),
    "broadcast": (scenario_broadcast, ["--simulated-model", "Canon EOS 5D Mark III", "--simulated-serial",
                                       "12345", "--simulated-artist", "Event Booth"]),
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program")
    parser.add_argument("--scenario", choices=sorted(SCENARIOS))
    parser.add_argument("--vanishing-tablet", action="store_true")
    args = parser.parse_args()
    if args.vanishing_tablet:
        vanishing_tablet()
        return 0

    run("ip", "link", "set", "lo", "up")
    scenario, options = SCENARIOS[args.scenario]
    if args.scenario == "broadcast":
        for index, (near, far) in enumerate((("b0", "b1"), ("c0", "c1"))):
            run("ip", "link", "add", near, "type", "veth", "peer", "name", far)
            run("ip", "addr", "add", "10.7%d.0.1/24" % index, "dev", near)
            run("ip", "link", "set", near, "up")
            run("ip", "link", "set", far, "up")

    home = tempfile.mkdtemp(prefix="lenswarden-peer-")
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home + "/.config", XDG_DATA_HOME=home + "/.local/share",
               XDG_RUNTIME_DIR=home + "/runtime", QT_QPA_PLATFORM="offscreen")
    os.makedirs(home + "/Documents", exist_ok=True)
    os.makedirs(home + "/runtime", mode=0o700, exist_ok=True)
    log = open(home + "/stderr.txt", "w+b")
    process = subprocess.Popen([args.program, "--simulated-camera"] + options, env=env, stdout=log, stderr=log)
    try:
        scenario(args.program, env)
        check(process.poll() is None, "lenswarden ended during the scenario")
        # Stopped like a service: the window closes the normal way and writes its settings.
        process.send_signal(signal.SIGTERM)
        check(process.wait(10) == 0, "lenswarden did not end cleanly on SIGTERM")
        settings = home + "/.config/QuillonSystems/QuillonRavazForiPadLenswarden/100.reg"
        check(os.path.exists(settings), "settings not saved on SIGTERM")
        with open(settings, encoding="utf-8", errors="replace") as stored:
            text = stored.read()
        for name in ("enableCameraConnection", "logErrorsAndWarningsToFile", "screenshotRefreshInterval", "method",
                     "getUrl", "postUrl", "postPassword", "dropboxPrefix"):
            check('"%s"=' % name in text, "setting %s not saved" % name)
        log.flush()
        log.seek(0)
        trace = log.read().decode("utf-8", "replace")
        check(os.environ["TABLET_PROOF_CONSTANT"] not in trace, "the proof constant reached the trace")
        check(proof("8c1e55", "tablet-1").lower() not in trace, "a tablet's proof reached the trace")
        print("scenario %s passed" % args.scenario)
        return 0
    except (AssertionError, OSError, ValueError) as error:
        log.flush()
        log.seek(0)
        sys.stdout.write(log.read().decode("utf-8", "replace")[-4000:])
        print("FAILED: %s: %s" % (args.scenario, error))
        return 1
    finally:
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
            process.wait(10)


if __name__ == "__main__":
    sys.exit(main())
