/*
 * Puts three forms of the optimiser on the screen and registers them by name with Nachbarn, which
 * opens them on request. Each form keeps a logic object as a member: a button copies the input
 * fields into it, calls one of its methods and shows the outcome. The two dialogs are modal and
 * built anew for each opening, so their input does not survive closing. The list overview lives on
 * the heap until it is closed, and at most one exists at a time.
 */
#include "apps/tester/frame/neighbours.h"
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/utilities.h"
#include "core/boxes.h"
#include "core/number_fields.h"
#include "core/runtime/number_text.h"
#include "apps/tester/optimiser/extras.h"
#include "apps/tester/optimiser/list_overview.h"
#include "apps/tester/optimiser/optimiser_window.h"
#include "apps/tester/optimiser/stop_optimisation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace trev {

namespace {

// "Optimierung Extras" over the logic of OptiExtras; the boxes are read before each action.
class OptiExtra : public QDialog {
public:
    // e_ is built before the widgets because it supplies the first file name and the label text.
    // It holds the result list by reference and reads it when saving, so the list must outlive the
    // dialog.
    OptiExtra(TesterModel& m, Nachbarn& n, const std::vector<std::string>& liste, QWidget* besitzer)
        : QDialog(besitzer), m_(m), n_(n), e_(m, liste)
    {
        setObjectName("OptiExtra");
        setWindowTitle("Optimierung Extras");
        setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        auto* g = new QGridLayout(this);
        g->addWidget(new QLabel("&Dateiname:", this), 0, 0);
        Text1 = new QLineEdit(QString::fromStdString(e_.Dateiname), this);
        Text1->setObjectName("Text1");
        g->addWidget(Text1, 0, 1, 1, 2);
        // The label starts with the largest useful line count, which is the list size less two:
        // 102 entries show 100.
        Label1 = new QLabel(QString::fromStdString(e_.Label1), this);
        Label1->setObjectName("Label1");
        g->addWidget(Label1, 1, 0);
        Text2 = new QLineEdit(this);
        Text2->setObjectName("Text2");
        g->addWidget(Text2, 1, 1);
        g->addWidget(new QLabel("&Anmerkung:", this), 2, 0);
        Text3 = new QLineEdit(this);
        Text3->setObjectName("Text3");
        g->addWidget(Text3, 2, 1, 1, 2);
        auto knopf = [&](const char* text, const char* name, int zeile, int spalte, auto wirkung) {
            auto* b = new QPushButton(QString::fromUtf8(text), this);
            b->setObjectName(name);
            g->addWidget(b, zeile, spalte);
            connect(b, &QPushButton::clicked, this, wirkung);
        };
        knopf("&Datei speichern", "Speichern", 3, 0, [this] { schreibe(false); });
        knopf("&An Datei anhängen", "Anhaengen", 3, 1, [this] { schreibe(true); });
        knopf("&Datei bearbeiten", "Bearbeiten", 3, 2, [this] {
            // The editor gets the name now in the box, even if nothing has been saved under it
            // yet.
            hole();
            n_.zeigeText(e_.Pfad());
        });
        knopf("&Abbrechen", "Abbrechen", 4, 0, [this] { reject(); });
        knopf("&?", "Hilfe", 4, 2, [this] { Hilfe(m_, 13); });
    }

private:
    // The texts are handed over unchecked; the count is turned into a number in Schreiben. There
    // 2.5 becomes 2, and zero or less writes the heading and the remark without result lines.
    void hole()
    {
        e_.Dateiname = Text1->text().toStdString();
        e_.Anzahl = Text2->text().toStdString();
        e_.Anmerkung = Text3->text().toStdString();
    }
    void schreibe(bool anhaengen)
    {
        hole();
        // The return value is not needed here, as Schreiben puts success or failure into Label1.
        // The dialog stays open, so several blocks can be appended one after the other.
        e_.Schreiben(anhaengen);
        Label1->setText(QString::fromStdString(e_.Label1));
    }

    TesterModel& m_;
    Nachbarn& n_;
    OptiExtras e_;
    QLineEdit *Text1, *Text2, *Text3;
    QLabel* Label1;
};

// "Stopoptimierung": loaded anew at each opening, with empty rows; the close box changes nothing.
class StopOptDialog : public QDialog {
public:
    // The combo boxes are filled before Combo1 is connected. The first item added to an empty box
    // becomes the current one, and with the connection in place that would overwrite l_.art before
    // it is read below.
    StopOptDialog(TesterModel& m, QWidget* besitzer) : QDialog(besitzer), m_(m)
    {
        setObjectName("stopoptimierung");
        setWindowTitle("Stopoptimierung");
        setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        auto* g = new QGridLayout(this);
        g->addWidget(new QLabel("Richtung", this), 0, 0);
        Combo2 = new QComboBox(this);
        Combo2->setObjectName("Combo2");
        // The position in the box is stored as the direction, so the entries must keep the order
        // of kRichtungen; the same holds for kStoparten and the stop type.
        for (const char* r : Stopoptimierung::kRichtungen) Combo2->addItem(r);
        g->addWidget(Combo2, 0, 1, 1, 3);
        g->addWidget(new QLabel("Stoptyp", this), 1, 0);
        Combo1 = new QComboBox(this);
        Combo1->setObjectName("Combo1");
        for (const char* a : Stopoptimierung::kStoparten) Combo1->addItem(a);
        g->addWidget(Combo1, 1, 1, 1, 3);
        Check1 = new QCheckBox("Prozent statt Punkte", this);
        Check1->setObjectName("Check1");
        g->addWidget(Check1, 2, 1, 1, 3);
        g->addWidget(new QLabel("Punkte von/bis/Schritt", this), 3, 0);
        Label2 = new QLabel("Floor", this);
        Label2->setObjectName("Label2");
        g->addWidget(Label2, 4, 0);
        for (int reihe = 0; reihe < 2; ++reihe)
            for (int s = 0; s < 3; ++s) {
                auto* t = new QLineEdit(this);
                t->setObjectName(QString("Text%1_%2").arg(s + 1).arg(reihe));
                g->addWidget(t, 3 + reihe, 1 + s);
                // Fields lie row by row: the third field of the second row has reihe 1 and s 2, is
                // named Text3_1 and lands at index 5.
                text_[static_cast<size_t>(reihe * 3 + s)] = t;
            }
        auto* ueber = new QPushButton(QString::fromUtf8("&übernehmen"), this);
        ueber->setObjectName("Command1");
        auto* x = new QPushButton("&X", this);
        x->setObjectName("Command2");
        auto* hilfe = new QPushButton("&?", this);
        g->addWidget(ueber, 5, 1);
        g->addWidget(x, 5, 2);
        g->addWidget(hilfe, 5, 3);
        connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int i) {
            // art has to be set first, because zweiteReihe asks the logic whether the second row
            // applies.
            l_.art = i;
            zweiteReihe();
        });
        connect(ueber, &QPushButton::clicked, this, [this] {
            // eingabe counts from 1, so field 0 goes to eingabe[1] and field 5 to eingabe[6]. The
            // second row is passed on even while it is hidden.
            for (size_t i = 0; i < 6; ++i) l_.eingabe[i + 1] = text_[i]->text().toStdString();
            l_.art = Combo1->currentIndex();
            l_.richtung = Combo2->currentIndex();
            l_.prozent = Check1->isChecked();
            l_.Uebernehmen(m_);
            accept();
        });
        connect(x, &QPushButton::clicked, this, [this] {
            // This button also calls Abbrechen on the model, whereas the title bar's close box and
            // Escape just close the dialog.
            Stopoptimierung::Abbrechen(m_);
            reject();
        });
        connect(hilfe, &QPushButton::clicked, this, [this] { Hilfe(m_, 23); });
        Combo2->setCurrentIndex(l_.richtung);
        Combo1->setCurrentIndex(l_.art);
        // Called once directly, since setCurrentIndex sends no signal when the index is already
        // the current one.
        zweiteReihe();
    }

private:
    // Shows or hides the Floor row. Hiding does not empty the fields, so their text is back when a
    // stop type with a second row is chosen again.
    void zweiteReihe()
    {
        const bool an = l_.zweiteReihe();
        Label2->setText("Floor");
        Label2->setVisible(an);
        for (size_t i = 3; i < 6; ++i) text_[i]->setVisible(an);
    }

    TesterModel& m_;
    Stopoptimierung l_;
    QComboBox *Combo1, *Combo2;
    QCheckBox* Check1;
    QLabel* Label2;
    std::array<QLineEdit*, 6> text_{};
};

// "Ergebnislisten Überblick": the overview lines over Listenueberblick; it lives until closed.
class Listview : public QWidget {
public:
    Listview(TesterModel& m, Nachbarn& n) : m_(m)
    {
        // Files open through Nachbarn rather than through the fallback in
        // Listenueberblick::oeffne. The reference to n is kept, so n must outlive this window.
        l_.zeigeText = [&n](const std::string& pfad) { n.zeigeText(pfad); };
        setObjectName("listview");
        setWindowTitle(QString::fromUtf8("Ergebnislisten Überblick"));
        // The list needs a fixed-pitch font: its columns are made with blanks, and sortiere
        // converts a pixel position into a character position with one common width.
        QFont schrift("Courier New");
        schrift.setStyleHint(QFont::TypeWriter);
        setFont(schrift);
        auto* aussen = new QVBoxLayout(this);
        aussen->setContentsMargins(2, 2, 2, 2);
        auto* reihe = new QHBoxLayout;
        aussen->addLayout(reihe);
        auto knopf = [&](const char* text, const char* name, auto wirkung) {
            auto* b = new QPushButton(QString::fromUtf8(text), this);
            b->setObjectName(name);
            reihe->addWidget(b);
            connect(b, &QPushButton::clicked, this, wirkung);
        };
        knopf("&Neu", "Command1", [this] { neu(); });
        knopf("&Selektieren nach:", "Command2", [this] {
            l_.Selektieren(Text1->text().toStdString());
            zeige();
        });
        Text1 = new QLineEdit(this);
        Text1->setObjectName("Text1");
        reihe->addWidget(Text1);
        knopf("&Drucken", "Command3", [this] { l_.Drucken(m_); });
        knopf("Datei", "Command5", [this] { core::Quiet([this] { l_.Datei(); }); });
        knopf("&?", "Command4", [this] { Hilfe(m_, 9); });
        knopf("&Zeigen", "Zeigen", [this] { l_.Zeigen(gewaehlt()); });
        knopf("Alle->Liste", "AlleListe", [this] { alleListe(); });
        Text2 = new QLineEdit(this);
        Text2->setObjectName("Text2");
        reihe->addWidget(Text2);
        knopf("&Löschen", "Loeschen", [this] {
            l_.Loeschen(gewaehlt());
            zeige();
        });
        knopf("&X", "Command7", [this] { window()->close(); });
        Picture1 = new QLabel(this);
        Picture1->setObjectName("Picture1");
        Picture1->setCursor(Qt::CrossCursor);
        Picture1->setFixedHeight(12);
        Picture1->setStyleSheet("background: #c0c0c0");
        // A QLabel has no clicked signal, so the strip's mouse events are caught in eventFilter.
        Picture1->installEventFilter(this);
        aussen->addWidget(Picture1);
        List1 = new QListWidget(this);
        List1->setObjectName("List1");
        List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
        List1->setUniformItemSizes(true);
        aussen->addWidget(List1, 1);
        // Neu calls this while it is still reading and no events are processed. repaint draws at
        // once, where update would wait until the reading is over.
        l_.neuZeichnen = [this] {
            zeige();
            List1->repaint();
        };
        resize(10530 / 15, 400);
    }
    void neu()
    {
        l_.Neu();
        zeige();
    }
    // The click on the strip: the column under the pointer, measured in the list's characters.
    void sortiere(double x)
    {
        // The sample has 20 characters, the number by which Spalte multiplies.
        const double muster = QFontMetricsF(List1->font()).horizontalAdvance("MMMMMMMMMM1234567890");
        l_.SortiereSpalte(Listenueberblick::Spalte(x, muster));
        zeige();
    }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (obj == Picture1 && e->type() == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(e);
            if (me->button() == Qt::LeftButton) sortiere(me->position().x());
            // The release counts as handled for every mouse button, though just the left one
            // sorts.
            return true;
        }
        return QWidget::eventFilter(obj, e);
    }

private:
    // Rebuilds the widget from l_.Liste in the same order, so that a row number is also an index
    // into Liste. It must run after each change of Liste, or gewaehlt would point at other lines;
    // the selection is lost in the process.
    void zeige()
    {
        List1->clear();
        for (const auto& z : l_.Liste) List1->addItem(QString::fromStdString(z));
    }
    // Rows come in the order of the selection model, which need not be that of the list; the
    // methods of Listenueberblick sort them themselves.
    std::vector<int> gewaehlt() const
    {
        std::vector<int> z;
        for (const QModelIndex& i : List1->selectionModel()->selectedRows()) z.push_back(i.row());
        return z;
    }
    void alleListe()
    {
        // The lines taken from each file: refused before the file is chosen, so nothing is written.
        int32_t n = 0;
        if (!tix::ZahlFeld("Alle->Liste Zeilen", Text2->text().toStdString(), core::Zahlbereich{0, 2147483647.0, true}, n)) return;
        const std::string datei = DateiWahl("Bitte Datei auswählen", "", "Textdateien|*.txt", "listall.txt", true);
        // An empty name means that no file was chosen.
        if (datei.empty()) return;
        bool anhaengen = false;
        if (Existiert(datei) == -1)
            anhaengen = tix::Frage("Die Datei existiert bereits - soll diese gelöscht werden (oder angehängt) ") != 6;
        core::Quiet([&] { l_.AlleListe(gewaehlt(), datei, n, anhaengen); });
    }

    TesterModel& m_;
    Listenueberblick l_;
    QLineEdit *Text1, *Text2;
    QLabel* Picture1;
    QListWidget* List1;
};

}  // namespace

// The registered functions keep references to m, n and o and copies of the two pointers, so all of
// these must live as long as a form can still be opened.
void RegistriereOptimiererformen(TesterModel& m, Nachbarn& n, Optimierungsfenster& o, QWidget* besitzer, QMdiArea* mdi)
{
    // One overview at a time: the menu brings an open one to the front.
    n.registriere("listview", [&m, &n, mdi] {
        // The QPointer becomes null by itself when the window is deleted, and the next call then
        // builds a new one.
        static QPointer<QWidget> offen;
        if (offen) {
            offen->show();
            offen->raise();
            return;
        }
        auto* w = new Listview(m, n);
        w->setAttribute(Qt::WA_DeleteOnClose);
        QWidget* rahmen = w;
        if (mdi) {
            QMdiSubWindow* s = mdi->addSubWindow(w);
            s->setAttribute(Qt::WA_DeleteOnClose);
            // In the MDI area the subwindow is the part to show and raise, so it is remembered
            // instead of the list inside it.
            rahmen = s;
        }
        offen = rahmen;
        rahmen->show();
        // Filled after show, so that the redraws during reading become visible.
        w->neu();
    });
    n.registriere("OptiExtra", [&m, &n, &o, besitzer] {
        // exec returns when the dialog is closed, so the reference to the optimiser's list is held
        // no longer than that.
        OptiExtra d(m, n, o.logik.Liste, besitzer);
        d.exec();
    });
    n.registriere("stopoptimierung", [&m, besitzer] {
        StopOptDialog d(m, besitzer);
        d.exec();
    });
}

}  // namespace trev
