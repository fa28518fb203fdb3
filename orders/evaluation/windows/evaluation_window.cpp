/*
 * Builds the log evaluation window and keeps its widgets in step with the KelvaronLogik object it
 * owns, which holds the values and does the evaluating. Before an evaluation starts, lesen copies
 * the widgets into logik; results come back through hooks, with zeigen updating the controls and
 * gitter filling the table. One window exists at a time, held by a QPointer that turns null once
 * the window is destroyed. A close during the day-range run puts that destruction off until the
 * run has returned.
 */
#include "orders/evaluation/windows/evaluation_window.h"

#include "orders/evaluation/evaluation_window_logic.h"

#include "orders/engine/order_form_calls.h"
#include "core/skins.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace tix {

namespace {

QString ewQ(const std::string& s) { return QString::fromStdString(s); }

// The grid's own column widths: as wide as their headings, all narrowed alike where the columns
// would not fit the given width, so that none hides behind the scroll bar.
void ewSpaltenEinpassen(QTableWidget* fx, int breite)
{
    QHeaderView* kopf = fx->horizontalHeader();
    std::vector<int> w(static_cast<std::size_t>(fx->columnCount()));
    int summe = 0;
    for (int c = 0; c < fx->columnCount(); ++c) summe += w[std::size_t(c)] = kopf->sectionSizeHint(c);
    // The scroll bar's width is taken off even while no bar shows, so a later one does not cover
    // the last column.
    const int platz = breite - 2 * fx->frameWidth() - fx->verticalScrollBar()->sizeHint().width();
    // With headings adding up to 1000 and 800 pixels free, a heading of 100 gets 100 * 800 / 1000
    // = 80. The division rounds down, so the scaled widths stay within the space except where the
    // minimum section size lifts a column.
    for (int c = 0; c < fx->columnCount(); ++c)
        fx->setColumnWidth(c, summe > platz && summe > 0 ? std::max(kopf->minimumSectionSize(), w[std::size_t(c)] * platz / summe)
                                                          : w[std::size_t(c)]);
}

class KelvaronForm final : public QWidget {
public:
    KelvaronLogik logik;

    KelvaronForm()
    {
        setObjectName("Kelvaronauswertung");
        setWindowTitle("Kelvaron Logfile Auswertung");
        setAttribute(Qt::WA_DeleteOnClose);
        auto* v = new QVBoxLayout(this);
        auto* oben = new QHBoxLayout;
        v->addLayout(oben);
        oben->addWidget(new QLabel("Protokolldatei:"));
        combo1_ = new QComboBox;
        combo1_->setObjectName("Combo1");
        combo1_->setEditable(true);
        combo1_->setMinimumWidth(160);
        oben->addWidget(combo1_);
        text2_ = new QLineEdit;
        text2_->setObjectName("Text2");
        text2_->setMaximumWidth(110);
        oben->addWidget(text2_);
        auto* command1 = new QPushButton("1 Tag auswerten");
        command1->setObjectName("Command1");
        oben->addWidget(command1);
        combo2_ = new QComboBox;
        combo2_->setObjectName("Combo2");
        combo2_->addItems({"Alles anzeigen", "Cancelled nicht zeigen"});
        oben->addWidget(combo2_);
        wlcombo1_ = new QComboBox;
        wlcombo1_->setObjectName("WLCombo1");
        wlcombo1_->addItems({"Keine Leerzeilen", "Schmale Leerzeilen", "Volle Leerzeilen"});
        oben->addWidget(wlcombo1_);
        check3_ = new QCheckBox("Auto-Update");
        check3_->setObjectName("Check3");
        oben->addWidget(check3_);
        frame2_ = new QGroupBox("Mehrfachauswertungen");
        frame2_->setObjectName("Frame2");
        auto* f2 = new QHBoxLayout(frame2_);
        text3_ = new QLineEdit;
        text3_->setObjectName("Text3");
        text3_->setMaximumWidth(110);
        auto* command2 = new QPushButton("Alle Tage ab");
        command2->setObjectName("Command2");
        command6_ = new QPushButton("STOP");
        command6_->setObjectName("Command6");
        check2_ = new QCheckBox("Pause");
        check2_->setObjectName("Check2");
        command3_ = new QPushButton("weiter...");
        command3_->setObjectName("Command3");
        f2->addWidget(command2);
        f2->addWidget(text3_);
        f2->addWidget(command6_);
        f2->addWidget(check2_);
        f2->addWidget(command3_);
        oben->addWidget(frame2_);
        oben->addStretch(1);
        fx_ = new QTableWidget(0, OrderLogAuswertung::kSpalten);
        fx_->setObjectName("FX");
        fx_->setHorizontalHeaderLabels(QString::fromUtf8(OrderLogAuswertung::Kopfzeile()).split('|'));
        fx_->verticalHeader()->setVisible(false);
        fx_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->addWidget(fx_, 1);
        resize(17070 / 15, 8370 / 15);
        ewSpaltenEinpassen(fx_, width() - v->contentsMargins().left() - v->contentsMargins().right());
        MachSkin(this, 0);
        SkinFenster(frame2_);

        // The hooks are in place before Oeffnen, so a call it makes already finds finished
        // widgets. They capture this, which holds because logik is a member and ends with the
        // form.
        logik.Anzeigen = [this] { zeigen(); };
        logik.GitterNeu = [this] { gitter(); };
        logik.FormLesen = [this] { lesen(); };
        // The measured widths go in first, so logik has usable column widths even if Oeffnen
        // supplies none. Sizes in logik are fifteenths of a pixel: 80 pixels are stored as 1200.
        for (int c = 0; c < OrderLogAuswertung::kSpalten; ++c) logik.Spaltenbreite[c] = fx_->columnWidth(c) * 15;
        logik.Oeffnen();
        for (const auto& e : logik.DateiEintraege()) combo1_->addItem(ewQ(e));
        if (logik.Breite > 0 && logik.Hoehe > 0) resize(logik.Breite / 15, logik.Hoehe / 15);
        breiten();
        zeigen();

        // The signals are connected after the first zeigen, so filling the widgets cannot set off
        // a handler, in particular the toggled signal of check2_.
        connect(command1, &QPushButton::clicked, this, [this] { lesen(); logik.EinTagAuswerten(); });
        connect(command2, &QPushButton::clicked, this, [this] {
            lesen();
            laeuft_ = true;
            logik.AlleTageAb();
            laeuft_ = false;
            // Closed during the run: destroyed only now that the loop has returned.
            if (zu_) deleteLater();
        });
        connect(command3_, &QPushButton::clicked, this, [this] { logik.Weiter(); });
        connect(command6_, &QPushButton::clicked, this, [this] { logik.Stop(); });
        connect(combo1_, qOverload<int>(&QComboBox::activated), this, [this] {
            logik.Datei = combo1_->currentText().toStdString();
            logik.DateiGewaehlt();
            zeigen();
        });
        // activated fires on a user's choice only, so the index set by zeigen does not start an
        // evaluation.
        connect(combo2_, qOverload<int>(&QComboBox::activated), this, [this] { lesen(); logik.EinTagAuswerten(); });
        connect(wlcombo1_, qOverload<int>(&QComboBox::activated), this, [this] {
            lesen();
            // While logik is busy the new choice is only stored, and no second evaluation starts
            // inside the running one.
            if (!logik.Beschaeftigt) logik.EinTagAuswerten();
        });
        connect(check3_, &QCheckBox::clicked, this, [this] {
            logik.AutoUpdate = check3_->isChecked();
            logik.AutoUpdateGeklickt();
            zeigen();
        });
        connect(check2_, &QCheckBox::toggled, this, [this](bool an) { logik.Pause = an; });
        timer_.setInterval(500);
        // Twice a second the input is read before the tick, so TimerTick works with what is on the
        // screen now.
        connect(&timer_, &QTimer::timeout, this, [this] { lesen(); logik.TimerTick(); });
    }

protected:
    void closeEvent(QCloseEvent* e) override
    {
        // The window can be closed again while the run still holds it; zu_ limits the final read
        // and Schliessen to the first close. lesen comes before Schliessen so that the last input
        // and sizes are in logik by then.
        if (!zu_) {
            zu_ = true;
            lesen();
            logik.Schliessen();
            timer_.stop();
        }
        // A running day-range loop still holds this window: it is destroyed after the loop.
        if (laeuft_) setAttribute(Qt::WA_DeleteOnClose, false);
        QWidget::closeEvent(e);
    }

private:
    void lesen()
    {
        logik.Datei = combo1_->currentText().toStdString();
        logik.Tag = text2_->text().toStdString();
        logik.StartTag = text3_->text().toStdString();
        // An empty selection gives index -1; it becomes 0 here and 2 for Leerzeilen, the entry for
        // full blank lines.
        logik.Anzeige = combo2_->currentIndex() < 0 ? 0 : combo2_->currentIndex();
        logik.Leerzeilen = wlcombo1_->currentIndex() < 0 ? 2 : wlcombo1_->currentIndex();
        logik.Pause = check2_->isChecked();
        logik.AutoUpdate = check3_->isChecked();
        // A minimized or maximized size is not taken over, so Breite and Hoehe keep the last
        // normal size.
        if (!isMinimized() && !isMaximized()) {
            logik.Breite = width() * 15;
            logik.Hoehe = height() * 15;
        }
        for (int c = 0; c < OrderLogAuswertung::kSpalten; ++c) logik.Spaltenbreite[c] = fx_->columnWidth(c) * 15;
    }

    void breiten()
    {
        for (int c = 0; c < OrderLogAuswertung::kSpalten; ++c)
            if (logik.Spaltenbreite[c] > 0) fx_->setColumnWidth(c, logik.Spaltenbreite[c] / 15);
    }

    void zeigen()
    {
        // Rewriting equal text would move the cursor while somebody types in the box.
        if (combo1_->currentText().toStdString() != logik.Datei) combo1_->setEditText(ewQ(logik.Datei));
        text2_->setText(ewQ(logik.Tag));
        text3_->setText(ewQ(logik.StartTag));
        combo2_->setCurrentIndex(logik.Anzeige);
        wlcombo1_->setCurrentIndex(logik.Leerzeilen);
        check2_->setChecked(logik.Pause);
        check3_->setChecked(logik.AutoUpdate);
        check3_->setVisible(logik.AutoUpdateSichtbar);
        frame2_->setVisible(logik.RahmenSichtbar);
        command6_->setVisible(logik.StopSichtbar);
        command3_->setVisible(logik.WeiterSichtbar);
        // start on a running QTimer begins its interval anew, so frequent zeigen calls could hold
        // the tick off; hence the check.
        if (logik.TimerLaeuft && !timer_.isActive()) timer_.start();
        if (!logik.TimerLaeuft) timer_.stop();
    }

    void gitter()
    {
        fx_->setUpdatesEnabled(false);
        breiten();
        const auto& zeilen = logik.Auswertung.Gitter;
        fx_->setRowCount(int(zeilen.size()));
        for (int r = 0; r < int(zeilen.size()); ++r) {
            const GitterZeile& z = zeilen[std::size_t(r)];
            for (int c = 0; c < OrderLogAuswertung::kSpalten; ++c) {
                auto* it = new QTableWidgetItem(ewQ(z.zellen[std::size_t(c)]));
                const int32_t f = z.farben[std::size_t(c)];
                // A negative value leaves the default background. Otherwise red sits in the upper
                // of three bytes: 0xFF8000 gives 255, 128, 0.
                if (f >= 0) it->setBackground(QColor((f >> 16) & 255, (f >> 8) & 255, f & 255));
                fx_->setItem(r, c, it);
            }
            // A height of 300 becomes 20 pixels; 30 would be 2 and is raised to 3 so the row can
            // still be seen; zero or less takes the default height.
            fx_->setRowHeight(r, z.hoehe > 0 ? std::max(3, z.hoehe / 15) : fx_->verticalHeader()->defaultSectionSize());
        }
        fx_->setUpdatesEnabled(true);
    }

    QComboBox *combo1_, *combo2_, *wlcombo1_;
    QLineEdit *text2_, *text3_;
    QCheckBox *check2_, *check3_;
    QGroupBox* frame2_;
    QPushButton *command3_, *command6_;
    QTableWidget* fx_;
    QTimer timer_;
    bool zu_ = false;
    bool laeuft_ = false;
};

QPointer<KelvaronForm> ewFenster;

}  // namespace

void ZeigeAuswertung()
{
    if (!ewFenster) ewFenster = new KelvaronForm;
    ewFenster->show();
    ewFenster->raise();
    ewFenster->activateWindow();
}

QWidget* AuswertungWidget() { return ewFenster.data(); }
// The result points into the form and is valid only as long as the window exists, so callers must
// fetch it again rather than keep it.
KelvaronLogik* AuswertungLogik() { return ewFenster ? &ewFenster->logik : nullptr; }

void RegistriereAuswertung() { orderform_calls::AuswertungZeigen = [] { ZeigeAuswertung(); }; }

}  // namespace tix
