/*
 * Builds two windows that exist at most once: an enlarged chart other windows draw into, and an
 * evaluation dialog that lists the CSV files of the working folder. Both are made on first show
 * and kept in guarded pointers, so a destroyed window counts as absent and is made anew. Callers
 * first show the chart, then ask for its drawing size and hand over a picture of that size. While
 * the chart is absent, the other chart functions do nothing or report zero.
 */
#include "systems/vudi/vudi_plchart.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QWidget>
#include <array>

#include "core/list_control.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/skins.h"
#include "core/small_settings_files.h"

namespace vudi {

namespace {

constexpr int kP2Breite = 40, kP3Hoehe = 40;

class PLChart : public QWidget {
public:
    PLChart()
    {
        setWindowTitle("PL-Chart");
        P1 = new QLabel(this);
        P2 = new QLabel(this);
        P3 = new QLabel(this);
        for (auto* p : {P1, P2, P3}) {
            p->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            p->setAutoFillBackground(true);
        }
        Command1 = new QPushButton("!", P2);
        Command1->setGeometry(4, 4, kP2Breite - 8, 24);
        // The callback is looked up at each click, so it can be set or replaced after the window
        // is built; an empty one makes the click do nothing.
        connect(Command1, &QPushButton::clicked, this, [this] {
            if (Ausrufezeichen)
                Ausrufezeichen();
        });
        resize(1000, 650);
    }
    QLabel *P1, *P2, *P3;
    QPushButton* Command1;
    std::function<void()> Ausrufezeichen;

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        const PLChartMasse m = PLChartLayout(e->size().width(), e->size().height(), kP2Breite, kP3Hoehe);
        P1->setGeometry(0, 0, m.P1Breite, m.P1Hoehe);
        P2->setGeometry(m.P1Breite, 0, kP2Breite, m.P2Hoehe);
        P3->setGeometry(0, m.P3Oben, m.P3Breite, kP3Hoehe);
        // A picture drawn for the old size would no longer fit, so P1 stays blank after a resize
        // until PLChartBild delivers a new one.
        for (auto* p : {P1, P2, P3})
            p->clear();
        QWidget::resizeEvent(e);
    }
};

QPointer<PLChart> gPLChart;

class VudiAnalyse : public QWidget {
public:
    VudiAnalyse()
    {
        setWindowTitle("VUDI Analyse");
        auto* haupt = new QVBoxLayout(this);
        auto* Frame1 = new QGroupBox;
        haupt->addWidget(Frame1);
        auto* l = new QGridLayout(Frame1);
        Combo1 = new QComboBox;
        l->addWidget(Combo1, 0, 0, 1, 3);
        static const char* tage[5] = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag"};
        for (int i = 0; i < 5; ++i) {
            Check1[i] = new QCheckBox(tage[i]);
            l->addWidget(Check1[i], 1 + i, 0);
        }
        // Box 0 covers all signals, so the numbered signals start at 1; the action lines below are
        // numbered from 0.
        for (int i = 0; i < 5; ++i) {
            Check2[i] = new QCheckBox(i == 0 ? QString("Alle Signale")
                                             : QString::fromStdString(core::Str(static_cast<int16_t>(i)) + ".signal"));
            l->addWidget(Check2[i], 1 + i, 1);
        }
        for (int i = 0; i < 6; ++i) {
            Check3[i] = new QCheckBox(QString::fromStdString(core::Str(static_cast<int16_t>(i)) + ".Aktionslinie"));
            l->addWidget(Check3[i], 1 + i, 2);
        }
        List1 = new QListWidget;
        l->addWidget(List1, 7, 0, 1, 3);
        // The evaluation itself is not defined; the button stays without an action.
        Command1 = new QPushButton("Auswerten");
        l->addWidget(Command1, 8, 0);
        Initskin();
        Combo1->clear();
        for (const auto& d : CsvDateien("."))
            Combo1->addItem(QString::fromStdString(d));
        // Selects the last file; with no files the count is 0 and the index -1, which Qt takes as
        // no selection.
        Combo1->setCurrentIndex(Combo1->count() - 1);
    }
    void Initskin()
    {
        core::Quiet([this] { tix::MachSkin(this, 0); });
        core::Quiet([this] { tix::SkinFenster(this); });
    }
    QComboBox* Combo1;
    std::array<QCheckBox*, 5> Check1{}, Check2{};
    std::array<QCheckBox*, 6> Check3{};
    QListWidget* List1;
    QPushButton* Command1;
};

QPointer<VudiAnalyse> gAnalyse;

}  // namespace

// 1000 x 650 with two strips of 40 gives 960 x 610 for P1, and P3 begins at 610; the 40 x 40
// corner at the bottom right belongs to no area.
PLChartMasse PLChartLayout(int w, int h, int p2Breite, int p3Hoehe)
{
    return {w - p2Breite, h - p3Hoehe, h - p3Hoehe, h - p3Hoehe, w - p2Breite};
}

QWidget* ZeigePLChart()
{
    if (!gPLChart)
        gPLChart = new PLChart;
    gPLChart->show();
    gPLChart->raise();
    return gPLChart;
}

void PLChartGroesse(int& breite, int& hoehe)
{
    breite = gPLChart ? gPLChart->P1->width() : 0;
    hoehe = gPLChart ? gPLChart->P1->height() : 0;
}

void PLChartBild(const QImage& bild)
{
    if (gPLChart)
        gPLChart->P1->setPixmap(QPixmap::fromImage(bild));
}

// Must follow ZeigePLChart, since without a window f is dropped; whatever f captures has to
// outlive its use by the button.
void PLChartAusrufezeichen(std::function<void()> f)
{
    if (gPLChart)
        gPLChart->Ausrufezeichen = std::move(f);
}

// The frame width is counted so that the windows touch without overlap: x 100 and width 800 put
// the chart at 900. Its vertical position stays.
void PLChartNeben(const QWidget* vudi)
{
    if (!gPLChart || !vudi || gPLChart->isMinimized() || gPLChart->isMaximized())
        return;
    gPLChart->move(vudi->x() + vudi->frameGeometry().width(), gPLChart->y());
}

std::vector<std::string> CsvDateien(const std::string& ordner)
{
    tix::PlainList l;
    core::Quiet([&] { tix::DirInListe(ordner.empty() || ordner == "." ? std::string("*.csv") : ordner + "/*.csv", l); });
    std::vector<std::string> v;
    for (int i = 0; i < l.count(); ++i)
        v.push_back(l.item(i));
    return v;
}

QWidget* ZeigeVudiAnalyse()
{
    if (!gAnalyse)
        gAnalyse = new VudiAnalyse;
    gAnalyse->show();
    gAnalyse->raise();
    gAnalyse->activateWindow();
    return gAnalyse;
}

}  // namespace vudi
