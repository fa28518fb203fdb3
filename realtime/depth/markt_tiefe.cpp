#include "realtime/depth/markt_tiefe.h"

#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/runtime/error_step.h"
#include "core/skins.h"
#include "data/securities/security_lists.h"
#include "data/securities/wp_satz.h"
#include "data/quotes/quote_row.h"
#include "core/menu_targets.h"
#include "platform/surface/image_surface.h"
#include "realtime/depth/depth_logic.h"
#include "realtime/market_depth.h"

#include <QMainWindow>
#include <QCloseEvent>
#include <QResizeEvent>
#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <numeric>

namespace tix {

namespace {

constexpr int kBildHoehe = 240;

void mwSchritt(const std::function<void()>& fn) { core::Quiet(fn); }

MarktTiefe* mwFenster(int16_t w)
{
    if (w < 1 || w > kMTFensterMax) return nullptr;
    return dynamic_cast<MarktTiefe*>(MTFenster[static_cast<size_t>(w)]);
}

}  // namespace

MarktTiefe::MarktTiefe(int16_t slot, QWidget* eltern) : QWidget(eltern, Qt::Window), slot_(slot)
{
    setWindowTitle(QStringLiteral("Markttiefe"));
    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(2, 2, 2, 2);
    haupt->setSpacing(2);
    auto* oben = new QHBoxLayout;
    Command3 = new QPushButton(QStringLiteral("&M"));
    Command3->setToolTip(QStringLiteral("Menü an/aus"));
    Combo1 = new QComboBox;
    Combo1->setFont(QFont(QStringLiteral("Courier New"), 9));
    Command4 = new QPushButton(QStringLiteral("!"));
    Command5 = new QPushButton(QStringLiteral("&5"));
    Command5->setToolTip(QStringLiteral("Markttiefe 5 oder 10 anzeigen"));
    Command2 = new QPushButton(QStringLiteral("&G"));
    Command2->setToolTip(QStringLiteral("Grafik An/Aus"));
    for (QPushButton* b : {Command3, Command4, Command5, Command2}) b->setFixedWidth(28);
    oben->addWidget(Command3);
    oben->addWidget(Combo1, 1);
    oben->addWidget(Command4);
    oben->addWidget(Command5);
    oben->addWidget(Command2);
    haupt->addLayout(oben);
    Label1 = new QLabel;
    Label1->setFont(QFont(QStringLiteral("Courier New"), 9));
    haupt->addWidget(Label1);
    Fx = new QTableWidget;
    Fx->verticalHeader()->hide();
    Fx->horizontalHeader()->hide();
    Fx->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Fx->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Fx->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Fx->setFont(QFont(QStringLiteral("Courier New"), 9));
    Fx->verticalHeader()->setDefaultSectionSize(QFontMetrics(Fx->font()).height() + 4);
    haupt->addWidget(Fx);
    Picture2 = new QLabel;
    Picture2->setFixedHeight(kBildHoehe);
    Picture2->setMinimumWidth(50);
    Picture2->hide();
    haupt->addWidget(Picture2);
    Frame1 = new QWidget;
    auto* menue = new QHBoxLayout(Frame1);
    menue->setContentsMargins(0, 0, 0, 0);
    WLCombo1 = new QComboBox;
    Text1 = new QLineEdit(QStringLiteral("10"));
    Text1->setToolTip(QStringLiteral("Größenfaktor"));
    Text1->setFixedWidth(40);
    HScroll1 = new QScrollBar(Qt::Horizontal);
    Text2 = new QLineEdit(QStringLiteral("20"));
    Text2->setToolTip(QStringLiteral("Anzahl Säulen"));
    Text2->setFixedWidth(40);
    HScroll2 = new QScrollBar(Qt::Horizontal);
    Command1 = new QPushButton(QStringLiteral("Update"));
    menue->addWidget(WLCombo1);
    menue->addWidget(Text1);
    menue->addWidget(HScroll1, 1);
    menue->addWidget(Text2);
    menue->addWidget(HScroll2, 1);
    menue->addWidget(Command1);
    Frame1->hide();
    haupt->addWidget(Frame1);
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);

    bild_ = std::make_unique<platform::surface::ImageSurface>(400, kBildHoehe);

    connect(Combo1, QOverload<int>::of(&QComboBox::activated), this, [this](int) { Combo1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { grafik(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(WLCombo1, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int) { WLCombo1_Change(); });
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int v) {
        Text1->setText(QString::number(v));
        mwSchritt([this] { grafik(); });
    });
    connect(HScroll2, &QScrollBar::valueChanged, this, [this](int v) {
        Text2->setText(QString::number(v));
        mwSchritt([this] { grafik(); });
    });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

MarktTiefe::~MarktTiefe() = default;

void MarktTiefe::Initskin()
{
    mwSchritt([this] { MachSkin(this, 1); });
}

void MarktTiefe::Laden()
{
    laedt_ = true;
    Hasinitskin = true;
    Initskin();
    GF_nr = slot_;
    WLCombo1->blockSignals(true);
    WLCombo1->clear();
    WLCombo1->addItems({QStringLiteral("Lorbane"), QStringLiteral("IB"), QStringLiteral("Boss-Cube")});
    WLCombo1->setCurrentIndex(-1);
    WLCombo1->blockSignals(false);
    Timer1->stop();
    Stufen = 10;
    menueAn_ = false;
    gf_grafik = 0;
    HScroll1->blockSignals(true);
    HScroll2->blockSignals(true);
    HScroll1->setRange(1, 100);
    HScroll2->setRange(1, 100);
    HScroll1->setValue(MTGrafikWert(Text1->text().toStdString()));
    HScroll2->setValue(MTGrafikWert(Text2->text().toStdString()));
    HScroll1->blockSignals(false);
    HScroll2->blockSignals(false);
    Picture2->hide();
    Frame1->hide();
    Command2->setText(QStringLiteral("&G"));
    MTFensterNr[static_cast<size_t>(GF_nr)] = 0;
    Combo1->clear();
    eintragWP_.clear();
    for (int16_t s = 1; s <= WPAnzahl[0]; ++s) {
        if (MTNrVon(s) == 0) continue;
        const WPSatz& w = WPTabelle[static_cast<size_t>(s)];
        const std::string t = WPFeld(w.Bezeichnung, 20) + " " + (static_cast<size_t>(s) < WPTicker.size() ? WPTicker[static_cast<size_t>(s)] : "");
        Combo1->addItem(QString::fromStdString(t));
        eintragWP_.push_back(s);
    }
    if (Combo1->count() > 0) Combo1->setCurrentIndex(0);
    Command5->setText(QStringLiteral("&5"));
    Command5_Click();
    Command4_Click();
    WLCombo1->setCurrentIndex(std::clamp<int>(MTLayout[static_cast<size_t>(GF_nr)], 0, 2));
    laedt_ = false;
}

void MarktTiefe::Combo1_Click()
{
    const int i = Combo1->currentIndex();
    const int16_t s = i >= 0 && static_cast<size_t>(i) < eintragWP_.size() ? eintragWP_[static_cast<size_t>(i)] : int16_t(0);
    if (GF_nr >= 1) MTFensterNr[static_cast<size_t>(GF_nr)] = MTNrVon(s);
    zeig();
}

void MarktTiefe::Command5_Click()
{
    if (Command5->text() == QStringLiteral("&5")) {
        Command5->setText(QStringLiteral("&10"));
        Stufen = 10;
    } else {
        Command5->setText(QStringLiteral("&5"));
        Stufen = 5;
    }
    mwSchritt([this] { anordnen(); });
}

void MarktTiefe::WLCombo1_Change()
{
    if (!laedt_) mwSchritt([this] { savecols(Layout); });
    Layout = static_cast<int16_t>(std::max(0, WLCombo1->currentIndex()));
    mwSchritt([this] { loadcols(Layout); });
    if (GF_nr >= 1) MTLayout[static_cast<size_t>(GF_nr)] = Layout;
    mwSchritt([this] { anordnen(); });
    Command4_Click();
}

void MarktTiefe::anordnen()
{
    if (WLCombo1->currentIndex() < 0) return;
    const int zeilen = MTZeilen(Layout, Stufen);
    const int spalten = MTSpalten(Layout);
    if (Fx->columnCount() != spalten) {
        Fx->setColumnCount(spalten);
        for (int c = 0; c < spalten; ++c) Fx->setColumnWidth(c, c == 0 ? 12 : 70);
    }
    Fx->setRowCount(zeilen);
    const int zh = Fx->verticalHeader()->defaultSectionSize();
    Fx->setFixedHeight(static_cast<int>(0.2 * zh) + zeilen * zh + 2 * Fx->frameWidth());
    hoeheAnwenden();
    Combo1_Click();
}

void MarktTiefe::hoeheAnwenden()
{
    Picture2->setVisible(gf_grafik != 0);
    Frame1->setVisible(menueAn_);
    layout()->activate();
    setFixedHeight(sizeHint().height());
}

void MarktTiefe::Command2_Click()
{
    if (Command2->text() != QStringLiteral("&G")) {
        Command2->setText(QStringLiteral("&G"));
        gf_grafik = 0;
        Timer1->stop();
        hoeheAnwenden();
    } else {
        Command2->setText(QStringLiteral("&x"));
        gf_grafik = 1;
        hoeheAnwenden();
        mwSchritt([this] { grafik(); });
        Timer1->start();
    }
}

void MarktTiefe::Command3_Click()
{
    menueAn_ = !menueAn_;
    hoeheAnwenden();
}

void MarktTiefe::Command4_Click()
{
    int summe = 0;
    for (int c = 0; c < Fx->columnCount(); ++c) summe += Fx->columnWidth(c);
    const int rand = width() - Fx->viewport()->width();
    if (summe > 0 && Fx->viewport()->width() != summe) resize(rand + summe, height());
}

void MarktTiefe::Timer1_Timer()
{
    if (!neueDaten_) return;
    mwSchritt([this] { grafik(); });
    neueDaten_ = false;
}

void MarktTiefe::zeig()
{
    neueDaten_ = true;
    const int16_t n = GF_nr >= 1 ? MTFensterNr[static_cast<size_t>(GF_nr)] : int16_t(0);
    const formats::MTiefeSatz r = MTNeuester(n);
    const int16_t s = static_cast<int16_t>(r.Nr);
    mwSchritt([&] { Label1->setText(QString::fromStdString(MTStatuszeile(s, r))); });
    const KurszeileSatz k =
        s > 0 && static_cast<size_t>(s) < KurszeilenTabelle.size() ? KurszeilenTabelle[static_cast<size_t>(s)] : KurszeileSatz{};
    const MTTabelle t = MTTabelleBauen(r, Layout, Stufen, k.Last, k.GleichVol, k.GVol);
    Fx->setUpdatesEnabled(false);
    Fx->clearContents();
    if (Fx->rowCount() != t.Zeilen()) Fx->setRowCount(t.Zeilen());
    if (Fx->columnCount() != MTSpalten(Layout)) Fx->setColumnCount(MTSpalten(Layout));
    const QColor kopf = palette().color(QPalette::Button);
    for (int g = 0; g < t.Zeilen(); ++g) {
        const bool farbig = g == 0 || std::find(t.kopfFarbeZeilen.begin(), t.kopfFarbeZeilen.end(), g) != t.kopfFarbeZeilen.end();
        for (int c = 0; c < MTSpalten(Layout); ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(t.zellen[static_cast<size_t>(g)][static_cast<size_t>(c)]));
            item->setForeground(Qt::black);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (farbig) item->setBackground(kopf);
            Fx->setItem(g, c, item);
        }
    }
    Fx->setUpdatesEnabled(true);
}

void MarktTiefe::grafik()
{
    const int breite = std::max(50, Picture2->width());
    if (bild_->PixelWidth() != breite) bild_->Resize(breite, kBildHoehe);
    const int16_t n = GF_nr >= 1 ? MTFensterNr[static_cast<size_t>(GF_nr)] : int16_t(0);
    MTGrafik(*bild_, n, Stufen, MTGrafikWert(Text1->text().toStdString()), MTGrafikWert(Text2->text().toStdString()));
    Picture2->setPixmap(QPixmap::fromImage(bild_->Image()));
}

void MarktTiefe::savecols(int16_t layout)
{
    MTSpaltenDatei d;
    d.breite = width() * 15;
    d.oben = y() * 15;
    d.links = x() * 15;
    for (int c = 0; c < Fx->columnCount(); ++c) d.spalten.push_back(Fx->columnWidth(c) * 15);
    d.wertpapier = Combo1->currentText().toStdString();
    MTSpaltenSchreiben(layout, d);
}

void MarktTiefe::loadcols(int16_t layout)
{
    const auto d = MTSpaltenLesen(layout);
    int summe = 0;
    if (d) {
        move(d->links / 15, d->oben / 15);
        if (d->breite > 0) resize(d->breite / 15, height());
        Fx->setColumnCount(static_cast<int>(d->spalten.size()));
        for (int c = 0; c < static_cast<int>(d->spalten.size()); ++c) {
            Fx->setColumnWidth(c, std::max(1, d->spalten[static_cast<size_t>(c)] / 15));
            summe += Fx->columnWidth(c);
        }
        const int i = Combo1->findText(QString::fromStdString(d->wertpapier), Qt::MatchExactly);
        if (i >= 0) {
            Combo1->setCurrentIndex(i);
            Combo1_Click();
        }
    }
    if (summe > 0) resize(width() - Fx->viewport()->width() + summe, height());
}

void MarktTiefe::closeEvent(QCloseEvent* e)
{
    Timer1->stop();
    if (GF_nr >= 1) MTFensterNr[static_cast<size_t>(GF_nr)] = 0;
    GF_nr = 0;
    mwSchritt([this] { savecols(Layout); });
    e->accept();
}

void MarktTiefe::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The height follows the layout; only a new width refits the columns.
    if (laedt_ || imResize_ || e->size().width() == e->oldSize().width()) return;
    imResize_ = true;
    mwSchritt([this] {
        int summe = 0;
        for (int c = 0; c < Fx->columnCount(); ++c) summe += Fx->columnWidth(c);
        const int breite = Fx->viewport()->width();
        if (Fx->columnCount() > 0 && summe == 0) {
            for (int c = 0; c < Fx->columnCount(); ++c) Fx->setColumnWidth(c, breite / Fx->columnCount());
        } else if (summe > 0 && breite != summe) {
            int rest = breite;
            for (int c = 0; c < Fx->columnCount(); ++c) {
                const int w = c + 1 == Fx->columnCount() ? rest : Fx->columnWidth(c) * breite / summe;
                Fx->setColumnWidth(c, std::max(1, w));
                rest -= w;
            }
        }
    });
    if (gf_grafik) mwSchritt([this] { grafik(); });
    imResize_ = false;
}

void MarktTiefeZeigen(int16_t w)
{
    if (w < 1 || w > kMTFensterMax) return;
    MarktTiefe* f = mwFenster(w);
    if (!f) {
        f = new MarktTiefe(w, DialogHauptfenster());
        MTFenster[static_cast<size_t>(w)] = f;
    }
    const bool neu = f->GF_nr == 0;
    if (neu) f->Laden();
    UeberHauptfenster(f);
    f->show();
    if (neu) {
        // Once shown its frame is known: the window takes the width of its columns, on the screen.
        f->layout()->activate();
        f->Command4_Click();
        InsSichtbare(f);
    }
    f->raise();
    f->activateWindow();
}

void MarktTiefeOeffnen()
{
    if (MTFensterAnzahl < kMTFensterMax) {
        ++MTFensterAnzahl;
        MarktTiefeZeigen(MTFensterAnzahl);
        return;
    }
    for (int16_t w = 1; w <= kMTFensterMax; ++w) {
        MarktTiefe* f = mwFenster(w);
        if (!f || f->GF_nr == 0) {
            MarktTiefeZeigen(w);
            return;
        }
    }
    Hinweis("Max.Anzahl von MT-Fenstern erreicht", 0);
}

void RegistriereMarkttiefe()
{
    mt_hooks::zeig = [](int16_t w) {
        if (MarktTiefe* f = mwFenster(w)) mwSchritt([f] { f->zeig(); });
    };
    // The menu handler counts the slots itself and names the slot to show.
    menue_ziele::Setze("MarktTiefe", [](int16_t w, int16_t, int16_t) {
        if (w >= 1 && w > MTFensterAnzahl) MTFensterAnzahl = w;
        MarktTiefeZeigen(w);
    });
}

}  // namespace tix
