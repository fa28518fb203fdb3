/*
 * Shows the zone tables and the state of the bar rings in three dialogs. Free functions build the
 * text lines, and the windows put those lines into lists, so the texts can be had without a
 * window. ZoneViewKlein lists the zones and opens ZoneView, which shows the fields per interval
 * and, in developer mode, opens ZoneTest. ZoneTest runs two scans over BarZeit and SucheBar: one
 * from slot to time and back, one over a range of times. ZonenWP selects the security that a
 * window starts with.
 */
#include "datawindows/zones/zone_view.h"
#include "core/number_fields.h"

#include "datawindows/zones/zone_editor.h"
#include "core/date_texts.h"
#include "core/form_instance.h"
#include "core/list_control.h"
#include "core/number_texts.h"
#include "core/program_globals.h"
#include "core/skins.h"
#include "core/text_helpers.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "data/securities/security_lists.h"
#include "data/securities/wp_satz.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <functional>

namespace tix {

namespace zone_view_detail {

// Indexed by core::Weekday, where 1 is Sunday; element 0 is a filler.
const char* const zvTagKurz[8] = {"", "So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};

std::string zvTag(double t)
{
    const int w = core::Weekday(t);
    return w >= 1 && w <= 7 ? zvTagKurz[w] : "";
}

// A date-time with three decimals, its date and its time: "45348.375 26.02.2024<TAB> 09:00".
std::string zvDatumZeit(double x)
{
    // For day serials near 45000 a float has steps of 1/256 day, about 5.6 minutes, so the number
    // can differ slightly from x; date and time are taken from the double itself.
    return Zahl3R8(static_cast<float>(x)) + " " + DatumPunkt(x) + "\t " + ZeitHM(x);
}

std::string zvUhr(int minuten) { return ZeitHM(minuten / 1440.0); }

// Adds the line a step builds; a faulty step is left out and the filling goes on.
void zvZeile(std::vector<std::string>& zeilen, const std::function<std::string()>& zeile)
{
    // The text is built before push_back runs, so a step that throws adds nothing and the lines
    // after it move up by one.
    core::Quiet([&] { zeilen.push_back(zeile()); });
}

std::string zvOrdner(int16_t wp)
{
    return wp >= 0 && wp < static_cast<int>(WPOrdner.size()) ? WPOrdner[wp] : std::string();
}

void zvFuelle(QListWidget* liste, const std::vector<std::string>& zeilen)
{
    liste->clear();
    for (const auto& z : zeilen) liste->addItem(QString::fromStdString(z));
}

}  // namespace zone_view_detail

// Zone fields come from the table t, ring and session values from the global records of wp, so t
// may be a copy. k has to be 1..3, as it indexes the per-interval arrays. The part before the
// zones has 13 lines with its blank line and each zone has 12, provided no step fails.
std::vector<std::string> ZoneViewZeilen(int16_t wp, int16_t k, const ZonenTabelle& t)
{
    using namespace zone_view_detail;
    std::vector<std::string> z;
    const std::string tab = "\t";
    zvZeile(z, [&] { return "Zonen:" + core::Str(t.ZAnzahl); });
    zvZeile(z, [&] { return "Intervall: " + core::Str(k); });
    zvZeile(z, [&] { return "ZFirst   " + tab + IStr(t.ZFirst[k]); });
    zvZeile(z, [&] { return "ZLast    " + tab + IStr(t.ZLast[k]); });
    zvZeile(z, [&] { return "ZLastZone" + tab + IStr(t.ZLastZone[k]); });
    zvZeile(z, [&] { return "KInt     " + tab + SStr(RingZustand(k, wp).IntervallMinuten); });
    zvZeile(z, [&] { return "KIntJeTag" + tab + IStr(RingZustand(k, wp).BarsJeTag); });
    zvZeile(z, [&] { return "KDate    " + tab + zvDatumZeit(RingZustand(k, wp).Basis); });
    zvZeile(z, [&] { return "KLDate   " + tab + zvDatumZeit(RingZustand(k, wp).Checkpoint); });
    zvZeile(z, [&] { return "KWDay    " + tab + IStr(RingZustand(k, wp).BasisWochentag); });
    zvZeile(z, [&] { return "HStartMin" + tab + IStr(WPVon(wp).StartMinuten); });
    zvZeile(z, [&] { return "HMinDauer" + tab + IStr(WPVon(wp).DauerMinuten); });
    z.emplace_back();
    const int n = std::clamp<int>(t.ZAnzahl, 0, 10);
    for (int i = 0; i <= n; ++i) {
        const ZoneSatz& s = t.Zone[i];
        zvZeile(z, [&] { return "Zone          " + tab + IStr(static_cast<int16_t>(i)); });
        zvZeile(z, [&] { return "ZHStartMinuten" + tab + IStr(s.ZHStartMinuten) + " " + zvUhr(s.ZHStartMinuten); });
        zvZeile(z, [&] {
            // The time is the session end: 540 + 600 = 1140 minutes is shown as 19:00.
            return "ZHMinutenDauer" + tab + IStr(s.ZHMinutenDauer) + " " + zvUhr(s.ZHStartMinuten + s.ZHMinutenDauer);
        });
        zvZeile(z, [&] { return "Splitdatum    " + tab + LStr(s.Splitdatum) + " " + DatumPunkt(s.Splitdatum) + tab; });
        zvZeile(z, [&] { return "ZKInt         " + tab + SStr(s.ZKInt[k]); });
        zvZeile(z, [&] { return "ZKIntJeTag    " + tab + IStr(s.ZKIntJeTag[k]); });
        zvZeile(z, [&] {
            // A date part of 0 means that no bar of this interval lies in the zone.
            if (core::Int(s.ZKDate[k]) != 0) return "ZKDate        " + tab + zvDatumZeit(s.ZKDate[k]);
            return "ZKDate        " + tab + "nicht verwendet";
        });
        zvZeile(z, [&] { return "ZKOffset      " + tab + core::StrTrim(s.ZKOffset[k]); });
        zvZeile(z, [&] { return "ZKWDay        " + tab + IStr(s.ZKWDay[k]); });
        zvZeile(z, [&] {
            return "ZKLDate       " + tab + core::StrTrim(s.ZKLDate[k]) + " " + DatumPunkt(s.ZKLDate[k]) + tab;
        });
        zvZeile(z, [&] { return "ZKPoint       " + tab + LStr(s.ZKPoint[k]); });
        z.emplace_back(20, '-');
    }
    return z;
}

std::string ZoneViewTitel(int16_t wp) { return "Zone View " + core::Str(wp) + " " + zone_view_detail::zvOrdner(wp); }

std::string ZoneViewKleinLabel(int16_t wp)
{
    std::string name = WPVon(wp).Bezeichnung;
    name.resize(20, ' ');
    return "WP:" + name + " " + zone_view_detail::zvOrdner(wp);
}

// Puts the three search globals SuchLage, SuchStatus[0] and NachEnde into words. They describe the
// latest search, so a caller has to ask right after SucheBar, as ZonenZeitScan does.
std::string ZonenSuchZustand()
{
    std::string s;
    switch (SuchLage) {
    case 0: s = "0=?"; break;
    case 1: s = "1=VOR ORDNER"; break;
    case 2: s = "2=HINTER ORDNER"; break;
    case -1: s = "1=IM ORDNER"; break;
    default: s = core::Str(SuchLage) + "=? ORDNER"; break;
    }
    switch (SuchStatus[0]) {
    case 0: s += " 0=in Börsenzeit"; break;
    case 1: s += " 1=vor Börsenzeit"; break;
    case 2: s += " 2=nach Börsenzeit"; break;
    default: s += " " + core::Str(SuchStatus[0]) + "=?"; break;
    }
    if (NachEnde == 0)
        s += " 0=nicht nahe Ende";
    else if (NachEnde == 1 || NachEnde == -1)
        s += " 1=nahe Ende";
    else
        s += " " + core::Str(NachEnde) + "=?";
    return s;
}

// Turns each slot from ab up to the capacity into its time and searches that time again. In a
// consistent ring the search returns the same slot; any other answer is marked in the line and
// counted in fehler. A start above the capacity gives no lines and no faults.
ZonenTestErgebnis ZonenSlotScan(int16_t wp, int16_t intervall, int32_t ab)
{
    using namespace zone_view_detail;
    ZonenTestErgebnis e;
    try {
        const int32_t kapazitaet = RingZustand(intervall, wp).Kapazitaet;
        for (int32_t n = ab; n <= kapazitaet; ++n) {
            const double t = BarZeit(n, intervall, wp);
            const int32_t m = SucheBar(t, intervall, wp);
            std::string zeile = core::Str(n) + " " + zvTag(t) + "\t" + ZeitStempel12(t) + "\t" + core::Str(m) + " ";
            if (m != n) {
                zeile += " !! FEHLER !!";
                ++e.fehler;
            }
            e.zeilen.push_back(std::move(zeile));
        }
    } catch (const core::RuntimeError&) {
        // The run ends at the fault; the lines so far stay.
    }
    return e;
}

// Samples times from three days before the earlier of first bar and now to three days after the
// later, one line per step. At 30 minutes that is 48 lines a day.
std::vector<std::string> ZonenZeitScan(int16_t wp, int16_t intervall, int32_t minuten)
{
    using namespace zone_view_detail;
    std::vector<std::string> zeilen;
    if (minuten <= 0) return zeilen;  // no step: nothing to scan
    try {
        const double jetzt = core::clock::Now();
        const double erster = BarZeit(1, intervall, wp);
        const double a = std::min(erster, jetzt);
        const double b = std::max(erster, jetzt);
        const double schritt = minuten / 1440.0;
        const double ende = b + 3;
        // Rounded down to midnight, so the sampled times fall on the same clock times each day
        // when the step divides a day.
        const double anfang = core::Int(a - 3);
        for (int64_t i = 0;; ++i) {
            // Computed from i instead of summed, so rounding errors do not build up over a long
            // scan.
            const double t = anfang + i * schritt;
            if (t > ende) break;
            const int32_t n = SucheBar(t, intervall, wp);
            const std::string zustand = ZonenSuchZustand();
            const double t2 = BarZeit(n, intervall, wp);
            // The number after @ is read back by ZoneTest::List1_Click, so it has to stay the last
            // item of the line.
            zeilen.push_back(zvTag(t) + "\t" + DatumZeitSC(t) + "\t" + DatumZeitSC(t2) + "\t" + core::Str(n) + "\t" +
                             zustand + " @" + core::Str(t));
        }
    } catch (const core::RuntimeError&) {
    }
    return zeilen;
}

// ---- ZoneViewKlein

ZoneViewKlein::ZoneViewKlein(QWidget* parent) : QDialog(parent)
{
    FormInstanz<ZoneViewKlein>() = this;
    setObjectName(QStringLiteral("ZoneViewKlein"));
    setWindowTitle(QStringLiteral("Zonen"));
    // Closing destroys the object, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    List1 = new QListWidget(Frame1);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(4, 4, 232, 140);
    Label1 = new QLabel(Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(4, 148, 232, 20);
    Command1 = new QPushButton(QStringLiteral("&X"), Frame1);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(4, 172, 60, 24);
    Command2 = new QPushButton(QStringLiteral("&mehr"), Frame1);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(176, 172, 60, 24);
    Frame1->setGeometry(0, 0, 240, 200);
    resize(240, 200);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
    connect(Command2, &QPushButton::clicked, this, [] {
        // An open ZoneView is reused and keeps the security it was created with.
        ZoneView* v = ZoneViewFenster();
        if (!v) v = new ZoneView;
        v->show();
    });
    Hasinitskin = true;
    Initskin();
    ZeigZonen();
}

ZoneViewKlein::~ZoneViewKlein() = default;

void ZoneViewKlein::Initskin()
{
    MachSkin(this, 1);
    SkinFenster(Frame1);
}

void ZoneViewKlein::ZeigZonen()
{
    // A copy, so the list shows one state of the table. If reading the security fails, the
    // previous copy stays and is shown again.
    core::Quiet([&] { zonen = WPVon(ZonenWP).Zeitzonen; });
    zone_view_detail::zvFuelle(List1, ZonenZeilen(zonen));
    std::string label;
    core::Quiet([&] { label = ZoneViewKleinLabel(ZonenWP); });
    Label1->setText(QString::fromStdString(label));
}

// ---- ZoneView

ZoneView::ZoneView(QWidget* parent) : QDialog(parent)
{
    FormInstanz<ZoneView>() = this;
    setObjectName(QStringLiteral("ZoneView"));
    setWindowTitle(QStringLiteral("Zone View"));
    setAttribute(Qt::WA_DeleteOnClose);
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    for (int k = 1; k <= 3; ++k) {
        List1[k] = new QListWidget(Frame1);
        List1[k]->setObjectName(QStringLiteral("List1_%1").arg(k));
        // A click reads the table and ring again, so the window can be refreshed without reopening
        // it.
        connect(List1[k], &QListWidget::itemClicked, this, [this] { zeigen(); });
    }
    // A child of the dialog and not of Frame1, which covers the lists' whole area; raise() below
    // puts the button above the frame.
    Command1 = new QPushButton(QStringLiteral("Test"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(4, 4, 60, 24);
    Command1->setVisible(false);
    connect(Command1, &QPushButton::clicked, this, [] { (new ZoneTest)->show(); });
    resize(720, 480);
    // Fixed here: later changes of ZonenWP do not affect this window, whose zeigen uses wp.
    wp = ZonenWP;
    zeigen();
    if (Entwicklermodus[0] != 0) {
        Command1->setVisible(true);
        Command1->raise();
    }
}

ZoneView::~ZoneView() = default;

void ZoneView::Initskin()
{
    MachSkin(this, 1);
    SkinFenster(Frame1);
}

void ZoneView::zeigen()
{
    core::Quiet([&] { zonen = WPVon(wp).Zeitzonen; });
    setWindowTitle(QString::fromStdString(ZoneViewTitel(wp)));
    for (int16_t k = 1; k <= 3; ++k) zone_view_detail::zvFuelle(List1[k], ZoneViewZeilen(wp, k, zonen));
}

void ZoneView::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    const int w = width() / 3;
    Frame1->setGeometry(0, 0, 3 * w, height());
    for (int k = 1; k <= 3; ++k) List1[k]->setGeometry((k - 1) * w, 0, w, height());
}

// ---- ZoneTest

ZoneTest::ZoneTest(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ZoneTest"));
    setWindowTitle(QStringLiteral("Form1"));
    setAttribute(Qt::WA_DeleteOnClose);
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    List1 = new QListWidget(Frame1);
    List1->setObjectName(QStringLiteral("List1"));
    Command1 = new QPushButton(QStringLiteral("Test"), Frame1);
    Command1->setGeometry(4, 4, 60, 24);
    Combo1 = new QComboBox(Frame1);
    Combo1->setGeometry(68, 4, 50, 24);
    Text1 = new QLineEdit(QStringLiteral("1"), Frame1);
    Text1->setGeometry(122, 4, 60, 24);
    Check1 = new QCheckBox(QStringLiteral("Check1"), Frame1);
    Check1->setGeometry(186, 4, 80, 24);
    Text2 = new QLineEdit(QStringLiteral("30"), Frame1);
    Text2->setGeometry(270, 4, 50, 24);
    Label1 = new QLabel(QStringLiteral("Step [Min]"), Frame1);
    Label1->setGeometry(324, 4, 120, 24);
    Combo2 = new QComboBox(Frame1);
    Combo2->setGeometry(4, 32, 440, 24);
    Label2 = new QLabel(Frame1);
    Label2->setGeometry(448, 32, 120, 24);
    Hasinitskin = true;
    Initskin();
    for (const char* i : {"1", "2", "3"}) Combo1->addItem(QString::fromLatin1(i));
    Combo1->setCurrentIndex(2);
    ComboBoxList liste(*Combo2);
    core::Quiet([&] { zonen_text(liste, 0, 0); });
    // Security 1 is row 0. A number past the end selects the last row, and an empty list gives -1,
    // no selection.
    Combo2->setCurrentIndex(std::min<int>(ZonenWP - 1, Combo2->count() - 1));
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    resize(640, 420);
}

ZoneTest::~ZoneTest() = default;

void ZoneTest::Initskin()
{
    MachSkin(this, 1);
    SkinFenster(Frame1);
}

void ZoneTest::Command1_Click()
{
    // The list text begins with the security number. Both values are kept in members because
    // List1_Click repeats searches of this run.
    wp_ = static_cast<int16_t>(ValVorn(Combo2->currentText().toStdString()));
    intervall_ = static_cast<int16_t>(Combo1->currentIndex() + 1);
    List1->clear();
    // Hidden while it is refilled; each way out below shows it again, including the refused
    // inputs.
    List1->setVisible(false);
    if (Check1->isChecked()) {
        int32_t schritt = 0;
        // One minute to one day, which also keeps out the steps that ZonenZeitScan answers with an
        // empty list.
        if (!ZahlFeld("Step [Min]", Text2->text().toStdString(), {1, 1440, true}, schritt)) return List1->setVisible(true);
        zone_view_detail::zvFuelle(List1, ZonenZeitScan(wp_, intervall_, schritt));
    } else {
        int32_t slot = 0;
        if (!ZahlFeld("Slot", Text1->text().toStdString(), core::zahlbereich::Int32, slot)) return List1->setVisible(true);
        const ZonenTestErgebnis e = ZonenSlotScan(wp_, intervall_, slot);
        zone_view_detail::zvFuelle(List1, e.zeilen);
        Label1->setText(QString::fromStdString(e.fehler != 0 ? core::Str(e.fehler) + "Fehler!" : "ALLES OK"));
    }
    List1->setVisible(true);
}

void ZoneTest::List1_Click()
{
    QListWidgetItem* item = List1->currentItem();
    if (!item) return;
    const std::string zeile = item->text().toStdString();
    // Slot scan lines have no @ and so are ignored.
    const auto at = zeile.find('@');
    if (at == std::string::npos) return;
    const double t = core::Val(zeile.substr(at + 1));
    // Repeats the search for the chosen time; its slot is dropped, and a fault stays silent.
    core::Quiet([&] { SucheBar(t, intervall_, wp_); });
}

void ZoneTest::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    Frame1->setGeometry(0, 0, width(), height());
    // The two rows of controls end at 56, so the list starts at 60; max keeps the height from
    // going below 0 in a low window.
    List1->setGeometry(0, 60, width(), std::max(0, height() - 60));
}

ZoneViewKlein* ZoneViewKleinFenster() { return FormInstanz<ZoneViewKlein>().data(); }
ZoneView* ZoneViewFenster() { return FormInstanz<ZoneView>().data(); }

void ZoneViewKleinZeigZonen()
{
    ZoneViewKlein* f = ZoneViewKleinFenster();
    // A new window fills itself in its constructor; only one already open needs ZeigZonen to take
    // up the current ZonenWP.
    if (!f) f = new ZoneViewKlein;
    else f->ZeigZonen();
    f->show();
}

void ZeigeZoneViewModal()
{
    // An older window is destroyed first, since its wp is fixed and the new one has to show the
    // current security.
    if (ZoneView* alt = ZoneViewFenster()) delete alt;
    Zentriere(new ZoneView, false, false, false);
}

}  // namespace tix
