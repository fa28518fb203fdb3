#!/usr/bin/env python3
"""The road check on a small tree of its own: what it finds, what it passes over, and how its
exception file is regenerated and kept short."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "check-roads")

WINDOW = """#include "charts/windows/x.h"
void Fenster::Ok()
{
    const double v = Text1->text().toDouble();
    const double w = core::Val(Text2->text().toStdString());
    // Text3->text().toInt() in a comment, and a string: "std::ifstream in(pfad);"
    const double ohne = core::Val(zeile);
    const int i = a->property("nr").toInt();
}
"""
SUBSYSTEM = """#include <fstream>
void lies(const std::string& pfad)
{
    std::ifstream in(pfad);
    std::ofstream aus(pfad + ".neu");
    QFile f(q);
    f.open(QIODevice::ReadOnly);
    g.open(QIODevice::WriteOnly | QIODevice::Append);
    const int fd = ::open(p, O_RDONLY);
    const int fw = ::open(p, O_WRONLY | O_CREAT, 0600);
    FILE* r = fopen(p, "rb");
    FILE* w = fopen(p, "a");
    const long n = std::strtol(t, nullptr, 10);
}
"""
# core's plain reader on a path, beside the ways that go through the account or read no file.
PLAIN = """void liesListe(const std::string& pfad)
{
    core::TextReader r(pfad);
    TextReader klammer{pfad + ".alt"};
    auto zeiger = std::make_unique<core::TextReader>(pfad);
    const auto alles = core::fs::ReadBytes(Pfad(ordner, "x.dat")).value_or(std::string());
    const auto kopf = core::fs::ReadBytes(pfad, 4096);
    for (const std::string& z : core::ReadLines(pfad)) nimm(z);
    core::TextReader begrenzt = LiesBegrenzt(pfad, 4096, "Liste");
    core::Lesebericht l(pfad, 4096);
    core::TextReader& leser = l.Leser();
    auto zeile = core::TextReader::FromText(text);
    void nimm(core::TextReader& r, const core::TextReader* p);
    // core::TextReader kommentar(pfad);
}
"""
# A widget's text held in a variable and parsed later in the same function, beside a variable
# of the same name in the next function and a text that is no widget's.
HELD = """void Fenster::Uebernehmen()
{
    const std::string t = s(Text4->text());
    std::string antwort = EingabeBox("Anzahl", "Titel", "1");
    QString roh = Text5->text();
    const double a = core::Val(t.substr(1));
    const float b = ValVorn(t);
    const int c = core::CLng(FuehrendeZahl(antwort));
    if (core::Val(roh.toStdString()) > 3) weiter();
    const double d = core::Val(zeile);
    const auto e = core::PruefeZahltext(t, bereich);
}
void Fenster::Anders()
{
    const double f = core::Val(t);
    const double g = core::Val(Text6(t));
}
"""


# Every way a C++ or Qt program parses a number text, reads a file or writes one, as a line a
# window or a subsystem might gain, with the kind the check must name it by.
WAYS = [
    ("number", "const double a = std::wcstod(w, nullptr);"),
    ("number", "const long b = wcstol(w, nullptr, 10);"),
    ("number", "const float c = std::wcstof(w, &ende);"),
    ("number", "const auto d = std::wcstoull(w, nullptr, 10);"),
    ("number", "const double e = strtod_l(t, nullptr, ort);"),
    ("number", "const intmax_t f = std::strtoimax(t, nullptr, 10);"),
    ("number", "swscanf(w, L\"%lf\", &g);"),
    ("number", "const double h = QLocale().toDouble(zeile);"),
    ("number", "std::wistringstream wi(w);"),
    ("number", "std::basic_istringstream<char> bi(t);"),
    ("number", "std::use_facet<std::num_get<char>>(loc).get(a, b, s, err, v);"),
    ("number", "const int i = boost::lexical_cast<int>(t);"),
    ("read", "f.open(QIODeviceBase::ReadOnly);"),
    ("read", "q->open(QIODevice::OpenModeFlag::ReadOnly | QIODevice::Text);"),
    ("read", "std::basic_ifstream<char> ein(pfad);"),
    ("read", "std::wifstream wein(pfad);"),
    ("read", "std::basic_fstream<char> beides(pfad);"),
    ("read", "std::filebuf puffer; puffer.open(pfad, std::ios::in);"),
    ("read", "void* m = ::mmap(nullptr, n, PROT_READ, MAP_PRIVATE, fd, 0);"),
    ("read", "const int fd = open64(p, O_RDONLY);"),
    ("read", "FILE* r = fopen64(p, \"rb\");"),
    ("read", "QImage bild(QString::fromStdString(pfad));"),
    ("read", "const QPixmap symbol(QStringLiteral(\"info.bmp\"));"),
    ("read", "QImage aus(dateiname);"),
    ("read", "QImageReader leser(QString::fromStdString(pfad));"),
    ("read", "auto* film = new QMovie(QString::fromStdString(pfad));"),
    ("write", "g.open(QIODeviceBase::WriteOnly);"),
    ("write", "h.open(QIODeviceBase::ReadWrite | QIODeviceBase::NewOnly);"),
    ("write", "std::basic_ofstream<char> aus(pfad);"),
    ("write", "std::wofstream waus(pfad);"),
    ("write", "std::filebuf fb; fb.open(pfad, std::ios::out | std::ios::trunc);"),
    ("write", "void* w = mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);"),
    ("write", "QSettings ini(QString::fromStdString(pfad), QSettings::IniFormat);"),
    ("write", "auto* einstellungen = new QSettings(QStringLiteral(\"x.ini\"), QSettings::IniFormat);"),
    ("write", "QImageWriter schreiber(QString::fromStdString(pfad), \"bmp\");"),
    ("write", "QTextStream strom(&datei);"),
    ("write", "QFile::copy(QString::fromStdString(von), QString::fromStdString(nach));"),
    ("write", "QFile::rename(alt, neu);"),
    ("write", "std::filesystem::copy_file(quelle, ziel, ec);"),
    ("write", "std::filesystem::copy(quelle, ziel);"),
    ("write", "fs::rename(alt, neu);"),
    ("write", "std::filesystem::resize_file(p, 0);"),
    ("write", "::rename(alt.c_str(), neu.c_str());"),
    ("write", "std::rename(alt.c_str(), neu.c_str());"),
    ("write", "QTemporaryFile zwischen;"),
    ("write", "const int fw = openat(dir, p, O_WRONLY | O_CREAT, 0600);"),
    ("write", "FILE* w = _wfopen(p, L\"w\");"),
]
# Kin used on a variable declared earlier in the same function: a file stream read line by line
# or by >>, a picture saved or loaded by name, a Qt file copied.
DECLARED_WAYS = [
    ("std::ifstream quelle(pfad);", [("read", "std::ifstream quelle(pfad);"), ("read", "std::getline(quelle, zeile);"),
                                     ("read", "quelle >> zahl;")]),
    ("QImage bild2;", [("read", "bild2.load(pfad);"), ("write", "bild2.save(QString::fromStdString(pfad), \"PNG\");")]),
    ("QPixmap pm2(16, 16);", [("write", "pm2.save(ziel);")]),
    ("QFile qf(q);", [("write", "qf.copy(ziel);"), ("write", "qf.rename(neu);")]),
]
# What reads no file and parses no text: these stay unreported.
NOT_WAYS = [
    "QImage leer(16, 16, QImage::Format_RGB32);",
    "QPixmap kopie(other.size());",
    "painter.save();",
    "QTextStream zeilen(&text);",
    "link().send(x);",
    "logik.rename(alt, neu, flag);",
    "core::fs::Copy(quelle, ziel);",
]
WINDOW_FILE = "charts/windows/chart_timer.cpp"
SUBSYSTEM_FILE = "data/quotes/last_prices.cpp"


def copy_sources(src, dst):
    """The files the check reads: the sources and the exception file, in a tree of their own."""
    for dirpath, dirnames, filenames in os.walk(src):
        rel = os.path.relpath(dirpath, src)
        parts = rel.split(os.sep)
        if rel != "." and (parts[0] in ("build", ".git") or parts[0].startswith(".")):
            dirnames[:] = []
            continue
        for name in filenames:
            if name.endswith((".h", ".hpp", ".cpp", ".cc")) or (rel == "scripts" and name == "road-exceptions.txt"):
                os.makedirs(os.path.join(dst, rel), exist_ok=True)
                shutil.copy(os.path.join(dirpath, name), os.path.join(dst, rel, name))


class CheckRoadsOnTheTree(unittest.TestCase):
    """The check on a copy of the project's own tree: clean as it stands, and every way of WAYS
    added to a window and to a subsystem is caught by its kind."""

    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        cls.root = cls.dir.name
        copy_sources(os.path.dirname(os.path.dirname(SCRIPT)), cls.root)

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    def run_check(self):
        r = subprocess.run([sys.executable, SCRIPT, "--root", self.root], capture_output=True, text=True)
        return r.returncode, r.stdout

    def test_every_way_added_to_a_window_or_a_subsystem_is_caught(self):
        rc, out = self.run_check()
        self.assertEqual(rc, 0, "the tree as it stands does not pass:\n" + out)
        originals = {}
        try:
            for rel in (WINDOW_FILE, SUBSYSTEM_FILE):
                path = os.path.join(self.root, rel)
                with open(path, encoding="utf-8") as f:
                    originals[rel] = f.read()
                body = "".join("    " + line + "\n" for _, line in WAYS)
                for declaration, uses in DECLARED_WAYS:
                    body += "    " + declaration + "\n" + "".join("    " + line + "\n" for _, line in uses if line != declaration)
                body += "".join("    " + line + "\n" for line in NOT_WAYS)
                with open(path, "a", encoding="utf-8") as f:
                    f.write("\nvoid neueWege()\n{\n" + body + "}\n")
            rc, out = self.run_check()
            self.assertEqual(rc, 1, out)
            new = set(l[len("new: "):] for l in out.splitlines() if l.startswith("new: "))
            expected = set(WAYS)
            for _, uses in DECLARED_WAYS:
                expected.update(uses)
            for rel in (WINDOW_FILE, SUBSYSTEM_FILE):
                missed = sorted(f"{kind} {line}" for kind, line in expected if f"{kind} {rel}: {line}" not in new)
                self.assertEqual(missed, [], f"not caught in {rel}")
                wrong = sorted(l for l in new if l.split(" ", 2)[1] == rel + ":" and l.split(": ", 1)[1] in NOT_WAYS)
                self.assertEqual(wrong, [], f"caught though it is no way around the roads, in {rel}")
        finally:
            for rel, text in originals.items():
                with open(os.path.join(self.root, rel), "w", encoding="utf-8") as f:
                    f.write(text)


class CheckRoads(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = self.dir.name
        self.write("charts/windows/x.cpp", WINDOW)
        self.write("data/quotes/y.cpp", SUBSYSTEM)
        self.write("orders/form/z.cpp", PLAIN)
        # Exempt: the roads' home, tests and tools.
        self.write("core/runtime/z.cpp", "std::ifstream in(p); double v = t.toDouble();\n")
        self.write("data/quotes/tests/t.cpp", "std::ofstream(p) << x;\n")
        self.write("tools/w/main.cpp", "int n = std::atoi(argv[1]);\n")

    def tearDown(self):
        self.dir.cleanup()

    def write(self, rel, text):
        path = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)

    def run_check(self, *args):
        r = subprocess.run([sys.executable, SCRIPT, "--root", self.root, *args], capture_output=True, text=True)
        return r.returncode, r.stdout

    def test_finds_each_way_around_the_roads_and_nothing_else(self):
        rc, out = self.run_check()
        self.assertEqual(rc, 1, out)
        new = sorted(l[len("new: "):] for l in out.splitlines() if l.startswith("new: "))
        self.assertEqual(new, sorted([
            "number charts/windows/x.cpp: const double v = Text1->text().toDouble();",
            "number charts/windows/x.cpp: const double w = core::Val(Text2->text().toStdString());",
            "read data/quotes/y.cpp: std::ifstream in(pfad);",
            "write data/quotes/y.cpp: std::ofstream aus(pfad + \".neu\");",
            "read data/quotes/y.cpp: f.open(QIODevice::ReadOnly);",
            "write data/quotes/y.cpp: g.open(QIODevice::WriteOnly | QIODevice::Append);",
            "read data/quotes/y.cpp: const int fd = ::open(p, O_RDONLY);",
            "write data/quotes/y.cpp: const int fw = ::open(p, O_WRONLY | O_CREAT, 0600);",
            "read data/quotes/y.cpp: FILE* r = fopen(p, \"rb\");",
            "write data/quotes/y.cpp: FILE* w = fopen(p, \"a\");",
            "number data/quotes/y.cpp: const long n = std::strtol(t, nullptr, 10);",
            "plain orders/form/z.cpp: core::TextReader r(pfad);",
            "plain orders/form/z.cpp: TextReader klammer{pfad + \".alt\"};",
            "plain orders/form/z.cpp: auto zeiger = std::make_unique<core::TextReader>(pfad);",
            "plain orders/form/z.cpp: for (const std::string& z : core::ReadLines(pfad)) nimm(z);",
            "plain orders/form/z.cpp: const auto alles = core::fs::ReadBytes(Pfad(ordner, \"x.dat\")).value_or(std::string());",
        ]))

    def test_finds_a_widgets_text_parsed_later_from_a_variable(self):
        self.write("charts/windows/held.cpp", HELD)
        rc, out = self.run_check()
        self.assertEqual(rc, 1, out)
        held = sorted(l[len("new: "):] for l in out.splitlines() if l.startswith("new: ") and "held.cpp" in l)
        self.assertEqual(held, sorted([
            "number charts/windows/held.cpp: const double a = core::Val(t.substr(1));",
            "number charts/windows/held.cpp: const float b = ValVorn(t);",
            "number charts/windows/held.cpp: const int c = core::CLng(FuehrendeZahl(antwort));",
            "number charts/windows/held.cpp: if (core::Val(roh.toStdString()) > 3) weiter();",
        ]))

    def test_the_listed_places_pass_and_the_list_only_shrinks(self):
        rc, listing = self.run_check("--list")
        self.assertEqual(rc, 0)
        self.write("scripts/road-exceptions.txt", listing)
        # Newly listed places carry no reason yet: the check asks for one.
        rc, out = self.run_check()
        self.assertEqual(rc, 1)
        self.assertIn("listed without a reason: ", out)
        self.write("scripts/road-exceptions.txt", listing.replace("## reason to be given", "## kept for the test"))
        rc, out = self.run_check()
        self.assertEqual(rc, 0, out)
        # The reasons survive a regeneration.
        self.assertEqual(self.run_check("--list")[1], listing.replace("## reason to be given", "## kept for the test"))
        # A place mended is reported until it leaves the list; a new one fails.
        self.write("charts/windows/x.cpp", WINDOW.replace("Text1->text().toDouble()", "0.0"))
        rc, out = self.run_check()
        self.assertEqual(rc, 1)
        self.assertIn("gone, take it out of scripts/road-exceptions.txt: number charts/windows/x.cpp: "
                      "const double v = Text1->text().toDouble();", out)
        self.write("charts/windows/x.cpp", WINDOW + "int f() { return std::stoi(s); }\n")
        rc, out = self.run_check()
        self.assertEqual(rc, 1)
        self.assertIn("new: number charts/windows/x.cpp: int f() { return std::stoi(s); }", out)

    def test_finds_a_print_into_a_file_past_the_pdf_road(self):
        self.write("charts/windows/druck.cpp", """void drucke(QPrinter& p, const std::string& datei)
{
    p.setOutputFileName(QString::fromStdString(datei));
    auto* zeiger = &p;
    zeiger->setOutputFileName(ziel);
    QPdfWriter pdf(ziel);
    // p.setOutputFileName(ziel) in a comment, and a string: "QPdfWriter w(ziel);"
    core::PdfDruck druck(p, datei);
}
""")
        self.write("core/pdf_print.cpp", "drucker.setOutputFileName(temp_);\n")
        rc, out = self.run_check()
        self.assertEqual(rc, 1, out)
        prints = sorted(l[len("new: "):] for l in out.splitlines() if l.startswith("new: print "))
        self.assertEqual(prints, sorted([
            "print charts/windows/druck.cpp: p.setOutputFileName(QString::fromStdString(datei));",
            "print charts/windows/druck.cpp: zeiger->setOutputFileName(ziel);",
            "print charts/windows/druck.cpp: QPdfWriter pdf(ziel);",
        ]))


if __name__ == "__main__":
    unittest.main()
