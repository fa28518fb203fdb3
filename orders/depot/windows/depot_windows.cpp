/*
 * Shows a futures depot as a list with an entry area, together with a quick depot and a password
 * dialog, and joins them to the menu and the chart focus hook. The entries live in a shared depot
 * table: the windows copy texts out of it and hand edited texts back, so a list row number doubles
 * as a table index. ZeigeDepot closes an open depot or asks for the password, sets AktDepot and
 * builds the window, whose constructor loads the table. Closing runs abschliessen once, which
 * takes a pending entry, saves, and closes the quick depot.
 */
#include "orders/depot/windows/depot_windows.h"

#include "charts/windows/chart_windows.h"

#include "orders/depot/depot_lock.h"
#include "orders/depot/depot_table.h"
#include "orders/depot/quick_depot.h"

#include "charts/chart_record.h"
#include "charts/setups/setup_globals.h"
#include "charts/mouse/keyhandler.h"
#include "core/number_fields.h"
#include "core/boxes.h"
#include "core/date_texts.h"
#include "core/form_placement.h"
#include "core/runtime/clock.h"
#include "core/file_helpers.h"
#include "core/input_boxes.h"
#include "core/pdf_print.h"
#include "core/program_exit.h"
#include "core/settings_globals.h"
#include "core/skins.h"
#include "core/small_settings_files.h"
#include "core/startup_tables.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "data/securities/wp_satz.h"
#include "core/menu_face.h"
#include "core/menu_targets.h"
#include "platform/surface/printer_surface.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <array>

namespace tix {

std::function<void(QPrinter&, int)> DepotDruckerEinrichten;

namespace {

QString dwQ(const std::string& s) { return QString::fromStdString(s); }
std::string dwS(const QString& s) { return s.toStdString(); }

class QuickDepotForm;
class DepotForm;
// Both windows delete themselves when closed. A QPointer turns null at that moment, so a plain
// test of these two is enough before use.
QPointer<DepotForm> dwDepot;
QPointer<QuickDepotForm> dwQuick;

void dwMenueText(const std::string& t)
{
    // Menues() can give null, and then the text is dropped without a word.
    if (MenueZustand* m = Menues()) m->SetzeText("mdepot", -1, t);
}
void dwMenueHaken(int16_t n, bool an)
{
    if (MenueZustand* m = Menues()) m->SetzeHaken("m2_251", n, an);
}

// 0 in the settings stands for the design values.
int16_t dwRand() { return DepotDruckRand == 0 ? int16_t(4) : DepotDruckRand; }
int16_t dwEinzug() { return DepotDruckRand2 == 0 ? int16_t(4) : DepotDruckRand2; }
// Sizes and positions are kept in twips, 15 to the pixel, and the fraction is cut off: 12000 gives
// 800, 39 gives 2. DepotForm::resizeEvent multiplies by the same 15 on the way back.
int dwTwipsZuPixel(double t) { return int(t / 15.0); }
// The depot window's depotreset (defined below the window).
void dwDepotReset();

// The quick depot: up to 20 lines of four controls made at run time.
class QuickDepotForm final : public QWidget {
public:
    // Holds the lines, the captions and the texts for a new position. The form copies typed texts
    // in before each action and redraws from here afterwards, so the widgets are never the master
    // copy.
    QuickDepotLogik logik;

    QuickDepotForm()
    {
        setWindowTitle("Quick-Depot");
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowFlag(Qt::Tool);
        auto* rahmen = new QGroupBox(this);
        rahmen->setObjectName("Frame1");
        auto* v = new QVBoxLayout(this);
        v->addWidget(rahmen);
        gitter_ = new QGridLayout(rahmen);
        auto* label1 = new QLabel("&Neue Position");
        gitter_->addWidget(label1, 0, 0, 1, 4);
        menge0_ = new QLineEdit("1");
        menge0_->setObjectName("Text1_0");
        preis0_ = new QLineEdit;
        preis0_->setObjectName("Text2_0");
        long_ = new QPushButton("&LONG");
        long_->setObjectName("Command1_0");
        short_ = new QPushButton("&SHORT");
        short_->setObjectName("Command2_0");
        label1->setBuddy(menge0_);
        gitter_->addWidget(menge0_, 1, 0);
        gitter_->addWidget(long_, 1, 1);
        gitter_->addWidget(preis0_, 1, 2);
        gitter_->addWidget(short_, 1, 3);
        label2_ = new QLabel("&Bestehende Position(en)");
        label2_->setBuddy(menge0_);
        label2_->setVisible(false);
        gitter_->addWidget(label2_, 2, 0, 1, 4);
        connect(long_, &QPushButton::clicked, this, [this] { neu(0); });
        connect(short_, &QPushButton::clicked, this, [this] { neu(1); });
        // The logic reaches the screen through these hooks, so they are set before init() runs it
        // for the first time.
        logik.Piep = [] { QApplication::beep(); };
        // Goes through a free function because DepotForm is not yet defined at this point.
        logik.depotreset = [] { dwDepotReset(); };
        // Nonzero means open. The depot window tests this flag together with dwQuick before it
        // refreshes the quick depot, and the destructor sets it back to 0.
        QuickDepotOffen = -1;
        MachSkin(this, 1);
        SkinFenster(rahmen);
        const int16_t c = AktChart[0];
        // Chart numbers count from 1, with 0 for no chart. Without a valid chart the window stays
        // where the system puts it.
        if (c > 0 && c < int16_t(ChartFenster.size()))
            move(dwTwipsZuPixel(ChartFenster[c].FensterLinks), dwTwipsZuPixel(ChartFenster[c].FensterOben));
        // Comes last because init() writes into the price box, the buttons and the label made
        // above.
        init();
    }
    ~QuickDepotForm() override { QuickDepotOffen = 0; }

    // Turns the quick depot to the active chart's security, or to 0 when there is no valid chart.
    // The price box is refilled from the logic and loses what was typed there, while the quantity
    // box is left alone.
    void init()
    {
        const int16_t c = AktChart[0];
        logik.init(c > 0 && c < int16_t(ChartFenster.size()) ? ChartFenster[c].WP : int16_t(0));
        setWindowTitle(dwQ(logik.Caption));
        preis0_->setText(dwQ(logik.NeuPreis));
        zeigen();
    }

    // Brings the row widgets into line with logik.ZeilenZahl: missing rows are made, surplus rows
    // removed, and the texts of the rest rewritten. It can be called after any change to the
    // logic, however many lines came or went.
    void zeigen()
    {
        for (int n = 1; n <= QuickDepotLogik::kZeilenMax; ++n) {
            Zeile& z = zeilen_[n];
            const bool da = n <= logik.ZeilenZahl;
            // A null menge marks a row without widgets. The four pointers of a row are set and
            // cleared together, so testing one of them is enough.
            if (da && !z.menge) {
                z.menge = new QLineEdit;
                z.knopf = new QPushButton;
                z.preis = new QLineEdit;
                z.label = new QLabel;
                z.knopf->setObjectName(QString("Command1_%1").arg(n));
                z.preis->setObjectName(QString("Text2_%1").arg(n));
                // Grid rows 0 to 2 hold the headings and the entry line, so position 1 goes into
                // row 3 and position 20 into row 22.
                gitter_->addWidget(z.menge, 2 + n, 0);
                gitter_->addWidget(z.knopf, 2 + n, 1);
                gitter_->addWidget(z.preis, 2 + n, 2);
                gitter_->addWidget(z.label, 2 + n, 3);
                connect(z.knopf, &QPushButton::clicked, this, [this, n] {
                    // The price on screen may have been edited, so it goes back into the line
                    // before schliessen works on that line.
                    logik.Zeilen[n].preis = dwS(zeilen_[n].preis->text());
                    logik.schliessen(int16_t(n));
                    zeigen();
                });
            } else if (!da && z.menge) {
                delete z.menge;
                delete z.knopf;
                delete z.preis;
                delete z.label;
                // Puts the pointers back to null, so that a later call sees the row as missing and
                // makes it anew.
                z = Zeile{};
            }
            if (da) {
                z.menge->setText(dwQ(logik.Zeilen[n].menge));
                z.knopf->setText(dwQ(logik.Zeilen[n].knopf));
                z.preis->setText(dwQ(logik.Zeilen[n].preis));
                z.label->setText(dwQ(logik.Zeilen[n].label));
            }
        }
        label2_->setVisible(logik.ZeilenZahl > 0);
        // Both directions share one switch, so LONG and SHORT are locked or free together.
        long_->setEnabled(logik.NeuAktiv);
        short_->setEnabled(logik.NeuAktiv);
        adjustSize();
    }

private:
    struct Zeile {
        QLineEdit* menge = nullptr;
        QPushButton* knopf = nullptr;
        QLineEdit* preis = nullptr;
        QLabel* label = nullptr;
    };
    // A refused quantity shows the one last taken again, a refused price the live price.
    void neu(int16_t art)
    {
        // Both texts go into the logic before neue_position is called, and the logic may change
        // them. That is why the code below reads logik.NeuMenge and logik.NeuPreis and not the
        // boxes.
        logik.NeuMenge = dwS(menge0_->text());
        logik.NeuPreis = dwS(preis0_->text());
        if (logik.neue_position(art)) {
            mengeInKraft_ = logik.NeuMenge;
        } else {
            preis0_->setText(dwQ(logik.NeuPreis));
            // The quantity box is put back only if the quantity itself fails the number test. With
            // "2" taken last and "x" typed now, it shows "2" again; a good quantity beside a bad
            // price stays as typed.
            if (!PruefeGetippt(logik.NeuMenge, core::zahlbereich::Kurs, true)) menge0_->setText(dwQ(mengeInKraft_));
        }
        zeigen();
    }
    // The last quantity that went through. It starts with the same "1" as the box, so there is a
    // value to fall back on before the first position.
    std::string mengeInKraft_ = "1";
    QGridLayout* gitter_;
    QLineEdit* menge0_;
    QLineEdit* preis0_;
    QPushButton* long_;
    QPushButton* short_;
    QLabel* label2_;
    // One element more than there are lines, so that the index equals the line number. Element 0
    // stays empty.
    std::array<Zeile, QuickDepotLogik::kZeilenMax + 1> zeilen_{};
};

// The password window: the picture box takes the keys and shows one "*" per character.
class ZentpassForm final : public QDialog {
public:
    ZentpassLogik logik;
    QLabel* bild;

    ZentpassForm()
    {
        setWindowTitle("Eingabe des Paßworts");
        bild = new QLabel;
        bild->setObjectName("Picture1");
        bild->setMinimumSize(220, 28);
        bild->setFrameShape(QFrame::Box);
        // A label takes no keyboard focus by default. Without this the key events would never
        // reach the event filter.
        bild->setFocusPolicy(Qt::StrongFocus);
        bild->installEventFilter(this);
        auto* ok = new QPushButton("&OK");
        ok->setObjectName("Command1");
        // Push buttons in a dialog are auto-default, and Return would then press OK by way of the
        // dialog.
        ok->setAutoDefault(false);
        auto* v = new QVBoxLayout(this);
        v->addWidget(bild);
        v->addWidget(ok);
        connect(ok, &QPushButton::clicked, this, [this] { close(); });
        // The three hooks must be in place before the timer below calls logik.Start().
        logik.Eingabe = [](const std::string& p, const std::string& t) { return EingabeBox(p, t, ""); };
        logik.Hinweis = [](const std::string& t) { tix::Hinweis(t, 0); };
        logik.Piep = [] { QApplication::beep(); };
        // Start() runs half a second later, from the event loop that exec() starts, so the dialog
        // can be on screen by then. With this as context the call is dropped if the dialog is gone
        // sooner.
        QTimer::singleShot(500, this, [this] {
            logik.Start();
            setWindowTitle(dwQ(logik.Caption));
            bild->setFocus();
            // A password file damaged since the depot was asked for: nothing typed can open it.
            if (logik.Gesperrt()) close();
        });
    }

protected:
    // Takes the keys meant for the picture box. Each press and release there is swallowed, so
    // Escape and Tab do not reach the dialog while the box has the focus.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == bild && e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            // 0 stands for a key the logic does not see, such as an arrow key or Shift alone.
            // Backspace becomes 8 and Return 13, a printable character its UTF-16 code.
            int code = 0;
            if (k->key() == Qt::Key_Backspace) code = 8;
            else if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) code = 13;
            else if (!k->text().isEmpty() && k->text()[0].isPrint()) code = k->text()[0].unicode();
            // Control keys go in with an empty text, characters with their own: "a" arrives as 97
            // and "a", Backspace as 8 and "". A true result ends the dialog.
            if (code != 0 && logik.Taste(code, code > 13 ? dwS(k->text()) : std::string())) close();
            return true;
        }
        if (o == bild && e->type() == QEvent::KeyRelease) {
            // The stars are redrawn on release, after the press has changed the input, so a key
            // held down shows its effect when it is let go.
            bild->setText(dwQ(logik.Sterne()));
            if (logik.TasteLos()) close();
            return true;
        }
        return QDialog::eventFilter(o, e);
    }
    void closeEvent(QCloseEvent* e) override
    {
        // Several ways lead here: the OK button, a key press, a key release and the title bar. The
        // flag keeps a second close from running Schliessen again.
        if (!geschlossen_) {
            geschlossen_ = true;
            logik.Schliessen();
        }
        QDialog::closeEvent(e);
    }

private:
    bool geschlossen_ = false;
};

// The depot window.
class DepotForm final : public QWidget {
public:
    // Rows 1 to DepotAnzahl are the table entries of the same number. Row 0 is no entry, and the
    // last row carries the totals. Anything that adds or removes rows must keep this order,
    // because row numbers are used directly as table indices.
    QListWidget* List1;

    DepotForm()
    {
        setObjectName("Depot");
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle("Futures-Depot");
        List1 = new QListWidget;
        List1->setObjectName("List1");
        // A row is one string, so its columns line up only in a font of fixed width.
        List1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        auto* v = new QVBoxLayout(this);
        v->addWidget(List1, 1);

        frame1_ = new QGroupBox("Eingaben:");
        frame1_->setObjectName("Frame1");
        auto* g = new QGridLayout(frame1_);
        combo1_ = feld<QComboBox>("Combo1");
        combo1_->setEditable(true);
        text4_ = zeile("Text4");
        text6_ = zeile("Text6");
        // Index 0 is the date and time of the purchase, index 1 that of the valuation; anzeigen
        // and uebernehmen rely on this order.
        for (int k = 0; k < 2; ++k) {
            text1_[k] = zeile(k == 0 ? "Text1_0" : "Text1_1");
            text2_[k] = zeile(k == 0 ? "Text2_0" : "Text2_1");
        }
        text3_ = zeile("Text3");
        text11_ = zeile("Text11");
        text5_ = zeile("Text5");
        text8_ = zeile("Text8");
        text7_ = zeile("Text7");
        check1_ = new QCheckBox("&Closed");
        check1_->setObjectName("Check1");
        combo2_ = feld<QComboBox>("Combo2");
        combo2_->addItems({"Einzelgebühren", "Gesamtgebühren"});
        auto* frage = new QPushButton("?");
        frage->setObjectName("Command13");
        auto* ok = new QPushButton("&OK");
        ok->setObjectName("Command5");
        // Puts the caption into the given grid row and the field into the row below. Widgets
        // without a caption therefore name the lower row themselves, as the "?" button does with
        // row 1 beside fields placed at row 0.
        auto paar = [&](const char* l, QWidget* w, int zeile, int spalte) {
            g->addWidget(new QLabel(l), zeile, spalte);
            g->addWidget(w, zeile + 1, spalte);
        };
        paar("Ticker", combo1_, 0, 0);
        paar("Anzahl", text4_, 0, 1);
        paar("Typ", text6_, 0, 2);
        paar("&Datum", text1_[0], 0, 3);
        paar("Zeit", text2_[0], 0, 4);
        paar("Kurs", text3_, 0, 5);
        g->addWidget(frage, 1, 6);
        paar("&Datum", text1_[1], 2, 3);
        paar("Zeit", text2_[1], 2, 4);
        paar("Kurs", text11_, 2, 5);
        g->addWidget(check1_, 3, 6);
        paar("Euro/Punkt", text5_, 2, 0);
        paar("Gebühren", text8_, 2, 1);
        g->addWidget(combo2_, 3, 2);
        paar("Notiz", text7_, 4, 0);
        g->addWidget(ok, 5, 6);
        v->addWidget(frame1_);

        frame3_ = new QWidget;
        frame3_->setObjectName("Frame3");
        auto* h = new QHBoxLayout(frame3_);
        h->setContentsMargins(0, 0, 0, 0);
        knopf(h, "Command7", "&!", [this] { aufbauen(); });
        knopf(h, "Command1", "&Neueintrag", [this] { neueintrag(); });
        knopf(h, "Command2", "&Drucken", [this] { drucken(); });
        knopf(h, "Command3_0", "&Sortieren AUF", [this] { sortieren(true); });
        knopf(h, "Command3_1", "&Sortieren AB", [this] { sortieren(false); });
        knopf(h, "Command6", "&Löschen", [this] { loeschen(); });
        knopf(h, "Command8", "&Split", [this] { split(); });
        knopf(h, "Command4", "&Abbruch", [this] { close(); });
        knopf(h, "Command9", "&->Chart", [] {
            MausWarten();
            DepotMarkenSetzen();
            MausNormal();
        });
        knopf(h, "Command10", "&?", [] { Hilfe(4); });
        knopf(h, "Command11", "&Passwort", [] {
            // The flag is nonzero while this dialog runs and goes back to 0 once exec() returns.
            // ZeigeDepot opens the same form with the flag at 0 to ask for the password.
            NeuesDepotPasswort = -1;
            DepotPasswortAktiv = 1;
            ZentpassForm p;
            p.exec();
            NeuesDepotPasswort = 0;
        });
        knopf(h, "Command12_0", "-> &Datei", [this] { exportieren(false); });
        knopf(h, "Command12_1", "&->XL", [this] { exportieren(true); });
        v->addWidget(frame3_);

        connect(ok, &QPushButton::clicked, this, [this] {
            // A refused number stays in the entry area, showing the value the entry kept.
            if (!uebernehmen()) {
                anzeigen();
                return;
            }
            modus(false);
            if (QuickDepotOffen && dwQuick) dwQuick->init();
        });
        connect(frage, &QPushButton::clicked, this, [this] {
            // The combo box counts from 0 and the securities from 1, so the third entry, index 2,
            // asks for the price of security 3. With nothing chosen, -1 becomes 0.
            text3_->setText(dwQ(core::Str(DepotLivekurs(int16_t(combo1_->currentIndex() + 1)))));
        });
        connect(List1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) { doppelklick(List1->row(it)); });
        // A click starts the ten seconds afresh. The timeout moves the selection to the totals
        // row, and without this it could do so just after the user picked a row to delete or
        // split.
        connect(List1, &QListWidget::itemClicked, this, [this] { timer_.start(); });
        // textEdited reports typing but not setText, so the correction made in here does not call
        // the slot again.
        connect(text6_, &QLineEdit::textEdited, this, [this](const QString& t) {
            bool hinweis = false;
            const std::string neu = DepotTypText(dwS(t), hinweis);
            // Written back only when it differs, because setText moves the cursor to the end.
            if (dwQ(neu) != t) text6_->setText(dwQ(neu));
            if (hinweis) Hinweis("L=LONG S=SHORT K=KAUF V=VERKAUF", 0);
        });
        for (int k = 0; k < 2; ++k) {
            // The date and time fields are put into shape on leaving the field, not while typing,
            // when the text is still incomplete.
            connect(text1_[k], &QLineEdit::editingFinished, this, [this, k] { text1_[k]->setText(dwQ(DepotDatumFeld(dwS(text1_[k]->text())))); });
            connect(text2_[k], &QLineEdit::editingFinished, this, [this, k] { text2_[k]->setText(dwQ(DepotZeitFeld(dwS(text2_[k]->text())))); });
        }
        for (QLineEdit* e : {text3_, text11_})
            connect(e, &QLineEdit::editingFinished, this, [e] { KommaZuPunkt(*e); });
        connect(text7_, &QLineEdit::editingFinished, this, [this] {
            const QString t = text7_->text();
            // The note is cut to its first 20 characters as soon as the field is left.
            if (t.size() > 20) text7_->setText(t.left(20));
        });
        // activated comes from a choice by the user, not from setCurrentIndex. When anzeigen fills
        // the form, the entry's own point value and fee are therefore not replaced.
        connect(combo1_, qOverload<int>(&QComboBox::activated), this, [this] { punktwerte(); });

        // Initskin: the colour scheme on the window, the skin on the entry area and the button bar.
        MachSkin(this, 1);
        SkinFenster(frame1_);
        SkinFenster(frame3_);
        DepotOffen = -1;
        modus(false);
        gewaehlt_ = 0;
        // Added in the order of the security numbers, so combo index plus 1 is the security
        // number; the "?" button counts on this.
        for (int16_t wp = 1; wp <= WPAnzahl[0]; ++wp) combo1_->addItem(dwQ(DepotComboText(wp)));
        // A combo box selects its first item by itself when it is filled, which would suggest a
        // security nobody chose.
        combo1_->setCurrentIndex(-1);
        // The table must be loaded before aufbauen draws the list from it.
        LiesDepot();
        aufbauen();
        // Twips; 0 stands for 12000 by 39, a height the mode then sets right.
        const float b = DepotBreite == 0 ? 12000.0f : DepotBreite;
        const float hh = DepotHoehe == 0 ? 39.0f : DepotHoehe;
        // The lower limits catch small stored sizes. The default 12000 by 39 comes to 800 by 2
        // pixels and is opened as 800 by 300.
        resize(std::max(400, dwTwipsZuPixel(b)), std::max(300, dwTwipsZuPixel(hh)));
        timer_.setInterval(10000);
        connect(&timer_, &QTimer::timeout, this, [this] {
            kurse();
            // Moving to the last row keeps the totals in view after each refresh.
            List1->setCurrentRow(List1->count() - 1);
            if (QuickDepotOffen && dwQuick) dwQuick->init();
        });
        timer_.start();
    }

    // Draws the whole list again from the table, which drops the selection. Needed whenever
    // entries were added, removed or moved; for new prices kurse is enough.
    void aufbauen()
    {
        List1->clear();
        for (const auto& z : DepotListe()) List1->addItem(dwQ(z));
        summen();
    }

    void summen()
    {
        // summen writes over the last row, so an empty list first needs a row to write into.
        if (List1->count() == 0) List1->addItem(" ");
        // Replaces whatever stands in the last row. A caller that has just put an entry there must
        // write that entry again afterwards, as uebernehmen does.
        List1->item(List1->count() - 1)->setText(dwQ(DepotSummenzeile()));
        const std::string t = DepotTitel();
        setWindowTitle(dwQ(t));
        dwMenueText(t);
    }

    void kurse()
    {
        // Only the rows named by DepotKurseHolen get a new text, so selection and scroll position
        // survive. The bound skips entries that have no row in the list.
        for (int16_t i : DepotKurseHolen())
            if (i < List1->count()) List1->item(i)->setText(dwQ(DepotZeile(i)));
        summen();
    }

    bool eingabemodus() const { return eingabe_; }

    // Whatever closes it: an entry being typed is taken, the depot saved.
    void abschliessen()
    {
        // Reached through closeEvent and also straight from DepotSchliessen. The guard keeps the
        // depot from being taken over and saved twice.
        if (fertig_) return;
        fertig_ = true;
        // Stopped first, so that no refresh works on the list or the quick depot while the window
        // goes down.
        timer_.stop();
        // Must come before SchreibDepot, or the entry being typed would be missing from the saved
        // table. The result is not looked at: refused numbers do not hold up the closing.
        if (eingabe_) uebernehmen();
        SchreibDepot();
        dwMenueHaken(AktDepot, false);
        DepotOffen = 0;
        dwMenueText("");
        // The quick depot belongs to the open depot and closes with it.
        if (dwQuick) dwQuick->close();
    }

protected:
    void closeEvent(QCloseEvent* e) override
    {
        abschliessen();
        QWidget::closeEvent(e);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        Keyhandler(int16_t(e->modifiers() & Qt::ShiftModifier ? 1 : 0), 0, int16_t(e->key() & 0xFFFF));
        QWidget::keyPressEvent(e);
    }
    void resizeEvent(QResizeEvent* e) override
    {
        QWidget::resizeEvent(e);
        // A minimised or maximised size is not recorded, so the next opening uses the last normal
        // one. A width of 800 pixels is kept as 12000 twips.
        if (!isMinimized() && !isMaximized()) {
            DepotBreite = float(width() * 15);
            DepotHoehe = float(height() * 15);
        }
    }

private:
    template <typename T>
    T* feld(const char* name)
    {
        auto* w = new T;
        w->setObjectName(name);
        return w;
    }
    QLineEdit* zeile(const char* name) { return feld<QLineEdit>(name); }
    // Takes any callable, so buttons with and without access to the window are made alike. The
    // connection has the window as its context and ends with it.
    template <typename F>
    void knopf(QHBoxLayout* h, const char* name, const char* text, F f)
    {
        auto* k = new QPushButton(text);
        k->setObjectName(name);
        h->addWidget(k);
        connect(k, &QPushButton::clicked, this, f);
    }

    // Switches between looking and typing. The list is locked and the button bar hidden while the
    // entry area shows, so the table cannot be sorted, deleted from or split during an entry.
    void modus(bool eingabe)
    {
        eingabe_ = eingabe;
        List1->setEnabled(!eingabe);
        frame3_->setVisible(!eingabe);
        frame1_->setVisible(eingabe);
    }

    // The row marked in the list, -1 for none. This is not gewaehlt_, which is the entry the entry
    // area works on.
    int16_t gewaehlteZeile() const { return int16_t(List1->currentRow()); }

    // Makes the table entry first and then turns the totals row into a blank row for it. With rows
    // 0 to 4 and the totals in row 4, that row goes, the blank row becomes row 4 and gewaehlt_ is
    // 4. The totals row returns in uebernehmen.
    void neueintrag()
    {
        neu_ = true;
        modus(true);
        DepotEintragNeu();
        if (List1->count() > 0) delete List1->takeItem(List1->count() - 1);
        List1->addItem("");
        List1->setCurrentRow(List1->count() - 1);
        gewaehlt_ = int16_t(List1->count() - 1);
        text6_->setText("L");
        check1_->setChecked(false);
        const std::string stempel = ZeitStempel12Jetzt();
        // The first six characters of the stamp are the date, the next four the time; the last two
        // are not used. Purchase and valuation both start with the present moment.
        for (int k = 0; k < 2; ++k) {
            text1_[k]->setText(dwQ(stempel.substr(0, 6)));
            text2_[k]->setText(dwQ(stempel.substr(6, 4)));
        }
        if (combo1_->currentIndex() < 0 && combo1_->count() > 0) combo1_->setCurrentIndex(0);
    }

    static std::string ZeitStempel12Jetzt() { return ZeitStempel12(core::clock::Now()); }

    void doppelklick(int zeile)
    {
        modus(true);
        // Row 0 and the totals row are no entries. For them the mode goes straight back and
        // gewaehlt_ keeps its value.
        if (zeile <= 0 || zeile > DepotAnzahl) {
            modus(false);
            return;
        }
        gewaehlt_ = int16_t(zeile);
        anzeigen();
    }

    // Fills the entry area from table entry gewaehlt_ and overwrites everything typed there. After
    // a refused OK this is what brings back the values the entry kept.
    void anzeigen()
    {
        const DepotFelder f = DepotFelderVon(gewaehlt_);
        text1_[0]->setText(dwQ(f.kaufDatum));
        text2_[0]->setText(dwQ(f.kaufZeit));
        text1_[1]->setText(dwQ(f.wertDatum));
        text2_[1]->setText(dwQ(f.wertZeit));
        text3_->setText(dwQ(f.kaufKurs));
        text4_->setText(dwQ(f.anzahl));
        text5_->setText(dwQ(f.punktwert));
        text8_->setText(dwQ(f.gebuehr));
        text11_->setText(dwQ(f.wertKurs));
        text6_->setText(dwQ(f.typ));
        text7_->setText(dwQ(f.notiz));
        combo2_->setCurrentIndex(f.gebuehrenart == 1 ? 1 : 0);
        check1_->setChecked(f.closed);
        // A security from the list is selected by its index. Any other ticker is shown as free
        // text, and the index is set to -1 first because that step empties the edit field.
        if (f.comboIndex >= 0 && f.comboIndex < combo1_->count()) combo1_->setCurrentIndex(f.comboIndex);
        else {
            combo1_->setCurrentIndex(-1);
            combo1_->setEditText(dwQ(f.comboText));
        }
    }

    bool uebernehmen()
    {
        // Without a valid entry there is nothing to store. The answer is still true, so that OK
        // simply leaves the entry area.
        if (gewaehlt_ < 1 || gewaehlt_ > DepotAnzahl) return true;
        DepotFelder f;
        f.kaufDatum = dwS(text1_[0]->text());
        f.kaufZeit = dwS(text2_[0]->text());
        f.wertDatum = dwS(text1_[1]->text());
        f.wertZeit = dwS(text2_[1]->text());
        f.kaufKurs = dwS(text3_->text());
        f.wertKurs = dwS(text11_->text());
        f.anzahl = dwS(text4_->text());
        f.punktwert = dwS(text5_->text());
        f.gebuehr = dwS(text8_->text());
        f.typ = dwS(text6_->text());
        f.notiz = dwS(text7_->text());
        // No choice, -1, counts as 0, the single fees.
        f.gebuehrenart = combo2_->currentIndex() < 0 ? 0 : combo2_->currentIndex();
        f.closed = check1_->isChecked();
        f.comboText = dwS(combo1_->currentText());
        f.comboIndex = combo1_->currentIndex();
        const bool alle = DepotFelderNach(gewaehlt_, f);
        kurse();
        // For a new entry this is still the last row, and summen, called inside kurse, has just
        // written the totals there. This puts the entry's own line back before the new totals row
        // is added.
        if (gewaehlt_ < List1->count()) List1->item(gewaehlt_)->setText(dwQ(DepotZeile(gewaehlt_)));
        if (neu_) {
            // Cleared at the first attempt, even if a number was refused, so that a second OK does
            // not add another totals row.
            neu_ = false;
            List1->addItem(" ");
        }
        summen();
        return alle;
    }

    void punktwerte()
    {
        const DepotPunktwertTexte t = PunktwertSuchen(dwS(combo1_->currentText()));
        // An empty text means nothing was found for this ticker, and what stands in the field is
        // kept.
        if (!t.punktwert.empty()) text5_->setText(dwQ(t.punktwert));
        if (!t.gebuehr.empty()) text8_->setText(dwQ(t.gebuehr));
    }

    void loeschen()
    {
        if (!DepotEintragLoeschen(gewaehlteZeile())) return;
        aufbauen();
        // The entries behind the deleted one may now have other numbers, so the remembered number
        // no longer means the same entry.
        gewaehlt_ = 0;
    }

    // Sorts the table itself, not just the view; the list must then be rebuilt so that rows and
    // table indices agree again.
    void sortieren(bool neuesteZuerst)
    {
        DepotSortieren(neuesteZuerst);
        modus(false);
        aufbauen();
    }

    void split()
    {
        const int16_t i = gewaehlteZeile();
        // The range is tested before the table is read, which also covers no selection and the
        // totals row. The entry must hold at least 2 after rounding half to even: 1.5 becomes 2
        // and passes, 1.4 becomes 1 and does not.
        if (i < 1 || i > DepotAnzahl || core::RoundHalfEven(DepotTabelle[i].Stueck) < 2) return;
        const std::string antwort = EingabeBox("Wieviel Stück abtrennen?", "", "1");
        const core::Zahlpruefung b = core::PruefeZahltext(antwort, core::zahlbereich::Kurs);
        if (!b) {
            Hinweis(core::Zahlhinweis("Wieviel Stück abtrennen?", antwort, b.grund) + " - es wurde nichts abgetrennt", 0);
            return;
        }
        // If DepotSplit declines, the table counts as unchanged and the list stays as it is.
        if (DepotSplit(i, *b.wert)) aufbauen();
    }

    std::vector<std::string> liste() const
    {
        std::vector<std::string> l;
        for (int k = 0; k < List1->count(); ++k) l.push_back(dwS(List1->item(k)->text()));
        return l;
    }

    void drucken()
    {
        const std::string antwort = EingabeBox("Wieviel Ausdrucke?", "", "1");
        // 0 is a valid answer and prints nothing, because the loop below then makes no pass.
        const core::Zahlpruefung kopien = core::PruefeZahltext(antwort, {0, 32767, true});
        if (!kopien) {
            Hinweis(core::Zahlhinweis("Wieviel Ausdrucke?", antwort, kopien.grund) + " - es wurde nichts gedruckt", 0);
            return;
        }
        for (int k = 0; k < int(*kopien.wert); ++k) {
            // Each copy is a print job of its own with a fresh printer, so the set-up hook can
            // treat every copy differently by its number, counted from 0.
            QPrinter drucker;
            if (DepotDruckerEinrichten) DepotDruckerEinrichten(drucker, k);
            PdfDruck datei(drucker);
            // A printer that is not ready ends the whole run, including the copies still to come.
            if (!datei.Bereit()) return;
            platform::surface::PrinterSurface seite(drucker);
            platform::surface::Font f;
            f.name = "Courier New";
            f.size = 7.5;  // the 110-character lines fit the page width
            seite.SetFont(f);
            // Measured after SetFont, since the page breaks below depend on the height of the font
            // really used.
            const double zeilenhoehe = seite.TextHeight("X");
            for (const auto& z : DepotDruckZeilen(liste(), DepotDruckTitel(), dwRand(), dwEinzug())) {
                // A long depot goes on over further pages of the same job.
                if (seite.CurrentY() + zeilenhoehe > seite.ScaleHeight()) seite.NewPage();
                seite.Print(z);
            }
            // Asked before EndDoc ends the job. In the next line EndDoc stands first in the
            // condition and so runs in every case; the copy counts as done only if both are true.
            const bool begonnen = seite.Begun();
            if (!datei.Abschliessen(seite.EndDoc() && begonnen)) return;
        }
    }

    void exportieren(bool xl)
    {
        // The folder starts as the current one and then follows the last file chosen, for as long
        // as this window lives.
        if (exportOrdner_.empty()) exportOrdner_ = core::fs::CurrentFolder();
        std::string name;
        DateiDialog("Depotdatei speichern", exportOrdner_, "Textdatei|*.txt|Alle Dateien|*.*", name, 2);
        // No name means no file was chosen, so nothing is written and the remembered folder stays.
        if (name.empty()) return;
        exportOrdner_ = DepotExportOrdner(name);
        // The XL form is built without the list, while the text file takes the rows just as the
        // list shows them, totals included.
        SchreibZeilen(name, xl ? DepotXLDatei() : DepotTextDatei(liste(), DepotDruckTitel()));
    }

    QGroupBox* frame1_;
    QWidget* frame3_;
    QComboBox* combo1_;
    QComboBox* combo2_;
    QLineEdit *text4_, *text6_, *text3_, *text11_, *text5_, *text8_, *text7_;
    std::array<QLineEdit*, 2> text1_{}, text2_{};
    QCheckBox* check1_;
    QTimer timer_;
    bool eingabe_ = false;
    bool neu_ = false;
    bool fertig_ = false;
    // Table index of the entry in the entry area, from 1; 0 means none.
    int16_t gewaehlt_ = 0;
    std::string exportOrdner_;
};

// Lets the quick depot have the list redrawn after it changed the table. Without an open depot
// window nothing happens.
void dwDepotReset()
{
    if (dwDepot) dwDepot->aufbauen();
}

}  // namespace

QWidget* DepotFensterWidget() { return dwDepot.data(); }
QWidget* QuickDepotWidget() { return dwQuick.data(); }

void DepotSchliessen()
{
    if (dwDepot) {
        // Deleting a widget sends no close event, so the saving has to be called here by hand.
        dwDepot->abschliessen();
        // Deleted at once, not through close(), so dwDepot is null when this returns and
        // ZeigeDepot can build the next window.
        delete dwDepot.data();
    }
}

void ZeigeDepot(int16_t n)
{
    // Noted first, because DepotSchliessen closes the quick depot along with the depot.
    const bool quick = QuickDepotOffen != 0;
    if (DepotOffen && dwDepot) {
        // The tick is taken from the old depot while AktDepot still names it.
        dwMenueHaken(AktDepot, false);
        DepotSchliessen();
    } else if (DepotPasswortAktiv) {
        // A damaged password file keeps the depots locked, with a word of why and what to do.
        if (DepotSperreBeschaedigt()) return;
        NeuesDepotPasswort = 0;
        ZentpassForm p;
        p.exec();
    }
    // While the lock is on, a depot opens only if DepotPasswortOk is 1. This holds for a switch
    // between depots too, which comes here without a new question.
    if (DepotPasswortAktiv && DepotPasswortOk != 1) return;
    // Set before the window is made, since abschliessen later uses AktDepot to remove the menu
    // tick again.
    AktDepot = n;
    dwMenueHaken(n, true);
    dwDepot = new DepotForm;
    UeberHauptfenster(dwDepot);
    dwDepot->show();
    // At the top of the screen, its title bar inside it.
    dwDepot->move(dwDepot->x(), FlaecheFuer(dwDepot).oben);
    InsSichtbare(dwDepot);
    dwDepot->activateWindow();
    if (quick) ZeigeQuickDepot();
}

void ZeigeQuickDepot()
{
    if (!dwDepot) return;
    if (!dwQuick) dwQuick = new QuickDepotForm;
    // A tool window of the depot: the window manager keeps it above the depot, also when the
    // depot's own activation reaches it later.
    dwQuick->winId();
    // winId() makes the native window. Before that windowHandle() is null and no transient parent
    // could be set.
    dwDepot->winId();
    if (dwQuick->windowHandle() && dwQuick->windowHandle()->transientParent() != dwDepot->windowHandle())
        dwQuick->windowHandle()->setTransientParent(dwDepot->windowHandle());
    dwQuick->show();
    InsSichtbare(dwQuick);
    dwQuick->raise();
    dwQuick->activateWindow();
}

void QuickDepotInit()
{
    if (dwQuick) dwQuick->init();
}

void RegistriereDepot()
{
    // Of the three menu arguments only the first is used, as the depot number.
    menue_ziele::Setze("ZeigeDepot", [](int16_t a, int16_t, int16_t) { ZeigeDepot(a); });
    menue_ziele::Setze("QuickDepot", [](int16_t, int16_t, int16_t) { ZeigeQuickDepot(); });
    DepotEntladen = [] { DepotSchliessen(); };
    // The quick depot follows the chart the user turns to.
    chart_hooks::Fokus = [](int16_t) { QuickDepotInit(); };
}

}  // namespace tix
