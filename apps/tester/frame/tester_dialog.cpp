/*
 * Builds the tester's modal windows: settings, about box, colours, filter list, file deletion,
 * printer font, macro generator, file workshop and price editor. A typical function puts its
 * widgets into a dialog on the stack, fills them from the model, connects handlers and blocks in
 * exec(); as it returns after the window has closed, the handlers may hold references to locals.
 * The work itself is done by functions such as EinstellDialogUebernehmen, WerkstattTeilen or those
 * of Kurseditor; the handlers collect box texts, pass them on and refill the boxes. Some windows
 * write to the model at a click, others after exec().
 */
#include "apps/tester/frame/tester_dialogs.h"

#include "apps/tester/frame/log_window.h"
#include "apps/tester/frame/main_form_logic.h"
#include "apps/tester/frame/menu_actions.h"
#include "apps/tester/frame/neighbours.h"
#include "apps/tester/frame/run_settings.h"
#include "apps/tester/frame/settings_file.h"
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/utilities.h"
#include "apps/tester/macros/long_run_builder.h"
#include "apps/tester/quotes/price_jumps.h"
#include "apps/tester/quotes/quote_lists.h"
#include "apps/tester/quotes/quote_loading.h"
#include "apps/tester/quotes/record_editor.h"
#include "apps/tester/quotes/split_merge.h"
#include "apps/tester/quotes/workshop.h"
#include "apps/tester/systems/system_store.h"
#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/number_fields.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/paths.h"
#include "core/runtime/file_system.h"
#include "core/runtime/text_file.h"
#include "core/skins.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace trev {

namespace {

// Texts cross into Qt as UTF-8 and come back the same way through td_s.
QString td_q(const std::string& t) { return QString::fromStdString(t); }
std::string td_s(const QString& t) { return t.toStdString(); }

// Gives the #rrggbb form that style sheets need: 0x0000FF, red in the low byte, becomes #ff0000.
QString td_farbe(int32_t bgr) { return Farbe(bgr).name(); }

// Takes the rows from top to bottom, so the order in which the user moved entries decides the
// order of the result.
std::vector<std::string> td_eintraege(const QListWidget* l)
{
    std::vector<std::string> out;
    for (int i = 0; i < l->count(); ++i) out.push_back(td_s(l->item(i)->text()));
    return out;
}

// A click moves the entry to the end of the partner list.
void td_partner(QListWidget* a, QListWidget* b)
{
    auto wechsel = [](QListWidget* von, QListWidget* nach) {
        QObject::connect(von, &QListWidget::itemClicked, von, [von, nach](QListWidgetItem* it) {
            nach->addItem(it->text());
            // takeItem hands the item over to the caller, who must delete it. Its text has to be
            // copied to the other list before that.
            delete von->takeItem(von->row(it));
        });
    };
    wechsel(a, b);
    wechsel(b, a);
}

}  // namespace

// Colours a window from the first four colour slots; a null form is ignored. FarbenKorrigieren
// gets the model's own table, not a copy, so colours it changes stay changed in the settings.
void FormFarben(QWidget* form, TesterModel& m)
{
    if (!form) return;
    // The skin comes first; the style sheet and palette set below are applied on top of it.
    if (m.einst.SkinNummer != 0) tix::SkinAnwenden(form);
    auto& f = m.einst.Fensterfarben;
    FarbenKorrigieren(f);
    const QString hinten = td_farbe(f[0]), text = td_farbe(f[3]);
    // %2 is the text colour for every group, while %1, %3 and %4 are the backgrounds of labels,
    // input boxes and lists.
    form->setStyleSheet(QString("QLabel, QCheckBox, QRadioButton, QGroupBox, QTabWidget { background: %1; color: %2; }"
                                "QLineEdit { background: %3; color: %2; border: 1px solid gray; }"
                                "QComboBox, QListWidget { background: %4; color: %2; }"
                                "QListWidget { font-family: 'Courier New'; }")
                            .arg(hinten, text, td_farbe(f[1]), td_farbe(f[2])));
    // The style sheet names child widgets but not the dialog itself, whose background comes from
    // the palette.
    QPalette p = form->palette();
    p.setColor(QPalette::Window, Farbe(f[0]));
    form->setPalette(p);
}

// Shows the settings and takes them back when the window closes, whichever way it closes. Numbers
// stay text until then; EinstellDialogUebernehmen checks them in one pass, and refused ones are
// gathered for a single notice. Only the optimiser's status line depends on OK.
void ZeigeEinstell(QWidget* parent, TesterModel& m, Nachbarn& n)
{
    QDialog d(parent);
    d.setWindowTitle("Einstellungen");
    FormFarben(&d, m);
    auto* l = new QVBoxLayout(&d);
    // Adds the box to the layout at once, so the order of the calls below is the order on screen,
    // whatever the number in the name.
    auto check = [&](const char* text) {
        auto* c = new QCheckBox(QString::fromUtf8(text), &d);
        l->addWidget(c);
        return c;
    };
    auto text = [&](const char* beschriftung) {
        auto* zeile = new QHBoxLayout;
        zeile->addWidget(new QLabel(QString::fromUtf8(beschriftung), &d));
        auto* t = new QLineEdit(&d);
        zeile->addWidget(t);
        l->addLayout(zeile);
        return t;
    };
    QCheckBox* c1 = check("K/V-Pfeile anzeigen");
    QCheckBox* c2 = check("&Tageslinien anzeigen");
    QCheckBox* c3 = check("&Turbo-Charts");
    QCheckBox* c10 = check("Keine Candlesticks anzeigen");
    QCheckBox* c11 = check("Capture immer im Hochformat drucken");
    QCheckBox* c4 = check("&Datum einblenden");
    QCheckBox* c6 = check("&Stops im Chart als Text");
    QLineEdit* t1 = text("&Globaler Mindestgewinn für Listenausgabe");
    QLineEdit* t3 = text("Globale Mindesttrades für Listenausgabe");
    auto* label3 = new QLabel(&d);
    label3->setStyleSheet("color: red;");
    l->addWidget(label3);
    QCheckBox* c7 = check("Kompression verwenden");
    QLineEdit* t2 = text("Faktor Multitasking (0=kein)");
    QCheckBox* c8 = check("&LONG rechnen");
    QCheckBox* c9 = check("&SHORT rechnen");
    QCheckBox* c5 = check("&Letzte offene Position mit in Gewinn/Verlust einrechnen");
    QLineEdit* t4 = text("Zeichengröße in Optimierungsliste (8=def)");
    QLineEdit* t5 = text("Druckerzeichensatz Bug korrigieren");
    auto* knoepfe = new QHBoxLayout;
    auto* command3 = new QPushButton("Bearbeiten Commissions und Mindestgewinn", &d);
    auto* command2 = new QPushButton("&?", &d);
    auto* command1 = new QPushButton("&OK", &d);
    knoepfe->addWidget(command3);
    knoepfe->addWidget(command2);
    knoepfe->addWidget(command1);
    l->addLayout(knoepfe);
    // Brings the boxes to the model's state, at the start and again after the commission window.
    // Values typed but not yet taken back are replaced by it.
    auto fuellen = [&] {
        const EinstellDialogWerte w = EinstellDialogFuellen(m);
        label3->setText(td_q(w.fixMindestgewinn));
        c1->setChecked(w.pfeile), c2->setChecked(w.tageslinien), c3->setChecked(w.turbo);
        c10->setChecked(w.keineCandles), c11->setChecked(w.capture), c4->setChecked(w.datum);
        c6->setChecked(w.stopsText), c5->setChecked(w.offenePosition);
        // The third state exists while the setting is 2; it shows greyed and counts as on when
        // read back.
        c7->setTristate(m.einst.KompressionVerwenden == 2);
        c7->setCheckState(m.einst.KompressionVerwenden == 2 ? Qt::PartiallyChecked : w.kompression ? Qt::Checked : Qt::Unchecked);
        t2->setText(td_q(w.multitasking)), t1->setText(td_q(w.mindestgewinn)), t3->setText(td_q(w.mindesttrades));
        t4->setText(td_q(w.listenschrift)), t5->setText(td_q(w.druckfix));
        c8->setChecked(w.lang), c9->setChecked(w.kurz);
        // While a backtest runs the two sides cannot be switched, but the boxes still show them.
        c8->setEnabled(m.BacktestLaeuft != 1), c9->setEnabled(m.BacktestLaeuft != 1);
    };
    fuellen();
    // After the first click the box has just on and off, so the greyed state cannot be picked by
    // hand.
    QObject::connect(c7, &QCheckBox::clicked, &d, [c7] { c7->setTristate(false); });
    // Stored at the click: the values collected after exec() leave capture out.
    QObject::connect(c11, &QCheckBox::clicked, &d, [&m, c11] { m.einst.CaptureHochformat = c11->isChecked() ? 1 : 0; });
    // textEdited comes from typing, not from setText, so the correction to 0 does not call this
    // handler again. Text that is no number is left for the check at closing.
    QObject::connect(t3, &QLineEdit::textEdited, &d, [t3] {
        const core::Zahlpruefung p = core::PruefeZahltext(td_s(t3->text()), core::zahlbereich::Single);
        if (p && *p.wert < 0) t3->setText("0");
    });
    // The order matters: the window edits the commissions, WendeFixCommAn then looks up the loaded
    // file's line again, and fuellen shows the minimum gain that results.
    auto kommissionen = [&] {
        n.oeffne("Globalcom");
        WendeFixCommAn(m);
        fuellen();
    };
    QObject::connect(command3, &QPushButton::clicked, &d, kommissionen);
    QObject::connect(command2, &QPushButton::clicked, &d, [&m] { Hilfe(m, 5); });
    QObject::connect(command1, &QPushButton::clicked, &d, &QDialog::accept);
    d.exec();
    // The dialog object lives on after exec(), so its boxes can still be read here. Its result is
    // not asked for until the status line at the end.
    EinstellDialogWerte w;
    w.pfeile = c1->isChecked(), w.tageslinien = c2->isChecked(), w.turbo = c3->isChecked();
    w.keineCandles = c10->isChecked(), w.datum = c4->isChecked(), w.stopsText = c6->isChecked();
    // Greyed counts as on; with a setting of 2 EinstellDialogUebernehmen then leaves the 2 in
    // place.
    w.kompression = c7->checkState() != Qt::Unchecked, w.offenePosition = c5->isChecked();
    w.multitasking = td_s(t2->text()), w.mindestgewinn = td_s(t1->text()), w.mindesttrades = td_s(t3->text());
    w.listenschrift = td_s(t4->text()), w.druckfix = td_s(t5->text());
    w.lang = c8->isChecked(), w.kurz = c9->isChecked();
    tix::Zahleingabe zahlen;
    EinstellDialogUebernehmen(m, w, zahlen);
    zahlen.melden();
    // Uses the value in the model, after its corrections, not the text of the box.
    n.optimierer->listenschrift(m.einst.Listenschrift);
    if (d.result() == QDialog::Accepted) n.optimierer->einstellZeile(EinstellZeile(m));
}

void ZeigeAbout(QWidget* parent, TesterModel& m)
{
    QDialog d(parent);
    d.setWindowTitle("über TREVALON");
    d.setStyleSheet("background: #FFFFC0;");
    auto* l = new QVBoxLayout(&d);
    auto* titel = new QLabel(td_q("TREVALON 32 " + VersionsText()), &d);
    QFont f = titel->font();
    f.setFamily("Arial");
    f.setPointSizeF(16.5);
    titel->setFont(f);
    titel->setAlignment(Qt::AlignCenter);
    l->addWidget(titel);
    // The date shown is the last change of the program file on disk.
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    l->addWidget(new QLabel(exe.completeBaseName() + " vom " + exe.lastModified().toString("dd.MM.yyyy hh:mm:ss"), &d));
    auto* ordner = new QLabel(td_q(core::fs::CurrentFolder()), &d);
    ordner->setStyleSheet("background: white;");
    l->addWidget(ordner);
    l->addWidget(new QLabel(td_q(m.WindowsOrdner), &d));
    l->addWidget(new QLabel(td_q("Drucker:" + m.drucker.Name + core::Str(m.drucker.Groesse)), &d));
    d.exec();
}

// Works on a copy of the eight colours. OK and Reset write it to the model; closing the window in
// another way drops the choices made since.
void ZeigeFarbwahl(QWidget* parent, TesterModel& m)
{
    QDialog d(parent);
    d.setWindowTitle("Farbwahl");
    FormFarben(&d, m);
    auto* l = new QGridLayout(&d);
    // The row order is the slot order of Fensterfarben: entry 0 names slot 0, so moving a name
    // would attach it to another colour.
    const char* namen[8] = {"Label/Frames/Fenster Hinten", "Textbox Hinten", "Listbox  Hinten", "Schrift Vorne",
                            "Charts Hinten", "Charts 1.Hauptfarbe", "Charts 2.Hauptfarbe", "Charts 3.Hauptfarbe"};
    std::array<int32_t, 8> wahl{};
    std::array<QPushButton*, 8> felder{};
    for (int k = 0; k < 8; ++k) {
        wahl[static_cast<size_t>(k)] = m.einst.Fensterfarben[static_cast<size_t>(k)];
        l->addWidget(new QLabel(namen[k], &d), k, 0);
        felder[static_cast<size_t>(k)] = new QPushButton(&d);
        l->addWidget(felder[static_cast<size_t>(k)], k, 1);
    }
    auto zeige = [&] {
        for (int k = 0; k < 8; ++k)
            felder[static_cast<size_t>(k)]->setStyleSheet("background: " + td_farbe(wahl[static_cast<size_t>(k)]) + ";");
    };
    // Writes the copy to the model, lets FarbenKorrigieren work on it and reads the result back,
    // so the buttons show the colours in force and not the ones picked.
    auto take = [&] {
        for (int k = 0; k < 8; ++k) m.einst.Fensterfarben[static_cast<size_t>(k)] = wahl[static_cast<size_t>(k)];
        FarbenKorrigieren(m.einst.Fensterfarben);
        for (int k = 0; k < 8; ++k) wahl[static_cast<size_t>(k)] = m.einst.Fensterfarben[static_cast<size_t>(k)];
        m.melde(Aenderung::Einstellungen);
        zeige();
    };
    for (int k = 0; k < 8; ++k) {
        // k is captured by value, since the loop variable is gone when the click comes; wahl and
        // zeige outlive exec() and go by reference.
        QObject::connect(felder[static_cast<size_t>(k)], &QPushButton::clicked, &d, [&, k] {
            const QColor c = QColorDialog::getColor(Farbe(wahl[static_cast<size_t>(k)]), &d);
            // A cancelled colour dialog returns an invalid colour and leaves the entry alone. Red
            // goes into the low byte: 255, 128, 0 is stored as 0x0080FF.
            if (c.isValid()) wahl[static_cast<size_t>(k)] = c.red() | (c.green() << 8) | (c.blue() << 16);
            zeige();
        });
    }
    auto* reset = new QPushButton("Reset", &d);
    auto* ok = new QPushButton("&OK", &d);
    l->addWidget(reset, 8, 0);
    l->addWidget(ok, 8, 1);
    QObject::connect(reset, &QPushButton::clicked, &d, [&] {
        wahl = FarbenZuruecksetzen();
        // Takes effect at once and leaves the window open; closing it without OK does not bring
        // the old colours back.
        take();
    });
    QObject::connect(ok, &QPushButton::clicked, &d, [&] {
        take();
        d.accept();
    });
    zeige();
    d.exec();
}

void FilterlisteBearbeiten(QWidget* parent)
{
    QDialog d(parent);
    d.setWindowTitle("&Auswahl bearbeiten");
    auto* l = new QVBoxLayout(&d);
    auto* text = new QPlainTextEdit(td_q(LiesFiltertext()), &d);
    l->addWidget(text);
    auto* zeile = new QHBoxLayout;
    auto* sichern = new QPushButton("&Sichern", &d);
    auto* abbrechen = new QPushButton("&Abbrechen", &d);
    zeile->addWidget(sichern);
    zeile->addWidget(abbrechen);
    l->addLayout(zeile);
    QObject::connect(sichern, &QPushButton::clicked, &d, [&] {
        // Hands over the whole text of the box; the other button closes without this call.
        SchreibFiltertext(td_s(text->toPlainText()));
        d.accept();
    });
    QObject::connect(abbrechen, &QPushButton::clicked, &d, &QDialog::reject);
    d.exec();
}

// The left list offers the price files, the right one holds those to delete; a click moves an
// entry either way. Nothing is removed before the button and its question.
void ZeigeKursweg(QWidget* parent, TesterModel& m)
{
    QDialog d(parent);
    d.setWindowTitle("&Kursdateien löschen");
    FormFarben(&d, m);
    auto* l = new QGridLayout(&d);
    auto* list1 = new QListWidget(&d);
    auto* list2 = new QListWidget(&d);
    for (const auto& e : m.Kursliste.eintraege) list1->addItem(td_q(e));
    td_partner(list1, list2);
    auto* loeschen = new QPushButton("&löschen", &d);
    auto* abbruch = new QPushButton("&Abbruch", &d);
    l->addWidget(list1, 0, 0);
    l->addWidget(list2, 0, 1);
    l->addWidget(loeschen, 1, 0);
    l->addWidget(abbruch, 1, 1);
    QObject::connect(loeschen, &QPushButton::clicked, &d, [&] {
        if (tix::Frage("Wirklich ??") == tix::kAntwortJa) {
            for (const auto& e : td_eintraege(list2)) {
                // The entry is turned into a path first, and the folder check runs on that path. A
                // refused file is logged and the loop goes on with the next.
                const std::string pfad = Eintragspfad(e);
                // Only files of the tester's folder and its subfolders are deleted.
                if (core::InsideFolder(pfad, core::fs::CurrentFolder())) core::fs::Remove(pfad);
                else m.protokoll("Datei außerhalb des Programmordners abgelehnt: " + pfad);
            }
        }
        // Closes after either answer; without a yes nothing is deleted.
        d.accept();
    });
    QObject::connect(abbruch, &QPushButton::clicked, &d, &QDialog::reject);
    d.exec();
}

// Lets the user pick the printer font, starting from the stored one. The result goes to both the
// printer and the stored font, so DruckerFontSetzen later brings back this choice. festeBreite 1
// limits the choice to fixed-width fonts.
void DruckerFontWahl(QWidget* parent, TesterModel& m, int16_t festeBreite)
{
    QFont f(td_q(m.druckerFont.Name), static_cast<int>(m.druckerFont.Groesse > 0 ? m.druckerFont.Groesse : 10));
    f.setBold(m.druckerFont.Fett != 0);
    f.setItalic(m.druckerFont.Kursiv != 0);
    bool ok = false;
    const QFont neu = QFontDialog::getFont(&ok, f, parent, "Druckerzeichensätze",
                                           festeBreite == 1 ? QFontDialog::MonospacedFonts : QFontDialog::FontDialogOptions());
    // After a cancel the stored font is used, so the printer is set to it in this case too.
    const QFont& gewaehlt = ok ? neu : f;
    m.drucker.Name = td_s(gewaehlt.family());
    m.drucker.Groesse = static_cast<float>(gewaehlt.pointSizeF());
    // -1 stands for on; Druckerausgabe tests the switches for not 0.
    m.drucker.Fett = gewaehlt.bold() ? -1 : 0;
    m.drucker.Kursiv = gewaehlt.italic() ? -1 : 0;
    m.druckerFont = m.drucker;
}

// Collects price files and systems in the right-hand lists and writes one of two macros from them:
// the long run with compression, result file and quote count, or the timer macro, which takes the
// two lists alone. Either one is shown in the text window after writing.
void ZeigeDauerlauf(QWidget* parent, TesterModel& m, Nachbarn& n)
{
    QDialog d(parent);
    d.setWindowTitle("Makrodatei erzeugen");
    FormFarben(&d, m);
    auto* l = new QGridLayout(&d);
    auto* list1 = new QListWidget(&d);
    auto* list3 = new QListWidget(&d);
    auto* list2 = new QListWidget(&d);
    auto* list4 = new QListWidget(&d);
    for (const auto& e : m.Kursliste.eintraege) list1->addItem(td_q(e));
    // Names of nothing but spaces are left out, so a system without a name cannot be picked.
    for (const auto& e : m.Systemliste.eintraege)
        if (e.find_first_not_of(' ') != std::string::npos) list2->addItem(td_q(e));
    td_partner(list1, list3);
    td_partner(list2, list4);
    auto alle = [](QListWidget* von, QListWidget* nach) {
        // Takes row 0 until the list is empty, which keeps the order; counting an index up would
        // skip rows, as each removal moves the rest up.
        while (von->count() > 0) {
            nach->addItem(von->item(0)->text());
            delete von->takeItem(0);
        }
    };
    auto* command2 = new QPushButton(">", &d);
    auto* command3 = new QPushButton(">", &d);
    QObject::connect(command2, &QPushButton::clicked, &d, [=] { alle(list1, list3); });
    QObject::connect(command3, &QPushButton::clicked, &d, [=] { alle(list2, list4); });
    l->addWidget(new QLabel("&Kursdateien:", &d), 0, 0);
    l->addWidget(new QLabel("&Systeme:", &d), 0, 3);
    l->addWidget(list1, 1, 0), l->addWidget(command2, 1, 1), l->addWidget(list3, 1, 2);
    l->addWidget(list2, 1, 3), l->addWidget(command3, 1, 4), l->addWidget(list4, 1, 5);
    auto* check1 = new QCheckBox("Var.Kompression: Von/Bis/Schritt", &d);
    auto* t2 = new QLineEdit("1", &d);
    auto* t3 = new QLineEdit("1", &d);
    auto* t4 = new QLineEdit("1", &d);
    auto* check2 = new QCheckBox("EINE Ergebnisdatei", &d);
    auto* t5 = new QLineEdit("DAUER", &d);
    auto* t6 = new QLineEdit("0", &d);
    auto* check3 = new QCheckBox("Check3", &d);
    auto* name0 = new QLineEdit("DAUER", &d);
    auto* name1 = new QLineEdit("TIMER", &d);
    l->addWidget(check1, 2, 0), l->addWidget(t2, 2, 1), l->addWidget(t3, 2, 2), l->addWidget(t4, 2, 3);
    l->addWidget(check2, 3, 0), l->addWidget(new QLabel("&Name:", &d), 3, 1), l->addWidget(t5, 3, 2);
    l->addWidget(new QLabel("Anzahl Kurse (0=Alle)", &d), 4, 0), l->addWidget(t6, 4, 1), l->addWidget(check3, 4, 2);
    auto* sichern0 = new QPushButton("&Dauerlauf sichern", &d);
    auto* sichern1 = new QPushButton("&Timermakro sichern", &d);
    auto* edit0 = new QPushButton("&Edit", &d);
    auto* edit1 = new QPushButton("&Edit", &d);
    auto* hilfe = new QPushButton("&?", &d);
    auto* abbruch = new QPushButton("&Abbruch", &d);
    l->addWidget(new QLabel("&Name:", &d), 5, 0), l->addWidget(name0, 5, 1), l->addWidget(edit0, 5, 2), l->addWidget(sichern0, 5, 3);
    l->addWidget(new QLabel("&Name:", &d), 6, 0), l->addWidget(name1, 6, 1), l->addWidget(edit1, 6, 2), l->addWidget(sichern1, 6, 3);
    l->addWidget(hilfe, 7, 4), l->addWidget(abbruch, 7, 5);
    // Worked out again at each use, so saving and showing both follow the name then in the box.
    auto datei = [](QLineEdit* t) { return Makrodateiname(td_s(t->text())); };
    QObject::connect(edit0, &QPushButton::clicked, &d, [&, datei] { n.zeigeText(datei(name0)); });
    QObject::connect(edit1, &QPushButton::clicked, &d, [&, datei] { n.zeigeText(datei(name1)); });
    QObject::connect(sichern0, &QPushButton::clicked, &d, [&, datei] {
        Dauerlauf dl;
        dl.kursdateien = td_eintraege(list3);
        dl.systeme = td_eintraege(list4);
        dl.varKompression = check1->isChecked();
        tix::Zahleingabe zahlen;
        // Fills the compression range and the quote count in dl; refused texts are gathered in
        // zahlen.
        DauerlaufZahlen(td_s(t2->text()), td_s(t3->text()), td_s(t4->text()), td_s(t6->text()), dl, zahlen);
        // A false result means a number was refused. The click ends here and no macro is written.
        if (!zahlen.melden()) {
            // The form shows what the macro would have used, never the refused text.
            t2->setText(td_q(core::StrTrim(int32_t(dl.kompVon)))), t3->setText(td_q(core::StrTrim(int32_t(dl.kompBis))));
            t4->setText(td_q(core::StrTrim(int32_t(dl.kompSchritt)))), t6->setText(td_q(core::StrTrim(dl.anzahlKurse)));
            return;
        }
        dl.eineErgebnisdatei = check2->isChecked();
        dl.gesamtName = td_s(t5->text());
        dl.festeWerte = check3->isChecked();
        // With a step of 0 a run from the first to the last compression would never advance.
        // Without variable compression the test does not apply.
        if (dl.varKompression && dl.kompSchritt == 0) {
            Meldung("Die Schrittweite der Kompression darf nicht 0 sein !");
            return;
        }
        // The hourglass is switched on after the early returns above, so none of them can leave it
        // standing.
        SanduhrAn();
        // Called with a system number to supply its record; false reports that it could not be
        // read. If the loaded price file matched a commission prefix, the ranges saved under it
        // are read into the record as well: prefix DAX and system 7 use DAX.OPR in the folder of
        // system 7.
        const auto zeilen = DauerlaufZeilen(dl, [&m, &n](int s, SystemSatz& satz) {
            if (!n.ablage->LiesSystem(s, satz)) return false;
            if (!m.FixCommPraefix.empty()) LiesOPRDatei(SystemOrdner(s) + m.FixCommPraefix + ".OPR", satz);
            return true;
        });
        core::WriteLines(datei(name0), zeilen);
        SanduhrAus();
        n.zeigeText(datei(name0));
    });
    QObject::connect(sichern1, &QPushButton::clicked, &d, [&, datei] {
        core::WriteLines(datei(name1), TimermakroZeilen(td_eintraege(list3), td_eintraege(list4)));
        n.zeigeText(datei(name1));
    });
    QObject::connect(hilfe, &QPushButton::clicked, &d, [&m] { Hilfe(m, 4); });
    QObject::connect(abbruch, &QPushButton::clicked, &d, &QDialog::reject);
    d.exec();
}

// A workshop for price files on four tabs: remove jumps, merge, split, and write macros that split
// or delete many files. fuelleListen serves the tabs from one list of entries, and the path of the
// file to split is shared between picking, searching and splitting.
void ZeigeKursx(QWidget* parent, TesterModel& m, MainformLogik& logik)
{
    QDialog d(parent);
    d.setWindowTitle("Kursdateien bearbeiten");
    FormFarben(&d, m);
    auto* haupt = new QVBoxLayout(&d);
    auto* tabs = new QTabWidget(&d);
    haupt->addWidget(tabs);
    // Tab 0: price jumps.
    auto* t0 = new QWidget;
    auto* l0 = new QFormLayout(t0);
    auto* combo4 = new QComboBox(t0);
    auto* text6 = new QLineEdit(t0);
    auto* text7 = new QLineEdit("50", t0);
    auto* command4 = new QPushButton("3) &Kurssprünge suchen über X Punkte", t0);
    auto* list1 = new QListWidget(t0);
    auto* command6 = new QPushButton("5)  &Kurse adjustieren", t0);
    l0->addRow("1) &Quelldatei", combo4);
    l0->addRow("2) &Zieldatei", text6);
    l0->addRow(command4, text7);
    l0->addRow("4) K&urssprünge (Anklicken=aus Liste entfernen)", list1);
    l0->addRow(command6);
    tabs->addTab(t0, "Kurssprünge beseitigen");
    // Tab 1: merge.
    auto* t1 = new QWidget;
    auto* l1 = new QFormLayout(t1);
    auto* combo2 = new QComboBox(t1);
    auto* combo3 = new QComboBox(t1);
    auto* text5 = new QLineEdit(t1);
    auto* command3 = new QPushButton("4) &Kursdateien mischen", t1);
    l1->addRow("1) &Quelldatei 1", combo2);
    l1->addRow("2) Quelldatei 2", combo3);
    l1->addRow("3) &Zieldatei", text5);
    l1->addRow(command3);
    tabs->addTab(t1, "Kursdateien &mischen");
    // Tab 2: split.
    auto* t2 = new QWidget;
    auto* l2 = new QFormLayout(t2);
    auto* combo1 = new QComboBox(t2);
    auto* text1 = new QLineEdit(t2);
    auto* text2 = new QLineEdit(t2);
    auto* label11 = new QLabel(t2);
    auto* text4 = new QLineEdit("3", t2);
    auto* command1 = new QPushButton("4) &Bruch suchen mit > X Tagen", t2);
    auto* list2 = new QListWidget(t2);
    auto* text3 = new QLineEdit(t2);
    text3->setToolTip("Datum als TTMMJJ wie 311205 eingeben");
    auto* command2 = new QPushButton("6) &Datei aufteilen nach dem Datum:", t2);
    auto* picture2 = new Fortschrittsbalken(t2);
    picture2->setFixedHeight(9);
    l2->addRow("1) &Quelldatei", combo1);
    l2->addRow("2) &Zieldatei 1", text1);
    l2->addRow("3) &Zieldatei &2", text2);
    l2->addRow(label11);
    l2->addRow(command1, text4);
    l2->addRow("5) &Kursbruch anklicken", list2);
    l2->addRow(command2, text3);
    l2->addRow(new QLabel("Die direkte Angabe einer Satznummer mit #xxxxx ebenfalls möglich.", t2));
    l2->addRow(picture2);
    tabs->addTab(t2, "Kursdatei &aufteilen");
    // Tab 3: split and delete macros.
    auto* t3 = new QWidget;
    auto* l3 = new QGridLayout(t3);
    auto* filter0 = new QLineEdit("*", t3);
    auto* filter1 = new QLineEdit("*", t3);
    auto* list3 = new QListWidget(t3);
    // Several rows can be selected, by click or by the two filters; the selection button moves
    // exactly these.
    list3->setSelectionMode(QAbstractItemView::MultiSelection);
    auto* list4 = new QListWidget(t3);
    auto* datum = new QLineEdit("010101", t3);
    auto* alt = new QLineEdit("*_alt", t3);
    auto* neu = new QLineEdit("*", t3);
    auto* check1 = new QCheckBox("Lösche Original", t3);
    auto* text8 = new QLineEdit("splitfile.mak", t3);
    auto* text12 = new QLineEdit("killfile.mak", t3);
    auto* alleRechts = new QPushButton("Alle >>", t3);
    auto* alleLinks = new QPushButton("<< Alle", t3);
    auto* selektion = new QPushButton("Selektion >>", t3);
    auto* dirLaden = new QPushButton("Dir laden", t3);
    auto* command9 = new QPushButton("Split-Makro erstellen", t3);
    auto* command12 = new QPushButton("Lösch-Makro erstellen", t3);
    l3->addWidget(filter0, 0, 0), l3->addWidget(filter1, 0, 1), l3->addWidget(dirLaden, 0, 2);
    l3->addWidget(list3, 1, 0), l3->addWidget(list4, 1, 2);
    auto* mitte = new QVBoxLayout;
    mitte->addWidget(alleRechts), mitte->addWidget(alleLinks), mitte->addWidget(selektion);
    l3->addLayout(mitte, 1, 1);
    l3->addWidget(new QLabel("Split-Datum", t3), 2, 0), l3->addWidget(datum, 2, 1);
    l3->addWidget(new QLabel("Name Altdatei", t3), 3, 0), l3->addWidget(alt, 3, 1);
    l3->addWidget(new QLabel("Name Neudatei", t3), 4, 0), l3->addWidget(neu, 4, 1), l3->addWidget(check1, 4, 2);
    l3->addWidget(text8, 5, 0), l3->addWidget(command9, 5, 1);
    l3->addWidget(text12, 6, 0), l3->addWidget(command12, 6, 1);
    tabs->addTab(t3, "Splitmakro erstellen");
    auto* zeile = new QHBoxLayout;
    auto* command5 = new QPushButton("&X", &d);
    auto* command7 = new QPushButton("&?", &d);
    zeile->addStretch();
    zeile->addWidget(command7);
    zeile->addWidget(command5);
    haupt->addLayout(zeile);

    // Source of the split in capitals, set when an entry is picked and again by a search. The
    // split reads this and not the box.
    std::string quelldatei;
    auto fuelleListen = [&] {
        // Runs first, since the entries are taken from m.Kursliste right after it.
        logik.FilterGewaehlt();
        const auto eintraege = WerkstattEintraege(m.Kursliste.eintraege);
        for (QComboBox* c : {combo1, combo2, combo3, combo4}) {
            // No signals while the box is emptied and filled, so no handler takes the passing
            // states for a choice.
            const QSignalBlocker b(c);
            c->clear();
            for (const auto& e : eintraege) c->addItem(td_q(e));
            // Adding entries can select the first one; -1 leaves the box unchosen and lets the
            // placeholder show.
            c->setCurrentIndex(-1);
            c->setPlaceholderText("Auswahl..");
        }
        text1->clear(), text2->clear(), text3->clear(), text5->clear();
        list2->clear(), list3->clear();
        for (const auto& e : eintraege) list3->addItem(td_q(e));
    };
    fuelleListen();
    tabs->setCurrentIndex(2);
    QObject::connect(tabs, &QTabWidget::currentChanged, &d, [&](int i) {
        // The macro tab starts from fresh entries each time. fuelleListen also clears the file
        // boxes of the merge and split tabs.
        if (i == 3) fuelleListen();
    });
    auto pfad = [](QComboBox* c) { return Eintragspfad(td_s(c->currentText().trimmed())); };
    // Both targets start as the source path, so the user can change just the name. activated comes
    // from the user's choice, not from refilling the box.
    QObject::connect(combo1, qOverload<int>(&QComboBox::activated), &d, [&](int) {
        const std::string p = pfad(combo1);
        if (p.empty()) return;
        text1->setText(td_q(p)), text2->setText(td_q(p));
        quelldatei = core::Cp1252Upper(p);
        core::Quiet([&] { label11->setText(td_q(WerkstattDateiinfo(p))); });
    });
    QObject::connect(command1, &QPushButton::clicked, &d, [&] {
        list2->clear();
        quelldatei = core::Cp1252Upper(pfad(combo1));
        int32_t tage = 0;
        // Accepts 0 up to the largest int32, the type of tage. A refused text ends the click with
        // the list already emptied.
        if (!tix::ZahlFeld("Bruch suchen mit > X Tagen", td_s(text4->text()), core::Zahlbereich{0, 2147483647.0, true}, tage)) return;
        core::Quiet([&] {
            for (const auto& e : SucheKursbrueche(quelldatei, tage)) list2->addItem(td_q(e));
        });
        // Selects the last break found; an empty list gives -1, which selects none. text3 is not
        // touched, since it follows clicks.
        list2->setCurrentRow(list2->count() - 1);
    });
    // The first 12 characters of a break go into the split box, from which WerkstattTeilen gets
    // the place to cut.
    QObject::connect(list2, &QListWidget::itemClicked, &d, [text3](QListWidgetItem* it) { text3->setText(it->text().left(12)); });
    QObject::connect(command2, &QPushButton::clicked, &d, [&] {
        WerkstattTeilen(m, quelldatei, td_s(text1->text()), td_s(text2->text()), td_s(text3->text()), *picture2);
        // The split can add files, so the lists are read anew.
        fuelleListen();
    });
    QObject::connect(combo2, qOverload<int>(&QComboBox::activated), &d, [&](int) { text5->setText(td_q(pfad(combo2))); });
    QObject::connect(command3, &QPushButton::clicked, &d, [&] {
        // Refilling clears the target box as well; after a failed merge the entries stay for
        // another try.
        if (MischeKursdateien(pfad(combo2), pfad(combo3), td_s(text5->text()))) fuelleListen();
    });
    // Runs at every keystroke and sets each row to selected or not, so the filters also undo
    // selections made by hand.
    auto filtern = [&] {
        for (int i = 0; i < list3->count(); ++i)
            list3->item(i)->setSelected(WerkstattFilter(td_s(list3->item(i)->text()), td_s(filter0->text()), td_s(filter1->text())));
    };
    QObject::connect(filter0, &QLineEdit::textChanged, &d, filtern);
    QObject::connect(filter1, &QLineEdit::textChanged, &d, filtern);
    auto verschiebe = [](QListWidget* von, QListWidget* nach, bool nurGewaehlt) {
        // Goes from the last row to the first, as a removal shifts just the rows after it. The
        // moved rows arrive in reverse: A, B, C become C, B, A.
        for (int i = von->count() - 1; i >= 0; --i) {
            if (nurGewaehlt && !von->item(i)->isSelected()) continue;
            nach->addItem(von->item(i)->text());
            delete von->takeItem(i);
        }
    };
    QObject::connect(alleRechts, &QPushButton::clicked, &d, [=] { verschiebe(list3, list4, false); });
    QObject::connect(alleLinks, &QPushButton::clicked, &d, [=] { verschiebe(list4, list3, false); });
    QObject::connect(selektion, &QPushButton::clicked, &d, [=] { verschiebe(list3, list4, true); });
    // A single click sends the row back from here; in list3 a click selects instead.
    QObject::connect(list4, &QListWidget::itemClicked, &d, [=](QListWidgetItem* it) {
        list3->addItem(it->text());
        delete list4->takeItem(list4->row(it));
    });
    QObject::connect(dirLaden, &QPushButton::clicked, &d, [&] {
        const std::string datei = DateiWahl("Bitte Datei auswählen", "*.dir", "Systemdateien|*.dir", "");
        list3->clear(), list4->clear();
        // -1 means the file is there; a name without a file leaves both lists empty.
        if (Existiert(datei) != -1) return;
        for (const auto& f : LiesKursverzeichnis(datei)) list3->addItem(td_q(f));
    });
    QObject::connect(command9, &QPushButton::clicked, &d, [&] {
        // Works on the right-hand list alone; what is left in list3 goes into neither macro.
        SchreibSplitMakro(td_s(text8->text()), td_eintraege(list4), td_s(datum->text()), td_s(alt->text()), td_s(neu->text()),
                          check1->isChecked());
    });
    QObject::connect(command12, &QPushButton::clicked, &d, [&] { SchreibLoeschMakro(td_s(text12->text()), td_eintraege(list4)); });
    // Price jumps.
    Sprungsuche suche;
    QObject::connect(combo4, qOverload<int>(&QComboBox::activated), &d, [&](int) {
        const std::string p = pfad(combo4);
        if (!p.empty()) text6->setText(td_q(SprungZiel(p)));
    });
    QObject::connect(command4, &QPushButton::clicked, &d, [&] {
        float punkte = 0;
        // A comma is accepted as decimal sign: 12,5 is read as 12.5.
        if (!tix::ZahlFeld("Kurssprünge suchen über X Punkte", tix::KommaZuPunkt(td_s(text7->text())), core::zahlbereich::Kurs, punkte))
            return;
        list1->clear();
        SucheKursspruenge(pfad(combo4), td_s(text6->text()), punkte, suche);
        for (const auto& e : suche.liste) list1->addItem(td_q(e));
    });
    QObject::connect(list1, &QListWidget::itemDoubleClicked, &d, [list1](QListWidgetItem* it) { delete list1->takeItem(list1->row(it)); });
    // Adjusts the jumps still in the list, so a double-click on a row spares that jump.
    QObject::connect(command6, &QPushButton::clicked, &d, [&] { AdjustiereKurse(pfad(combo4), td_s(text6->text()), td_eintraege(list1)); });
    QObject::connect(command7, &QPushButton::clicked, &d, [&m] { Hilfe(m, 22); });
    QObject::connect(command5, &QPushButton::clicked, &d, &QDialog::accept);
    d.resize(640, 480);
    d.exec();
}

// Edits the records of the loaded price file. TIC and T files may have to be loaded again with
// other fields first, and are then loaded once more with the original system afterwards. Reading
// and storing records goes through Kurseditor; the boxes here are copies that must be handed back
// before it acts.
void ZeigeKursedit(QWidget* parent, TesterModel& m, MainformLogik& logik)
{
    // TIC and T files are edited with close, high, low and volume loaded.
    const bool neuladen = (m.kurse.Dateityp == kTypTic || m.kurse.Dateityp == kTypT) && m.AktSystem.Feldbuchstaben != "CHLV";
    // The whole system is kept, not just its field letters, so after a reload everything changed
    // in it meanwhile is undone.
    const SystemSatz kopie = m.AktSystem;
    auto lade = [&] {
        // Set around the load and back to 0 after it, so the mark covers this one call.
        m.Neuladen = -1;
        LadeKursdatei(m, m.Kursliste.text);
        m.Neuladen = 0;
    };
    if (neuladen) {
        // Has to be set before the load, which goes by the field letters of the current system.
        m.AktSystem.Feldbuchstaben = "CHLV";
        lade();
    }
    {
        // This block ends the dialog and the editor before the second load below replaces the
        // prices they worked on.
        QDialog d(parent);
        d.setWindowTitle("Kurse bearbeiten");
        FormFarben(&d, m);
        Kurseditor e(m);
        auto* l = new QVBoxLayout(&d);
        auto* kopf = new QLabel("Nr      Datum Zeit   Close  High   Low  Volume   Open/Med. Bid    Ask    GD1    GD2    GD3    GD4    GD5", &d);
        kopf->setFont(QFont("Courier New", 8));
        auto* list1 = new QListWidget(&d);
        list1->setFont(QFont("Courier New", 8));
        l->addWidget(kopf);
        l->addWidget(list1);
        auto* knoepfe = new QHBoxLayout;
        const char* namen[6] = {"I<", "<<", "<", ">", ">>", ">I"};
        auto* text4 = new QLineEdit("1", &d);
        // Shows the editor's current page and writes its first row back to the box, so a value the
        // editor corrected becomes visible.
        auto zeige = [&] {
            list1->clear();
            for (const auto& z : e.ZeigeSeite()) list1->addItem(td_q(z));
            text4->setText(td_q(core::Str(e.ErsteZeile)));
        };
        for (int k = 0; k < 6; ++k) {
            auto* b = new QPushButton(namen[k], &d);
            knoepfe->addWidget(b);
            // k, 0 to 5, is the step handed to Blaettern and follows the order of namen; a new
            // button must keep the two in line.
            QObject::connect(b, &QPushButton::clicked, &d, [&, k] {
                e.Blaettern(k);
                zeige();
            });
        }
        knoepfe->addWidget(text4);
        // Comes with Return or when the box loses focus, not at each key.
        QObject::connect(text4, &QLineEdit::editingFinished, &d, [&] {
            e.ErsteZeileSetzen(td_s(text4->text()));
            zeige();
        });
        l->addLayout(knoepfe);
        auto* boxen = new QGridLayout;
        auto* text2 = new QLineEdit(&d);
        boxen->addWidget(text2, 0, 0);
        // Slot 0 stays null so that k means the same box here and in e.Wertboxen; loops must start
        // at 1.
        std::array<QLineEdit*, 13> text3{};
        const char* beschriftung[12] = {"Close", "High", "Low", "Volume", "Median", "Bid", "Ask", "G1", "G2", "G3", "G4", "G5"};
        for (int k = 1; k <= 12; ++k) {
            boxen->addWidget(new QLabel(beschriftung[k - 1], &d), 1, k - 1);
            text3[static_cast<size_t>(k)] = new QLineEdit(&d);
            boxen->addWidget(text3[static_cast<size_t>(k)], 2, k - 1);
            // Typing marks the record as changed; setText does not send textEdited, so loading a
            // record leaves the mark alone.
            QObject::connect(text3[static_cast<size_t>(k)], &QLineEdit::textEdited, &d, [&e] { e.Geaendert = 1; });
        }
        QObject::connect(text2, &QLineEdit::textEdited, &d, [&e] { e.Geaendert = 1; });
        l->addLayout(boxen);
        auto* unten = new QHBoxLayout;
        auto* command4 = new QPushButton("Datensätze entfernen:", &d);
        auto* text5 = new QLineEdit(&d);
        auto* text6 = new QLineEdit(td_q(e.BisText), &d);
        auto* command5 = new QPushButton("Fehler suchen", &d);
        auto* command3 = new QPushButton("&?", &d);
        auto* command2 = new QPushButton("&Ende", &d);
        unten->addWidget(command4), unten->addWidget(new QLabel("von #", &d)), unten->addWidget(text5);
        unten->addWidget(new QLabel("bis #", &d)), unten->addWidget(text6), unten->addWidget(command5);
        unten->addWidget(command3), unten->addWidget(command2);
        l->addLayout(unten);
        command4->setVisible(m.kurse.Dateityp == kTypBar || m.kurse.Dateityp == kTypTic || m.kurse.Dateityp == kTypT);
        // The editor sees the boxes only through this copy, so it must run before Waehle stores a
        // change.
        auto boxenZurueck = [&] {
            e.Zeitbox = td_s(text2->text());
            for (int k = 1; k <= 12; ++k) e.Wertboxen[static_cast<size_t>(k)] = td_s(text3[static_cast<size_t>(k)]->text());
        };
        QObject::connect(list1, &QListWidget::itemClicked, &d, [&](QListWidgetItem* it) {
            boxenZurueck();
            // Taken before zeige(), which clears the list and with it the clicked item.
            const int zeile = list1->row(it);
            // Remembered before Waehle deals with the pending change; the page needs drawing again
            // just when there was one.
            const bool geaendert = e.Geaendert == 1;
            e.Waehle(zeile);
            if (geaendert) zeige();
            text2->setText(td_q(e.Zeitbox));
            for (int k = 1; k <= 12; ++k) text3[static_cast<size_t>(k)]->setText(td_q(e.Wertboxen[static_cast<size_t>(k)]));
            text5->setText(td_q(e.VonText)), text6->setText(td_q(e.BisText));
            // The boxes now match the record just chosen, so nothing is pending.
            e.Geaendert = 0;
        });
        QObject::connect(list1, &QListWidget::itemDoubleClicked, &d, [&](QListWidgetItem* it) {
            // ErsteZeile 101 and row 4 give record 105 as the end of the range.
            text6->setText(td_q(core::Str(e.ErsteZeile + list1->row(it))));
        });
        QObject::connect(command5, &QPushButton::clicked, &d, [&] {
            if (e.SucheFehlerhafteSaetze() > 0) zeige();
        });
        QObject::connect(command4, &QPushButton::clicked, &d, [&] {
            e.VonText = td_s(text5->text()), e.BisText = td_s(text6->text());
            // After a removal the rows on screen no longer fit the data, so timer1 is called, if
            // one is set, and the window closes; otherwise it stays open.
            if (e.EntferneSaetze()) {
                logik.fenster.timer1 ? logik.fenster.timer1() : void();
                d.accept();
            }
        });
        QObject::connect(command3, &QPushButton::clicked, &d, [&m] { Hilfe(m, 8); });
        QObject::connect(command2, &QPushButton::clicked, &d, &QDialog::accept);
        zeige();
        d.resize(900, 520);
        d.exec();
        // A pending change is stored when the form closes.
        boxenZurueck();
        // Waehle(0) stores the change without choosing another record. While BearbeiteterSatz is 0
        // no record has been picked, and typed text belongs to none.
        if (e.Geaendert == 1 && e.BearbeiteterSatz != 0) e.Waehle(0);
    }
    if (neuladen) {
        // The system goes back first, so the reload uses its own field letters again.
        m.AktSystem = kopie;
        lade();
    }
}

}  // namespace trev
