/*
 * Builds the windows for systems, stops, commissions, import, selection and comparison, and
 * carries their contents to the model and its files. The two big editors read their widgets into a
 * mask, let editor_logic turn it into a record and write that with the system or stop file
 * functions. Stop editing shares one work copy in the model, StopBearbeitung, with StopSystem and
 * StopModus telling ZeigeStopEdit what to save, so callers set these first. Modal dialogs live on
 * the stack and their handlers capture by reference; windows that outlive their function capture
 * pointers by value. RegistriereSystemfenster ties the windows to the names by which the program
 * opens them.
 */
#include "apps/tester/backtest/result_list.h"
#include "apps/tester/frame/neighbours.h"
#include "apps/tester/frame/printer_font.h"
#include "apps/tester/frame/run_settings.h"
#include "apps/tester/frame/tester_dialogs.h"
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/utilities.h"
#include "apps/tester/quotes/quote_lists.h"
#include "apps/tester/systems/editor_logic.h"
#include "apps/tester/systems/system_dialogs.h"
#include "apps/tester/systems/system_file.h"
#include "apps/tester/systems/system_list.h"
#include "apps/tester/systems/system_store.h"
#include "core/boxes.h"
#include "core/number_fields.h"
#include "core/runtime/number_guard.h"
#include "core/input_boxes.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/paths.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_file.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace trev {

namespace {

// Texts of the program are UTF-8 and pass through this pair on their way to and from the widgets.
QString sd_q(const std::string& s) { return QString::fromStdString(s); }
std::string sd_s(const QString& s) { return s.toStdString(); }

// A caption whose "&" letter moves the focus to the field beside it.
QLabel* sd_beschriftung(const char* text, QWidget* feld, QWidget* p)
{
    auto* l = new QLabel(QString::fromUtf8(text), p);
    l->setBuddy(feld);
    return l;
}

// The button belongs to p, the layout just places it. p has to be the window that holds the
// layout.
QPushButton* sd_knopf(QWidget* p, QLayout* l, const char* text)
{
    auto* b = new QPushButton(QString::fromUtf8(text), p);
    l->addWidget(b);
    return b;
}

std::vector<std::string> sd_eintraege(const QListWidget* l)
{
    std::vector<std::string> z;
    for (int i = 0; i < l->count(); ++i) z.push_back(sd_s(l->item(i)->text()));
    return z;
}

void sd_fuelle(QListWidget* l, const std::vector<std::string>& z)
{
    l->clear();
    for (const auto& t : z) l->addItem(sd_q(t));
}

// Without an MDI area the widget becomes a window of its own, otherwise it is wrapped in a
// subwindow. In both cases closing deletes it, and the returned pointer is the object that was
// shown: w itself or its frame.
QWidget* sd_mdiKind(QMdiArea* mdi, QWidget* w)
{
    if (!mdi) {
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        return w;
    }
    QMdiSubWindow* s = mdi->addSubWindow(w);
    s->setAttribute(Qt::WA_DeleteOnClose);
    // The title bar holds the icon, the caption and three buttons: wide enough for all of them.
    const int knopf = s->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, s);
    // A title bar height stands for the width of one button. With a caption of 200 pixels and a
    // height of 24 the width asked for is 200 + 5 * 24 = 320.
    const int titel = QFontMetrics(s->font()).horizontalAdvance(w->windowTitle()) + 5 * knopf;
    // The largest of the widths wins, so a wide content is never cut down to its caption.
    s->resize(std::max({s->width(), s->sizeHint().width(), titel}), std::max(s->height(), s->sizeHint().height()));
    s->show();
    return s;
}

}  // namespace

// ---- StopEdit

void ZeigeStopEdit(QWidget* parent, TesterModel& m)
{
    // Edits the stops in m.StopBearbeitung, one side at a time. The boxes show a single side; the
    // radio buttons of option1 decide which side they are stored to and which is loaded next.
    // There is no way to discard: after exec the boxes are stored however the dialog was closed.
    QDialog d(parent);
    d.setObjectName("StopEdit");
    // A system without a name (a free slot) is still named by its number, so the caption always
    // says whose stops these are.
    std::string wessen = m.StopBearbeitung.Name;
    if (wessen.empty() && m.StopSystem > 0) wessen = "System " + std::to_string(m.StopSystem);
    d.setWindowTitle(sd_q("Eingabe der STOP-Marken und Parameter von " + wessen));
    FormFarben(&d, m);
    auto* haupt = new QVBoxLayout(&d);
    auto* raster = new QGridLayout;
    haupt->addLayout(raster);
    // Indexed by stop kind 1 to 8 like Stopmaske; slot 0 stays null and must not be used.
    std::array<QCheckBox*, 9> check1{}, check2{};
    std::array<QLineEdit*, 9> text1{}, text2{};
    std::array<QLabel*, 9> label{};
    for (int k = 1; k <= 8; ++k) {
        auto* g = new QGroupBox(QString::fromUtf8(StopTitel(static_cast<size_t>(k))), &d);
        auto* gl = new QHBoxLayout(g);
        check1[static_cast<size_t>(k)] = new QCheckBox("An/Aus", g);
        gl->addWidget(check1[static_cast<size_t>(k)]);
        check2[static_cast<size_t>(k)] = new QCheckBox("% statt Punkte", g);
        gl->addWidget(check2[static_cast<size_t>(k)]);
        // Kinds 1 to 5 can be given in percent, 6 and 7 take hours and 8 a plain number. The
        // unused boxes are hidden but still exist, so maske and zeige can run over all eight kinds
        // without exceptions.
        check2[static_cast<size_t>(k)]->setVisible(k <= 5);
        const char* l1 = k <= 5 ? "Punkte:" : k <= 7 ? "Start(Stunden*):" : "";
        label[static_cast<size_t>(k)] = new QLabel(QString::fromUtf8(l1), g);
        gl->addWidget(label[static_cast<size_t>(k)]);
        text1[static_cast<size_t>(k)] = new QLineEdit(g);
        gl->addWidget(text1[static_cast<size_t>(k)]);
        const char* l2 = k == 4 ? "Floor" : k == 5 ? "Perioden:" : k == 6 ? "Ende(Stunden*):" : nullptr;
        if (l2) gl->addWidget(new QLabel(QString::fromUtf8(l2), g));
        text2[static_cast<size_t>(k)] = new QLineEdit(g);
        gl->addWidget(text2[static_cast<size_t>(k)]);
        text2[static_cast<size_t>(k)]->setVisible(k >= 4 && k <= 6);
        // Two groups per row: kind 5 lands in row 2, column 0.
        raster->addWidget(g, (k - 1) / 2, (k - 1) % 2);
        // k is captured by value because the loop variable is gone when the box is toggled. The
        // test keeps the hour captions of kinds 6 and 7 when zeige sets their hidden percent box.
        QObject::connect(check2[static_cast<size_t>(k)], &QCheckBox::toggled, &d, [&, k](bool an) {
            if (k <= 5) label[static_cast<size_t>(k)]->setText(an ? "%:" : "Punkte:");
        });
    }
    haupt->addWidget(new QLabel("* Stunden: zB 16.15 oder 16.45 eingeben", &d));
    auto* unten = new QHBoxLayout;
    haupt->addLayout(unten);
    auto gruppe = [&](const char* titel, std::vector<const char*> texte, std::vector<QRadioButton*>& knoepfe) {
        auto* g = new QGroupBox(QString::fromUtf8(titel), &d);
        auto* gl = new QVBoxLayout(g);
        auto* bg = new QButtonGroup(g);
        for (const char* t : texte) {
            auto* r = new QRadioButton(QString::fromUtf8(t), g);
            bg->addButton(r);
            gl->addWidget(r);
            knoepfe.push_back(r);
        }
        unten->addWidget(g);
        return g;
    };
    // The order of the captions is the meaning of the index: option1 is the value stored as
    // Gueltigkeit, option2 the price index of Stopmaske and option3 its slippage kind.
    std::vector<QRadioButton*> option1, option2, option3;
    gruppe("Einstellungen gültig für:", {"LONG", "SHORT", "LONG und SHORT"}, option1);
    gruppe("Ausführungskurs", {"Close", "High", "Low", "Mid", "&Ask", "&Bid"}, option2);
    QGroupBox* zeit = gruppe("Zeitoffset / Slippage", {"Slippage P.", "Slippage %"}, option3);
    // text4 holds the delay in periods, text5 the slippage amount.
    auto* text4 = new QLineEdit(zeit);
    auto* text5 = new QLineEdit(zeit);
    // The slippage amount under its two kinds, the delay as one line "after n bars".
    zeit->layout()->addWidget(text5);
    auto* verzoegerung = new QHBoxLayout;
    verzoegerung->addWidget(new QLabel("Ausführung nach", zeit));
    verzoegerung->addWidget(text4);
    verzoegerung->addWidget(new QLabel("Perioden", zeit));
    // The cast holds because gruppe gives its box a QVBoxLayout.
    static_cast<QVBoxLayout*>(zeit->layout())->addLayout(verzoegerung);
    auto* text3 = new QLineEdit(&d);
    haupt->addWidget(sd_beschriftung("&Kommentar", text3, &d));
    haupt->addWidget(text3);
    auto* knoepfe = new QHBoxLayout;
    haupt->addLayout(knoepfe);
    QPushButton* ok = sd_knopf(&d, knoepfe, "&OK");
    QPushButton* hilfe = sd_knopf(&d, knoepfe, "&?");
    QPushButton* speichern = sd_knopf(&d, knoepfe, "&Speichern als..");
    QPushButton* laden = sd_knopf(&d, knoepfe, "&Laden von..");

    // Stays false until boxes have been filled once. Without it, checking the first radio button
    // below would store the still empty boxes over the record.
    bool gefuellt = false;
    int seite = 1;
    auto maske = [&] {
        Stopmaske k;
        for (size_t a = 1; a <= 8; ++a) {
            k.an[a] = check1[a]->isChecked();
            k.prozent[a] = check2[a]->isChecked();
            k.p1[a] = sd_s(text1[a]->text());
            k.p2[a] = sd_s(text2[a]->text());
        }
        // -1 stands for no button chosen, which StopmaskeUebernehmen stores as a blank price
        // letter and slippage kind 2.
        k.kurs = k.slippageArt = -1;
        for (int i = 5; i >= 0; --i)
            if (option2[static_cast<size_t>(i)]->isChecked()) k.kurs = i;
        for (int i = 1; i >= 0; --i)
            if (option3[static_cast<size_t>(i)]->isChecked()) k.slippageArt = i;
        k.verzoegerung = sd_s(text4->text());
        k.slippage = sd_s(text5->text());
        k.kommentar = sd_s(text3->text());
        return k;
    };
    auto zeige = [&](const Stopmaske& k) {
        for (size_t a = 1; a <= 8; ++a) {
            check1[a]->setChecked(k.an[a]);
            check2[a]->setChecked(k.prozent[a]);
            text1[a]->setText(sd_q(k.p1[a]));
            text2[a]->setText(sd_q(k.p2[a]));
        }
        // A value of -1 leaves the buttons as they are, since there is no button to check for it.
        if (k.kurs >= 0) option2[static_cast<size_t>(k.kurs)]->setChecked(true);
        if (k.slippageArt >= 0) option3[static_cast<size_t>(k.slippageArt)]->setChecked(true);
        text4->setText(sd_q(k.verzoegerung));
        text5->setText(sd_q(k.slippage));
        text3->setText(sd_q(k.kommentar));
    };
    auto fuellen = [&](int s) {
        gefuellt = true;
        seite = s;
        zeige(StopmaskeFuellen(m.StopBearbeitung, s));
    };
    auto uebernehmen = [&](int s) {
        if (gefuellt) StopmaskeUebernehmen(maske(), m.StopBearbeitung, s);
    };
    // Gives 0 for LONG, 1 for SHORT and 2 for both, while the sides of the record are numbered 1
    // (long) and 2 (short).
    auto gewaehlteSeite = [&] { return option1[0]->isChecked() ? 0 : option1[1]->isChecked() ? 1 : 2; };
    // Stores the boxes to the side the radio buttons name. With LONG und SHORT the same values go
    // to both sides.
    auto seitenSpeichern = [&] {
        const int g = gewaehlteSeite();
        if (g == 0) uebernehmen(1);
        else if (g == 1) uebernehmen(2);
        else {
            uebernehmen(1);
            uebernehmen(2);
        }
    };
    auto speichereSet = [&](std::string name) {
        name = StopDateiname(name);
        // A bare extension means the name was empty, and then no file is written.
        if (name == ".STP") return;
        // The boxes must reach the work copy before it is written, or the file would lack the
        // latest input.
        seitenSpeichern();
        core::Quiet([&] { SchreibStopdatei(name, m.StopBearbeitung); });
    };
    for (int i = 0; i < 3; ++i) {
        QObject::connect(option1[static_cast<size_t>(i)], &QRadioButton::toggled, &d, [&, i](bool an) {
            // One click toggles two buttons, the old one off and the new one on; only the second
            // signal does the work.
            if (!an) return;
            if (i == 0) {
                // The boxes are stored to the long or short side being left before fuellen
                // overwrites them; the other order would lose the input. The branch for both sides
                // copies the shown values to sides 1 and 2 first and then shows side 2.
                uebernehmen(2);
                fuellen(1);
            } else if (i == 1) {
                uebernehmen(1);
                fuellen(2);
            } else {
                uebernehmen(1);
                uebernehmen(2);
                fuellen(2);
            }
        });
    }
    // A negative delay becomes 0 when the box is left. Text that is no number is not touched here;
    // StopmaskeUebernehmen then keeps the previous delay.
    QObject::connect(text4, &QLineEdit::editingFinished, &d, [&] {
        const core::Zahlpruefung p = core::PruefeZahltext(sd_s(text4->text()), core::zahlbereich::Single);
        if (p && *p.wert < 0) text4->setText("0");
    });
    QObject::connect(hilfe, &QPushButton::clicked, &d, [&] { Hilfe(m, 17); });
    QObject::connect(ok, &QPushButton::clicked, &d, [&] {
        Stopmaske k = maske();
        // The check corrects the copy k. With a notice the dialog stays open and zeige puts the
        // corrections into the boxes, so the next OK finds them fulfilled.
        const std::string hinweis = StopeditPruefen(k);
        if (hinweis.empty()) {
            d.accept();
            return;
        }
        Meldung(hinweis);
        zeige(k);
    });
    QObject::connect(speichern, &QPushButton::clicked, &d, [&] {
        const std::string datei = DateiWahl("Bitte Datei auswählen", core::fs::CurrentFolder(), "Systeme|*.stp", "", true);
        if (datei.empty()) return;
        speichereSet(datei);
        Meldung("Das System " + m.StopBearbeitung.Name + "wurde als " + datei + " gespeichert");
    });
    QObject::connect(laden, &QPushButton::clicked, &d, [&] {
        const std::string datei = DateiWahl("Bitte Datei auswählen", core::fs::CurrentFolder() + "trevalon", "Systeme|*.stp", "");
        if (datei.empty() || datei.find(".STP") == std::string::npos) return;
        // The file replaces the work copy without storing the boxes first. The chosen validity
        // button stays as it is and decides which side is shown.
        LiesStopdatei(datei, m.StopBearbeitung);
        fuellen(gewaehlteSeite() == 0 ? 1 : 2);
    });
    const int g = std::clamp<int>(m.StopBearbeitung.Gueltigkeit, 0, 2);
    // Checking the button runs the toggle handler, which loads the side. Its storing step does
    // nothing yet because gefuellt is false.
    option1[static_cast<size_t>(g)]->setChecked(true);
    // Covers the case that the toggle handler did not run.
    if (!gefuellt) fuellen(g == 0 ? 1 : 2);
    d.exec();
    // However the window is closed: the shown sides are stored, then the set or the system saved.
    m.StopBearbeitung.Gueltigkeit = static_cast<int16_t>(gewaehlteSeite());
    seitenSpeichern();
    // System number 0 means a stop set, saved under its name. Otherwise the system file is written
    // in mode 1; in mode 0 nothing is saved here and the caller takes the result from
    // m.StopBearbeitung.
    if (m.StopSystem == 0) speichereSet(m.StopBearbeitung.Name);
    else if (m.StopModus == 1) SchreibSystem(m, 0, m.StopSystem, m.StopBearbeitung);
}

// Edits the stops of the current system. The record goes into the work copy and comes back
// afterwards, so the model and the file written by ZeigeStopEdit agree. StopModus has to return to
// 0, since the system editor opens the same dialog and does its own saving.
void StopsDesSystemsBearbeiten(QWidget* parent, TesterModel& m, Nachbarn& n)
{
    n.SchliesseErgebnisse(1);
    m.StopModus = 1;
    m.StopBearbeitung = m.AktSystem;
    m.StopSystem = m.SystemNr;
    ZeigeStopEdit(parent, m);
    m.AktSystem = m.StopBearbeitung;
    m.StopModus = 0;
}

void StopsetBearbeiten(QWidget* parent, TesterModel& m, Nachbarn& n, const std::string& eintrag)
{
    // The entry is cut to its first word: "  TREND 5" gives "TREND". For an entry of blanks
    // find_first_not_of returns npos, and min turns that into the length, so substr gives ""
    // instead of throwing.
    std::string name = eintrag.substr(std::min(eintrag.size(), eintrag.find_first_not_of(' ')));
    name = name.substr(0, name.find(' '));
    // Number 0 tells ZeigeStopEdit that a set and not a system is being edited.
    m.StopSystem = 0;
    m.StopBearbeitung.Name = name;
    LiesStopdatei(name, m.StopBearbeitung);
    ZeigeStopEdit(parent, m);
    core::Quiet([&] { SchreibStopdatei(name, m.StopBearbeitung); });
    m.Stopliste.fuelle(FuelleStopliste());
    m.melde(Aenderung::Listen);
    // Comes after the refill, so that the name is looked up in the new list.
    WaehleStopset(m, name);
    (void)n;
}

void ZeigeStopauswahl(QWidget* parent, TesterModel& m, Nachbarn& n)
{
    QDialog d(parent);
    d.setObjectName("stopauswahl");
    d.setWindowTitle("&Auswahl");
    FormFarben(&d, m);
    auto* l = new QVBoxLayout(&d);
    auto* combo = new QComboBox(&d);
    l->addWidget(combo);
    auto fuellen = [&] {
        combo->clear();
        for (const auto& e : FuelleStopliste()) combo->addItem(sd_q(e));
        combo->setCurrentIndex(0);
    };
    fuellen();
    auto* zeile = new QHBoxLayout;
    l->addLayout(zeile);
    QPushButton* bearbeiten = sd_knopf(&d, zeile, "&bearbeiten");
    QPushButton* neu = sd_knopf(&d, zeile, "&Neues STOP erstellen");
    auto bearbeite = [&] {
        n.SchliesseErgebnisse(1);
        // The first entry, or none, stands for the current system's own stops; the entries after
        // it are stop sets.
        if (combo->currentIndex() <= 0) StopsDesSystemsBearbeiten(&d, m, n);
        else StopsetBearbeiten(&d, m, n, sd_s(combo->currentText()));
    };
    QObject::connect(bearbeiten, &QPushButton::clicked, &d, bearbeite);
    QObject::connect(neu, &QPushButton::clicked, &d, [&] {
        // Cut to 8 bytes before the name is checked, so the check sees the name that will be used.
        std::string name = tix::EingabeBox("Bitte geben Sie einen Namen mit max. 8 Buchstaben Länge ein", "", "").substr(0, 8);
        if (name.empty() || !core::SafeName(name)) return;
        // The file is made with empty stops before the editor opens, because StopsetBearbeiten
        // starts by reading it. The new entry is then made current, which is how bearbeite learns
        // its name.
        core::Quiet([&] { SchreibStopdatei(name, SystemSatz{}); });
        combo->addItem(sd_q(name));
        combo->setCurrentIndex(combo->count() - 1);
        bearbeite();
        m.Stopliste.fuelle(FuelleStopliste());
        m.melde(Aenderung::Listen);
    });
    d.exec();
}

// ---- Systemedit

void ZeigeSystemedit(QWidget* parent, TesterModel& m, Nachbarn& n)
{
    // Edits one system after another. A change of the combo box runs waehle, which stores the
    // boxes under the old number, reads the new system and shows it. eigen is the record behind
    // the boxes, and sichern, waehle and uebernehmen are the steps that move data between boxes,
    // record, model and file.
    QDialog d(parent);
    d.setObjectName("Systemedit");
    d.setWindowTitle("Systeme bearbeiten");
    FormFarben(&d, m);
    auto* haupt = new QVBoxLayout(&d);
    auto* kopf = new QHBoxLayout;
    haupt->addLayout(kopf);
    kopf->addWidget(new QLabel("Auswahl                            Systembezeichnung", &d));
    auto* combo1 = new QComboBox(&d);
    kopf->addWidget(combo1);
    auto* text2 = new QLineEdit(&d);
    kopf->addWidget(text2);
    auto* raster = new QGridLayout;
    haupt->addLayout(raster);
    std::array<QLineEdit*, 13> formel{};
    std::array<QLineEdit*, 5> bedingung{};
    for (int i = 1; i <= 12; ++i) {
        // The label takes its digit from the string, so formula 10 is named IA and formula 12 IC.
        raster->addWidget(new QLabel(QString("I") + QChar("123456789ABC"[i - 1]), &d), i, 0);
        formel[static_cast<size_t>(i)] = new QLineEdit(&d);
        raster->addWidget(formel[static_cast<size_t>(i)], i, 1);
    }
    static const char* kBed[] = {"", "GO LONG", "EXIT LONG", "GO SHORT", "EXIT SHORT"};
    for (int i = 1; i <= 4; ++i) {
        // The conditions follow in rows 13 to 16, below the 12 formulas.
        raster->addWidget(new QLabel(kBed[i], &d), 12 + i, 0);
        bedingung[static_cast<size_t>(i)] = new QLineEdit(&d);
        raster->addWidget(bedingung[static_cast<size_t>(i)], 12 + i, 1);
    }
    auto feld = [&](const char* titel, QWidget* w) {
        auto* z = new QHBoxLayout;
        z->addWidget(sd_beschriftung(titel, w, &d));
        z->addWidget(w);
        haupt->addLayout(z);
    };
    auto* text4 = new QLineEdit(&d);
    auto* label5 = new QLabel(&d);
    auto* text7 = new QLineEdit(&d);
    text7->setToolTip("Eindeutige Buchstabenfolge mit 4 Ziffern");
    auto* text9 = new QLineEdit(&d);
    auto* text50 = new QLineEdit(&d);
    text50->setToolTip("Darstellung Oben");
    auto* text51 = new QLineEdit(&d);
    text51->setToolTip("Darstellung Mitte");
    auto* text8 = new QLineEdit(&d);
    auto* text6 = new QPlainTextEdit(&d);
    feld("Min.Tage:", text4);
    feld("", label5);
    feld("Systemkürzel (4 Buchstaben)", text7);
    feld("Chartarten A)", text50);
    feld("Chartarten B)", text51);
    haupt->addWidget(new QLabel("A) Auswahl der Quelldaten aus den Kurstypen: CHLVM und den GDs 12345  B) Dies sind die "
                                "Indikatoren aus den 12 Formeln : 123456789ABC",
                                &d));
    feld("&Logdatei:", text8);
    haupt->addWidget(sd_beschriftung("&Systembeschreibung", text6, &d));
    haupt->addWidget(text6);
    auto* knoepfe = new QHBoxLayout;
    haupt->addLayout(knoepfe);
    QPushButton* leeren = sd_knopf(&d, knoepfe, "&Leeren");
    QPushButton* ok = sd_knopf(&d, knoepfe, "&OK");
    QPushButton* stops = sd_knopf(&d, knoepfe, "&Stops");
    QPushButton* kopieren = sd_knopf(&d, knoepfe, "&Kopieren");
    QPushButton* einstellung = sd_knopf(&d, knoepfe, "&Einstellung");
    QPushButton* exportieren = sd_knopf(&d, knoepfe, "&Export");
    QPushButton* importieren = sd_knopf(&d, knoepfe, "&Import");
    QPushButton* hilfe = sd_knopf(&d, knoepfe, "&?");
    QPushButton* stopopt = sd_knopf(&d, knoepfe, "&Stops optimieren");
    QPushButton* z = sd_knopf(&d, knoepfe, "Z");
    QPushButton* deaktivieren = sd_knopf(&d, knoepfe, "&Stops deaktivieren");
    QPushButton* zeit = sd_knopf(&d, knoepfe, "&Zeit");
    knoepfe->addWidget(text9);
    QPushButton* schrift = sd_knopf(&d, knoepfe, "!");
    QPushButton* druck = sd_knopf(&d, knoepfe, "D");
    druck->setToolTip("Kompletten Bildschirminhalt ausdrucken");

    // The editor's own record: another current system chosen meanwhile is never stored under
    // its number.
    int editorNr = 0;
    // Holds also what has no box here, such as stops and optimisation ranges; storing changes just
    // the fields the mask covers.
    SystemSatz eigen;
    // True while the program itself changes the combo box, so that its signal does not store or
    // load a system.
    bool fuelle = false;
    auto maske = [&] {
        Systemmaske k;
        for (size_t i = 1; i <= 12; ++i) k.formeln[i] = sd_s(formel[i]->text());
        for (size_t i = 1; i <= 4; ++i) k.bedingungen[i] = sd_s(bedingung[i]->text());
        k.name = sd_s(text2->text());
        k.minTage = sd_s(text4->text());
        k.chartA = sd_s(text50->text());
        k.chartB = sd_s(text51->text());
        k.beschreibung = sd_s(text6->toPlainText());
        k.kuerzel = sd_s(text7->text());
        k.logdatei = sd_s(text8->text());
        return k;
    };
    auto anzeigen = [&] {
        const Systemmaske k = SystemAnzeigen(eigen);
        for (size_t i = 1; i <= 12; ++i) formel[i]->setText(sd_q(k.formeln[i]));
        for (size_t i = 1; i <= 4; ++i) bedingung[i]->setText(sd_q(k.bedingungen[i]));
        text2->setText(sd_q(k.name));
        text4->setText(sd_q(k.minTage));
        // The number of work rows is shown for information and has no place in the mask; it is
        // computed anew on storing.
        label5->setText(sd_q(core::Str(eigen.Vorlauf)));
        text50->setText(sd_q(k.chartA));
        text51->setText(sd_q(k.chartB));
        text6->setPlainText(sd_q(k.beschreibung));
        text7->setText(sd_q(k.kuerzel));
        text8->setText(sd_q(k.logdatei));
    };
    auto uebernehmen = [&](int nr) {
        // Existiert returns -1 for a file that is there. A free slot whose formulas are all empty
        // is not written, though eigen already holds the texts of the boxes by then.
        if (!SystemUebernehmen(maske(), eigen, Existiert(SystemOrdner(nr) + "system.dat") == -1)) return;
        const auto unlesbar = UnlesbareTexte(eigen);
        if (!unlesbar.empty()) {
            std::string felder;
            for (const auto& f : unlesbar) felder += (felder.empty() ? "" : ", ") + f;
            Meldung("Kommas, Anführungszeichen und Zeilenumbrüche lassen sich in der Systemdatei nicht speichern und "
                    "wurden durch Leerzeichen ersetzt: " + felder);
        }
        SchreibSystem(m, 0, nr, eigen);
    };
    auto sichern = [&] {
        // Without a system number or with an empty name box nothing is stored. The list entry is
        // renamed along with the store, and row editorNr - 1 belongs to the system.
        if (editorNr > 0 && !text2->text().isEmpty()) {
            fuelle = true;
            combo1->setItemText(editorNr - 1, sd_q(core::Str(static_cast<int32_t>(editorNr)) + " " + sd_s(text2->text())));
            fuelle = false;
            uebernehmen(editorNr);
            // The model's current record is refreshed only if it still is the system shown here;
            // another one chosen meanwhile keeps its data.
            if (m.SystemNr == editorNr) m.AktSystem = eigen;
        }
    };
    auto waehle = [&](int index) {
        // Storing comes first, while editorNr still names the old system. Row 4 then becomes
        // system 5, and editorNr moves on only after the record has been replaced, so the old
        // texts cannot land under the new number.
        sichern();
        m.SystemNr = static_cast<int16_t>(index + 1);
        LiesSystem(m, "", m.SystemNr, m.AktSystem, true);
        eigen = m.AktSystem;
        editorNr = m.SystemNr;
        anzeigen();
    };
    auto liste = [&] {
        fuelle = true;
        combo1->clear();
        for (const auto& e : FuelleSystemliste(m, true)) combo1->addItem(sd_q(e));
        // Adding the first item makes Qt select row 0 by itself, hence the guard. Resetting to -1
        // lets the next setCurrentIndex send its signal, even for row 0.
        combo1->setCurrentIndex(-1);
        fuelle = false;
    };
    QObject::connect(combo1, qOverload<int>(&QComboBox::currentIndexChanged), &d, [&](int i) {
        if (!fuelle && i >= 0) waehle(i);
    });
    QObject::connect(leeren, &QPushButton::clicked, &d, [&] {
        if (tix::Frage("Soll das System wirklich geleert werden?") != tix::kAntwortJa) return;
        const int alt = editorNr;
        if (alt < 1) return;
        LoescheDatei(SystemOrdner(alt) + "system.dat");
        m.Systemnamen[static_cast<size_t>(alt)].clear();
        // Set to 0 before the selection moves. Otherwise waehle would call sichern and write the
        // deleted system back from the boxes.
        editorNr = 0;
        fuelle = true;
        combo1->setItemText(alt - 1, sd_q(std::to_string(alt) + " unbelegt"));
        fuelle = false;
        // The system before it is shown next: after clearing system 5, row 3 is system 4. System 1
        // has none before it, so the boxes are emptied and nothing is selected.
        if (alt > 1) combo1->setCurrentIndex(alt - 2);
        else {
            fuelle = true;
            combo1->setCurrentIndex(-1);
            fuelle = false;
            eigen = SystemSatz{};
            anzeigen();
        }
    });
    QObject::connect(kopieren, &QPushButton::clicked, &d, [&] {
        // The proposal is the number of the first free slot, or the length of the list when no
        // entry says "unbelegt".
        int vorschlag = combo1->count();
        for (int i = 0; i < combo1->count(); ++i)
            if (combo1->itemText(i).contains("unbelegt")) {
                vorschlag = static_cast<int>(FuehrendeZahl(sd_s(combo1->itemText(i))));
                break;
            }
        const std::string a = tix::EingabeBox("Wohin soll das System kopiert werden (1-200)", "System kopieren",
                                              core::Str(static_cast<int32_t>(vorschlag)));
        // Stays 0 when the input is refused, which the test below treats like a cancel.
        int32_t ziel = 0;
        tix::ZahlFeld("Zielsystem", a, core::zahlbereich::Int32, ziel);
        if (ziel == 0 || ziel == m.SystemNr || ziel < 1 || ziel > 200) return;
        // Brings the boxes into eigen first, so the copy contains what is on the screen.
        if (editorNr > 0) uebernehmen(editorNr);
        SchreibSystem(m, 0, ziel, eigen);
        // Selecting the target runs waehle, which reads the copy back and makes it the current
        // system. Targets from 121 to 200 are not selected; the list is just built again.
        if (ziel <= 120) combo1->setCurrentIndex(ziel - 1);
        else liste();
    });
    QObject::connect(exportieren, &QPushButton::clicked, &d, [&] {
        // Stored first, so the exported file matches the boxes. The 1 in the next call selects the
        // export file, 0 the system's own.
        if (editorNr > 0) uebernehmen(editorNr);
        SchreibSystem(m, 1, m.SystemNr, eigen);
        Meldung("Die Systemdatei wurde als sys" + std::to_string(m.SystemNr) + ".exp gespeichert!");
    });
    QObject::connect(importieren, &QPushButton::clicked, &d, [&] {
        const std::string datei = DateiWahl("Bitte Datei auswählen", "", "Systeme|*.exp", "");
        if (datei.empty() || datei.find(".EXP") == std::string::npos) return;
        // Reads into the editor's record under the selected number. This handler does not write
        // the system file; that happens with the next store, when another system is chosen or the
        // dialog closes.
        LiesSystem(m, datei, m.SystemNr, eigen, true);
        anzeigen();
        fuelle = true;
        combo1->setItemText(m.SystemNr - 1, sd_q(std::to_string(m.SystemNr) + " " + eigen.Name));
        fuelle = false;
    });
    QObject::connect(stops, &QPushButton::clicked, &d, [&] {
        // The dialog works on a copy of eigen and leaves the saving to this editor. Formulas typed
        // but not yet stored stay in their boxes, because anzeigen is not called afterwards.
        m.StopBearbeitung = eigen;
        m.StopSystem = m.SystemNr;
        ZeigeStopEdit(&d, m);
        eigen = m.StopBearbeitung;
    });
    QObject::connect(einstellung, &QPushButton::clicked, &d, [&] { n.oeffne("OptiEdit"); });
    QObject::connect(stopopt, &QPushButton::clicked, &d, [&] {
        // Cleared before opening; the window must set it for the result to be taken, so closing it
        // in another way changes nothing.
        m.StopoptUebernommen = 0;
        n.oeffne("stopoptimierung");
        if (m.StopoptUebernommen == 0) return;
        // The mask is read from the boxes, but just formulas 11 and 12 go back into them. The
        // optimisation ranges go into eigen.
        Systemmaske k = maske();
        StopoptUebernehmen(m, eigen, k);
        formel[11]->setText(sd_q(k.formeln[11]));
        formel[12]->setText(sd_q(k.formeln[12]));
    });
    QObject::connect(deaktivieren, &QPushButton::clicked, &d, [&] {
        // A leading apostrophe turns the whole formula into a comment. A second click adds no
        // other one, since the text then no longer starts with SETSTOP.
        for (size_t i : {11u, 12u})
            if (formel[i]->text().startsWith("SETSTOP")) formel[i]->setText("'" + formel[i]->text());
        m.StopsDeaktivieren = 1;
        n.oeffne("OptiEdit");
    });
    QObject::connect(z, &QPushButton::clicked, &d, [&] {
        // Choosing the same row again stores the boxes and reads the system back, so the times are
        // measured on the formulas shown.
        if (combo1->currentIndex() >= 0) waehle(combo1->currentIndex());
        QDialog zeiten(&d);
        zeiten.setObjectName("syszeit1");
        zeiten.setWindowTitle("Systemlaufzeit");
        FormFarben(&zeiten, m);
        auto* zl = new QVBoxLayout(&zeiten);
        auto* liste1 = new QListWidget(&zeiten);
        zl->addWidget(liste1);
        auto messen = [&] { sd_fuelle(liste1, Einzellaufzeiten(m.AktSystem)); };
        // The first measurement waits 50 ms, which lets exec bring up the window before the work
        // begins.
        QTimer::singleShot(50, &zeiten, messen);
        QObject::connect(liste1, &QListWidget::currentRowChanged, &zeiten, [&](int) { messen(); });
        zeiten.exec();
    });
    QObject::connect(zeit, &QPushButton::clicked, &d, [&] {
        zeit->setEnabled(false);
        // The test is given a system number, not the record, so the boxes have to be stored
        // beforehand.
        sichern();
        Laufzeitausgabe aus;
        aus.text = [&](const std::string& t) { text9->setText(sd_q(t)); };
        if (editorNr > 0) FormelLaufzeittest(m, editorNr, editorNr, aus, 0);
        zeit->setEnabled(true);
    });
    auto schriftgroesse = [&] {
        for (QWidget* w : d.findChildren<QWidget*>()) {
            QFont f = w->font();
            // Without a configured size 8 points are used. The loop reaches the combo box as well,
            // which is therefore set back to 8 points afterwards.
            f.setPointSize(m.einst.Listenschrift > 0 ? m.einst.Listenschrift : 8);
            w->setFont(f);
        }
        QFont f = combo1->font();
        f.setPointSize(8);
        combo1->setFont(f);
    };
    QObject::connect(schrift, &QPushButton::clicked, &d, schriftgroesse);
    QObject::connect(druck, &QPushButton::clicked, &d, [&] { n.oeffne("m5_9"); });
    QObject::connect(hilfe, &QPushButton::clicked, &d, [&] { Hilfe(m, 18); });
    QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    for (size_t i = 1; i <= 12; ++i) {
        // Runs when the box loses the focus or Enter is pressed, and leaves the comment after an
        // apostrophe in its spelling.
        QObject::connect(formel[i], &QLineEdit::editingFinished, &d, [&, i] {
            formel[i]->setText(sd_q(FormelVerlassen(sd_s(formel[i]->text()))));
        });
        QObject::connect(formel[i], &QLineEdit::returnPressed, &d, [&, i] {
            if (i < 12) formel[i + 1]->setFocus();
            else bedingung[1]->setFocus();
        });
        formel[i]->installEventFilter(&d);
    }
    for (size_t i = 1; i <= 4; ++i)
        QObject::connect(bedingung[i], &QLineEdit::returnPressed, &d, [&, i] {
            if (i < 4) bedingung[i + 1]->setFocus();
        });
    QObject::connect(text7, &QLineEdit::editingFinished, &d, [&] { text7->setText(text7->text().left(4).toUpper()); });
    // F2: the comments of I1..I8 tidied.
    auto* f2 = new QAction(&d);
    f2->setShortcut(Qt::Key_F2);
    d.addAction(f2);
    QObject::connect(f2, &QAction::triggered, &d, [&] {
        for (size_t i = 1; i <= 8; ++i) formel[i]->setText(sd_q(KommentarBereinigen(sd_s(formel[i]->text()))));
    });
    // Needs the handlers above to be connected: liste leaves no row selected, so the
    // setCurrentIndex below sends the signal that loads the current system. With system number 0
    // the boxes stay empty and editorNr 0 keeps them from being stored.
    liste();
    text50->clear();
    text51->clear();
    if (m.SystemNr > 0) combo1->setCurrentIndex(m.SystemNr - 1);
    schriftgroesse();
    d.exec();
    // Closing: the shown system is stored and the chosen one made current.
    if (combo1->currentIndex() >= 0) {
        // Choosing the shown row again stores it and reads it back, so m.AktSystem matches the
        // file. This holds for every way of closing; the dialog has no cancel.
        waehle(combo1->currentIndex());
    } else {
        sichern();
        // With no row selected there is no current system, and its record is emptied to match.
        m.SystemNr = 0;
        LeereSystemSatz(m.AktSystem);
    }
    m.SystemNeuWaehlen = -1;
}

// ---- Globalcom

void ZeigeGlobalcom(QWidget* parent, TesterModel& m)
{
    // Edits the commission table in m.FixCommTabelle. Entries count from 1, so list row r belongs
    // to entry r + 1. A changed entry goes into the table when its row is left; the file is
    // written by &Sichern alone.
    QDialog d(parent);
    d.setObjectName("Globalcom");
    d.setWindowTitle("Bearbeiten Fixe Commissions");
    FormFarben(&d, m);
    auto* l = new QGridLayout(&d);
    auto* liste1 = new QListWidget(&d);
    l->addWidget(sd_beschriftung("&Auswahl:", liste1, &d), 0, 0);
    l->addWidget(liste1, 1, 0, 6, 1);
    auto zeile = [&](int r, const char* titel, QWidget* w) {
        l->addWidget(sd_beschriftung(titel, w, &d), r, 1);
        l->addWidget(w, r, 2);
    };
    auto* text1 = new QLineEdit(&d);
    auto* text2 = new QLineEdit(&d);
    auto* combo1 = new QComboBox(&d);
    combo1->addItems({"fest", "prozentual"});
    auto* text3 = new QLineEdit(&d);
    auto* text4 = new QLineEdit(&d);
    zeile(1, "&Symbol", text1);
    auto* symbolHilfe = new QPushButton("&?", &d);
    l->addWidget(symbolHilfe, 1, 3);
    zeile(2, "&Gewinn je Vollpunkt in Euro", text2);
    zeile(3, "&Gebührentyp", combo1);
    zeile(4, "&Commissions je Roundturn in Euro", text3);
    zeile(5, "&Mindestgewinn für Listenausgabe in Vollpunkten", text4);
    auto* knoepfe = new QHBoxLayout;
    l->addLayout(knoepfe, 7, 0, 1, 4);
    QPushButton* neu = sd_knopf(&d, knoepfe, "&Neueintrag");
    QPushButton* sichern = sd_knopf(&d, knoepfe, "&Sichern");
    QPushButton* abbrechen = sd_knopf(&d, knoepfe, "&Abbrechen");
    QPushButton* hilfe = sd_knopf(&d, knoepfe, "&?");

    // The entry the boxes belong to; 0 means that none has been shown yet, and speichern then does
    // nothing.
    int akt = 0;
    auto speichern = [&] {
        if (akt <= 0 || akt >= static_cast<int>(m.FixCommTabelle.size())) return;
        Kommissionseintrag e{sd_s(text1->text()), sd_s(text2->text()), sd_s(text3->text()), sd_s(text4->text()),
                             combo1->currentIndex() == 1};
        // With an empty symbol the entry becomes an empty text but keeps its place, so the rows
        // and entries after it stay in step.
        m.FixCommTabelle[static_cast<size_t>(akt)] = KommissionBauen(e);
        if (QListWidgetItem* i = liste1->item(akt - 1)) i->setText(text1->text());
    };
    auto zeige = [&](int zeile1) {
        // The old entry is stored before the boxes are overwritten, and akt changes last. In the
        // other order the old texts would be written into the new entry.
        if (akt > 0) speichern();
        if (zeile1 < 0) return;
        const Kommissionseintrag e = KommissionZerlegen(m.FixCommTabelle[static_cast<size_t>(zeile1 + 1)]);
        text1->setText(sd_q(e.symbol));
        text2->setText(sd_q(e.punktwert));
        text3->setText(sd_q(e.kommission));
        text4->setText(sd_q(e.symbol.empty() ? std::string() : e.mindestgewinn));
        combo1->setCurrentIndex(e.prozentual ? 1 : 0);
        akt = zeile1 + 1;
    };
    core::Quiet([&] { LiesFixComm(m); });
    for (int i = 1; i <= m.FixCommAnzahl; ++i) {
        const std::string& e = m.FixCommTabelle[static_cast<size_t>(i)];
        liste1->addItem(sd_q(e.find('/') == std::string::npos ? std::string() : e.substr(0, e.find('/'))));
    }
    QObject::connect(liste1, &QListWidget::currentRowChanged, &d, zeige);
    // Selected after connecting, so that zeige fills the boxes for the first row.
    if (liste1->count() > 0) liste1->setCurrentRow(0);
    QObject::connect(neu, &QPushButton::clicked, &d, [&] {
        if (m.FixCommAnzahl >= 100) return;
        ++m.FixCommAnzahl;
        // Entry n needs a table of n + 1 places. If the count rises to 5 and the table has 5
        // places, it grows to 6.
        if (static_cast<int>(m.FixCommTabelle.size()) <= m.FixCommAnzahl) m.FixCommTabelle.resize(static_cast<size_t>(m.FixCommAnzahl) + 1);
        // Cleared because the place may still hold an older text. Selecting the new row below
        // stores the previous entry and shows the empty one.
        m.FixCommTabelle[static_cast<size_t>(m.FixCommAnzahl)].clear();
        liste1->addItem("");
        liste1->setCurrentRow(liste1->count() - 1);
    });
    QObject::connect(symbolHilfe, &QPushButton::clicked, &d, [&] {
        text1->setText(sd_q(tix::EingabeBox("Bezeichnung eines Teils der Kursdatei (wie zB BUND oder DAX oder DEMU", "",
                                            sd_s(text1->text()))));
    });
    QObject::connect(sichern, &QPushButton::clicked, &d, [&] {
        // The entry on display has not been left yet, so it must be stored before the file is
        // written.
        speichern();
        core::Quiet([&] { SchreibFixComm(m); });
        d.accept();
    });
    QObject::connect(abbrechen, &QPushButton::clicked, &d, &QDialog::reject);
    QObject::connect(hilfe, &QPushButton::clicked, &d, [&] { Hilfe(m, 6); });
    d.exec();
}

// ---- allimport, SelektivEdit, doppel

void ZeigeAllimport(QWidget* parent, TesterModel& m)
{
    // Both import buttons run the same path and differ in the flag for checking only. The list
    // shows the log of the last run.
    QDialog d(parent);
    d.setObjectName("allimport");
    d.setWindowTitle("Systemdateien importieren");
    FormFarben(&d, m);
    auto* l = new QVBoxLayout(&d);
    auto* knoepfe = new QHBoxLayout;
    l->addLayout(knoepfe);
    QPushButton* echt = sd_knopf(&d, knoepfe, "&Import ausführen");
    QPushButton* probe = sd_knopf(&d, knoepfe, "&Nur testen");
    QPushButton* drucken = sd_knopf(&d, knoepfe, "&Drucken");
    QPushButton* hilfe = sd_knopf(&d, knoepfe, "&?");
    QPushButton* zu = sd_knopf(&d, knoepfe, "&X");
    auto* liste1 = new QListWidget(&d);
    l->addWidget(liste1);
    auto importiere = [&](bool nurPruefen) {
        const std::string datei = DateiWahl("Bitte Datei auswählen", "*.all", "Systemdateien|*.all", "");
        // The old log goes away before the choice is examined, so a cancelled choice leaves an
        // empty list.
        liste1->clear();
        if (datei.empty() || Existiert(datei) != -1) return;
        std::vector<std::string> protokoll;
        ImportiereSysteme(m, datei, protokoll, nurPruefen);
        sd_fuelle(liste1, protokoll);
    };
    QObject::connect(echt, &QPushButton::clicked, &d, [&] { importiere(false); });
    QObject::connect(probe, &QPushButton::clicked, &d, [&] { importiere(true); });
    QObject::connect(drucken, &QPushButton::clicked, &d, [&] {
        core::Quiet([&] {
            if (Druckausgabe* a = AktuelleDruckausgabe()) {
                for (int i = 0; i < 3; ++i) a->zeile("");
                for (const auto& z : sd_eintraege(liste1)) a->zeile("     " + z);
            }
            // Called also when there is no print output and nothing was printed above.
            DruckEnde(m, m.einst.Druckfix);
        });
    });
    QObject::connect(hilfe, &QPushButton::clicked, &d, [&] { Hilfe(m, 20); });
    QObject::connect(zu, &QPushButton::clicked, &d, &QDialog::accept);
    d.resize(600, 400);
    d.exec();
}

// Splits the systems into not chosen (left) and chosen (right). The buttons move entries between
// the lists, and the result is written to the file on OK; m.Systemauswahl is read here but not
// changed.
void ZeigeSelektivEdit(QWidget* parent, TesterModel& m)
{
    QDialog d(parent);
    d.setObjectName("SelektivEdit");
    d.setWindowTitle("&Selektion bearbeiten");
    FormFarben(&d, m);
    auto* l = new QHBoxLayout(&d);
    auto* links = new QListWidget(&d);
    auto* mitte = new QVBoxLayout;
    auto* rechts = new QListWidget(&d);
    l->addWidget(links);
    l->addLayout(mitte);
    l->addWidget(rechts);
    QPushButton* hin = sd_knopf(&d, mitte, "&>");
    QPushButton* her = sd_knopf(&d, mitte, "&<");
    QPushButton* ok = sd_knopf(&d, mitte, "&OK");
    // Systemauswahl counts from 1 and the list entries from 0, hence n - 1. The second limit stops
    // at a list shorter than 120.
    for (int n = 1; n <= 120 && n <= m.Systemliste.anzahl(); ++n)
        (m.Systemauswahl[static_cast<size_t>(n)] ? rechts : links)->addItem(sd_q(m.Systemliste.eintraege[static_cast<size_t>(n - 1)]));
    auto schiebe = [](QListWidget* von, QListWidget* nach) {
        const int r = von->currentRow();
        if (r < 0) return;
        // takeItem removes the item from its list and hands over ownership, which addItem passes
        // to the other list. The item is appended at the end, so the lists need not stay sorted.
        nach->addItem(von->takeItem(r));
    };
    QObject::connect(hin, &QPushButton::clicked, &d, [&] { schiebe(links, rechts); });
    QObject::connect(her, &QPushButton::clicked, &d, [&] { schiebe(rechts, links); });
    QObject::connect(ok, &QPushButton::clicked, &d, [&] {
        std::vector<std::string> zeilen;
        // Only the leading number is written: "17 TREND" becomes 17. The selection file thus holds
        // one system number per line.
        for (const auto& e : sd_eintraege(rechts)) zeilen.push_back(core::Str(FuehrendeZahl(e)));
        core::Quiet([&] { core::WriteLines("qvpr_sel.ini", zeilen); });
        d.accept();
    });
    d.exec();
}

// Not modal: the function returns while the window is open. It is therefore made with new, deletes
// itself on closing, and its handlers hold copies of the pointers. The model is held by reference
// and must outlive the window.
void ZeigeDoppel(QWidget* parent, TesterModel& m, const std::vector<std::string>& zeilen)
{
    auto* d = new QDialog(parent);
    d->setObjectName("doppel");
    d->setWindowTitle("Doppelte Systemkürzel");
    d->setAttribute(Qt::WA_DeleteOnClose);
    auto* l = new QVBoxLayout(d);
    auto* liste1 = new QListWidget(d);
    sd_fuelle(liste1, zeilen);
    l->addWidget(liste1);
    l->addWidget(new QLabel("Bitte die doppelten Systemkürzel über 'Systeme bearbeiten' ändern !", d));
    auto* knoepfe = new QHBoxLayout;
    l->addLayout(knoepfe);
    QPushButton* weiter = sd_knopf(d, knoepfe, "&Weiter");
    QPushButton* drucken = sd_knopf(d, knoepfe, "&Drucken");
    QPushButton* hilfe = sd_knopf(d, knoepfe, "&Hilfe");
    QObject::connect(weiter, &QPushButton::clicked, d, &QDialog::close);
    QObject::connect(drucken, &QPushButton::clicked, d, [liste1, &m] {
        if (liste1->count() == 0) return;
        std::vector<std::string> z{"Liste der doppelten Systemkürzel"};
        for (const auto& e : sd_eintraege(liste1)) z.push_back(e);
        DruckeListe(m, z);
    });
    QObject::connect(hilfe, &QPushButton::clicked, d, [&m] { Hilfe(m, 15); });
    d->show();
}

// ---- the MDI windows: Zeigverwendetekurse, Systemvergleichen, vergleich

namespace {

QWidget* sd_verwendeteKurse(TesterModel& m)
{
    auto* w = new QWidget;
    w->setObjectName("Zeigverwendetekurse");
    w->setWindowTitle("Verwendete Quelldaten der Systeme");
    auto* l = new QVBoxLayout(w);
    QPushButton* start = sd_knopf(w, l, "Quelldaten &auflisten");
    auto* liste1 = new QListWidget(w);
    l->addWidget(liste1);
    QObject::connect(start, &QPushButton::clicked, w, [&m, liste1] {
        liste1->clear();
        for (int n = 1; n <= 120; ++n) {
            // Selecting the row is relied on to load the system into m.AktSystem, which is read
            // right after. The loop thereby changes the program's current selection and ends on
            // the last row it tried.
            m.Systemliste.waehle(n - 1);
            if (!m.AktSystem.Name.empty())
                liste1->addItem(sd_q(core::Str(static_cast<int32_t>(n)) + " " + Auffuellen(m.AktSystem.Feldbuchstaben, 12) + "\t" +
                                     m.AktSystem.Name + m.AktSystem.Kuerzel));
            // Events are handled during the first 19 systems, so the first lines appear while the
            // list is still growing.
            if (n < 20) core::PumpEvents();
        }
    });
    return w;
}

QWidget* sd_systemvergleich(TesterModel& m)
{
    auto* w = new QWidget;
    w->setObjectName("Systemvergleichen");
    w->setWindowTitle("Systemvergleich");
    FormFarben(w, m);
    auto* l = new QVBoxLayout(w);
    auto* knoepfe = new QHBoxLayout;
    l->addLayout(knoepfe);
    QPushButton* start = sd_knopf(w, knoepfe, "Laufzeiten testen");
    QPushButton* stop = sd_knopf(w, knoepfe, "&Stop");
    QPushButton* drucken = sd_knopf(w, knoepfe, "&Drucken");
    auto* liste1 = new QListWidget(w);
    l->addWidget(liste1);
    QObject::connect(start, &QPushButton::clicked, w, [&m, liste1, start] {
        start->setEnabled(false);
        Laufzeitausgabe aus;
        // The test knows no widgets and reports through these callbacks. They capture the list
        // pointer by value, as the window lives on after this function.
        aus.leeren = [liste1] { liste1->clear(); };
        aus.zeile = [liste1](const std::string& z) {
            liste1->addItem(sd_q(z));
            // Painted at once, so that a line shows without waiting for the event loop.
            liste1->repaint();
        };
        FormelLaufzeittest(m, 1, 100, aus, 1);
        start->setEnabled(true);
    });
    // Sets just a flag in the model; the running test has to look at it to end.
    QObject::connect(stop, &QPushButton::clicked, w, [&m] { m.LaufzeittestAbbruch = 1; });
    QObject::connect(drucken, &QPushButton::clicked, w, [&m, liste1] { DruckeListe(m, sd_eintraege(liste1)); });
    return w;
}

QWidget* sd_vergleich(TesterModel& m)
{
    auto* w = new QWidget;
    w->setObjectName("vergleich");
    w->setWindowTitle("Vergleich");
    auto* l = new QGridLayout(w);
    auto* combo1 = new QComboBox(w);
    combo1->setEditable(true);
    auto* init = new QPushButton("&!", w);
    auto* start = new QPushButton("&Vergleich ausführen", w);
    auto* text1 = new QLineEdit(w);
    auto* combo2 = new QComboBox(w);
    auto* text2 = new QLineEdit(w);
    auto* text3 = new QLineEdit(w);
    l->addWidget(combo1, 0, 0);
    l->addWidget(init, 0, 1);
    l->addWidget(start, 0, 2);
    l->addWidget(new QLabel("Comm.", w), 1, 0);
    l->addWidget(text1, 1, 1);
    l->addWidget(combo2, 1, 2);
    l->addWidget(new QLabel("Verzögerung Sek.", w), 2, 0);
    l->addWidget(text2, 2, 1);
    l->addWidget(new QLabel(".. maximal Sek.", w), 2, 2);
    l->addWidget(text3, 2, 3);
    auto* liste1 = new QListWidget(w);
    auto* liste2 = new QListWidget(w);
    liste2->setToolTip("Vergleichsliste");
    l->addWidget(liste1, 3, 0, 1, 2);
    l->addWidget(liste2, 3, 2, 1, 2);
    std::array<QPushButton*, 2> druck{}, speichern{};
    for (int i = 0; i < 2; ++i) {
        druck[static_cast<size_t>(i)] = new QPushButton(QString("Druck Liste%1").arg(i + 1), w);
        speichern[static_cast<size_t>(i)] = new QPushButton(QString("&Speichern Liste %1").arg(i + 1), w);
        l->addWidget(druck[static_cast<size_t>(i)], 4, i * 2);
        l->addWidget(speichern[static_cast<size_t>(i)], 4, i * 2 + 1);
    }
    auto initialisieren = [&m, combo1, combo2, text1] {
        FormFarben(combo1->parentWidget(), m);
        combo2->addItems({"B/S: Close", "B:High S:Low", "B:Ask S:Bid"});
        combo2->setCurrentIndex(0);
        text1->setText(sd_q(core::Str(m.Kommission)));
        for (const auto& d : Ergebnisdateien()) combo1->addItem(sd_q(d));
        if (combo1->count() > 0) combo1->setCurrentIndex(0);
    };
    initialisieren();
    QObject::connect(init, &QPushButton::clicked, w, initialisieren);
    QObject::connect(liste1, &QListWidget::currentRowChanged, w, [liste2](int r) {
        // The two lists follow each other. This ends by itself, because setting a row that is
        // already current sends no signal. The test guards against lists of different length.
        if (r < liste2->count()) liste2->setCurrentRow(r);
    });
    QObject::connect(liste2, &QListWidget::currentRowChanged, w, [liste1](int r) {
        if (r < liste1->count()) liste1->setCurrentRow(r);
    });
    QObject::connect(text2, &QLineEdit::textChanged, w, [text2, text3] {
        const core::Zahlpruefung von = core::PruefeZahltext(sd_s(text2->text()), core::zahlbereich::Single);
        const core::Zahlpruefung bis = core::PruefeZahltext(sd_s(text3->text()), core::zahlbereich::Single);
        // The maximum may not lie below the delay: with 5 and 3 it becomes 5, with 5 and 10 it
        // stays. A maximum that cannot be read is replaced too, while an unreadable delay changes
        // nothing.
        if (von && (!bis || *bis.wert < *von.wert)) text3->setText(text2->text());
    });
    QObject::connect(start, &QPushButton::clicked, w, [&m, combo1, combo2, text1, text2, text3, liste1, liste2] {
        const std::string datei = sd_s(combo1->currentText());
        if (datei.empty()) return;
        Vergleich v;
        tix::Zahleingabe zahlen;
        // The three number texts are read into v, and zahlen gathers the refused ones. If there
        // are any, the comparison does not start and the lists keep their earlier result.
        VergleichZahlen(sd_s(text2->text()), sd_s(text3->text()), sd_s(text1->text()), v, zahlen);
        if (!zahlen.melden()) return;
        // The rule is the position in combo2, from 0 for close to 2 for ask and bid, so the order
        // of its captions matters.
        v.regel = combo2->currentIndex();
        const auto eintraege = LiesErgebnisdatei(datei);
        std::vector<std::string> l1, l2;
        // No value means that the result file is missing, which differs from a file without
        // entries.
        if (!eintraege) {
            Meldung("Die Datei " + datei + " gibt es nicht !");
            return;
        }
        VergleicheErgebnisse(m.kurse, *eintraege, v, l1, l2);
        sd_fuelle(liste1, l1);
        sd_fuelle(liste2, l2);
    });
    for (int i = 0; i < 2; ++i) {
        // The list pointer and i are copied into the handlers, since the loop has ended when a
        // button is clicked.
        QListWidget* liste = i == 0 ? liste1 : liste2;
        QObject::connect(druck[static_cast<size_t>(i)], &QPushButton::clicked, w, [&m, liste] {
            const int bis = liste->currentRow();
            if (bis < 0) return;
            const auto alle = sd_eintraege(liste);
            if (Druckausgabe* a = AktuelleDruckausgabe())
                for (int k = 0; k < bis; ++k) a->zeile(alle[static_cast<size_t>(k)]);
        });
        QObject::connect(speichern[static_cast<size_t>(i)], &QPushButton::clicked, w, [liste, i] {
            const std::string vorschlag = "Vergl" + std::to_string(i + 1) + ".txt";
            const std::string datei = DateiWahl("Name der Datei  (" + vorschlag + ")", "", "Textdateien|*.txt", vorschlag, true);
            if (datei.empty()) return;
            // Saves the complete list, whatever row is current. For the first list the proposed
            // name is "Vergl1.txt".
            core::Quiet([&] { core::WriteLines(datei, sd_eintraege(liste)); });
        });
    }
    return w;
}

}  // namespace

// The handlers run later, when a window is opened by its name. They hold m and n by reference and
// the two widget pointers by value, so these objects must exist as long as the entries can be
// called.
void RegistriereSystemfenster(TesterModel& m, Nachbarn& n, QWidget* haupt, QMdiArea* mdi)
{
    n.registriere("Systemedit", [&m, &n, haupt] { ZeigeSystemedit(haupt, m, n); });
    n.registriere("m2_4", [&m, &n, haupt] { StopsDesSystemsBearbeiten(haupt, m, n); });
    n.registriere("StopEdit", [&m, &n, haupt] {
        n.SchliesseErgebnisse(1);
        StopsetBearbeiten(haupt, m, n, m.Stopliste.text);
    });
    n.registriere("stopauswahl", [&m, &n, haupt] { ZeigeStopauswahl(haupt, m, n); });
    n.registriere("Globalcom", [&m, haupt] { ZeigeGlobalcom(haupt, m); });
    n.registriere("allimport", [&m, haupt] {
        ZeigeAllimport(haupt, m);
        // The dialog may have changed systems, so the list is built anew after it closes and the
        // other windows are told, even when nothing was imported.
        m.Systemliste.fuelle(FuelleSystemliste(m, true));
        m.melde(Aenderung::Listen);
    });
    n.registriere("SelektivEdit", [&m, haupt] { ZeigeSelektivEdit(haupt, m); });
    n.registriere("SortiereSysteme", [&m, haupt] {
        if (tix::Frage("Sollen die Systeme wirklich nach dem Systemkürzel neu sortiert werden ?") != tix::kAntwortJa) return;
        const auto doppelt = SortiereSysteme(m);
        // The window with the duplicates does not block, so names and list are refreshed at once
        // while it is open.
        if (!doppelt.empty()) ZeigeDoppel(haupt, m, doppelt);
        LiesSystemnamen(m);
        m.Systemliste.fuelle(FuelleSystemliste(m, true));
        m.melde(Aenderung::Listen);
        // Row SystemNr - 1 belongs to the system; max keeps the row at 0 when no system is
        // current. Selecting comes last because it needs the refilled list.
        m.Systemliste.waehle(std::max(0, m.SystemNr - 1));
    });
    n.registriere("Zeigverwendetekurse", [&m, mdi] { sd_mdiKind(mdi, sd_verwendeteKurse(m)); });
    n.registriere("Systemvergleichen", [&m, mdi] { sd_mdiKind(mdi, sd_systemvergleich(m)); });
    n.registriere("vergleich", [&m, mdi] { sd_mdiKind(mdi, sd_vergleich(m)); });
}

}  // namespace trev
