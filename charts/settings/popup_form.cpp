/*
 * Shows the popup menu editor and passes each click on to PopupEditor, which holds the actual
 * menus. Every change runs through tue: the current row is noted, the editor acts, and the whole
 * form is redrawn from its state. The widgets therefore never need updating one by one. OK saves,
 * and closes the form only if all files were written.
 */
#include "charts/settings/popup_form.h"

#include "core/settings_globals.h"
#include "core/main_window_face.h"
#include "core/runtime/error_step.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/write_failures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tix {

Popupeinstell::Popupeinstell(QWidget* parent) : QDialog(parent)
{
    setObjectName("Popupeinstell");
    setWindowTitle("Popup Selektor");
    setAttribute(Qt::WA_DeleteOnClose);
    Hasinitskin = true;
    auto* haupt = new QVBoxLayout(this);
    auto* frame = new QGroupBox;
    frame->setObjectName("Frame1");
    haupt->addWidget(frame);
    auto* g = new QGridLayout(frame);
    Combo1 = new QComboBox;
    Combo1->addItems({"Zeichenmenü", "Indikatorenmenü"});
    g->addWidget(Combo1, 0, 0, 1, 3);
    List1 = new QListWidget;
    List2 = new QListWidget;
    g->addWidget(List1, 1, 0, 6, 1);
    g->addWidget(List2, 1, 2, 6, 1);
    Command1 = new QPushButton("&>");
    g->addWidget(Command1, 1, 1);
    const char* texte[] = {"&X", "^", "V", "OK"};
    for (int i = 0; i < 4; ++i) {
        Command2[i] = new QPushButton(texte[i]);
        g->addWidget(Command2[i], 2 + i, 1);
    }
    Check1 = new QCheckBox("&User-Menü statt Default-Menü verwenden");
    g->addWidget(Check1, 7, 0, 1, 3);
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int i) {
        // zeigen sets the combo box too, which also raises this signal. Without sperre_ that would
        // load the menu again from within the redraw and discard edits.
        if (!sperre_) tue([&] { logik.MenueWahl(static_cast<int16_t>(i)); });
    });
    connect(Command1, &QPushButton::clicked, this, [this] { tue([&] { logik.Hinzu(List1->currentRow()); }); });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { tue([&] { logik.Hinzu(List1->currentRow()); }); });
    connect(Command2[0], &QPushButton::clicked, this, [this] { tue([&] { logik.Entfernen(); }); });
    connect(Command2[1], &QPushButton::clicked, this, [this] { tue([&] { logik.Hoch(); }); });
    connect(Command2[2], &QPushButton::clicked, this, [this] { tue([&] { logik.Runter(); }); });
    connect(Command2[3], &QPushButton::clicked, this, [this] {
        // Taken over from the box directly, since this button does not run through tue.
        logik.Check1 = Check1->isChecked() ? 1 : 0;
        // A menu file that could not be written is named by the writer's notice; the editor
        // stays open with the menu as edited.
        const core::fs::WriteWatch schreiben;
        core::StepWith([](const core::RuntimeError& r) { return "F:Popupeinstell " + r.text(); }, [&] { logik.OK(); });
        if (!schreiben.Failed()) close();
    });
    // clicked comes from the user alone, so setChecked in zeigen does not lead back here.
    connect(Check1, &QCheckBox::clicked, this, [this](bool an) { logik.Check1 = an ? 1 : 0; });
}

// Has to run before the action, because zeigen empties the list and then restores the row from
// logik.Wahl. With no row marked it is -1.
void Popupeinstell::merkeWahl() { logik.Wahl = List2->currentRow(); }

void Popupeinstell::zeigen()
{
    sperre_ = true;
    // MenuNr counts from 1, the combo box from 0.
    Combo1->setCurrentIndex(logik.MenuNr - 1);
    List1->clear();
    for (const PopupEintrag& e : logik.Angebot) List1->addItem(QString::fromStdString(e.text));
    List2->clear();
    for (const PopupEintrag& e : logik.Menue) List2->addItem(QString::fromStdString(e.text));
    List2->setCurrentRow(logik.Wahl);
    Check1->setChecked(logik.Check1 != 0);
    sperre_ = false;
}

void ZeigePopupeinstell(int16_t wahl)
{
    static QPointer<Popupeinstell> f;
    // wahl matters only when the form is created. If it is already open, its menu and unsaved
    // edits stay untouched.
    if (!f) {
        f = new Popupeinstell(HauptfensterWidget());
        f->logik.Laden(wahl);
        // An empty action, run for the redraw. The still empty list reports row -1, which agrees
        // with the state after loading.
        f->tue([] {});
    }
    f->show();
    f->raise();
}

}  // namespace tix
