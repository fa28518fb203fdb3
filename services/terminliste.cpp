#include "services/terminliste.h"

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/date_texts.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace tix {

namespace {

constexpr double tlStunde = 1.0 / 24.0;

bool tlZahl(const std::string& s, std::size_t& i, std::size_t stellen, int& wert)
{
    wert = 0;
    const std::size_t start = i;
    while (i < s.size() && i - start < stellen && std::isdigit(static_cast<unsigned char>(s[i])))
        wert = wert * 10 + (s[i++] - '0');
    return i > start;
}

QString tlQ(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

double TerminZeit(const std::string& text)
{
    const std::string s = core::Trim(text);
    std::size_t i = 0;
    int t = 0, m = 0, j = 0, h = 0, mi = 0;
    if (!tlZahl(s, i, 2, t) || i >= s.size() || s[i++] != '.') return -1;
    if (!tlZahl(s, i, 2, m) || i >= s.size() || s[i++] != '.') return -1;
    if (!tlZahl(s, i, 4, j)) return -1;
    if (i < s.size()) {
        if (s[i++] != ' ') return -1;
        if (!tlZahl(s, i, 2, h) || i >= s.size() || s[i++] != ':' || !tlZahl(s, i, 2, mi) || i != s.size()) return -1;
    }
    if (j < 100) j += 2000;
    if (m < 1 || m > 12 || t < 1 || t > 31 || h > 23 || mi > 59) return -1;
    const double tag = core::DateSerial(j, m, t);
    if (core::Day(tag) != t) return -1;  // 31.02. does not roll into March
    return tag + core::TimeSerial(h, mi, 0);
}

std::string TerminText(double zeit) { return DatumPunkt(zeit) + " " + ZeitHM(zeit); }

std::vector<Termin> LiesTerminDatei()
{
    std::vector<Termin> r;
    // One appointment a line: its date and hour and a text as long as an edit field holds.
    core::Lesebericht l(kTermineDatei, std::size_t{20000} * 1024, core::Lesebericht::Einteilung::Zeilen);
    std::string zeile;
    while (l.Zeile(zeile)) {
        if (!l.Genommen() || zeile.empty()) continue;
        core::TextReader felder = core::TextReader::FromText(zeile);
        const auto datum = felder.field();
        const auto text = felder.field();
        const double zeit = datum ? TerminZeit(*datum) : -1;
        if (zeit < 0) {
            l.Falsch((datum ? *datum : zeile).substr(0, 24) + " ist kein Datum mit Uhrzeit");
            continue;
        }
        r.push_back({zeit, text.value_or(std::string()), 0});
    }
    LeseberichtMelden(l, "Termine", LeseFolge::ZeilenUebergangen);
    return r;
}

void SchreibTerminDatei(const std::vector<Termin>& termine)
{
    core::TextWriter w(kTermineDatei);
    // A double quote would end the quoted field early; it is kept as a single quote.
    for (const Termin& t : termine) {
        std::string text = t.text;
        std::replace(text.begin(), text.end(), '"', '\'');
        w.line(core::TextWriter::Quoted(TerminText(t.zeit)) + "," + core::TextWriter::Quoted(text));
    }
    w.commit();
}

std::vector<Termin> AktuelleTermine(const std::vector<Termin>& alle, double jetzt)
{
    std::vector<Termin> r;
    for (Termin t : alle) {
        if (t.zeit <= jetzt && jetzt - t.zeit < tlStunde) t.zustand = 2;
        else if (t.zeit > jetzt && core::Int(t.zeit) == core::Int(jetzt)) t.zustand = 1;
        else if (t.zeit > jetzt && t.zeit - jetzt <= 7) t.zustand = 0;
        else continue;
        r.push_back(t);
    }
    std::stable_sort(r.begin(), r.end(), [](const Termin& a, const Termin& b) { return a.zeit < b.zeit; });
    return r;
}

Terminliste::Terminliste(QWidget* parent) : QDialog(parent)
{
    setObjectName("Terminliste");
    setWindowTitle("Termine");
    Liste = new QTableWidget(0, 2, this);
    Liste->setHorizontalHeaderLabels({"Datum Uhrzeit", "Termin"});
    Liste->horizontalHeader()->setStretchLastSection(true);
    Liste->setColumnWidth(0, 140);
    Check1 = new QCheckBox("Alarm", this);
    B_Neu = new QPushButton("&Neu", this);
    B_Loeschen = new QPushButton("&Löschen", this);
    B_Quittieren = new QPushButton("&Quittieren", this);
    B_Speichern = new QPushButton("&Speichern", this);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(Check1);
    knoepfe->addStretch();
    for (QPushButton* b : {B_Neu, B_Loeschen, B_Quittieren, B_Speichern}) knoepfe->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Liste, 1);
    layout->addLayout(knoepfe);
    resize(560, 360);

    for (const Termin& t : LiesTerminDatei()) {
        const int r = Liste->rowCount();
        Liste->insertRow(r);
        Liste->setItem(r, 0, new QTableWidgetItem(tlQ(TerminText(t.zeit))));
        Liste->setItem(r, 1, new QTableWidgetItem(tlQ(t.text)));
    }
    Check1->setChecked(TermineStumm == 0);
    // Opening the list takes back an acknowledgement.
    TerminQuittiert = 0;
    connect(Check1, &QCheckBox::toggled, this, [](bool an) { TermineStumm = an ? 0 : 1; });
    connect(B_Neu, &QPushButton::clicked, this, [this] {
        const int r = Liste->rowCount();
        Liste->insertRow(r);
        Liste->setItem(r, 0, new QTableWidgetItem(tlQ(TerminText(core::clock::Now()))));
        Liste->setItem(r, 1, new QTableWidgetItem(QString()));
        Liste->setCurrentCell(r, 1);
    });
    connect(B_Loeschen, &QPushButton::clicked, this, [this] {
        if (Liste->currentRow() >= 0) Liste->removeRow(Liste->currentRow());
    });
    connect(B_Quittieren, &QPushButton::clicked, this, [this] { Quittieren(); });
    connect(B_Speichern, &QPushButton::clicked, this, [this] { Speichern(); });
}

bool Terminliste::Speichern()
{
    std::vector<Termin> termine;
    for (int r = 0; r < Liste->rowCount(); ++r) {
        const auto zelle = [&](int c) { return Liste->item(r, c) ? Liste->item(r, c)->text().toStdString() : std::string(); };
        const double zeit = TerminZeit(zelle(0));
        if (zeit < 0) {
            Hinweis("Kein gültiges Datum in Zeile " + std::to_string(r + 1) + ": " + zelle(0) +
                        " (TT.MM.JJJJ hh:mm)",
                    0);
            return false;
        }
        termine.push_back({zeit, zelle(1), 0});
    }
    SchreibTerminDatei(termine);
    // The tape shows the new dates at once.
    Termine = AktuelleTermine(LiesTerminDatei(), core::clock::Now());
    zeige_termine();
    return true;
}

void Terminliste::Quittieren() { TerminQuittiert = 1; }

void RegistriereTerminliste()
{
    TermineLesen = [] { return AktuelleTermine(LiesTerminDatei(), core::clock::Now()); };
}

}  // namespace tix
