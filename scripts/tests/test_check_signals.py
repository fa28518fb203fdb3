#!/usr/bin/env python3
"""The signal check on a copy of the tree's sources: the tree passes, and a signal added
anywhere past the road (production code, a tool, a test) is caught, while what is no signal by
id passes."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, "scripts", "check-signals")
SOURCES = (".h", ".hpp", ".cpp", ".cc", ".c")

# Lines that send a signal by id, each caught wherever it stands.
CAUGHT = [
    "::kill(static_cast<pid_t>(tix.processId()), SIGTERM);",
    "kill(pid, SIGKILL);",
    "if (laeuft) ::kill (pid, 0);",
    "::killpg(gruppe, SIGTERM);",
    "sigqueue(pid, SIGUSR1, wert);",
    "const int r = ::pidfd_send_signal(fd, SIGTERM, nullptr, 0);",
]
# Lines that are no signal by id: a QProcess's own kill, a member of that name, text.
PASSED = [
    "tix.kill();",
    "zeiger->kill();",
    "void Updatelader::kill(const std::string& muster) {}",
    "// ::kill(pid, SIGKILL) in a comment",
    'log("::kill(pid, SIGKILL)");',
    "core::SignalAnId(pid, SIGKILL);",
    "const bool skill(int x);",
]


class CheckSignalsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.root = os.path.join(cls.tmp.name, "tree")
        files = subprocess.run(["git", "-C", ROOT, "ls-files", "-co", "--exclude-standard"], capture_output=True,
                               text=True, check=True).stdout.split()
        for rel in files:
            if rel.endswith(SOURCES) or rel.startswith("scripts/"):
                source = os.path.join(ROOT, rel)
                if not os.path.isfile(source):
                    continue
                os.makedirs(os.path.dirname(os.path.join(cls.root, rel)), exist_ok=True)
                shutil.copy2(source, os.path.join(cls.root, rel))

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def run_check(self):
        r = subprocess.run([sys.executable, SCRIPT, "--root", self.root], capture_output=True, text=True)
        return r.returncode, r.stdout + r.stderr

    def add_lines(self, rel, lines):
        """Appends a function holding the lines to a copy of a file (put back at the test's end);
        returns their line numbers."""
        path = os.path.join(self.root, rel)
        with open(path, encoding="utf-8") as f:
            before = f.read()
        self.addCleanup(lambda: open(path, "w", encoding="utf-8").write(before))
        text = before + ("" if before.endswith("\n") else "\n") + "void vx_probe()\n{\n"
        first = text.count("\n") + 1
        text += "".join("    " + line + "\n" for line in lines) + "}\n"
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return range(first, first + len(lines))

    def test_the_tree_sends_no_signal_past_the_road(self):
        rc, out = self.run_check()
        self.assertEqual(rc, 0, out)
        self.assertIn("0 signals past the road", out)

    def test_a_signal_added_anywhere_is_caught(self):
        for rel in ["tools/tickrate/main.cpp", "tixmain/tests/e2e_fixture.h", "platform/winmsg/bus.cpp",
                    "core/program_finder.cpp"]:
            with self.subTest(file=rel):
                numbers = self.add_lines(rel, CAUGHT)
                rc, out = self.run_check()
                self.doCleanups()
                self.assertEqual(rc, 1, out)
                for nr, line in zip(numbers, CAUGHT):
                    self.assertIn(f"{rel}:{nr}: {' '.join(line.split())}", out)
                self.assertIn(f"{len(CAUGHT)} signals past the road", out)

    def test_what_is_no_signal_by_id_passes(self):
        self.add_lines("tools/tickrate/main.cpp", PASSED)
        rc, out = self.run_check()
        self.assertEqual(rc, 0, out)

    def test_the_road_itself_may_send(self):
        self.add_lines("core/runtime/process_signal.cpp", ["::kill(pid, SIGTERM);"])
        rc, out = self.run_check()
        self.assertEqual(rc, 0, out)

if __name__ == "__main__":
    unittest.main()
