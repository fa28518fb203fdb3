/*
 * Builds the window in which quote files, their type and an hour offset are chosen, and runs the
 * conversion from it. Umwandeln fills the converter's hooks, so progress, errors and finished
 * files come back to this window while the run is under way, and each finished file goes straight
 * to the import window. ZeigeCsvinascii opens the window with a preset type, which it must store
 * before the constructor reads it.
 */
#include "exchange/windows/csv_window.h"
#include "core/number_fields.h"

#include "core/file_helpers.h"
#include "core/input_boxes.h"
#include "core/number_fields.h"
#include "core/runtime/number_text.h"
#include "exchange/windows/csv_conversion.h"
#include "exchange/windows/import_window.h"
#include "exchange/windows/window_once.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace tix {

// The type the window was last opened with. A choice in the list goes to dateityp_ and leaves this
// one alone.
int16_t CsvFenster::typ = 0;

namespace {
QString CsvText(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

CsvFenster::CsvFenster(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("csvinascii");
    setWindowTitle("CSV/Daily -> ASC");
    auto* aussen = new QGridLayout(this);
    auto* frame1 = new QGroupBox(this);
    aussen->addWidget(frame1);
    auto* g = new QGridLayout(frame1);
    g->addWidget(new QLabel("&Kursdatei:", frame1), 0, 0);
    text1_ = new QLineEdit(frame1);
    g->addWidget(text1_, 0, 1);
    auto* c1 = new QPushButton("&?", frame1);
    g->addWidget(c1, 0, 2);
    g->addWidget(new QLabel("&Dateityp", frame1), 1, 0);
    combo1_ = new QComboBox(frame1);
    g->addWidget(combo1_, 1, 1, 1, 2);
    label1_ = new QLabel("&Zeitoffset", frame1);
    g->addWidget(label1_, 2, 0);
    text2_ = new QLineEdit(frame1);
    g->addWidget(text2_, 2, 1);
    check1_ = new QCheckBox("&Ticker abfragen", frame1);
    g->addWidget(check1_, 3, 0, 1, 3);
    auto* c2 = new QPushButton("Kurse &umwandeln und importieren", frame1);
    c2->setObjectName("Command2");
    g->addWidget(c2, 4, 0, 1, 2);
    auto* c3 = new QPushButton("&Abbruch", frame1);
    g->addWidget(c3, 4, 2);
    label2_ = new QLabel(frame1);
    g->addWidget(label2_, 5, 0, 1, 3);

    for (const auto& t : CsvDateitypen()) combo1_->addItem(CsvText(t));
    connect(combo1_, &QComboBox::currentIndexChanged, this, [this](int i) { TypWaehlen(i); });
    combo1_->setCurrentIndex(typ);
    // Called directly as well, because setting index 0, already current after the first addItem,
    // sends no signal.
    TypWaehlen(typ);

    connect(c1, &QPushButton::clicked, this, [this] {
        const std::string filter = typ == 0 ? "CSV-Dateien|*.csv|Txt-Dateien|*.txt|Alle Dateien|*.*"
                                            : "Txt-Dateien|*.txt|CSV-Dateien|*.csv|Alle Dateien|*.*";
        if (ordner_.empty()) ordner_ = QDir::currentPath().toStdString();
        std::string name;
        DateiDialog("Kursdatei laden", ordner_, filter, name, 512);
        // An empty name comes back into the field too and clears it, while the remembered folder
        // stays.
        text1_->setText(CsvText(name));
        if (name.empty()) return;
        // The dialog joins several files by ";": the folder is that of the first one.
        const std::string erster = name.substr(0, name.find(';'));
        const auto s = erster.find_last_of("\\/");
        if (s != std::string::npos) ordner_ = erster.substr(0, s);
    });
    connect(c2, &QPushButton::clicked, this, [this] { Umwandeln(); });
    connect(c3, &QPushButton::clicked, this, [this] { close(); });
}

void CsvFenster::TypWaehlen(int index)
{
    // A combo box reports -1 when nothing is selected; that counts as type 0.
    dateityp_ = static_cast<int16_t>(index < 0 ? 0 : index);
    // The offset is used only for type 0, so its controls are hidden for the others.
    label1_->setVisible(dateityp_ == 0);
    text2_->setVisible(dateityp_ == 0);
}

void CsvFenster::Umwandeln()
{
    CsvDienste d;
    d.tickerFragen = [](const std::string& vorgabe) { return EingabeBox("Ticker", "Ticker eingeben", vorgabe); };
    d.fortschritt = [this](const std::string& z) {
        label2_->setText(CsvText(z));
        // The conversion runs inside this call, so the label would not repaint before the end
        // without it.
        QCoreApplication::processEvents();
    };
    d.fehler = [this](const std::string& text) {
        setCursor(Qt::ArrowCursor);
        QMessageBox::warning(this, windowTitle(), CsvText(text));
    };
    bool importBenutzt = false;
    // Captures a local by reference, which holds because the converter lives and runs only within
    // this method.
    d.importieren = [this, &importBenutzt](const std::string& datei) {
        ImportFenster& imp = ImportFensterVon();
        importBenutzt = true;
        imp.Platzieren(y(), x() + width());
        // The path must be in the field before the click handler below runs.
        imp.SetzeText1(datei);
        imp.Command2_Click();
    };
    const std::string liste = text1_->text().toStdString();
    if (liste.empty()) return;
    // The hour offset moves each tick's time; more than a day either way names no offset.
    double offset = 0;
    // For the other types the hidden field isn't read and the offset stays 0. A decimal comma is
    // accepted.
    if (dateityp_ == 0 && !ZahlFeld("Zeitoffset", KommaZuPunkt(text2_->text().toStdString()), core::Zahlbereich{-24, 24}, offset))
        return;
    setCursor(Qt::WaitCursor);
    CsvUmwandler u(std::move(d));
    u.Umwandeln(liste, dateityp_, offset, check1_->isChecked());
    setCursor(Qt::ArrowCursor);
    // Runs once after all files, and only if at least one was handed to the import window.
    if (importBenutzt) ImportFensterVon().Command3_Click();
    label2_->setText("E N D E");
}

void ZeigeCsvinascii(int16_t typ)
{
    CsvFenster::typ = typ;
    CsvFenster& f = EinmalZeigen<CsvFenster>();
    // If the window already exists, its constructor does not run again, so the type is set here
    // too. This relies on the combo box being the only one in the window.
    f.findChild<QComboBox*>()->setCurrentIndex(typ);
    f.activateWindow();
}

}  // namespace tix
