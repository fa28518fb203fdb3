/*
 * Fills a table with one row per security and opens follow-up windows from it. BelegungZeile turns
 * a table entry into nine texts, Fuellen puts them into the grid, and ZonenZeigen reads the number
 * back from the first cell to find the entry again. The securities table and the zone globals are
 * shared with the rest of the program, so the grid is a snapshot until Fuellen runs again.
 */
#include "services/belegung.h"

#include "data/zones/zone_table.h"
#include "datawindows/zones/zone_view.h"
#include "core/date_texts.h"
#include "core/runtime/text_trim.h"
#include "data/securities/wp_satz.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tix {

namespace belegung_hooks {
std::function<void()> GrafikZeigen;
std::function<void()> TPTestZeigen;
}  // namespace belegung_hooks

namespace {

std::string blArt(int16_t art)
{
    switch (art) {
    case wpart::Entfernt: return "entfernt";
    case wpart::Extern: return "extern";
    case wpart::Eingefroren: return "eingefroren";
    case wpart::Normal: return "normal";
    case wpart::Kombination: return "Kombination";
    // A kind without a name here appears as its number.
    default: return std::to_string(art);
    }
}

}  // namespace

std::vector<std::string> BelegungZeile(int16_t s)
{
    // No range check here: the caller must pass an s below WPTabelle.size(), as the loop in
    // Fuellen does.
    const WPSatz& w = WPTabelle[static_cast<std::size_t>(s)];
    return {std::to_string(s),
            core::Trim(w.Ticker),
            core::Trim(w.Bezeichnung),
            OrdnerVonWP(s),
            blArt(w.Art),
            MinutenText(w.StartMinuten) + "-" + MinutenText(static_cast<int16_t>(w.StartMinuten + w.DauerMinuten)),
            std::to_string(w.TickKapazitaet),
            std::to_string(w.TickZeiger),
            std::to_string(w.Zeitzonen.ZAnzahl)};
}

Belegung::Belegung(QWidget* parent) : QDialog(parent)
{
    setObjectName("Belegung");
    setWindowTitle("Belegung");
    Liste = new QTableWidget(0, 9, this);
    // The headings follow the order of the cells in BelegungZeile; a change to one needs the same
    // change in the other.
    Liste->setHorizontalHeaderLabels(
        {"Nr", "Ticker", "Name", "Ordner", "Art", "Handelszeit", "Ticks", "Zeiger", "Zonen"});
    Liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    Liste->setSelectionMode(QAbstractItemView::SingleSelection);
    Liste->verticalHeader()->hide();
    Command1 = new QPushButton("&Grafik", this);
    Command2 = new QPushButton("TP-Test", this);
    Command3 = new QPushButton("&Zonen", this);
    Command4 = new QPushButton("&Schließen", this);
    auto* knoepfe = new QHBoxLayout;
    for (QPushButton* b : {Command1, Command2, Command3}) knoepfe->addWidget(b);
    knoepfe->addStretch();
    knoepfe->addWidget(Command4);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Liste, 1);
    layout->addLayout(knoepfe);
    resize(760, 460);
    connect(Command1, &QPushButton::clicked, this, [] {
        // The hook is tested at the click, so one set after the window was built still takes
        // effect, and an empty one makes the button do nothing.
        if (belegung_hooks::GrafikZeigen) belegung_hooks::GrafikZeigen();
    });
    connect(Command2, &QPushButton::clicked, this, [] {
        if (belegung_hooks::TPTestZeigen) belegung_hooks::TPTestZeigen();
    });
    connect(Command3, &QPushButton::clicked, this, [this] { ZonenZeigen(); });
    connect(Liste, &QTableWidget::cellDoubleClicked, this, [this] { ZonenZeigen(); });
    connect(Command4, &QPushButton::clicked, this, &QDialog::accept);
    Fuellen();
}

void Belegung::Fuellen()
{
    Liste->setRowCount(0);
    // Securities count from 1; the second condition stops the loop when the table is shorter than
    // the count in WPAnzahl[0].
    for (int16_t s = 1; s <= WPAnzahl[0] && static_cast<std::size_t>(s) < WPTabelle.size(); ++s) {
        const auto zellen = BelegungZeile(s);
        const int r = Liste->rowCount();
        Liste->insertRow(r);
        for (int c = 0; c < static_cast<int>(zellen.size()); ++c)
            Liste->setItem(r, c, new QTableWidgetItem(QString::fromStdString(zellen[static_cast<std::size_t>(c)])));
    }
    Liste->resizeColumnsToContents();
}

void Belegung::ZonenZeigen()
{
    const int r = Liste->currentRow();
    // Without a current row, as in an empty list, currentRow gives -1.
    if (r < 0) return;
    const int16_t s = static_cast<int16_t>(Liste->item(r, 0)->text().toInt());
    // The table may have shrunk since the list was filled, so the number is checked again.
    if (s < 1 || static_cast<std::size_t>(s) >= WPTabelle.size()) return;
    // Number and zones are set before the view opens, because the call is modal.
    ZonenWP = s;
    Zonen = WPTabelle[static_cast<std::size_t>(s)].Zeitzonen;
    ZeigeZoneViewModal();
}

void ResetBelegung()
{
    belegung_hooks::GrafikZeigen = nullptr;
    belegung_hooks::TPTestZeigen = nullptr;
}

}  // namespace tix
