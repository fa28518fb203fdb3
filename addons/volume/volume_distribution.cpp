/*
 * Counts the bars of a chosen date range by volume and draws the counts as horizontal bars over
 * logarithmic classes. A change of security, interval or period ends in Command1_Click, which
 * turns the two date texts into ring slots, copies the volumes into a list that starts at index 1
 * and hands it to VolumenGrafik. That calls volumen_klassen and draws into bild_, whose image the
 * label then shows. While laedt_ is set Command1_Click returns at once, so the lists can be filled
 * without reading bars.
 */
#include "addons/volume/volume_distribution.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "charts/gradients/gradient_fill.h"
#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/form_instance.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_trim.h"
#include "core/skins.h"
#include "core/text_helpers.h"
#include "data/quotes/bar_files.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "data/securities/security_lists.h"
#include "data/securities/wp_satz.h"
#include "platform/surface/image_surface.h"

namespace tix {

namespace sf = platform::surface;

VolumenKlassen volumen_klassen(const std::vector<float>& volumen, int32_t n)
{
    VolumenKlassen k;
    // One flag per bar, because the bounds rise: without it a volume of 5 would count in class 5
    // and in the 40 after it.
    std::vector<char> gezaehlt(static_cast<size_t>(std::max(0, n)) + 1, 0);
    int c = 0;
    for (int e = 0; e <= 4; ++e)
        for (int j = 1; j <= 9; ++j) {
            ++c;
            // Class c is 9 * e + j: a volume of 250 is above bound 200 (class 20) and is counted
            // at 300, e = 2 and j = 3, class 21. A volume of exactly 200 stays in class 20, and 0
            // falls into class 1.
            k.grenze[static_cast<size_t>(c)] = static_cast<float>(j * std::pow(10.0, e));
            for (int32_t i = 1; i <= n && i < static_cast<int32_t>(volumen.size()); ++i) {
                if (gezaehlt[static_cast<size_t>(i)] || volumen[static_cast<size_t>(i)] > k.grenze[static_cast<size_t>(c)]) continue;
                gezaehlt[static_cast<size_t>(i)] = 1;
                ++k.anzahl[static_cast<size_t>(c)];
            }
        }
    return k;
}

int32_t verteilung_balken(int32_t von, int32_t bis, int32_t kapazitaet)
{
    if (von == bis) return 1;  // one bar, not the whole ring once more
    // Past the end of the ring: von 98, bis 3 and a capacity of 100 give 100 + 3 - 98 + 1 = 6
    // bars, the slots 98, 99, 100, 1, 2 and 3.
    return von < bis ? bis - von + 1 : kapazitaet + bis - von + 1;
}

void VolumenGrafik(sf::Surface& bild, int32_t n, const std::vector<float>& volumen, int16_t art, int16_t detail)
{
    if (art != 1) return;
    bild.Cls();
    const VolumenKlassen k = volumen_klassen(volumen, n);
    int32_t maxAnzahl = 0, oben = 0;
    for (int c = 1; c <= 45; ++c) {
        maxAnzahl = std::max(maxAnzahl, k.anzahl[static_cast<size_t>(c)]);
        if (k.anzahl[static_cast<size_t>(c)] > 0) oben = c;
    }
    bild.Cls();
    bild.SetScaleMode(sf::ScaleMode::Pixel);
    const double fx = bild.TextWidth("100000") / bild.ScaleWidth();
    const double fy = bild.TextHeight("100000") / bild.ScaleHeight();
    // The margin left of the zero line takes the share fx of the range xMin..maxAnzahl: with fx =
    // 0.2 and maxAnzahl = 40 xMin is -10, and 10 of 50 units are a fifth. yMin does the same below
    // the axis.
    const double xMin = -fx / (1 - fx) * maxAnzahl;
    const double yMin = -fy / (1 - fy) * oben;
    bild.Scale(0, 0, 100, 100);
    verlauf_vertikal(bild, 0xC0C0C0, 0xFFFF);
    // Nothing counted: the scale would have no extent; the gradient stays alone.
    if (maxAnzahl == 0 || fx >= 1 || fy >= 1) return;
    // The right edge lies -xMin beyond the longest bar, which leaves room for the detail text; y
    // grows upward, to five classes above the highest one in use.
    bild.Scale(xMin, oben + 5, maxAnzahl - xMin, yMin);
    const double halb = std::fabs(bild.TextHeight("x")) / 2;
    bild.SetDrawWidth(1);
    bild.Line(0, 0, 0, oben, bild.ForeColor());
    bild.Line(0, 0, maxAnzahl, 0, bild.ForeColor());
    bild.SetDrawWidth(3);
    auto zahl = [](double v) { return core::Str(static_cast<float>(v)) + " "; };
    for (int c = 1; c <= oben; ++c) {
        const int32_t a = k.anzahl[static_cast<size_t>(c)];
        if (a <= 0) continue;
        const float g = k.grenze[static_cast<size_t>(c)];
        if (core::Trim(core::Str(g)).front() == '1') {
            bild.SetCurrentX(xMin);
            bild.SetCurrentY(c + halb);
            bild.Print(zahl(g));
        }
        bild.Line(0, c, a, c, sf::Color{255});
        if (detail != 0) {
            bild.SetCurrentX(a);
            bild.SetCurrentY(c + halb);
            bild.Print("   " + zahl(g) + "=" + zahl(a));
        }
    }
}

VolumenVerteilung::VolumenVerteilung(QWidget* parent)
    : QDialog(parent), bild_(std::make_unique<sf::ImageSurface>(520, 360))
{
    setObjectName("VolumenVerteilung");
    setWindowTitle("Volumenverteilung");
    setAttribute(Qt::WA_DeleteOnClose);
    Picture1 = new QLabel(this);
    Picture1->setFixedSize(520, 360);
    Frame1 = new QFrame(this);
    c1 = new QComboBox(Frame1);
    c2 = new QComboBox(Frame1);
    c3 = new QComboBox(Frame1);
    c4 = new QComboBox(Frame1);
    Check1 = new QCheckBox("ausführlich", Frame1);
    Command1 = new QPushButton("&Darstellen", Frame1);
    Label1 = new QLabel("von:", Frame1);
    Label2 = new QLabel("bis:", Frame1);
    WLText1 = new QLineEdit(Frame1);
    WLText2 = new QLineEdit(Frame1);
    auto* auswahl = new QFormLayout(Frame1);
    auswahl->addRow(new QLabel("Auswahl", Frame1));
    auswahl->addRow(c1);
    auswahl->addRow(c2);
    auswahl->addRow(c3);
    auswahl->addRow(c4);
    auswahl->addRow(Label1, WLText1);
    auswahl->addRow(Label2, WLText2);
    auswahl->addRow(Check1);
    auswahl->addRow(Command1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Picture1);
    layout->addWidget(Frame1);

    Hasinitskin = true;
    core::Quiet([this] { Initskin(); });
    laedt_ = true;
    for (int16_t wp = 1; wp <= WPAnzahl[0]; ++wp)
        if (!DateiDa(OrdnerVonWP(wp) + "/extern.dat")) c1->addItem(QString::fromStdString(zonen_zeile(wp, 2, 0)));
    c4->addItem("Volumen/Vorkommen");
    c3->addItems({"1 Tag", "10 Tage", "30 Tage", "100 Tage", "10000 Tage", "nach Eingabe"});
    connect(c1, &QComboBox::currentIndexChanged, this, [this] { c1_Click(); });
    connect(c2, &QComboBox::currentIndexChanged, this, [this] { c3_Click(); });
    connect(c3, &QComboBox::currentIndexChanged, this, [this] { c3_Click(); });
    connect(Check1, &QCheckBox::clicked, this, [this] { Command1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    if (c1->count() > 0) c1_Click();
    c3->setCurrentIndex(0);
    c3_Click();
    laedt_ = false;
}

VolumenVerteilung::~VolumenVerteilung() = default;

void VolumenVerteilung::Initskin()
{
    MachSkin(this, 0);
    SkinFenster(Frame1);
}

void VolumenVerteilung::c1_Click()
{
    wp_ = static_cast<int16_t>(ValVorn(c1->currentText().toStdString()));
    // Clearing and refilling c2 would otherwise call c3_Click on the way, with a half-filled list;
    // the one call at the end replaces those.
    const QSignalBlocker sperre(c2);
    c2->clear();
    for (size_t k = 1; k <= 3; ++k) {
        const float minuten = static_cast<size_t>(wp_) < IntervallTabelle[k].size() ? IntervallTabelle[k][static_cast<size_t>(wp_)].IntervallMinuten : 0.0f;
        // An entry is added even where the table holds nothing for this security, as
        // Command1_Click takes the interval number from the position: entry 0 is interval 1.
        c2->addItem(QString::fromStdString(core::Str(minuten) + " Minuten"));
    }
    c2->setCurrentIndex(0);
    c3_Click();
}

void VolumenVerteilung::c3_Click()
{
    // The last entry stands for free input. For the others the two fields are hidden but still in
    // use: Command1_Click writes the range into them, so a later switch to free input starts from
    // those dates.
    const bool eingabe = c3->currentIndex() == c3->count() - 1;
    Label1->setText(eingabe ? "Von:" : "");
    Label2->setText(eingabe ? "Bis:" : "");
    WLText1->setVisible(eingabe);
    WLText2->setVisible(eingabe);
    Command1_Click();
}

void VolumenVerteilung::Command1_Click()
{
    if (laedt_ || wp_ < 1) return;
    core::Quiet([this] {
        const auto k = static_cast<int16_t>(c2->currentIndex() + 1);
        if (c3->currentIndex() != c3->count() - 1) {
            const double heute = core::clock::Date();
            // The number at the head of the text is the length in days, so "30 Tage" reaches back
            // 30 days from today.
            const int tage = static_cast<int>(ValVorn(c3->currentText().toStdString()));
            WLText2->setText(QString::fromStdString(ZeitStempel12(heute)));
            WLText1->setText(QString::fromStdString(ZeitStempel12(heute - tage)));
        }
        const int32_t von = SucheBar(TextZuDatumZeit(WLText1->text().toStdString()), k, wp_);
        const int32_t bis = SucheBar(TextZuDatumZeit(WLText2->text().toStdString()), k, wp_);
        const int32_t kap = IntervallTabelle[static_cast<size_t>(k)][static_cast<size_t>(wp_)].Kapazitaet;
        // Leaves the picture as it was when a date finds no slot. The check on kap also keeps the
        // modulo below from dividing by zero.
        if (von < 1 || bis < 1 || kap < 1) return;
        const int32_t n = verteilung_balken(von, bis, kap);
        std::vector<float> volumen(static_cast<size_t>(n) + 1, 0.0f);
        for (int32_t i = 1; i <= n; ++i) {
            KursSatz bar;
            // Slots count from 1, so the modulo works on slot - 1: with von = 98 and kap = 100, i
            // = 3 gives 99 % 100 + 1 = 100 and i = 4 gives 100 % 100 + 1 = 1.
            lies_kurs(wp_, k, ((von - 1 + i - 1) % kap) + 1, bar);
            volumen[static_cast<size_t>(i)] = bar.IntVol;
        }
        VolumenGrafik(*bild_, n, volumen, 1, Check1->isChecked() ? 1 : 0);
        Picture1->setPixmap(QPixmap::fromImage(bild_->Image()));
    });
}

void ZeigeVolumenVerteilung()
{
    QPointer<VolumenVerteilung>& f = FormInstanz<VolumenVerteilung>();
    if (!f) f = new VolumenVerteilung;
    Showup(f);
    f->activateWindow();
}

}  // namespace tix
