/*
 * Fills the SatQuote tickers in the shared security table WPTabelle from the Tenfore keys, by two
 * routes, and shows the results in a dialog. One route looks each key up in the SatQuote list
 * files; the other applies the map file tensat.vgl, which is built from the table's pairs merged
 * with the lines the file already holds. The logic class uses no widgets and reports through a
 * callback, and the dialog copies its result vectors into list widgets after a button's action.
 * Search, build and delete share two of these vectors, so each of them replaces what the one
 * before left there.
 */
#include "feeds/symbols/tensat.h"

#include "charts/windows/chart_lifecycle.h"
#include "core/damaged_files.h"
#include "core/file_helpers.h"
#include "core/list_control.h"
#include "core/program_globals.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/error_step.h"
#include "core/runtime/text_trim.h"
#include "core/runtime/events.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"
#include "data/quotes/last_prices.h"
#include "data/securities/wp_satz.h"
#include "feeds/symbols/satquote_listen.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace tix {

namespace {

// The trim comes before the comparison, so an empty field, blanks and eight zeros with padding
// behind them all count as not set.
bool tsTenforeGesetzt(const std::string& t)
{
    const std::string s = core::RTrim(t);
    return !s.empty() && s != "00000000";
}

bool tsSatGesetzt(const std::string& t)
{
    // One character other than blank or NUL makes the ticker count as set. The explicit length 2
    // keeps the NUL in the search set, since a plain C string would end before it.
    return t.find_first_not_of(std::string(" \0", 2)) != std::string::npos;
}

}  // namespace

// The left side is trimmed on the right, the right side is cut at its marks and then trimmed on
// the right as well. "T1 = SAT1 /5 'kommentar" gives the pair "T1" and " SAT1", with the blank
// after "=" kept.
std::vector<std::pair<std::string, std::string>> LiesSymbolzuordnung(const std::string& pfad)
{
    std::vector<std::pair<std::string, std::string>> t;
    // An entry for each security the program can hold, each a line of two tickers and a comment.
    core::Lesebericht r(pfad, std::size_t{32767} * 262);
    std::string z;
    while (r.Text(z)) {
        // A line the report does not accept is skipped and reading goes on, so good entries behind
        // a damaged line still arrive.
        if (!r.Genommen()) continue;
        const auto gleich = z.find('=');
        if (gleich == std::string::npos || gleich == 0) continue;
        const std::string links = core::RTrim(z.substr(0, gleich));
        std::string rest = z.substr(gleich + 1);
        // Either mark ends the ticker, so the text is cut at whichever of the two comes first.
        if (const auto k = rest.find('\''); k != std::string::npos) rest.erase(k);
        if (const auto s = rest.find('/'); s != std::string::npos) rest.erase(s);
        rest = core::RTrim(rest);
        if (rest.empty()) continue;
        t.emplace_back(links, rest);
    }
    LeseberichtMelden(r, "Symbolzuordnung", LeseFolge::ZeilenUebergangen);
    return t;
}

// The result points into the table passed in and holds only as long as that table lives unchanged;
// no match gives nullptr.
const std::string* SucheZuordnung(const std::vector<std::pair<std::string, std::string>>& tabelle, const std::string& links)
{
    for (const auto& e : tabelle)
        if (e.first == links) return &e.second;
    return nullptr;
}

// The eight characters of a Tenfore key are a group and a record key: "002FA1B2" is looked up as
// record A1B2 in the list of group 002F. A hit overwrites the ticker the security had. If the list
// is there but lacks the key, the ticker stays and the security gets no line in either result
// list.
void TensatLogik::tensatquote2()
{
    Gefunden.clear();
    NichtGefunden.clear();
    for (int16_t i = 1; i <= WPAnzahl[0]; ++i) {
        WPSatz& w = WPTabelle[static_cast<size_t>(i)];
        // The padding to eight also makes the substr calls below valid, as substr(4, 4) throws on
        // a text shorter than four.
        const std::string tf = FeldBreite(w.TenforeTicker, 8);
        const std::string eintrag = tf + FeldBreite(w.Bezeichnung, 20);
        if (!tsTenforeGesetzt(w.TenforeTicker)) {
            NichtGefunden.push_back("??" + eintrag);
            continue;
        }
        const std::string gruppe = tf.substr(0, 4), schluessel = tf.substr(4, 4);
        const std::string datei = SatQuoteListenDatei(gruppe.c_str());
        // DateiDa answers -1 for a file that is there, so this is the branch for a missing list.
        if (DateiDa(datei) != -1) {
            NichtGefunden.push_back("?" + eintrag);
            core::PumpEvents();
            continue;
        }
        const auto& gruppen = SatQuoteGruppen();
        // The first two groups are left out of the match, so the table must hold at least two.
        // Without a match the bare symbol becomes the ticker; with one, FDAX in group 002F becomes
        // "F:FDAXf".
        const auto g = std::find_if(gruppen.begin() + 2, gruppen.end(),
                                    [&](const SatQuoteGruppe& x) { return gruppe == x.code; });
        core::Quiet([&] {
            LiesSatQuoteListe(datei, [&](int32_t, const SatQuoteSatz& s) {
                // Returning true asks for the next record and false ends the list, so the first
                // record with the key wins.
                if (s.schluessel != schluessel) return true;
                const std::string ticker = g != gruppen.end() ? std::string(g->praefix) + ohne_nullen(s.symbol) + g->suffix
                                                              : ohne_nullen(s.symbol);
                w.SatQuoteTicker = FeldBreite(ticker, 21);
                Gefunden.push_back("!" + tf + "=" + w.SatQuoteTicker);
                core::PumpEvents();
                return false;
            });
        });
    }
    std::sort(Gefunden.begin(), Gefunden.end());
    core::Quiet([] { SichereAlleOrdner(); });
    if (Meldung) Meldung("ENDE");
}

// Old lines stay in the map even when no security has their key any more.
void TensatLogik::Erzeugen()
{
    PlainList alt;
    core::Quiet([&] { LiesInListbox(alt, "tensat.vgl", 1); });
    Gefunden = alt.items();
    for (int16_t i = 1; i <= WPAnzahl[0]; ++i) {
        const WPSatz& w = WPTabelle[static_cast<size_t>(i)];
        // A line needs both tickers, so zero keys and unfilled securities do not enter the map.
        if (!tsTenforeGesetzt(w.TenforeTicker) || !tsSatGesetzt(w.SatQuoteTicker)) continue;
        // Without trailing blanks, as the file reads back, so an unchanged map is not doubled.
        Gefunden.push_back(
            core::RTrim(FeldBreite(w.TenforeTicker, 8) + "=" + FeldBreite(w.SatQuoteTicker, 21) + "'" + FeldBreite(w.Bezeichnung, 20)));
    }
    std::sort(Gefunden.begin(), Gefunden.end());
    NichtGefunden.clear();
    // Sorting has put equal lines side by side, so comparing with the last kept line drops the
    // doubles. Two lines with the same key but different tickers both stay, and tensatquote then
    // takes the one sorted first. NichtGefunden serves here as the list of lines to write.
    for (const auto& e : Gefunden)
        if (NichtGefunden.empty() || NichtGefunden.back() != e) NichtGefunden.push_back(e);
    core::Quiet([&] {
        core::TextWriter w("tensat.vgl");
        for (const auto& e : NichtGefunden) w.line(e);
        w.commit();
    });
}

void TensatLogik::Loeschen()
{
    Gefunden.clear();
    NichtGefunden.clear();
    killif("tensat.vgl");
}

void TensatLogik::tensatquote()
{
    Prot.clear();
    if (DateiDa(Basispfad + "tensat.vgl") != -1) {
        if (Meldung) Meldung("Die Datei TENSAT.VGL existiert nicht");
        return;
    }
    const auto tabelle = LiesSymbolzuordnung(Basispfad + "tensat.vgl");
    for (int16_t j = 1; j <= WPAnzahl[0]; ++j) {
        WPSatz& w = WPTabelle[static_cast<size_t>(j)];
        // The map's left sides were trimmed on reading, so the padded field has to be trimmed too
        // or it would not match.
        const std::string* rechts = SucheZuordnung(tabelle, core::RTrim(w.TenforeTicker));
        if (!rechts) continue;
        if (NurFehlende != 0 && !core::RTrim(ohne_nullen(w.SatQuoteTicker)).empty()) continue;
        w.SatQuoteTicker = FeldBreite(*rechts, 21);
        Prot.push_back(*rechts + "-> " + FeldBreite(w.Bezeichnung, 20));
    }
}

Tensat::Tensat(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Tenfore -> Satquote"));
    auto* g = new QGridLayout(this);
    list1_ = new QListWidget;
    list2_ = new QListWidget;
    prot_ = new QListWidget;
    auto* check = new QCheckBox(QStringLiteral("Check1"));
    auto* suchen = new QPushButton(QStringLiteral("SatQuote Kürzel suchen und einsetzen"));
    auto* erzeugen = new QPushButton(QStringLiteral("TENSAT erzeugen"));
    auto* kill = new QPushButton(QStringLiteral("KILL TENSAT"));
    g->addWidget(new QLabel(QStringLiteral("gefunden")), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("nicht gefunden")), 0, 1);
    g->addWidget(list1_, 1, 0);
    g->addWidget(list2_, 1, 1);
    g->addWidget(prot_, 2, 0, 1, 2);
    g->addWidget(check, 3, 0);
    g->addWidget(suchen, 4, 0);
    g->addWidget(erzeugen, 4, 1);
    g->addWidget(kill, 5, 1);
    // The box is modal, so after a search the lists are refilled only once the user has closed the
    // "ENDE" message.
    logik_.Meldung = [this](const std::string& t) { QMessageBox::information(this, QString(), QString::fromStdString(t)); };
    connect(check, &QCheckBox::clicked, this, [this](bool an) { logik_.NurFehlende = an ? 1 : 0; });
    connect(suchen, &QPushButton::clicked, this, [this] {
        logik_.tensatquote2();
        zeigen();
    });
    connect(erzeugen, &QPushButton::clicked, this, [this] {
        logik_.Erzeugen();
        zeigen();
    });
    connect(kill, &QPushButton::clicked, this, [this] {
        logik_.Loeschen();
        zeigen();
    });
    resize(700, 500);
}

// The logic does not touch the widgets, so this has to follow each call that changes its vectors.
void Tensat::zeigen()
{
    const auto f = [](QListWidget* l, const std::vector<std::string>& v) {
        l->clear();
        for (const auto& e : v) l->addItem(QString::fromStdString(e));
    };
    f(list1_, logik_.Gefunden);
    f(list2_, logik_.NichtGefunden);
    f(prot_, logik_.Prot);
}

void ZeigeTensat()
{
    // exec() returns when the form closes. Tickers already written to WPTabelle stay, however it
    // was closed.
    Tensat f(QApplication::activeWindow());
    f.exec();
}

}  // namespace tix
