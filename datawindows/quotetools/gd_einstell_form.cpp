/*
 * Builds the settings dialog and ties its widgets to logik, which holds the values and does the
 * work. A typical click runs in three steps: Lesen copies the fields into logik, a logik method
 * acts on them, and Zeigen copies the result back. While Zeigen fills the widgets, zeigt_ is set
 * so that the selection signals it causes are not taken for a user's choice. Long runs report
 * through bild_, whose two callbacks drive the progress bar.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "charts/chart_record.h"
#include "core/program_globals.h"
#include "core/small_settings_files.h"
#include "datawindows/quotetools/tool_windows.h"

namespace tix {

namespace {
QString qs(const std::string& s) { return QString::fromStdString(s); }
QPushButton* taste(const char* text, QWidget* eltern) { return new QPushButton(QString::fromUtf8(text), eltern); }
}  // namespace

GDEinstell::GDEinstell(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8("Einstellung der Volumen-GD's"));
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QString::fromUtf8("&Wertpapier/Abrufstatus:"), this), 0, 0, 1, 2);
    Combo1 = new QComboBox(this);
    g->addWidget(Combo1, 1, 0, 1, 4);
    g->addWidget(new QLabel(QString::fromUtf8("&Gleitende Durchschnitte:"), this), 2, 0, 1, 2);
    auto* gds = new QHBoxLayout;
    for (auto& t : Text1) {
        t = new QLineEdit(this);
        gds->addWidget(t);
    }
    g->addLayout(gds, 3, 0, 1, 4);
    Check1 = new QCheckBox(QString::fromUtf8("A&bruf aktiviert"), this);
    g->addWidget(Check1, 4, 0, 1, 2);
    Command1 = taste("&OK", this);
    Command5 = taste("&1 GD neu berechnen", this);
    Command3 = taste("&Alle GD's neu berechnen", this);
    Command2 = taste("&STOP", this);
    Command2->setVisible(false);
    g->addWidget(Command1, 5, 0);
    g->addWidget(Command5, 5, 1);
    g->addWidget(Command3, 5, 2);
    g->addWidget(Command2, 5, 3);
    Command4[0] = taste("Kurspuffer &Reset EINES", this);
    Command4[1] = taste("&Kurspuffer Reset ALLE", this);
    g->addWidget(Command4[0], 6, 0, 1, 2);
    g->addWidget(Command4[1], 6, 2, 1, 2);
    Command8 = taste("Alle Kurspuffer vergößern auf je:", this);
    Text3 = new QLineEdit(qs(logik.Text3), this);
    g->addWidget(Command8, 7, 0, 1, 2);
    g->addWidget(Text3, 7, 2, 1, 2);
    Command10[1] = taste("&Alle WP auf OPEN umstellen", this);
    Command10[0] = taste("&Alle WP auf Median umstellen", this);
    g->addWidget(Command10[1], 8, 0, 1, 2);
    g->addWidget(Command10[0], 8, 2, 1, 2);
    Command6 = taste("A&lle Abrufe aktivieren", this);
    Command9 = taste("&Zufallskurse erzeugen", this);
    Command9->setVisible(Entwicklermodus[0] != 0);
    g->addWidget(Command6, 9, 0, 1, 2);
    g->addWidget(Command9, 9, 2, 1, 2);
    Label3 = new QLabel(this);
    Picture1 = new QProgressBar(this);
    Picture1->setRange(0, 1000);
    Picture1->setTextVisible(false);
    g->addWidget(Label3, 10, 0, 1, 4);
    g->addWidget(Picture1, 11, 0, 1, 4);
    Command7 = taste("&Hilfe", this);
    Command11 = taste("&Abbruch", this);
    g->addWidget(Command7, 12, 0);
    g->addWidget(Command11, 12, 3);

    // The recomputation's boxes as a bar: its right end is the share of the range done.
    auto bereich = std::make_shared<std::pair<double, double>>(0.0, 1.0);
    // Both callbacks hold the shared pair, so the range stored here outlives the constructor and
    // is there when balken works out its share.
    bild_.leeren = [this, bereich](double links, double rechts) {
        *bereich = {links, rechts};
        Picture1->setValue(0);
    };
    bild_.balken = [this, bereich](double bis, uint32_t) {
        const double breite = bereich->second - bereich->first;
        // With a range of 200 to 600, bis = 300 gives 0.25 and the bar stands at 250 of 1000. A
        // range without width would divide by zero, so it leaves the bar as it is.
        if (breite > 0) Picture1->setValue(static_cast<int>(std::clamp((bis - bereich->first) / breite, 0.0, 1.0) * 1000));
    };
    logik.Bild = &bild_;
    logik.Anzeige = Label3;

    // An index outside 0..kChartFensterMax falls back to window 0 before it is used on
    // ChartFenster.
    const int16_t n = AktChart[0] >= 0 && AktChart[0] <= kChartFensterMax ? AktChart[0] : int16_t{0};
    logik.Oeffnen(ChartFenster[static_cast<std::size_t>(n)].WP);
    Zeigen();

    // Filling or clearing the box emits this signal too, clearing with -1. Lesen comes first and
    // leaves Auswahl alone: the fields still belong to the security shown before, while i is the
    // line to show next.
    connect(Combo1, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
        if (zeigt_ || i < 0) return;
        Lesen();
        logik.AnwendenUndZeigen(i);
        Zeigen();
    });
    // textEdited fires for typing but not for setText, so the correction does not call itself. The
    // text is set only when it differs, because setText moves the cursor to the end.
    for (std::size_t g = 0; g < Text1.size(); ++g)
        connect(Text1[g], &QLineEdit::textEdited, this, [this, g](const QString& s) {
            const std::string k = logik.BetragGetippt(g, s.toStdString());
            if (k != s.toStdString()) Text1[g]->setText(qs(k));
        });
    connect(Text3, &QLineEdit::editingFinished, this, [this] {
        const std::string t = Text3->text().toStdString();
        // Once taken, the field's own text again (the notice's focus ends the editing once more).
        if (t == logik.Text3) return;
        logik.KapazitaetVerlassen(t, [this](const std::string& k) { Text3->setText(qs(k)); });
    });
    connect(Command1, &QPushButton::clicked, this, [this] {
        Lesen();
        logik.AnwendenUndZeigen(logik.Auswahl);
        Zeigen();
    });
    connect(Command5, &QPushButton::clicked, this, [this] {
        Lesen();
        logik.EinsNeu();
        Zeigen();
    });
    connect(Command3, &QPushButton::clicked, this, [this] {
        Lesen();
        Command2->setVisible(true);
        Command1->setVisible(false);
        Command3->setVisible(false);
        repaint();
        // The run occupies the window's thread. This callback brings the fields up to date and
        // lets waiting events through, so that a click on STOP can be handled before the run is
        // over.
        logik.AlleNeu([this] {
            Zeigen();
            QApplication::processEvents();
        });
        Command2->setVisible(false);
        Command3->setVisible(true);
        Command1->setVisible(true);
        Zeigen();
    });
    connect(Command2, &QPushButton::clicked, this, [this] { logik.AlleLauf = 0; });
    for (int i = 0; i < 2; ++i)
        connect(Command4[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] {
            QPushButton* b = Command4[static_cast<std::size_t>(i)];
            // Disabled while the reset runs, so a further click on the same button starts nothing.
            // It is enabled again before reject, which leaves it usable if the dialog is shown
            // once more.
            b->setEnabled(false);
            const auto e = logik.PufferReset(i == 1);
            b->setEnabled(true);
            if (e == GDEinstellLogik::Ergebnis::Schliessen) return reject();
            Zeigen();
        });
    connect(Command8, &QPushButton::clicked, this, [this] {
        Lesen();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        logik.Vergroessern();
        QApplication::restoreOverrideCursor();
        Zeigen();
    });
    // w is both the button's index and the value handed over. Neither Lesen nor Zeigen runs here,
    // so text typed but not yet applied stays in the fields.
    for (int16_t w = 0; w < 2; ++w)
        connect(Command10[static_cast<std::size_t>(w)], &QPushButton::clicked, this, [this, w] {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            logik.OpenMedian(w);
            QApplication::restoreOverrideCursor();
        });
    connect(Command9, &QPushButton::clicked, this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        logik.Zufallskurse();
        QApplication::restoreOverrideCursor();
        Zeigen();
    });
    connect(Command7, &QPushButton::clicked, this, [] { Hilfe(7); });
    connect(Command11, &QPushButton::clicked, this, &QDialog::reject);
}

void GDEinstell::Zeigen()
{
    zeigt_ = true;
    // A changed number of lines rebuilds the box; otherwise the texts are replaced in place, which
    // keeps the entries and the index. Clearing and adding move the index, hence the zeigt_
    // bracket around the whole method.
    if (Combo1->count() != static_cast<int>(logik.Zeilen.size())) {
        Combo1->clear();
        for (const auto& z : logik.Zeilen) Combo1->addItem(qs(z));
    } else {
        for (int i = 0; i < Combo1->count(); ++i) Combo1->setItemText(i, qs(logik.Zeilen[static_cast<std::size_t>(i)]));
    }
    Combo1->setCurrentIndex(logik.Auswahl);
    for (std::size_t g = 0; g < 5; ++g) Text1[g]->setText(qs(logik.Text1[g]));
    Check1->setChecked(logik.Check1);
    Text3->setText(qs(logik.Text3));
    Label3->setText(qs(logik.Label3));
    if (logik.AlleLauf == 0) Picture1->setValue(0);  // the run's bar stays until it ends
    zeigt_ = false;
}

// Does not take over the index of Combo1: logik.Auswahl has to go on naming the security the
// fields belong to until AnwendenUndZeigen gets the new line.
void GDEinstell::Lesen()
{
    for (std::size_t g = 0; g < 5; ++g) logik.Text1[g] = Text1[g]->text().toStdString();
    logik.Check1 = Check1->isChecked();
    logik.Text3 = Text3->text().toStdString();
}

}  // namespace tix
