/*
 * Wires the Qt form of the optimiser to the logic object that holds the data. Buttons, keys and
 * clicks in OptimierungForm call into f_.logik. The logic changes its strings and Liste and calls
 * neuZeichnen, which reaches zeige and, at once or a little later, abgleichen, where the widgets
 * are filled from the logic. Optimierungsfenster owns the logic and only points to the form, so
 * list and texts outlive a closed window, and form_ has to be tested for null before use.
 */
#include "apps/tester/optimiser/optimiser_window.h"

#include "apps/tester/frame/run_settings.h"
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/utilities.h"
#include "core/runtime/events.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace trev {

// The form itself: it shows the logic's list and texts and forwards its events.
class OptimierungForm : public QWidget {
public:
    OptimierungForm(Optimierungsfenster& f, TesterModel& m, Nachbarn& n) : QWidget(nullptr), f_(f), m_(m), n_(n)
    {
        setWindowTitle("Optimierung");
        QFont schrift("Courier New");
        schrift.setStyleHint(QFont::TypeWriter);
        schrift.setPointSizeF(8.25);
        setFont(schrift);
        auto* aussen = new QVBoxLayout(this);
        aussen->setContentsMargins(2, 2, 2, 2);
        List1 = new QListWidget(this);
        List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
        List1->setToolTip("Rechtsklick in Spalte -> Sortieren");
        List1->setUniformItemSizes(true);
        // Keys arrive at the list itself but mouse events at its viewport, so the filter has to
        // sit on both.
        List1->installEventFilter(this);
        List1->viewport()->installEventFilter(this);
        aussen->addWidget(List1, 1);
        Label1 = new QLabel(this);
        Label1->setFrameShape(QFrame::Box);
        Label1->setStyleSheet("background: #c0c0c0");
        Label1->installEventFilter(this);
        aussen->addWidget(Label1);
        auto* tasten = new QGridLayout;
        aussen->addLayout(tasten);
        auto knopf = [&](const char* text, int zeile, int spalte, auto wirkung) {
            auto* b = new QPushButton(QString::fromUtf8(text), this);
            tasten->addWidget(b, zeile, spalte);
            QObject::connect(b, &QPushButton::clicked, this, wirkung);
            return b;
        };
        // The button lambdas capture o by reference and run long after this constructor has
        // returned. That holds because o refers to f_.logik, a member of the window object, and
        // not to a local.
        Optimierer& o = f_.logik;
        Start = knopf("&Start", 0, 0, [&o] { o.Lauf(0); });
        Plus = knopf("&Plus", 0, 1, [&o] { o.Lauf(1); });
        Stop = knopf("&Stop", 0, 2, [&o] { o.Stop(); });
        Stop->setEnabled(false);
        Sichern = knopf("&sichern", 0, 3, [&o] { o.Sichere(); });
        Laden = knopf("&laden", 0, 4, [&o] { o.Lade(); });
        // The settings line is rebuilt after oeffne returns, so it shows what the modal range
        // editor left behind.
        Einstellungen = knopf("&Einstellungen", 0, 5, [this, &o] {
            n_.oeffne("OptiEdit");
            o.Label1 = EinstellZeile(m_);
            o.stopflag = 0;
            zeige();
        });
        Diagramm = knopf("&Diagramm", 0, 6, [this] { f_.zeigeDiagramm(); });
        Drucken = knopf("&Drucken", 0, 7, [&o] { o.Drucken(); });
        Sortieren = knopf("S: Gewinnv.", 1, 0, [&o] { o.Sortiere(); });
        Mehr = knopf("&Mehr", 1, 1, [this] { n_.oeffne("OptiExtra"); });
        HSystem = knopf("&>HSystem", 1, 2, [&o] { o.HSystemKlick(); });
        Hilfe_ = knopf("&?", 1, 3, [this] { Hilfe(m_, 11); });
        System = knopf("System", 1, 4, [this, &o] {
            n_.SchliesseErgebnisse(1);
            n_.oeffne("Systemedit");
            o.stopflag = 0;
        });
        Stops = knopf("Stops", 1, 5, [this] {
            // The stop editor on the current system's own stops; what it leaves is taken back.
            m_.StopModus = 1;
            m_.StopBearbeitung = m_.AktSystem;
            m_.StopSystem = m_.SystemNr;
            n_.oeffne("StopEdit");
            m_.AktSystem = m_.StopBearbeitung;
            m_.StopModus = 0;
        });
        FX = knopf("&FX", 1, 6, [&o] { o.FixKlick(); });
        Bild = knopf("D", 1, 7, [this] { n_.oeffne("m5_9"); });
        Bild->setToolTip("Kompletten Bildschirminhalt ausdrucken");
        QObject::connect(List1, &QListWidget::itemDoubleClicked, this, [&o](QListWidgetItem*) { o.Doppelklick(); });
        // Only the user's moves may reach Auswahl. While abgleichen refills the list, clear and
        // addItem also change the current row and would overwrite the selection that is about to
        // be restored.
        QObject::connect(List1, &QListWidget::currentRowChanged, this, [this](int r) {
            if (!fuelltGerade_) f_.logik.Auswahl = r;
        });
        nachzug_.setSingleShot(true);
        QObject::connect(&nachzug_, &QTimer::timeout, this, [this] { abgleichen(); });
    }

    // Brings the widgets in line with the logic. While a run goes on at most every kTakt ms,
    // the rest shortly after: laying out and painting the list after every short backtest would
    // hold up the run.
    void zeige()
    {
        // Example with kTakt = 100: after an update at 0 ms, a call at 40 ms starts the timer for
        // 140 ms and one at 60 ms finds it active and returns. A call at 120 ms updates directly,
        // and abgleichen then stops the timer. With Laeuft at 0 nothing is delayed, so the final
        // state appears at once.
        if (f_.logik.Laeuft != 0 && zuletzt_.isValid() && zuletzt_.elapsed() < kTakt) {
            if (!nachzug_.isActive()) nachzug_.start(kTakt);
            return;
        }
        abgleichen();
    }

    // Texts, and the list grown or refilled.
    void abgleichen()
    {
        nachzug_.stop();
        zuletzt_.start();
        Optimierer& o = f_.logik;
        setWindowTitle(QString::fromStdString(o.Caption));
        if (parentWidget()) parentWidget()->setWindowTitle(QString::fromStdString(o.Caption));
        Label1->setText(QString::fromStdString(o.Label1));
        Sortieren->setText(QString::fromStdString(o.SortCaption));
        fuelltGerade_ = true;
        // Without a new Listenstand, existing rows are taken as unchanged and only missing ones
        // are appended: 120 rows shown and 123 in Liste adds three. Whoever alters or reorders
        // lines in place must therefore raise Listenstand, or the old text stays visible.
        if (o.Listenstand != stand_ || static_cast<size_t>(List1->count()) > o.Liste.size()) {
            List1->clear();
            stand_ = o.Listenstand;
        }
        for (size_t i = static_cast<size_t>(List1->count()); i < o.Liste.size(); ++i)
            List1->addItem(QString::fromStdString(o.Liste[i]));
        // An Auswahl of -1 or past the end leaves the current row alone. Comparing with currentRow
        // avoids scrolling back to the selection on each update while the user looks elsewhere in
        // the list.
        if (o.Auswahl >= 0 && o.Auswahl < List1->count() && List1->currentRow() != o.Auswahl) {
            List1->setCurrentRow(o.Auswahl);
            if (o.Fensterzustand != 1) List1->scrollToItem(List1->currentItem());
        }
        fuelltGerade_ = false;
    }

    // Stop is enabled exactly when the others are not. Hilfe_ and Bild are left out and stay
    // usable during a run.
    void bedienbar(bool an)
    {
        for (QPushButton* b : {Start, Plus, Einstellungen, Sichern, Laden, Drucken, Sortieren, Diagramm, Mehr, HSystem,
                               System, Stops, FX})
            b->setEnabled(an);
        Stop->setEnabled(!an);
        List1->setEnabled(an);
    }

    // The widgets are children of the form, so Qt deletes them with it; nothing here frees them.
    QListWidget* List1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton *Start, *Plus, *Stop, *Sichern, *Laden, *Einstellungen, *Diagramm, *Drucken, *Sortieren, *Mehr,
        *HSystem, *Hilfe_, *System, *Stops, *FX, *Bild;

protected:
    // Events are passed on to the widgets after handling, except a right click on the list, which
    // is consumed by returning true.
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        Optimierer& o = f_.logik;
        if (obj == Label1 && e->type() == QEvent::MouseButtonRelease) {
            n_.oeffne("Einstell");
            o.Label1 = EinstellZeile(m_);
            zeige();
        } else if (obj == List1 && e->type() == QEvent::KeyRelease) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Delete) {
                // The rows are copied out as plain numbers first, because a refill of List1 would
                // invalidate the model indexes.
                std::vector<int> zeilen;
                for (const QModelIndex& i : List1->selectionModel()->selectedRows()) zeilen.push_back(i.row());
                o.Entferne(zeilen);
                zeige();
            } else if ((k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) && (k->modifiers() & Qt::ControlModifier)) {
                // On key release the list has already moved, so currentRow is the new line and is
                // re-run at once. The focus is then set back so that the next arrow key lands in
                // the list again.
                o.Auswahl = List1->currentRow();
                o.Doppelklick();
                List1->setFocus();
            }
        } else if (obj == List1->viewport() && e->type() == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(e);
            if (me->button() == Qt::RightButton) {
                if (me->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
                    // Removes the current row alone, even if several are selected; the Delete key
                    // takes the whole selection.
                    if (!o.Liste.empty() && List1->currentRow() >= 0) o.Entferne({List1->currentRow()});
                } else {
                    // The click becomes a character column by dividing by the width of one letter,
                    // which needs a fixed-pitch font. With 7 pixels per letter, x = 150 gives 21.4
                    // and so column 21. The lower bound of 1.0 prevents a division by zero.
                    const double breite = QFontMetricsF(List1->font()).horizontalAdvance('x');
                    o.SortiereSpalte(static_cast<int>(std::nearbyint(me->position().x() / std::max(1.0, breite))));
                }
                zeige();
                return true;
            }
        }
        return QWidget::eventFilter(obj, e);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        // Keys without text, such as the arrows, are skipped because at(0) needs a character.
        // Upper-casing makes "a" and "A" arrive as the same code, 65.
        if (!e->text().isEmpty()) ProgrammTaste(static_cast<int16_t>(e->text().toUpper().at(0).unicode()));
        QWidget::keyPressEvent(e);
    }
    void changeEvent(QEvent* e) override
    {
        if (e->type() == QEvent::WindowStateChange) f_.logik.Fensterzustand = window()->isMinimized() ? 1 : 0;
        QWidget::changeEvent(e);
    }
    void closeEvent(QCloseEvent* e) override
    {
        // A running optimisation stops after its current combination.
        m_.StopAnfrage[0] = -1;
        QWidget::closeEvent(e);
    }

private:
    Optimierungsfenster& f_;
    TesterModel& m_;
    Nachbarn& n_;
    // Listenstand starts at 0 and counts up, so -1 forces a full fill on the first update of a new
    // form.
    int32_t stand_ = -1;
    bool fuelltGerade_ = false;
    static constexpr int kTakt = 100;
    QElapsedTimer zuletzt_;
    QTimer nachzug_;
};

Optimierungsfenster::Optimierungsfenster(TesterModel& m, Nachbarn& n, QMdiArea* mdi, Makrointerpreter* makro)
    : logik(m, n), m_(m), n_(n), mdi_(mdi)
{
    logik.makro = makro;
    // The logic can run with no window open, so both callbacks check form_ each time. They capture
    // this, which ties them to the address of this object.
    logik.neuZeichnen = [this] {
        if (form_) form_->zeige();
    };
    logik.bedienbar = [this](bool an) {
        if (form_) form_->bedienbar(an);
    };
}

Optimierungsfenster::~Optimierungsfenster()
{
    // The form refers to logik and must go before the members are destroyed. Deleting the
    // enclosing sub-window deletes the form with it.
    if (form_) {
        QWidget* w = form_->parentWidget() ? form_->parentWidget() : form_;
        form_ = nullptr;
        delete w;
    }
}

bool Optimierungsfenster::offen() const { return form_ != nullptr; }

void Optimierungsfenster::zeigen()
{
    if (!form_) {
        form_ = new OptimierungForm(*this, m_, n_);
        form_->setAttribute(Qt::WA_DeleteOnClose);
        // A closed form is deleted later, possibly after a new one was opened. Comparing with neu
        // keeps the late signal of the old form from clearing the pointer to the new one.
        OptimierungForm* neu = form_;
        QObject::connect(form_, &QObject::destroyed, [this, neu] {
            if (form_ == neu) form_ = nullptr;
        });
        QWidget* rahmen = form_;
        if (mdi_) {
            QMdiSubWindow* s = mdi_->addSubWindow(form_);
            s->setAttribute(Qt::WA_DeleteOnClose);
            rahmen = s;
            // Places the window in the lower right quarter: a work area of 1000 x 700 gives
            // position 500, 350 and size 496 x 346. Small areas still get at least 300 x 200.
            const QSize g = mdi_->size();
            rahmen->setGeometry(g.width() / 2, g.height() / 2, std::max(300, g.width() / 2 - 4), std::max(200, g.height() / 2 - 4));
        } else {
            rahmen->resize(800, 450);
        }
        // The load: a fresh stop request, the settings line, the sort from its first key.
        m_.StopAnfrage[0] = 0;
        logik.stopflag = 0;
        logik.Label1 = EinstellZeile(m_);
        logik.Sortierschluessel = -1;
        logik.SortCaption = "S: Gewinnv.";
        logik.Caption = "Optimierung";
        // Liste is not reset above, so a reopened window shows the earlier results again.
        form_->zeige();
        rahmen->show();
        // The macro block runs inside this call, after the form exists, so redraws it asks for
        // have a window to go to.
        if (m_.MakroZeiger[1] != 0) logik.MakroBlock();
        return;
    }
    (form_->parentWidget() ? form_->parentWidget() : form_)->show();
    form_->raise();
}

void Optimierungsfenster::schliessen()
{
    if (!form_) return;
    m_.StopAnfrage[0] = -1;
    // The frame has to be fetched while form_ is still set, since it is found through the form.
    QWidget* w = form_->parentWidget() ? form_->parentWidget() : form_;
    // The window goes at once: a following show loads it anew and so runs its load again.
    form_ = nullptr;
    w->close();
}

void Optimierungsfenster::einstellZeile(const std::string& text)
{
    // Opening writes its own settings line into Label1, so the given text must be set afterwards.
    // The form is tested again because zeigen may have run a macro block.
    if (!form_) zeigen();
    logik.Label1 = text;
    if (form_) form_->zeige();
}

void Optimierungsfenster::listenschrift(int16_t groesse)
{
    // Sizes of zero or less are ignored. The font belongs to the current form only, so a window
    // opened anew starts with the default size.
    if (!form_ || groesse <= 0) return;
    QFont f = form_->List1->font();
    f.setPointSize(groesse);
    form_->List1->setFont(f);
}

void Optimierungsfenster::ergebnisseLeeren()
{
    logik.Liste.clear();
    // Needed even though the list is now empty: if 5 rows are shown and 8 new lines arrive before
    // the next update, abgleichen would otherwise keep the 5 old rows and append only the last 3.
    ++logik.Listenstand;
    if (form_) form_->zeige();
}

void Optimierungsfenster::diagrammSchliessen()
{
    if (!diagramm_) return;
    QWidget* w = diagramm_->parentWidget() ? diagramm_->parentWidget() : diagramm_;
    diagramm_ = nullptr;
    w->close();
}

void Optimierungsfenster::anordnen(int32_t links, int32_t oben, int32_t breite, int32_t hoehe)
{
    if (!form_) return;
    QWidget* w = form_->parentWidget() ? form_->parentWidget() : form_;
    // A minimised or maximised window is only restored and the given position is dropped; a second
    // call would then place it.
    if (w->isMinimized() || w->isMaximized()) {
        w->showNormal();
        return;
    }
    // Integer division cuts off the remainder: 3000 becomes 200 and 100 becomes 6.
    w->setGeometry(links / 15, oben / 15, breite / 15, hoehe / 15);
}

}  // namespace trev
