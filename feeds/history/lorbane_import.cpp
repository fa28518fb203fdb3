/*
 * Fetches tick or minute history with a separate history program and brings the result into the
 * program's quotes. The window copies its list selections into the logic, which writes an order
 * file, deletes the old report and starts the program. A two-second timer then waits until a
 * report is there and the program has ended; AbrufModus decides whether the report is taken as
 * tick files (1) or minute files (2). Ticks are also turned into minute bars through a work file.
 * The imports run through lorhis_hooks, which RegistriereKursabruf has to fill beforehand.
 */
#include "feeds/history/lorbane_import.h"

#include "charts/windows/chart_windows.h"
#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/list_control.h"
#include "core/date_texts.h"
#include "core/program_finder.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/error_step.h"
#include "core/runtime/text_trim.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/skins.h"
#include "core/text_helpers.h"
#include "core/number_texts.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/tick_ring.h"
#include "data/quotes/tick_search.h"
#include "data/securities/security_lists.h"
#include "data/securities/wp_satz.h"
#include "exchange/ascii_import.h"
#include "exchange/minute_generator.h"
#include "exchange/tick_bars_export.h"
#include "exchange/tick_import.h"
#include "feeds/history/lorhis_dateien.h"
#include "data/quotes/quote_row.h"
#include "intake/intake_globals.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <cmath>

namespace tix {

namespace {

// The last two decimal digits, for values from 0 up: 7 gives "07", 123 gives "23".
std::string liZwei(int v) { return std::string(1, static_cast<char>('0' + v / 10 % 10)) + static_cast<char>('0' + v % 10); }

}  // namespace

// Fills the lists the window shows. Entry i of WPGewaehlt belongs to security i + 1, and Tage,
// Tagesschluessel and TagGewaehlt share one index per day, so a day has to be added to or left out
// of all of them together.
LorbaneImportLogik::LorbaneImportLogik()
{
    PlainList l;
    core::Quiet([&] { zonen_text(l, 0, 0); });
    Wertpapiere = l.items();
    WPGewaehlt.assign(Wertpapiere.size(), false);
    const double heute = core::clock::Date();
    for (int k = 0; k <= 1000; ++k) {
        const double d = heute - k;
        const int wt = core::Weekday(d);
        // Days left out get no index. Entry 0 is therefore today only when today itself is kept,
        // and otherwise the latest kept day before it.
        if (wt == 1 || wt == 7) continue;
        Tage.push_back(std::to_string(core::Day(d)) + "." + std::to_string(core::Month(d)) + "." +
                       std::to_string(core::Year(d)));
        // 5 March 2024 is shown as "5.3.2024", while its key for the order file is "20240305".
        Tagesschluessel.push_back(std::to_string(core::Year(d)) + liZwei(core::Month(d)) + liZwei(core::Day(d)));
    }
    TagGewaehlt.assign(Tage.size(), false);
    if (!TagGewaehlt.empty()) TagGewaehlt[0] = true;
    // The start and the running check are replaceable functions. The arguments passed in are only
    // tested for being there, and only after a successful start; starten() builds its own list for
    // the process.
    Starten = [this](const std::vector<std::string>& a) { return starten() && !a.empty(); };
    // A history program counts as running when it is our own child or when its window is found, so
    // one started elsewhere is waited for as well.
    HistoryLaeuft = [this] { return prozessLaeuft_ || LorhisFensterDa(); };
}

LorbaneImportLogik::~LorbaneImportLogik()
{
    // The history program goes on by itself when the window closes.
    if (prozess_) {
        // The connected functions use this object, so they are cut off first. Destroying a
        // QProcess kills its program, which is why the object is released from the pointer and
        // left alive.
        prozess_->disconnect();
        prozess_.release()->setParent(nullptr);
    }
}

std::string LorbaneImportLogik::jetzt() const
{
    const double t = core::clock::Now();
    return liZwei(core::Hour(t)) + ":" + liZwei(core::Minute(t)) + ":" + liZwei(core::Second(t));
}

bool LorbaneImportLogik::starten()
{
    // In the program folder, else beside this program, as every program of the suite.
    const std::string programm = core::fs::Resolve(SuiteProgramm(kLorhisProgramm));
    // DateiDa answers -1 for a file that exists; any other value means there is nothing to start.
    if (programm.empty() || DateiDa(programm) != -1) {
        Hinweis(std::string("Die Datei ") + kLorhisProgramm + " gibt es nicht !", 0);
        return false;
    }
    prozess_ = std::make_unique<QProcess>();
    QStringList args;
    for (const auto& a : LorhisArgumente(Kundennummer())) args << QString::fromStdString(a);
    // The child gets this program's current folder, so that a relative file name means the same
    // file to both.
    prozess_->setWorkingDirectory(QString::fromStdString(core::fs::CurrentFolder()));
    QObject::connect(prozess_.get(), &QProcess::finished, [this] { prozessLaeuft_ = false; });
    QObject::connect(prozess_.get(), &QProcess::errorOccurred, [this](QProcess::ProcessError) {
        // Qt also reports errors that do not end the process, such as a failed read, so the state
        // decides and not the signal itself.
        prozessLaeuft_ = prozess_ && prozess_->state() != QProcess::NotRunning;
    });
    prozess_->start(QString::fromStdString(programm), args);
    // Blocks for up to five seconds. The flag set here is what TimerTick later asks for through
    // HistoryLaeuft.
    prozessLaeuft_ = prozess_->waitForStarted(5000);
    return prozessLaeuft_;
}

// Gives the message for the first selected security that is blocked, or an empty text if the
// retrieval may go on. The comparison is by ticker, so another security with the same ticker is
// blocked too.
std::string LorbaneImportLogik::DododeruSperre() const
{
    if (!lorhis_hooks::DododeruWertpapier) return {};
    // Trailing blanks and upper or lower case make no difference. A number outside the securities
    // gives an empty ticker instead of reading past the table.
    const auto feedTicker = [](int16_t wp) {
        if (wp < 1 || wp > WPAnzahl[0] || static_cast<size_t>(wp) >= WPTabelle.size()) return std::string();
        return core::Cp1252Upper(core::RTrim(WPTabelle[static_cast<size_t>(wp)].LorbaneTicker));
    };
    for (int16_t n = 1; n <= 5; ++n) {
        const int16_t belegt = lorhis_hooks::DododeruWertpapier(n);
        // The hook answers 0 for a place that is not in use.
        if (belegt == 0) continue;
        const std::string seinTicker = feedTicker(belegt);
        for (size_t i = 0; i < WPGewaehlt.size(); ++i) {
            const auto p = static_cast<int16_t>(i + 1);
            if (!WPGewaehlt[i] || feedTicker(p) != seinTicker) continue;
            const std::string name = static_cast<size_t>(p) < WPTicker.size() ? WPTicker[static_cast<size_t>(p)] : "";
            return "Kein Tickdatenimport für " + name + " möglich während ein Dododeru läuft !!";
        }
    }
    return {};
}

void LorbaneImportLogik::TickAbruf()
{
    // The block is checked before the order or the report is touched, so a refused retrieval
    // leaves both files as they were.
    if (const std::string sperre = DododeruSperre(); !sperre.empty()) {
        Hinweis(sperre, 0);
        return;
    }
    const auto melde = [](const core::RuntimeError& e) { return "Lorbaneimport" + std::string(e.what()); };
    std::vector<int16_t> wps;
    // List row i is security i + 1: rows 0 and 4 order securities 1 and 5.
    for (size_t i = 0; i < WPGewaehlt.size(); ++i)
        if (WPGewaehlt[i]) wps.push_back(static_cast<int16_t>(i + 1));
    AbrufModus = 1;
    std::vector<std::string> tage;
    for (size_t i = 0; i < TagGewaehlt.size(); ++i)
        if (TagGewaehlt[i]) tage.push_back(Tagesschluessel[i]);
    core::StepWith(melde, [&] { SchreibeAuftrag(TickAuftragszeilen(wps, tage)); });
    // The old report has to be gone before the start: TimerTick takes a report without a running
    // program as finished and would import the earlier result again.
    core::StepWith(melde, [&] { killif(kLorhisBericht); });
    bool gestartet = false;
    core::StepWith(melde, [&] { gestartet = Starten(LorhisArgumente(Kundennummer())); });
    core::StepWith(melde, [&] { Warte(2); });
    // The wait is switched on even after a failed start. The next TimerTick then finds neither
    // report nor program and ends it with the closing status.
    TimerAn = true;
    if (!gestartet) Padd2("Lorbaneimport QvLorhis nicht gestartet");
}

// Orders minute data for the selected days; the selected securities play no part here, unlike in
// TickAbruf.
void LorbaneImportLogik::Command5_Click()
{
    std::vector<std::string> tage;
    for (size_t i = 0; i < TagGewaehlt.size(); ++i)
        if (TagGewaehlt[i]) tage.push_back(Tagesschluessel[i]);
    // Remembered for the end of the retrieval, where minutenberichtVerarbeiten works out the day's
    // high and low only if the newest day was asked for.
    if (!TagGewaehlt.empty() && TagGewaehlt[0]) HeuteAbgerufen = 1;
    core::Quiet([&] { SchreibeAuftrag(MinutenAuftragszeilen(tage)); });
    // With Wv set, the existing report stays and no program is started, so the timer goes on to
    // work through that report again.
    if (!Wv) {
        core::Quiet([&] { killif(kLorhisBericht); });
        core::Quiet([&] { Starten(LorhisArgumente(Kundennummer())); });
        core::Quiet([&] { Warte(2); });
    }
    AbrufModus = 2;
    TimerAn = true;
}

// One step of the wait. A report alone is not enough: while the program runs it may still be at
// work, so the import begins only once it has ended. With neither report nor program there is
// nothing left to wait for.
void LorbaneImportLogik::TimerTick()
{
    if (!TimerAn) return;
    // Both conditions are read once, so the branches below judge the same moment.
    const bool bericht = DateiDa(kLorhisBericht) == -1;
    const bool laeuft = HistoryLaeuft && HistoryLaeuft();
    if (AbrufModus == 1) {
        if (!bericht) {
            // A history program that did not start or ended without a report ends the wait.
            if (!laeuft) {
                TimerAn = false;
                Status = jetzt() + " Kursabruf beendet";
            }
            return;
        }
        if (laeuft)
            Status = jetzt() + " Kursabruf läuft noch";
        else
            tickberichtVerarbeiten();
    } else if (AbrufModus == 2) {
        if (bericht) {
            if (laeuft)
                Status = jetzt() + " Kursabruf läuft noch";
            else
                minutenberichtVerarbeiten();
        } else if (!laeuft) {
            TimerAn = false;
            Status = jetzt() + " Kursabruf beendet";
        } else {
            Status = "Kursabruf läuft noch";
        }
    }
}

// Finishes a tick retrieval. The order counts: first the files go into the tick rings, then
// Minuten builds bars from those rings, then the day's prices are read from them.
void LorbaneImportLogik::tickberichtVerarbeiten()
{
    // Switched off before the import, so that a TimerTick arriving meanwhile returns at once
    // instead of importing the same report twice.
    TimerAn = false;
    const std::vector<std::string> eintraege = LiesBericht();
    TickberichtVerarbeiten(eintraege, [](const std::string& datei) {
        if (lorhis_hooks::TickDateiImport) lorhis_hooks::TickDateiImport(datei);
    });
    if (lorhis_hooks::ImportSchliessen) core::Quiet(lorhis_hooks::ImportSchliessen);
    core::Quiet([&] { Minuten(); });
    const double heute = core::clock::Date();
    for (size_t i = 0; i < WPGewaehlt.size(); ++i) {
        if (!WPGewaehlt[i]) continue;
        core::Quiet([&] {
            const auto wp = static_cast<int16_t>(i + 1);
            float tief = 0, hoch = 0, erster = 0, letzter = 0;
            int32_t vol = 0;
            // Reads today's ticks up to now. Only the first, highest and lowest price go into the
            // quote row; the last price and the volume are results the row does not take from
            // here.
            LiesTicks(wp, heute, core::clock::Now(), tief, hoch, erster, letzter, vol);
            KurszeileSatz& z = KurszeilenTabelle.at(static_cast<size_t>(wp));
            z.Open = erster;
            z.High = hoch;
            z.Low = tief;
        });
    }
    Status = jetzt() + " Kursabruf beendet";
    HinweisZeit("Der Datenabruf wurde somit abgeschlossen!", 5000);
    if (Schliessen) Schliessen();
}

void LorbaneImportLogik::minutenberichtVerarbeiten()
{
    TimerAn = false;
    for (const std::string& e : LiesBericht()) {
        // A report line is used as a file name only if it is a plain one. Others are logged and
        // skipped, and the remaining lines are still imported.
        if (!SchlichterDateiname(e)) {
            Padd2("Lorbaneimport Berichtszeile kein Dateiname: " + e);
            continue;
        }
        if (lorhis_hooks::MinutenImport) core::Quiet([&] { lorhis_hooks::MinutenImport(e); });
    }
    // Runs after all minute files are in, since it works on their data.
    if (HeuteAbgerufen != 0) core::Quiet([] { HiLoTagMinuten(); });
    Status = jetzt() + " Kursabruf beendet";
    if (lorhis_hooks::ImportSchliessen) core::Quiet(lorhis_hooks::ImportSchliessen);
    if (Schliessen) Schliessen();
}

// Makes minute bars from ticks already in the rings. Each selected security stands for all that
// share its ticker stem; their ticks of the selected days are exported to one work file, which is
// imported once at the end.
void LorbaneImportLogik::Minuten()
{
    // Counted from 1 like the securities. The mark keeps a security reached from two selections
    // from being exported twice.
    std::vector<bool> markiert(static_cast<size_t>(WPAnzahl[0]) + 1, false);
    // False for the first export, which begins the work file; true for the later ones, which
    // append. It also tells at the end whether anything was written.
    bool anhaengen = false;
    for (size_t c = 0; c < WPGewaehlt.size(); ++c) {
        if (!WPGewaehlt[c] || c + 1 > static_cast<size_t>(WPAnzahl[0])) continue;
        const std::string t = core::RTrim(WPTabelle[c + 1].LorbaneTicker);
        if (t.empty()) continue;
        // A ticker of two characters or fewer has no stem: only securities with that ticker.
        const bool mitStamm = t.size() > 2;
        // The last two characters are dropped: "ABC12" gives "ABC", which matches "ABC99" and also
        // any longer ticker beginning with "ABC". "AB" matches just "AB".
        const std::string stamm = mitStamm ? t.substr(0, t.size() - 2) : t;
        for (int16_t h = 1; h <= WPAnzahl[0]; ++h) {
            const WPSatz& w = WPTabelle[static_cast<size_t>(h)];
            const bool passt = mitStamm ? w.LorbaneTicker.compare(0, stamm.size(), stamm) == 0
                                        : core::RTrim(w.LorbaneTicker) == t;
            if (!passt || markiert[static_cast<size_t>(h)]) continue;
            markiert[static_cast<size_t>(h)] = true;
            std::string intervalle;
            // The three intervals are joined with slashes, for example 1, 5 and 60 to "1/5/60"; a
            // security without an entry in an interval table counts as 0 there.
            for (int k = 1; k <= 3; ++k) {
                const auto& tab = IntervallTabelle[static_cast<size_t>(k)];
                const float m = static_cast<size_t>(h) < tab.size() ? tab[static_cast<size_t>(h)].IntervallMinuten : 0;
                intervalle += (k > 1 ? "/" : "") + IStr(static_cast<int16_t>(std::lround(m)));
            }
            const std::string name = Entferne(w.LorbaneTicker, " ");
            const int32_t kap = w.TickKapazitaet;
            for (size_t d = 0; d < TagGewaehlt.size(); ++d) {
                if (!TagGewaehlt[d]) continue;
                const int32_t tag = DatStr2InSerial(Tage[d]);
                // A day text that yields no date is passed over.
                if (tag == 0) continue;
                int32_t S = 0, R = 0;
                TickSatz tick;
                // S becomes the day's first tick and R its last, found by searching from the start
                // of the day and from the start of the next one.
                suche_tick(h, tag, 2, S, tick);
                suche_tick(h, tag + 1.0, 1, R, tick);
                if (S == R + 1 || (R == 1 && S == kap)) {
                    Padd2("unbek.Zeitraum");
                    continue;
                }
                // Zero means that no place was found. A day with a single tick, where R equals S,
                // is left out as well.
                if (S == 0 || R == 0 || R == S || kap <= 0) continue;
                // The day may run over the end of the ring. With 1000 places, S = 990 and R = 5, R
                // becomes 1005 and n is 16.
                if (R < S) R += kap;
                const int32_t n = R - S + 1;
                // One entry more than there are ticks: they stand at 1 to n and entry 0 stays
                // empty, as the export expects.
                std::vector<formats::TickSatz> puffer(static_cast<size_t>(n) + 1);
                // Folds the stretched index back into 1 to kap: with 1000 places, 1000 stays 1000,
                // 1001 becomes 1 and 1005 becomes 5.
                for (int32_t i = S; i <= R; ++i) lies_trade2(h, (i + kap - 1) % kap + 1, puffer[static_cast<size_t>(i - S + 1)]);
                if (!lorhis_hooks::ExportAusTicks) continue;
                lorhis_hooks::ExportAusTicks(n, name, intervalle, static_cast<float>(w.StartMinuten), kLorhisArbeitsdatei,
                                             puffer, anhaengen, h);
                anhaengen = true;
            }
        }
    }
    TickPuffer.clear();
    // An old work file of an earlier run is not imported again.
    if (!anhaengen) return;
    float faktor = 0;
    // All exported blocks lie in the same work file, so a single import takes in every security
    // and day.
    AsciiImport(core::fs::CurrentFolder() + kLorhisArbeitsdatei, "CVHLMBA12345BA", nullptr, 0, 0, 0, faktor);
}

// Imports files again from a list parted by semicolons: "a.asc;b.asc" brings in a.asc, then b.asc.
// A missing file in the middle is passed over silently; only the last name leads to a message.
void LorbaneImportLogik::Nochmals(const std::string& text1)
{
    std::string rest = text1;
    for (;;) {
        const auto p = rest.find(';');
        const std::string name = rest.substr(0, p);
        const bool letzter = p == std::string::npos;
        if (!letzter) rest.erase(0, p + 1);
        // This also catches a list that ends in a semicolon: the files before it are imported,
        // then the message asks for a name.
        if (letzter && name.empty()) {
            Hinweis("Bitte Dateiname angeben!", 0);
        } else if (DateiDa(name) == -1) {
            if (lorhis_hooks::MinutenImport) core::Quiet([&] { lorhis_hooks::MinutenImport(name); });
        } else if (letzter) {
            Hinweis("Die Datei " + name + " gibt es nicht!", 0);
        }
        if (letzter) break;
    }
    if (lorhis_hooks::ImportSchliessen) core::Quiet(lorhis_hooks::ImportSchliessen);
}

// ---- the window

LorbaneImport::LorbaneImport(QWidget* parent) : QWidget(parent), logik_(std::make_unique<LorbaneImportLogik>())
{
    setWindowTitle(QStringLiteral("KZRW-Tickdatenimport"));
    auto* aussen = new QGridLayout(this);
    auto* frame = new QGroupBox;
    frame1_ = frame;
    aussen->addWidget(frame);
    auto* g = new QGridLayout(frame);
    List1 = new QListWidget;
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    List2 = new QListWidget;
    List2->setSelectionMode(QAbstractItemView::MultiSelection);
    // Rows are added in the order of the logic's lists and have to stay so, because auswahlInLogik
    // carries the selection over by row number.
    for (const auto& w : logik_->Wertpapiere) List1->addItem(QString::fromStdString(w));
    for (const auto& t : logik_->Tage) List2->addItem(QString::fromStdString(t));
    for (const auto& k : logik_->Tagesschluessel) list3_.add(k);
    // Matches the logic, which has its entry 0 selected from the start.
    if (List2->count() > 0) List2->item(0)->setSelected(true);
    g->addWidget(List1, 0, 0, 6, 1);
    g->addWidget(List2, 0, 1, 6, 1);
    auto* tick = new QPushButton(QStringLiteral("Tickdaten für selektierte Wertpapiere abrufen"));
    auto* minuten = new QPushButton(QStringLiteral("Minutendaten für ALLE Wertpapiere abrufen"));
    auto* nochmals = new QPushButton(QStringLiteral("Bereits abgerufene Minutendateien nochmals einbinden:"));
    auto* frage = new QPushButton(QStringLiteral("&?"));
    auto* nurMinuten = new QPushButton(QStringLiteral("NUR Minutendaten aus Tickdaten erzeugen"));
    auto* timerAn = new QPushButton(QStringLiteral("Timer AN"));
    auto* test = new QPushButton(QStringLiteral("Test"));
    auto* zu = new QPushButton(QStringLiteral("&X"));
    Text1 = new QLineEdit;
    Check2 = new QCheckBox(QStringLiteral("wv"));
    Label1 = new QLabel;
    Label2 = new QLabel;
    Label3 = new QLabel;
    g->addWidget(tick, 0, 2, 1, 2);
    g->addWidget(minuten, 1, 2);
    g->addWidget(Check2, 1, 3);
    g->addWidget(nochmals, 2, 2);
    g->addWidget(frage, 2, 3);
    g->addWidget(Text1, 3, 2, 1, 2);
    g->addWidget(nurMinuten, 4, 2, 1, 2);
    auto* zeile = new QHBoxLayout;
    for (auto* b : {timerAn, test, zu}) zeile->addWidget(b);
    g->addLayout(zeile, 5, 2, 1, 2);
    g->addWidget(Label3, 6, 0, 1, 4);
    g->addWidget(Label1, 7, 0, 1, 4);
    g->addWidget(Label2, 8, 0, 1, 4);
    // Created but not started; anzeigen starts and stops it to follow the logic's TimerAn.
    Timer1 = new QTimer(this);
    Timer1->setInterval(2000);

    // The logic calls this from inside its own TimerTick. The close waits for the event loop, so
    // that the timer's handler can first finish with anzeigen.
    logik_->Schliessen = [this] { QTimer::singleShot(0, this, &QWidget::close); };
    connect(Timer1, &QTimer::timeout, this, [this] {
        logik_->TimerTick();
        anzeigen();
    });
    // The selection has to reach the logic before the order is written, and anzeigen afterwards
    // sets the timer going.
    connect(tick, &QPushButton::clicked, this, [this] {
        auswahlInLogik();
        logik_->TickAbruf();
        anzeigen();
    });
    connect(minuten, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(nochmals, &QPushButton::clicked, this, [this] {
        logik_->Nochmals(Text1->text().toStdString());
        Label3->clear();
        Label1->clear();
    });
    connect(frage, &QPushButton::clicked, this, [this] {
        std::string name;
        DateiDialog("ASCII-Datei Laden", core::fs::CurrentFolder(), "ASCII-Dateien|200*.asc", name, 512);
        if (!name.empty()) Text1->setText(QString::fromStdString(name));
    });
    // Works at once on ticks already stored: no order, no history program and no timer.
    connect(nurMinuten, &QPushButton::clicked, this, [this] {
        auswahlInLogik();
        core::Quiet([this] { logik_->Minuten(); });
    });
    // Takes up the waiting again in whatever mode was set last, without a new order.
    connect(timerAn, &QPushButton::clicked, this, [this] {
        logik_->TimerAn = true;
        anzeigen();
    });
    // Treats a report already there as a finished tick retrieval, and takes the first step now
    // instead of at the next timer beat.
    connect(test, &QPushButton::clicked, this, [this] {
        auswahlInLogik();
        logik_->AbrufModus = 1;
        logik_->TimerAn = true;
        logik_->TimerTick();
        anzeigen();
    });
    connect(zu, &QPushButton::clicked, this, &QWidget::close);
    Hasinitskin = 1;
    Initskin();
    resize(900, 600);
}

LorbaneImport::~LorbaneImport() = default;

void LorbaneImport::Command5_Click()
{
    auswahlInLogik();
    logik_->Command5_Click();
    anzeigen();
}

// Adds the day to the selection and leaves the others selected; a row that does not exist is
// ignored.
void LorbaneImport::TagWaehlen(int i)
{
    if (i >= 0 && i < List2->count()) List2->item(i)->setSelected(true);
}

void LorbaneImport::WertpapierWaehlen(int16_t wp)
{
    // Securities count from 1 and rows from 0; a number without a row, such as 0, changes nothing.
    if (wp < 1 || wp > List1->count()) return;
    List1->item(wp - 1)->setSelected(true);
    // Setting the current row would normally alter the selection too; NoUpdate moves only the
    // focus, so other selected securities stay selected.
    List1->setCurrentRow(wp - 1, QItemSelectionModel::NoUpdate);
    List1->scrollToItem(List1->item(wp - 1));
}

void LorbaneImport::Initskin()
{
    MachSkin(this, 0);
    SkinFenster(frame1_);
}

// Carries over deselected rows as well, so nothing of an earlier choice remains. The double limit
// keeps the index inside both the list and the logic's vector.
void LorbaneImport::auswahlInLogik()
{
    for (int i = 0; i < List1->count() && i < static_cast<int>(logik_->WPGewaehlt.size()); ++i)
        logik_->WPGewaehlt[static_cast<size_t>(i)] = List1->item(i)->isSelected();
    for (int i = 0; i < List2->count() && i < static_cast<int>(logik_->TagGewaehlt.size()); ++i)
        logik_->TagGewaehlt[static_cast<size_t>(i)] = List2->item(i)->isSelected();
    logik_->Wv = Check2->isChecked();
}

void LorbaneImport::anzeigen()
{
    Label2->setText(QString::fromStdString(logik_->Status));
    // Starting a running QTimer begins its interval anew, so frequent calls could put off the next
    // beat; hence the check.
    if (logik_->TimerAn && !Timer1->isActive()) Timer1->start();
    if (!logik_->TimerAn) Timer1->stop();
}

void LorbaneImport::closeEvent(QCloseEvent* e)
{
    // Closing only hides the window, and its timer would otherwise go on polling. The charts are
    // refreshed because an import may have changed their data.
    Timer1->stop();
    alle_charts_auffrischen();
    QWidget::closeEvent(e);
}

LorbaneImport& ZeigeLorbaneImport(int16_t wp)
{
    // The QPointer turns null when the window is deleted, and a new one is then built. Until then
    // the same window comes back with its earlier selection, to which wp is added.
    static QPointer<LorbaneImport> fenster;
    if (!fenster) fenster = new LorbaneImport;
    fenster->WertpapierWaehlen(wp);
    fenster->show();
    fenster->raise();
    return *fenster;
}

// Connects the retrieval to the real importers. Until it has run the hooks are empty, and the
// steps that need them are passed over.
void RegistriereKursabruf()
{
    lorhis_hooks::TickDateiImport = [](const std::string& datei) {
        // The downloaded sections are named by the Lorbane ticker; 180 s as the Import window's default.
        PlainList protokoll, namen;
        // The limit is handed over in days: 180 of 86400 seconds.
        TickImport(datei, 180.0 / 86400.0, protokoll, namen, 1);
    };
    lorhis_hooks::MinutenImport = [](const std::string& datei) { minutenimport(datei, MinutenFenster{}); };
    lorhis_hooks::ExportAusTicks = [](int32_t n, const std::string& name, const std::string& intervalle, float start,
                                      const std::string& datei, const std::vector<formats::TickSatz>& ticks,
                                      bool anhaengen, int16_t wp) {
        // The texts arrive as constants, so the export is given copies of its own.
        std::string blockname = name, liste = intervalle;
        // The buffer holds one day's ticks in order from entry 1: every tick counts.
        ExportAusTicks(nullptr, n, 0, blockname, liste, start, 0.0f, 2958465.0f, datei, ticks,
                       static_cast<int16_t>(anhaengen ? 1 : 0), wp);
    };
    LorbaneImportZeigen = []() -> Kursabruffenster* { return &ZeigeLorbaneImport(); };
}

}  // namespace tix
