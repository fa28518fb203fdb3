/*
 * Checks stored tick rings for breaks in their time order. The window turns its two number fields
 * into a range of securities and hands TPTestLauf a set of callbacks, which keep the run
 * independent of the window and the global security table. TPTestLauf reads one ring after another
 * into a buffer it reuses and passes each to TickringBefunde, which compares the times. The
 * window's button and the run share the stop flag; the event callback is what lets a click set it
 * during a run.
 */
#include "exchange/windows/tick_buffer_test.h"
#include "core/number_fields.h"

#include "core/date_texts.h"
#include "exchange/windows/window_once.h"
#include "core/number_fields.h"
#include "core/number_texts.h"
#include "core/program_globals.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_file.h"
#include "data/quotes/tick_search.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>

namespace tix {

// Times count in days, so a finding needs a step back of more than one day: after 45000.5 a record
// at 45000.0 passes, while one at 44999.4 is listed.
std::vector<std::string> TickringBefunde(const std::vector<formats::TickSatz>& puffer, int32_t n, int32_t p,
                                         int32_t kapazitaet, const std::string& ordner)
{
    std::vector<std::string> zeilen;
    double vorher = 0;
    bool erster = true;
    // vorher carries over from call to call, also across the seam between the two loops, so the
    // calls must come in ring order.
    auto pruefe = [&](int32_t i, bool ersterDurchgang) {
        // Keeps the index inside the buffer even if n exceeds what it holds or p is negative;
        // entry 0 is not examined.
        if (i < 1 || static_cast<size_t>(i) >= puffer.size()) return;
        const double t = puffer[static_cast<size_t>(i)].Datum;
        if (t + 1 < vorher) {
            // The head lines come once, ahead of the first finding, so a ring without findings
            // yields an empty list.
            if (erster) {
                zeilen.push_back("WP=" + ordner);
                zeilen.push_back("TPTR=" + core::Str(p));
                zeilen.push_back("TMAXA=" + core::Str(kapazitaet));
                zeilen.push_back("TMAXB=" + core::Str(n));
                if (ersterDurchgang) zeilen.emplace_back("#Zeiger Tickzeit Folgetickzeit");
                erster = false;
            }
            zeilen.push_back("#" + LStr(i) + " " + ZeitStempel12(vorher) +
                             (t == 0 ? std::string(" Nullkurs") : " " + ZeitStempel12(t)));
        }
        // An empty record sets this to 0, so a run of empty records gives one line and the filled
        // record after it gives none.
        vorher = t;
    };
    // In a full ring the oldest record follows the newest: n=5 and p=2 give the order 3, 4, 5, 1,
    // 2. With p at n or above, the second loop alone covers 1 to n.
    for (int32_t i = p + 1; i <= n; ++i) pruefe(i, true);
    for (int32_t i = 1; i <= p && i <= n; ++i) pruefe(i, false);
    return zeilen;
}

std::vector<std::string> TPTestLauf(int16_t von, int16_t bis, int16_t& stopp, const TPTestZugriff& z,
                                    const std::string& ordner)
{
    std::vector<std::string> liste;
    std::vector<formats::TickSatz> puffer;
    // The counter is wider than its bounds because an int16_t could not pass bis = 32767, and the
    // loop would have no end.
    for (int32_t wp = von; wp <= bis; ++wp) {
        if (z.ereignisse) z.ereignisse();
        // Tested after the events have run, so a click just handled counts at once. The break
        // leaves only the loop: the lines gathered so far are still written and returned.
        if (stopp) {
            stopp = 0;
            break;
        }
        core::Step("TPTest ", [&] {
            int32_t p = 0, kap = 0;
            z.ring(static_cast<int16_t>(wp), p, kap);
            const std::string o = z.ordner(static_cast<int16_t>(wp));
            const std::string datei = o + "\\trades.re2";
            liste.push_back("Test:" + datei);
            const int32_t n = z.lies(datei, puffer);
            for (auto& zeile : TickringBefunde(puffer, n, p, kap, o)) liste.push_back(std::move(zeile));
        });
        puffer.clear();
    }
    core::Step("tplist.txt ", [&] { core::WriteLines(ordner + "/tplist.txt", liste); });
    return liste;
}

TPTestFenster::TPTestFenster(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle("Tickpuffer-Test");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* g = new QGridLayout(this);
    von_ = new QLineEdit("1", this);
    bis_ = new QLineEdit(QString::fromStdString(core::Str(WPAnzahl[0])), this);
    auto* c1 = new QPushButton("Tickpuffer-Test", this);
    auto* c3 = new QPushButton("&X", this);
    list1_ = new QListWidget(this);
    text1_ = new QLineEdit("TPTest.dat", this);
    auto* c2 = new QPushButton("->Datei", this);
    g->addWidget(new QLabel("Von / Bis Wertpapier", this), 0, 0);
    g->addWidget(von_, 0, 1);
    g->addWidget(bis_, 0, 2);
    g->addWidget(c1, 1, 0);
    g->addWidget(c3, 1, 1);
    g->addWidget(list1_, 2, 0, 1, 3);
    g->addWidget(text1_, 3, 0, 1, 2);
    g->addWidget(c2, 3, 2);
    connect(c3, &QPushButton::clicked, this, [this] { stopp_ = 1; });
    connect(list1_, &QListWidget::itemDoubleClicked, this, [this] { list1_->clear(); });
    connect(c2, &QPushButton::clicked, this, [this] {
        std::vector<std::string> z;
        for (int i = 0; i < list1_->count(); ++i) z.push_back(list1_->item(i)->text().toStdString());
        core::Step("TPTest.dat ", [&] { core::WriteLines(text1_->text().toStdString(), z); });
    });
    connect(c1, &QPushButton::clicked, this, [this] {
        list1_->clear();
        TPTestZugriff z;
        z.ordner = [](int16_t wp) { return OrdnerVonWP(wp); };
        z.ring = [](int16_t wp, int32_t& p, int32_t& k) {
            p = WPVon(wp).TickZeiger;
            k = WPVon(wp).TickKapazitaet;
        };
        z.lies = [](const std::string& datei, std::vector<formats::TickSatz>& puffer) {
            // Starts at 0, so a read that leaves it untouched counts as a ring without records.
            int32_t n = 0;
            lies_tickpuffer(0, puffer, 0, nullptr, 1, 0, datei, n, 0);
            return n;
        };
        z.ereignisse = [] { QCoreApplication::processEvents(); };
        // The upper bound is the largest int16_t, the type the security numbers have throughout
        // the run.
        constexpr core::Zahlbereich wertpapier{1, 32767, true};
        int16_t von = 1, bis = 1;
        Zahleingabe zahlen;
        zahlen.feld("Von Wertpapier", von_->text().toStdString(), wertpapier, von);
        zahlen.feld("Bis Wertpapier", bis_->text().toStdString(), wertpapier, bis);
        if (!zahlen.melden()) return;
        const auto zeilen = TPTestLauf(von, bis, stopp_, z, Basispfad);
        for (const auto& s : zeilen) list1_->addItem(QString::fromStdString(s));
    });
}

void ZeigeTPTest()
{
    EinmalZeigen<TPTestFenster>();
}

}  // namespace tix
