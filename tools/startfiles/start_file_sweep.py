#!/usr/bin/env python3
"""The start-file sweep: every file a start of the main program reads on a used demo folder,
damaged in each kind, then a start and an orderly end of the program on a copy of that folder.

  start_file_sweep.py [--build DIR] [--full] [--seed N] [--jobs N] [--only NAME] [--kinds K,K]
                      [--table FILE] [--files LIST] [--no-known] [--keep]

  --build DIR   the build folder holding the programs (default: build/ beside the source tree)
  --full        every file in every damage kind (the whole matrix; minutes); without it each
                file is damaged in one kind, rotated by the seed
  --seed N      the rotation's seed (default: taken from the clock); printed at the start
  --jobs N      cases run side by side (default 2)
  --only NAME   only the files whose name (below the program folder) holds NAME
  --kinds K,K   only these damage kinds
  --table FILE  the table (files x damage kinds: silent / lost / INF counts) as Markdown
  --files LIST  the files to damage, one a line, instead of those the program records
  --no-known    ignore known_failures.txt (the table of a build that predates the fixes)
  --keep        keep the folders of failed cases and print where

The files come from the program's own record of what it opens (VELTRAX_START_RECORD), so a
file a later start reads is swept without a line of this script changed. Each case asserts:
the start reaches the retrieval in the usual time and ends with code 0; the file is named in a
notice (or it is one of NOTHING_TO_LOSE below); whenever the end rewrote the damaged file, its
damaged bytes are kept aside (<name>.verworfen); every sound value of the file is still there
after the end; no INF or NaN is written into any file; the bar check of the rings finds no bar that
the damage can have touched (its security's, or every one for merkkurs.da3) and that is not made
of its ticks. known_failures.txt lists (file, kind) members still known to fail:
they are reported, not counted, and a listed member that passes fails the sweep, so the list
only shrinks. Exit code 0 when every case holds."""
import argparse
import bisect
import concurrent.futures
import datetime
import fnmatch
import os
import random
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
KNOWN = os.path.join(HERE, "known_failures.txt")
PROGRAMS = {
    "tixmain": "tixmain/tixmain",
    "qvhapl32": "apps/feedadapter/qvhapl32",
    "vx_demofolder": "tools/demofolder/vx_demofolder",
    "vx_ringpruefung": "tools/ringcheck/vx_ringpruefung",
}

# Damage that needs no notice, because the damaged file is still one the program could have
# written and nothing the user made is lost: (name below the program folder, kind) with the reason.
# "*" stands for every kind.
EMPTY_LIST = "an empty list has no entries: the program itself writes the file empty when there are none"
NOTHING_TO_LOSE = {
    ("laufzeit.dat", "*"): "the time of the last run only, written anew at each start",
    **{(name, "empty"): EMPTY_LIST for name in (
        "spread2.dat", "grafik.dat", "messages2.dat", "makro.dat", "RTKEY.dat", "Rtool.txt", "Rtool1.def",
        "Rtool2.def", "chartty3.dat", "muster.dat", "sort.dat", "sortu0.dat")},
    ("Vudi.dat", "*"): "the start only opens it, and every end writes it anew and empty: no byte of it is ever read",
    ("*/kurs?.rel", "nul-block"): "a ring of NUL bytes is an empty ring, as a new security's: it stores nothing",
    ("*/trades.re2", "nul-block"): "a ring of NUL bytes is an empty ring, as a new security's: it stores nothing",
    ("printer.ini", "empty"): "an empty printer font file stores nothing, as a missing one",
    ("vanaly0.dat", "empty"): "an empty window-place file stores nothing, as a missing one",
    ("wavest1.dat", "empty"): "an empty window-place file stores nothing, as a missing one",
}


# Lines the program computes from the file's other values when it reads it, so that a damaged
# value they rest on changes them too: (file, whether the line of this index, from 0, is one).
DERIVED = {
    # Each style's first line is its height, laid out anew from the fields it shows.
    "I2_styles3.dat": lambda i: i % 102 == 0,
}


def nothing_to_lose(rel, kind):
    for (name, k), why in NOTHING_TO_LOSE.items():
        if fnmatch.fnmatchcase(rel.lower(), name.lower()) and k in ("*", kind):
            return why
    return None


STRUCTURE_KINDS = ["empty", "one-byte", "nul-block", "cut-line", "cut-crlf", "junk", "50mb"]
NUMBER_KINDS = {
    "1e400": "1e400", "-1e39": "-1e39", "NaN": "NaN", "INF": "INF", "1,5": "1,5",
    "2147483648": "2147483648", "empty-field": "",
}
ALL_KINDS = STRUCTURE_KINDS + list(NUMBER_KINDS)
BIG = 50 * 1000 * 1000
NUMBER = re.compile(rb"^\s*-?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?\s*$")
# A value written as no finite number: a whole unquoted field of a line (a text may say "inf").
NONFINITE = re.compile(rb"(?i)^\s*[-+]?(nan|inf|infinity|1\.#inf|1\.#ind)\s*$")
READY = ("Ohne MT", "Mit MT")


def is_text(data):
    if b"\0" in data:
        return False
    printable = sum(1 for b in data if b >= 0x20 or b in (9, 10, 13))
    return printable == len(data)


def lines_of(data):
    """The lines with their ends, so that a line can be replaced and the file put together again."""
    return data.splitlines(keepends=True)


def number_fields(data):
    """(line index, start, end) of every unquoted comma field of the text that is a number."""
    found = []
    for i, line in enumerate(lines_of(data)):
        body = line.rstrip(b"\r\n")
        if b'"' in body:
            continue
        pos = 0
        for field in body.split(b","):
            if NUMBER.match(field):
                s = pos + (len(field) - len(field.lstrip()))
                e = pos + len(field.rstrip())
                found.append((i, s, e))
            pos += len(field) + 1
    return found


def kinds_for(data):
    """The damage kinds that apply to a file of this content."""
    kinds = ["empty", "one-byte", "nul-block", "junk", "50mb"]
    if len(data) > 1:
        kinds.insert(3, "cut-line")
    if is_text(data):
        if data.count(b"\r\n") >= 2:
            kinds.insert(4, "cut-crlf")
        if number_fields(data):
            kinds += list(NUMBER_KINDS)
    return [k for k in ALL_KINDS if k in kinds]


class Damage:
    """A damaged content and what a check needs of it: the line from which the file holds no
    sound value (None: none of the file is sound) and the damaged line (number kinds)."""

    def __init__(self, data, sound_until=None, bad_line=None, what=""):
        self.data, self.sound_until, self.bad_line, self.what = data, sound_until, bad_line, what


def damage(original, kind, rng):
    if kind == "empty":
        return Damage(b"", what="0 bytes")
    if kind == "one-byte":
        return Damage(b"\x01", what="one byte 0x01")
    if kind == "nul-block":
        return Damage(b"\0" * max(len(original), 4096), what=f"{max(len(original), 4096)} NUL bytes")
    if kind == "junk":
        n = max(len(original), 64)
        return Damage(bytes(rng.randrange(256) for _ in range(n)), what=f"{n} bytes of junk")
    if kind == "50mb":
        junk = random.Random(rng.random()).randbytes(BIG - len(original))
        return Damage(original + junk, sound_until=None, what="followed by junk to 50 MB")
    lines = lines_of(original)
    if kind == "cut-line":
        # Inside a line of the second half, never at its end.
        candidates = [i for i, l in enumerate(lines) if len(l.rstrip(b"\r\n")) >= 2] or [len(lines) - 1]
        i = rng.choice(candidates[len(candidates) // 2:])
        body = len(lines[i].rstrip(b"\r\n"))
        cut = max(1, body // 2)
        start = sum(len(l) for l in lines[:i])
        return Damage(original[:start + cut], sound_until=i, what=f"cut inside line {i + 1}")
    if kind == "cut-crlf":
        crs = [m.start() for m in re.finditer(rb"\r\n", original)][:-1]
        pos = rng.choice(crs[len(crs) // 2:])
        i = original[:pos].count(b"\n")
        # The line ending in the CR is whole but for its LF: the cut is in its end.
        return Damage(original[:pos + 1], sound_until=i, what=f"cut between CR and LF of line {i + 1}")
    fields = number_fields(original)
    i, s, e = rng.choice(fields)
    line = lines[i]
    new = line[:s] + NUMBER_KINDS[kind].encode() + line[e:]
    out = b"".join(lines[:i] + [new] + lines[i + 1:])
    return Damage(out, sound_until=len(lines), bad_line=i, what=f"line {i + 1}: {line[s:e].decode()!r} -> {NUMBER_KINDS[kind]!r}")


def wait_for(cond, seconds, step=0.05):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if cond():
            return True
        time.sleep(step)
    return cond()


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return None


def pids_of(exe, folder):
    found = []
    real_exe, real_folder = os.path.realpath(exe), os.path.realpath(folder)
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            if os.readlink(f"/proc/{name}/exe") == real_exe and os.readlink(f"/proc/{name}/cwd") == real_folder:
                found.append(int(name))
        except OSError:
            pass
    return found


class Sweep:
    def __init__(self, build, tmp, keep):
        self.build, self.tmp, self.keep = build, tmp, keep
        self.ready_seconds = 0.0

    def program(self, name):
        return os.path.join(self.build, PROGRAMS[name])

    def env(self, case):
        env = dict(os.environ)
        for k in ("DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY"):
            env.pop(k, None)
        env["QT_QPA_PLATFORM"] = "offscreen"
        for sub in ("bus", "rt"):
            os.makedirs(os.path.join(case, sub), mode=0o700, exist_ok=True)
        env["VELTRAX_BUS_DIR"] = os.path.join(case, "bus")
        env["XDG_RUNTIME_DIR"] = os.path.join(case, "rt")
        env["VELTRAX_LIB_DIR"] = os.path.join(self.build, "lib")
        env["VELTRAX_START_RECORD"] = os.path.join(case, "record")
        return env

    def run(self, case, folder, wait_read=None, limit=60):
        """A start on folder up to the retrieval, then the orderly end by SIGTERM. Returns
        (seconds to the retrieval or None, exit code or None, the record's lines)."""
        env = self.env(case)
        record = env["VELTRAX_START_RECORD"]
        log = os.path.join(folder, "Tix32.Log")
        start = time.monotonic()
        p = subprocess.Popen([self.program("tixmain"), "DEMO"], cwd=folder, env=env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def ready():
            text = read(log) or b""
            return any(r.encode() in text for r in READY)
        seconds = time.monotonic() - start if wait_for(lambda: p.poll() is not None or ready(), limit) and ready() else None
        if p.poll() is None:
            if wait_read:
                wait_for(lambda: wait_read.encode() in (read(record) or b""), 5)
            time.sleep(1.0)
            p.send_signal(signal.SIGTERM)
        try:
            code = p.wait(timeout=60)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()
            code = None
        for pid in pids_of(self.program("qvhapl32"), folder):
            try:
                os.kill(pid, signal.SIGKILL)
            except OSError:
                pass
        text = (read(record) or b"").decode("utf-8", "replace")
        return seconds, code, text.splitlines()

    def prepare(self):
        """The used demo folder: made, started and ended once (its end writes the setup, the
        lists and the last prices a start of a folder in use reads), its log removed."""
        used = os.path.join(self.tmp, "used")
        subprocess.run([self.program("vx_demofolder"), "--verlauf", used], check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, env=self.env(os.path.join(self.tmp, "prep")))
        os.symlink(self.program("qvhapl32"), os.path.join(used, "qvhapl32"))
        open(os.path.join(used, "logon.dat"), "w").close()
        seconds, code, _ = self.run(os.path.join(self.tmp, "prep"), used)
        if seconds is None or code != 0:
            sys.exit(f"start_file_sweep: the undamaged first start failed (ready {seconds}, code {code})")
        os.remove(os.path.join(used, "Tix32.Log"))
        self.used = used
        # Every case starts in a later minute than the bar the first start's end left in
        # progress; so does the undamaged start, so that what that bar's resumption does is
        # the same in both and not put down to a damaged file.
        self.prepared = time.time()
        ended = time.localtime().tm_min
        wait_for(lambda: time.localtime().tm_min != ended, 61, step=0.2)
        # The undamaged start on a copy: the files it reads, its time and what its end leaves.
        base = os.path.join(self.tmp, "base")
        folder = self.copy(base)
        seconds, code, record = self.run(base, folder)
        if seconds is None or code != 0:
            sys.exit(f"start_file_sweep: the undamaged start failed (ready {seconds}, code {code})")
        self.ready_seconds = seconds
        self.base = folder
        self.base_rings = self.rings(folder)
        real = os.path.realpath(folder) + "/"
        files = []
        for line in record:
            if not line.startswith("L "):
                continue
            path = line[2:]
            if not path.startswith(real):
                continue
            rel = path[len(real):]
            name = os.path.basename(rel)
            if name.startswith(".") or ".verworfen" in name.lower() or rel == "Tix32.Log":
                continue
            files.append(rel)
        return files

    def copy(self, case):
        folder = os.path.join(case, "prog")
        shutil.copytree(self.used, folder, symlinks=True)
        return folder

    def bar_faults(self, rel, folder, taken=()):
        """The ring check's faults the damaged file can have caused: those of the security whose
        folder holds it, or of every security for the file of the last prices and the bars in
        progress. Other files feed no bar; the bars' own faults at an end are another matter.
        taken: the times of the ticks the damage took from a tick ring."""
        if rel.lower() == "merkkurs.da3":
            owner = ""
        elif "/" in rel:
            owner = rel.split("/", 1)[0] + " "
        else:
            return []
        spans = os.path.join(folder, os.pardir, "bars.txt")
        code, text = self.rings(folder, spans if taken else None)
        if code == 0:
            return []
        # A bar whose span held ticks the damage took is made of more ticks than the ring has
        # left: its comparison with them tells nothing (the ticks' loss is named with the file).
        not_judged = set()
        for line in (read(spans) or b"").decode("utf-8", "replace").splitlines():
            f = line.split(";")
            if len(f) != 6 or f[5] != "x" or not owner.startswith(f[0] + " "):
                continue
            von, ende = float(f[3]), float(f[4])
            i = bisect.bisect_left(taken, von - 2 / 86400)
            if i < len(taken) and taken[i] <= ende + 2 / 86400:
                at = datetime.datetime(1899, 12, 30) + datetime.timedelta(days=ende, milliseconds=500)
                not_judged.add(f"kurs{f[1]}.rel Satz .*\\({at.strftime('%d%m%y%H%M%S')}, \\d+ Ticks\\)")
        text = "\n".join(l for l in text.splitlines() if not any(re.search(p, l) for p in not_judged))
        # A bar the undamaged start finds wrong too (the one in progress at the first start's
        # end, resumed by every later start) is not the damage's.
        key = lambda l: l.strip().split(":", 1)[0]
        base = {key(l) for l in self.base_rings[1].splitlines() if l.startswith("  ")}
        # A bar missing is data the damage took (named with the file); a bar present must be
        # made of its ticks. Bars in progress when the first start ended (begun within the hour
        # before) are resumed by every later start: what that does is the bars' own matter.
        def in_progress(l):
            m = re.search(r"\((\d{12})", l)
            if not m:
                return False
            try:
                begun = time.mktime(time.strptime(m.group(1), "%d%m%y%H%M%S"))
            except ValueError:
                return False
            return self.prepared - 3600 < begun <= self.prepared
        return [l.strip() for l in text.splitlines() if l.startswith("  ") and l.strip().startswith(owner)
                and key(l) not in base and ": fehlt" not in l and not in_progress(l)]

    def original(self, rel):
        """The file as the prepared folder holds it; one the start itself makes before it reads
        it is taken as the undamaged start left it."""
        data = read(os.path.join(self.used, rel))
        return data if data is not None else read(os.path.join(self.base, rel)) or b""

    def rings(self, folder, spans=None):
        r = subprocess.run([self.program("vx_ringpruefung"), folder, "--alle"] + (["--balken", spans] if spans else []),
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        return r.returncode, r.stdout.decode("utf-8", "replace")

    def case(self, rel, kind, seed):
        # The place and bytes of each damage depend on the file and kind alone, so that a case
        # is the same in every run whatever kinds the seed picks.
        rng = random.Random(f"{rel}:{kind}")
        # A name of letters and digits only: the folder's path is written into the lists and the
        # last prices, and a kind's name in it ("NaN") would read as a value written.
        case = os.path.join(self.tmp, f"c{ALL_KINDS.index(kind)}x" + re.sub(r"[^A-Za-z0-9]", "x", rel.replace("nan", "")).lower())
        folder = self.copy(case)
        path = os.path.join(folder, rel)
        original = self.original(rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        d = damage(original, kind, rng)
        with open(path, "wb") as f:
            f.write(d.data)
        before = snapshot(folder)
        seconds, code, record = self.run(case, folder, wait_read="L " + os.path.realpath(path))
        result = {"file": rel, "kind": kind, "what": d.what, "faults": []}
        faults = result["faults"]
        limit = max(10.0, 5 * self.ready_seconds)
        if seconds is None or seconds > limit:
            faults.append(("slow", f"no retrieval within {limit:.0f} s" if seconds is None else f"ready after {seconds:.1f} s"))
        if code != 0:
            faults.append(("crash", f"exit code {code}"))
        name = os.path.basename(rel).lower()
        notices = [l[2:] for l in record if l.startswith("H ")]
        log = (read(os.path.join(folder, "Tix32.Log")) or b"").decode("cp1252", "replace")
        named = any(name in n.lower() for n in notices) or any(
            name in l.lower() for l in log.splitlines() if l.split(" ", 1)[-1].startswith("F:") or ":F:" in l)
        exempt = nothing_to_lose(rel, kind)
        if not named and exempt is None:
            faults.append(("silent", "no notice names " + os.path.basename(rel)))
        after = read(path)
        kept = b"".join(read(os.path.join(os.path.dirname(path), n)) or b"" for n in sorted(os.listdir(os.path.dirname(path)))
                        if n.lower().startswith(name + ".verworfen"))
        if exempt is None and after != d.data and d.data and not (d.data in kept or (after and d.data.startswith(after) and d.data[len(after):] in kept)):
            faults.append(("lost", f"rewritten ({'removed' if after is None else f'{len(after)} bytes'}), "
                                   f"the damaged bytes not kept aside ({len(kept)} bytes kept)"))
        lost = self.lost_values(rel, original, d, after)
        if lost:
            faults.append(("lost", f"{len(lost)} sound lines not kept, first: line {lost[0][0] + 1} "
                                   f"{lost[0][1]!r} -> {lost[0][2]!r}"))
        inf = nonfinite_written(before, snapshot(folder))
        if inf:
            faults.append(("INF", "; ".join(inf[:3])))
        bars = self.bar_faults(rel, folder, ticks_taken(original, d.data) if re.search(r"(^|/)trades\.re2$", rel.lower()) else ())
        if bars:
            faults.append(("bars", f"{len(bars)} bars not made of their ticks, first: {bars[0]}"))
        result["notice"] = next((n for n in notices if name in n.lower()), "")
        if faults and self.keep:
            result["kept"] = case
        else:
            shutil.rmtree(case, ignore_errors=True)
        return result

    def lost_values(self, rel, original, d, after):
        """Lines of the file that the undamaged start leaves as they are and the damage left
        sound, but that the damaged start's end did not keep."""
        if d.sound_until is None or not is_text(original):
            return []
        base_after = read(os.path.join(self.base, rel))
        if base_after is None:
            return []
        o, b = lines_of(original), lines_of(base_after)
        a = lines_of(after) if after is not None else []
        lost = []
        derived = next((f for name, f in DERIVED.items() if name.lower() == rel.lower()), lambda i: False)
        for i in range(min(d.sound_until, len(o), len(b))):
            if i == d.bad_line or o[i] != b[i] or derived(i):
                continue
            if after == d.data:
                continue
            if i >= len(a) or a[i].rstrip(b"\r\n") != o[i].rstrip(b"\r\n"):
                lost.append((i, o[i].rstrip(b"\r\n").decode("cp1252"), (a[i] if i < len(a) else b"").rstrip(b"\r\n").decode("cp1252")))
        return lost


def ticks_taken(original, damaged):
    """The times, in order, of the ticks of the undamaged ring that the damaged one does not hold
    as they were."""
    taken = []
    for o in range(0, len(original) - 15, 16):
        rec = original[o:o + 16]
        if rec != bytes(16) and damaged[o:o + 16] != rec:
            taken.append(struct.unpack_from("<d", rec, 8)[0])
    return sorted(taken)


def snapshot(folder):
    """Every file of the folder with its bytes (the big ones only by their length)."""
    snap = {}
    for dirpath, _, names in os.walk(folder):
        for n in names:
            p = os.path.join(dirpath, n)
            if os.path.islink(p):
                continue
            try:
                size = os.path.getsize(p)
            except OSError:
                continue
            snap[os.path.relpath(p, folder)] = read(p) if size <= 8 << 20 else size
    return snap


def float_nonfinite(data, step, offsets):
    bad = set()
    for o in range(0, len(data) - step + 1, step):
        for off, fmt in offsets:
            if o + off + struct.calcsize(fmt) > len(data):
                continue
            v = struct.unpack_from(fmt, data, o + off)[0]
            if v != v or v in (float("inf"), float("-inf")):
                bad.add(o + off)
    return bad


def nonfinite_fields(data):
    return sum(1 for line in data.splitlines() for field in line.split(b",") if NONFINITE.match(field))


def nonfinite_written(before, after):
    """The files the run wrote that hold a non-finite number where they held none before."""
    found = []
    for rel, data in after.items():
        old = before.get(rel)
        if not isinstance(data, bytes) or data == old:
            continue
        old = old if isinstance(old, bytes) else b""
        name = os.path.basename(rel).lower()
        if ".verworfen" in name or name == "tix32.log" or name == "record":
            continue
        if re.match(r"kurs\d+\.rel$", name):
            new = float_nonfinite(data, 48, [(i * 4, "<f") for i in range(12)]) - float_nonfinite(old, 48, [(i * 4, "<f") for i in range(12)])
        elif name == "trades.re2":
            fields = [(0, "<f"), (4, "<f"), (8, "<d")]
            new = float_nonfinite(data, 16, fields) - float_nonfinite(old, 16, fields)
        elif is_text(data):
            new = range(max(nonfinite_fields(data) - (nonfinite_fields(old) if is_text(old) else 0), 0))
        else:
            continue
        if new:
            found.append(f"{rel}: {len(new)}")
    return found


def load_known(path):
    """(file, kind) members known to fail. "*" for the kind stands for all of the file's kinds,
    a kind with "?" behind it for one whose result depends on where the damage falls."""
    known = set()
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            for line in f:
                line = line.split("#", 1)[0].strip()
                if line:
                    parts = line.split(None, 1)
                    known.add((parts[0], parts[1].strip() if len(parts) > 1 else "*"))
    return known


def is_known(known, rel, kind):
    return (rel, kind) in known or (rel, kind + "?") in known or (rel, "*") in known


def mended(known, results, full):
    """Listed members that pass now: each exact one that ran; a whole file listed with "*" when
    the whole matrix ran and every kind of it passed."""
    out = [f"{r['file']} {r['kind']}" for r in results if not r["faults"] and (r["file"], r["kind"]) in known]
    if full:
        for rel, kind in known:
            ran = [r for r in results if r["file"] == rel]
            if kind == "*" and ran and not any(r["faults"] for r in ran):
                out.append(f"{rel} *")
    return out


def table(results, files, kinds):
    """Files x damage kinds, each cell the faults of the case (- for none, blank when not run)."""
    cells = {(r["file"], r["kind"]): r for r in results}
    out = ["| file | " + " | ".join(kinds) + " | silent / lost / INF |", "|---" * (len(kinds) + 2) + "|"]
    for f in files:
        row, counts = [], [0, 0, 0]
        for k in kinds:
            r = cells.get((f, k))
            if r is None:
                row.append("")
                continue
            marks = sorted({x[0] for x in r["faults"]})
            counts[0] += "silent" in marks
            counts[1] += "lost" in marks
            counts[2] += "INF" in marks
            row.append(",".join(marks) if marks else "-")
        out.append(f"| {f} | " + " | ".join(row) + f" | {counts[0]} / {counts[1]} / {counts[2]} |")
    return "\n".join(out)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--full", action="store_true")
    ap.add_argument("--seed", type=int, default=None)
    ap.add_argument("--jobs", type=int, default=2)
    ap.add_argument("--only", default=None)
    ap.add_argument("--kinds", default=None)
    ap.add_argument("--table", default=None)
    ap.add_argument("--files", default=None)
    ap.add_argument("--no-known", action="store_true")
    ap.add_argument("--keep", action="store_true")
    a = ap.parse_args()
    build = os.path.abspath(a.build)
    for name in PROGRAMS.values():
        if not os.access(os.path.join(build, name), os.X_OK):
            sys.exit(f"start_file_sweep: {name} is not built in {build}")
    seed = a.seed if a.seed is not None else int(time.time()) % 100000
    print(f"start_file_sweep: seed {seed} (run again with --seed {seed})", flush=True)
    tmp = tempfile.mkdtemp(prefix="vx-startfiles-")
    sweep = Sweep(build, tmp, a.keep)
    try:
        recorded = sweep.prepare()
        if a.files:
            with open(a.files, encoding="utf-8") as f:
                recorded = [l.strip() for l in f if l.strip()]
        # A security's files are read by the same readers for every security: those of the
        # first one stand for all.
        files, seen = [], set()
        for rel in recorded:
            parts = rel.split("/")
            key = ("<wp>/" + "/".join(parts[1:])).lower() if len(parts) > 1 and parts[0].upper().startswith("DEMO") else rel.lower()
            if key in seen or (a.only and a.only.lower() not in rel.lower()):
                continue
            seen.add(key)
            files.append(rel)
        print(f"start_file_sweep: {len(files)} files read by the start (ready after {sweep.ready_seconds:.1f} s)", flush=True)
        # "1,5" is a kind: the list is matched against the kinds' names, not split.
        wanted = [k for k in ALL_KINDS if f",{k}," in f",{a.kinds},"] if a.kinds else None
        cases = []
        for n, rel in enumerate(files):
            kinds = kinds_for(sweep.original(rel))
            if wanted:
                kinds = [k for k in kinds if k in wanted]
            elif not a.full:
                kinds = [kinds[(seed + n) % len(kinds)]]
            cases += [(rel, k) for k in kinds]
        known = set() if a.no_known else load_known(KNOWN)
        results = []
        pool = concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs)
        futures = [pool.submit(sweep.case, rel, k, seed) for rel, k in cases]
        try:
            for fut in concurrent.futures.as_completed(futures):
                r = fut.result()
                results.append(r)
                mark = "ok" if not r["faults"] else ("known" if is_known(known, r["file"], r["kind"]) else "FAIL")
                print(f"{mark:5} {r['file']} [{r['kind']}: {r['what']}]", flush=True)
                for f in r["faults"]:
                    print(f"        {f[0]}: {f[1]}")
                if r.get("kept"):
                    print(f"        kept in {r['kept']}")
        except KeyboardInterrupt:
            # The cases not begun are dropped; those running end with their program.
            pool.shutdown(wait=True, cancel_futures=True)
            raise
        pool.shutdown()
    finally:
        if not a.keep:
            shutil.rmtree(tmp, ignore_errors=True)
    results.sort(key=lambda r: (files.index(r["file"]), ALL_KINDS.index(r["kind"])))
    used_kinds = [k for k in ALL_KINDS if any(r["kind"] == k for r in results)]
    text = table(results, files, used_kinds)
    if a.table:
        with open(a.table, "w", encoding="utf-8") as f:
            f.write(text + "\n")
    failed = [r for r in results if r["faults"] and not is_known(known, r["file"], r["kind"])]
    passing = mended(known, results, a.full)
    totals = [sum(any(f[0] == k for f in r["faults"]) for r in results) for k in ("silent", "lost", "INF")]
    print(f"start_file_sweep: {len(results)} cases, {totals[0]} silent, {totals[1]} lost, {totals[2]} INF; "
          f"{len(failed)} failed, {sum(1 for r in results if r['faults']) - len(failed)} known (seed {seed})")
    for m in passing:
        print(f"start_file_sweep: {m} passes now: remove it from {os.path.relpath(KNOWN, ROOT)}")
    return 1 if failed or passing else 0


if __name__ == "__main__":
    sys.exit(main())
