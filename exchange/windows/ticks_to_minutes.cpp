/*
 * Turns a ring file of ticks into minute bars. Start collects the fields into a
 * TicksInMinutenAuftrag, reads the file into the global TickPuffer and passes both to
 * TicksInMinuten. That function first calls SucheTickSpruenge, since the export needs to know
 * which record is the newest, and then exports unless only a test is wanted. The returned lines,
 * jumps first, fill the window's list.
 */
#include "exchange/windows/ticks_to_minutes.h"
#include "core/number_fields.h"

#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/number_fields.h"
#include "exchange/windows/window_once.h"
#include "core/program_globals.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "data/quotes/tick_search.h"
#include "exchange/tick_bars_export.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>

namespace tix {

TickSprung SucheTickSpruenge(const std::vector<formats::TickSatz>& puffer, int32_t n)
{
    TickSprung s;
    // Without a jump the file order is the time order, and the last record is the newest.
    s.neuester = n;
    double vorher = 0;
    for (int32_t i = 1; i <= n && static_cast<size_t>(i) < puffer.size(); ++i) {
        const double t = puffer[static_cast<size_t>(i)].Datum;
        // More than one day back counts as a jump, so small disorder between neighbouring ticks
        // does not. Times 45010, 45011, 45002, 45003 jump at record 3 and make record 2 the
        // newest.
        if (t + 1 < vorher) {
            // With several jumps the last one decides, though each gets its line. Empty records
            // with time 0 after filled ones also count as a jump, so in a partly filled ring this
            // is the last filled record.
            s.neuester = i - 1;
            s.zeilen.push_back(core::Str(i) + core::Str(vorher) + core::Str(t));
        }
        vorher = t;
    }
    return s;
}

std::vector<std::string> TicksInMinuten(const std::vector<formats::TickSatz>& puffer, int32_t n,
                                        const TicksInMinutenAuftrag& a)
{
    const TickSprung s = SucheTickSpruenge(puffer, n);
    std::vector<std::string> zeilen = s.zeilen;
    zeilen.emplace_back("erzeuge Minutendateien...");
    // The jump lines are returned in test mode too; only the export is skipped, as it is when no
    // records were read.
    if (!a.nurTest && n > 0) {
        core::Step("Tickinminuten ", [&] {
            // Local copies, because the order is const and the export gets variables of its own.
            std::string name = a.ticker, liste = a.intervalle;
            // The start of trading goes over in minutes, so 8 hours become 480. The days are
            // narrowed to float, which holds whole day numbers of this size exactly.
            ExportAusTicks(nullptr, n, s.neuester, name, liste, a.startStunden * 60.0f, static_cast<float>(a.vonTag),
                           static_cast<float>(a.bisTag), a.ziel, puffer, 0, a.wp);
        });
    }
    // Added after a test or an empty read as well, so it marks the end of the run and not that
    // bars were written.
    zeilen.emplace_back("OK");
    return zeilen;
}

TickinminutenFenster::TickinminutenFenster(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle("Ticks in Minuten ");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* g = new QGridLayout(this);
    text2_ = new QLineEdit(this);
    text3_ = new QLineEdit("Minuten.ASC", this);
    auto* c2 = new QPushButton("&?", this);
    g->addWidget(new QLabel("Quelldatei/Zieldatei", this), 0, 0);
    g->addWidget(text2_, 0, 1);
    g->addWidget(c2, 0, 2);
    g->addWidget(text3_, 1, 1);
    // Entries 0 to 2 are the three intervals, 3 and 4 the first and last day. Start reads them by
    // the same indexes, so both places must change together.
    const char* start[] = {"1", "5", "15", "010101", "311220"};
    for (int i = 0; i < 5; ++i) text1_[i] = new QLineEdit(start[i], this);
    g->addWidget(new QLabel("Datum von / bis wie 311203", this), 2, 0);
    g->addWidget(text1_[3], 2, 1);
    g->addWidget(text1_[4], 2, 2);
    g->addWidget(new QLabel("Minutenintervalle", this), 3, 0);
    auto* iv = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) iv->addWidget(text1_[i]);
    g->addLayout(iv, 3, 1, 1, 2);
    text4_ = new QLineEdit("8", this);
    text5_ = new QLineEdit("XXXXX", this);
    g->addWidget(new QLabel("Handelsbeginn in Stunden", this), 4, 0);
    g->addWidget(text4_, 4, 1);
    g->addWidget(new QLabel("Ticker", this), 5, 0);
    g->addWidget(text5_, 5, 1);
    check1_ = new QCheckBox("&nur Test", this);
    check2_ = new QCheckBox("Editieren", this);
    auto* c1 = new QPushButton("Start", this);
    g->addWidget(check1_, 6, 0);
    g->addWidget(check2_, 6, 1);
    g->addWidget(c1, 6, 2);
    list1_ = new QListWidget(this);
    g->addWidget(list1_, 7, 0, 1, 3);
    connect(c2, &QPushButton::clicked, this, [this] {
        std::string name;
        DateiDialog("TICK-Datei Laden", Basispfad, "Tickdateien|*.re2", name, 512);
        text2_->setText(QString::fromStdString(name));
    });
    connect(c1, &QPushButton::clicked, this, [this] { Start(); });
}

void TickinminutenFenster::Start()
{
    TicksInMinutenAuftrag a;
    // An hour outside 0 to 24 ends the run before the file is read or the list is cleared.
    if (!ZahlFeld("Handelsbeginn in Stunden", KommaZuPunkt(text4_->text().toStdString()), core::Zahlbereich{0, 24}, a.startStunden))
        return;
    a.vonTag = TTMMJJzuDatum(text1_[3]->text().toStdString());
    a.bisTag = TTMMJJzuDatum(text1_[4]->text().toStdString());
    a.ziel = text3_->text().toStdString();
    a.ticker = text5_->text().toStdString();
    // Joins the intervals with slashes, 1/5/15 with the preset values.
    a.intervalle = text1_[0]->text().toStdString() + "/" + text1_[1]->text().toStdString() + "/" +
                   text1_[2]->text().toStdString();
    a.nurTest = check1_->isChecked();
    // Remains 0 if the read does not set it, and TicksInMinuten then skips the export.
    int32_t n = 0;
    core::Step("lies_tickpuffer ", [&] { lies_tickpuffer(0, TickPuffer, 0, nullptr, 1, 0, text2_->text().toStdString(), n, 0); });
    list1_->clear();
    for (const auto& z : TicksInMinuten(TickPuffer, n, a)) list1_->addItem(QString::fromStdString(z));
    // clear() alone would keep the capacity; shrink_to_fit asks for the memory of this global
    // buffer to be released. It must follow the call above, which still reads the records.
    TickPuffer.clear();
    TickPuffer.shrink_to_fit();
    if (check2_->isChecked()) ZeigeText(a.ziel);
}

void ZeigeTickinminuten()
{
    EinmalZeigen<TickinminutenFenster>();
}

}  // namespace tix
