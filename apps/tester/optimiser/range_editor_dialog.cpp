/*
 * Shows the range editor as a modal dialog of ten rows and passes the user's actions to a
 * Bereichseditor. Most actions run in three steps: hole copies the boxes into the editor, the
 * editor acts, and zeige writes its state back to the boxes. Without hole first, zeige would
 * overwrite what was typed since. Accepting and rejecting both end in done, which saves the rows,
 * so there is no way to cancel.
 */
#include "apps/tester/frame/neighbours.h"
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/utilities.h"
#include "apps/tester/optimiser/optimiser_window.h"
#include "apps/tester/optimiser/range_editor.h"
#include "apps/tester/systems/system_store.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace trev {

namespace {

// The form over the editor's logic: the boxes are written back before every action.
class OptiEdit : public QDialog {
public:
    OptiEdit(TesterModel& m, Nachbarn& n, QWidget* besitzer) : QDialog(besitzer), m_(m), e_(m)
    {
        setWindowTitle("Optimierung einstellen");
        // Leaves out the close button; Escape still works and ends in done, as OK does.
        setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        auto* g = new QGridLayout(this);
        const char* koepfe[] = {"Beschreibung", "Von", "Bis", "Schritt"};
        for (int i = 0; i < 4; ++i) g->addWidget(new QLabel(koepfe[i], this), 0, i + 1);
        Label6 = new QLabel(this);
        g->addWidget(Label6, 0, 5, 1, 2);
        static const char* const kNamen = "123456789A";
        for (int k = 1; k <= 10; ++k) {
            // Row 10 is labelled OA, as a name has just one character after the O.
            g->addWidget(new QLabel(QString("O") + kNamen[k - 1], this), k, 0);
            auto& r = reihe_[static_cast<size_t>(k)];
            r.text = new QLineEdit(this);
            r.text->setMinimumWidth(220);
            r.von = new QLineEdit(this);
            r.bis = new QLineEdit(this);
            r.schritt = new QLineEdit(this);
            r.anzahl = new QLabel(this);
            auto* x = new QPushButton("&X", this);
            g->addWidget(r.text, k, 1);
            g->addWidget(r.von, k, 2);
            g->addWidget(r.bis, k, 3);
            g->addWidget(r.schritt, k, 4);
            g->addWidget(r.anzahl, k, 5);
            g->addWidget(x, k, 6);
            // editingFinished comes on Return or when the box loses the focus, so the count is not
            // renewed at each key. The description box is not connected, as it has no part in the
            // count.
            for (QLineEdit* t : {r.von, r.bis, r.schritt})
                connect(t, &QLineEdit::editingFinished, this, [this, k] {
                    hole();
                    e_.ZaehleZeile(k);
                    zeige();
                });
            connect(x, &QPushButton::clicked, this, [this, k] {
                hole();
                e_.Leeren(k);
                zeige();
            });
        }
        auto* unten = new QHBoxLayout;
        g->addLayout(unten, 11, 0, 1, 7);
        Text5 = new QLineEdit(this);
        Text5->setPlaceholderText("DEFAULT");
        // textEdited comes only from the user's typing, so setting the corrected text here doesn't
        // call the handler again. Text that already fits is left alone, as setText would move the
        // cursor to the end.
        connect(Text5, &QLineEdit::textEdited, this, [this](const QString& t) {
            const QString neu = QString::fromStdString(e_.setzeName(t.toStdString()));
            if (neu != t) Text5->setText(neu);
        });
        Combo1 = new QComboBox(this);
        // activated comes only from the user's choice, so refilling the list in zeige loads no
        // file.
        connect(Combo1, &QComboBox::activated, this, [this](int i) {
            e_.Waehle(i);
            zeige();
        });
        auto knopf = [&](const QString& text, auto wirkung) {
            auto* b = new QPushButton(text, this);
            unten->addWidget(b);
            connect(b, &QPushButton::clicked, this, wirkung);
            return b;
        };
        knopf("&OK", [this] { accept(); });
        // UNDO leaves out hole, as what the boxes hold is to be dropped.
        Undo = knopf("&UNDO", [this] {
            e_.undoSichtbar = false;
            e_.Laden();
            zeige();
        });
        // The row takes its widgets in the order of these calls, which puts the name box between
        // the buttons.
        unten->addWidget(Text5);
        knopf("&Speichern als..", [this] {
            hole();
            e_.SpeichernAls();
            zeige();
        });
        knopf(QString::fromUtf8("&Löschen"), [this] {
            hole();
            e_.Loeschen();
            zeige();
        });
        unten->addWidget(Combo1);
        knopf("&C", [this] {
            hole();
            e_.Bereinigen();
            zeige();
        });
        knopf("&?", [this] {
            const std::string datei = DateiWahl("Bitte Datei auswählen", SystemOrdner(m_.SystemNr), "Einstellungen|*.opr", "");
            if (datei.empty()) return;
            // The rows are fetched first so that typed text survives when the file can't be read.
            hole();
            e_.LadeOprZeilen(datei);
            zeige();
        });
        knopf("D", [&n] { n.oeffne("m5_9"); })->setToolTip("Kompletten Bildschirminhalt ausdrucken");
        e_.Laden();
        zeige();
        // accept before exec would not end the dialog, so it is put off until the event loop runs;
        // done then saves the emptied stop rows.
        if (e_.sofortSchliessen) QTimer::singleShot(100, this, [this] { accept(); });
    }

    void done(int r) override
    {
        hole();
        e_.Schliessen();
        QDialog::done(r);
    }

private:
    struct Reihe {
        QLineEdit *text = nullptr, *von = nullptr, *bis = nullptr, *schritt = nullptr;
        QLabel* anzahl = nullptr;
    };
    // The counts are not fetched, as the editor works them out itself.
    void hole()
    {
        for (size_t k = 1; k <= 10; ++k) {
            auto& z = e_.zeilen[k];
            z.text = reihe_[k].text->text().toStdString();
            z.von = reihe_[k].von->text().toStdString();
            z.bis = reihe_[k].bis->text().toStdString();
            z.schritt = reihe_[k].schritt->text().toStdString();
        }
        e_.name = Text5->text().toStdString();
    }
    void zeige()
    {
        for (size_t k = 1; k <= 10; ++k) {
            const auto& z = e_.zeilen[k];
            reihe_[k].text->setText(QString::fromStdString(z.text));
            reihe_[k].von->setText(QString::fromStdString(z.von));
            reihe_[k].bis->setText(QString::fromStdString(z.bis));
            reihe_[k].schritt->setText(QString::fromStdString(z.schritt));
            reihe_[k].anzahl->setText(QString::fromStdString(z.anzahl));
        }
        Label6->setText(QString::fromStdString(e_.Z));
        Text5->setText(QString::fromStdString(e_.name));
        Combo1->clear();
        for (const auto& d : e_.dateien) Combo1->addItem(QString::fromStdString(d));
        Combo1->setCurrentIndex(e_.gewaehlt);
        Undo->setVisible(e_.undoSichtbar);
    }

    TesterModel& m_;
    Bereichseditor e_;
    // Index 0 stays unused and holds null pointers, so loops start at 1.
    std::array<Reihe, 11> reihe_{};
    QLabel* Label6 = nullptr;
    QLineEdit* Text5 = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton* Undo = nullptr;
};

}  // namespace

// The stored callback keeps references, so model, neighbours and owner must outlive its use. Each
// opening builds a new dialog, which loads the rows afresh.
void RegistriereBereichseditor(TesterModel& m, Nachbarn& n, QWidget* besitzer)
{
    n.registriere("OptiEdit", [&m, &n, besitzer] {
        OptiEdit d(m, n, besitzer);
        d.exec();
    });
}

}  // namespace trev
