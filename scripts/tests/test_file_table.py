#!/usr/bin/env python3
"""The file table's trace reading on traces and a table of its own: which accesses count as a
file of the program folder, under which name, and which files it reports without a row."""
import contextlib
import importlib.machinery
import importlib.util
import io
import os
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "file-table")
loader = importlib.machinery.SourceFileLoader("file_table", SCRIPT)
spec = importlib.util.spec_from_loader("file_table", loader)
ft = importlib.util.module_from_spec(spec)
loader.exec_module(ft)

TABLE = """# Files

| file | read by |
|---|---|
| `system.dat`, `system.sik` | start |
| `qvbootX<n>.dat` | start |
| `<wp>/stamm33.dat` | start |
| not a pattern | `docs/elsewhere.md` in a later cell |
"""


class Spuren(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.ordner = os.path.join(self.tmp.name, "prog")
        os.mkdir(self.ordner)

    def tearDown(self):
        self.tmp.cleanup()

    def zugriffe(self, zeilen):
        spur = os.path.join(self.tmp.name, "t.trace")
        with open(spur, "w") as f:
            f.write("\n".join(zeilen).replace("ORDNER", self.ordner) + "\n")
        return ft.accesses(spur, self.ordner, "tixmain")

    def test_which_accesses_count_and_their_names(self):
        gesehen = self.zugriffe([
            '100 openat(AT_FDCWD, "system.dat", O_RDONLY|O_CLOEXEC) = 3',
            '100 openat(AT_FDCWD, "ORDNER/DEMO1/stamm33.dat", O_RDWR|O_CLOEXEC) = 4',
            '100 openat(AT_FDCWD, "internet.ini", O_RDONLY|O_CLOEXEC) = -1 ENOENT (No such file or directory)',
            # A writer's temporary name counts as its target, and the rename writes the target.
            '101 openat(AT_FDCWD, "ORDNER/.qvbootX1.dat.~4711_2", O_WRONLY|O_CREAT|O_EXCL|O_CLOEXEC, 0666) = 5',
            '101 rename("ORDNER/.qvbootX1.dat.~4711_2", "ORDNER/qvbootX1.dat") = 0',
            '101 unlink("ORDNER/probe") = 0',
            # Not files of the program folder: a folder, the loader's library search, a program
            # linked into the folder, a path outside it, a failed rename.
            '102 openat(AT_FDCWD, "ORDNER", O_RDONLY|O_NONBLOCK|O_CLOEXEC|O_DIRECTORY) = 6',
            '102 openat(AT_FDCWD, "x86_64/libm.so.6", O_RDONLY|O_CLOEXEC) = -1 ENOENT (No such file or directory)',
            '102 openat(AT_FDCWD, "ORDNER/qvhapl32", O_RDONLY|O_CLOEXEC) = 7',
            '102 openat(AT_FDCWD, "/usr/share/fonts/a.ttf", O_RDONLY) = 8',
            '102 openat(AT_FDCWD, "ORDNER/../fremd.dat", O_RDONLY) = 9',
            '103 rename("ORDNER/a.tmp", "ORDNER/b.dat") = -1 ENOENT (No such file or directory)',
            '103 +++ exited with 0 +++',
        ])
        self.assertEqual(gesehen, {
            ("system.dat", "liest", "tixmain"),
            ("DEMO1/stamm33.dat", "schreibt", "tixmain"),
            ("internet.ini", "liest (fehlt)", "tixmain"),
            ("qvbootX1.dat", "schreibt", "tixmain"),
            ("probe", "entfernt", "tixmain"),
        })

    def test_files_without_a_row_are_reported_whatever_their_case(self):
        tabelle = os.path.join(self.tmp.name, "FILES.md")
        with open(tabelle, "w", encoding="utf-8") as f:
            f.write(TABLE)
        # Only the first cell's backticked names count, "<...>" as any text, in lower case.
        self.assertEqual(ft.table_patterns(tabelle), ["system.dat", "system.sik", "qvbootx*.dat", "*/stamm33.dat"])
        gesehen = {("SYSTEM.DAT", "liest", "tixmain"), ("qvbootX12.dat", "schreibt", "tixmain"),
                   ("DEMO1/stamm33.dat", "liest", "tixmain"), ("sort.dat", "schreibt", "tixmain"),
                   ("sort.dat", "liest", "trev32")}
        aus = io.StringIO()
        with contextlib.redirect_stdout(aus):
            code = ft.report(gesehen, [], tabelle)
        self.assertEqual(code, 1)
        self.assertEqual(aus.getvalue().splitlines(), [
            "not in docs/FILES.md: sort.dat (tixmain schreibt, trev32 liest)",
            "file-table: 4 files seen, 1 without a row",
        ])


if __name__ == "__main__":
    unittest.main()
