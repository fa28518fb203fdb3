/*
 * Edits the day-by-day line files of the line folder and, in a separate dialog, five fixed lines.
 * LinienEditorLogik holds the state and does the file work without touching a widget;
 * EditManuelleLinien displays it and supplies the Hinweis and Frage callbacks. On a click in the
 * file or day list the window hands its box texts over with nimm(), calls the logic and redraws
 * with zeige(). Inside the logic uebernehmen() moves the boxes into the current day, so it has to
 * run before Aktuell changes. Linieneingabe is independent of this and works on EingabeLinien.
 */
#include "systems/vudi/vudi_linieneditor.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/list_control.h"
#include "core/number_fields.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/skins.h"
#include "core/small_settings_files.h"
#include "systems/vudi/vudi_linien.h"

namespace vudi {

// Outlives the dialog, so the next Linieneingabe starts with the values last accepted. The dialog
// does not use slot 0.
std::array<float, 6> EingabeLinien{};

void LinienEditorLogik::fill()
{
    tix::PlainList l;
    core::Quiet([&] { tix::DirInListe(std::string(kLinienOrdner) + "*.LIN", l); });
    Dateien.clear();
    for (int i = 0; i < l.count(); ++i)
        Dateien.push_back(l.item(i));
}

// Tage and Aktuell are reset before reading, so after a failure no day is open. Geladen takes the
// new name on success alone.
bool LinienEditorLogik::LiesFile(const std::string& name)
{
    Tage.clear();
    Aktuell = -1;
    bool ok = false;
    auto tage = LiesLiniendatei(kLinienOrdner + name, ok);
    if (!ok) {
        if (Hinweis)
            Hinweis("Die Datei " + name + " gibt es nicht !");
        return false;
    }
    Geladen = name;
    Tage = std::move(tage);
    return true;
}

// Writes the days under the name in Geladen and then closes the file in memory. A caller that
// still needs the name must copy it first.
void LinienEditorLogik::SaveFile()
{
    core::Step("SaveFile", [&] { SchreibLiniendatei(kLinienOrdner + Geladen, Tage); });
    Geladen.clear();
    Tage.clear();
    Aktuell = -1;
}

// Parses the boxes into the current day. Box i belongs to slot i + 1, so box 3 (R1) lands in
// Werte[4] and slot 0 stays untouched. Without a current day it does nothing.
void LinienEditorLogik::uebernehmen()
{
    if (Aktuell < 0 || Aktuell >= static_cast<int>(Tage.size()))
        return;
    for (int i = 0; i < 5; ++i)
        Tage[static_cast<std::size_t>(Aktuell)].Werte[static_cast<std::size_t>(i) + 1] =
            static_cast<float>(core::Val(Werte[static_cast<std::size_t>(i)]));
}

// An index outside the list, such as -1 for no selected row, still stores the boxes but leaves the
// shown day as it is.
void LinienEditorLogik::TagWaehlen(int i)
{
    uebernehmen();
    if (i < 0 || i >= static_cast<int>(Tage.size()))
        return;
    Aktuell = i;
    for (int k = 0; k < 5; ++k)
        Werte[static_cast<std::size_t>(k)] = core::Str(Tage[static_cast<std::size_t>(i)].Werte[static_cast<std::size_t>(k) + 1]);
}

void LinienEditorLogik::Waehle(const std::string& name)
{
    // Behalten holds for one call. Neu and Loeschen set it so that the days in memory are not
    // written back over what they just did on disk.
    if (!Behalten) {
        uebernehmen();
        if (Geoeffnet())
            SaveFile();
    }
    Behalten = false;
    LiesFile(name);
    // With no current day the uebernehmen() inside TagWaehlen(0) has no target; otherwise the old
    // box texts would overwrite the first day just read.
    Aktuell = -1;
    if (Geoeffnet())
        TagWaehlen(0);
}

void LinienEditorLogik::NachS2()
{
    if (Aktuell + 1 < static_cast<int>(Tage.size())) {
        TagWaehlen(Aktuell + 1);
        return;
    }
    // Moving to the first day also stores the last day's boxes.
    TagWaehlen(0);
    if (Hinweis)
        Hinweis("Daten gesichert!");
    // The copy is needed: Waehle() takes the name by reference, and the SaveFile() inside it
    // clears Geladen before LiesFile() uses the name.
    const std::string name = Geladen;
    Waehle(name);
}

void LinienEditorLogik::Neu(const std::string& name, const std::string& von, const std::string& bis)
{
    if (core::fs::Exists(kLinienOrdner + name) && Frage &&
        !Frage("Achtung!! Sie löschen dabei die bestehende Datei " + name + "\r\n Wollen Sie wirklich fortfahren?"))
        return;
    core::Step("Neu", [&] { NeueLiniendatei(kLinienOrdner + name, LiesLinienZeile(von).Tag, LiesLinienZeile(bis).Tag); });
    fill();
    for (const auto& d : Dateien)
        if (d == name) {
            // The open file was just replaced on disk. Without the flag Waehle() would save the
            // old days over the new ones.
            if (name == Geladen)
                Behalten = true;
            Waehle(name);
            break;
        }
}

// Once Geladen holds the new name, Waehle() writes the open days there and reads them back; the
// file they came from is not written. A name without a dot gets the ending: VUDI becomes VUDI.LIN,
// while VUDI.TXT stays as typed.
void LinienEditorLogik::SpeichernAls(std::string name)
{
    uebernehmen();
    if (name.find('.') == std::string::npos)
        name += ".LIN";
    Geladen = name;
    Waehle(name);
}

void LinienEditorLogik::Loeschen(const std::string& name)
{
    if (Frage && !Frage("Wirklich löschen?"))
        return;
    Behalten = true;
    core::Step("Loeschen", [&] { core::fs::Remove(kLinienOrdner + name); });
    // The open days go with their file, so that a later save, such as the one on closing the
    // window, does not create it again.
    if (name == Geladen) {
        Tage.clear();
        Geladen.clear();
        Aktuell = -1;
    }
    fill();
    if (!Dateien.empty())
        Waehle(Dateien[0]);
}

// Overlays the boxes with the copied values and moves on one day, so repeated clicks fill day
// after day. An empty copied entry leaves its box alone. The last day has no successor, so there
// uebernehmen() stores the boxes directly.
void LinienEditorLogik::Einfuegen()
{
    for (int i = 0; i < 5; ++i)
        if (!Puffer[static_cast<std::size_t>(i)].empty())
            Werte[static_cast<std::size_t>(i)] = Puffer[static_cast<std::size_t>(i)];
    if (Aktuell + 1 < static_cast<int>(Tage.size()))
        TagWaehlen(Aktuell + 1);
    else
        uebernehmen();
}

std::vector<std::string> LinienEditorLogik::Liste() const
{
    std::vector<std::string> l;
    for (const auto& t : Tage)
        l.push_back(LinienZeile(t));
    return l;
}

namespace {

QString QTl(const std::string& s) { return QString::fromStdString(s); }
std::string STl(const QString& s) { return s.toStdString(); }

class EditManuelleLinien : public QWidget {
public:
    EditManuelleLinien()
    {
        setWindowTitle("Handlungs-Linien bearbeiten");
        auto* l = new QGridLayout(this);
        Combo1 = new QComboBox;
        Combo1->setEditable(true);
        List1 = new QListWidget;
        List1->setMinimumWidth(320);
        l->addWidget(new QLabel("Dateiauswahl"), 0, 0);
        l->addWidget(Combo1, 0, 1, 1, 2);
        l->addWidget(List1, 1, 0, 12, 1);
        // The boxes stand from the highest line down: R2, R1, Pivot, S1, S2.
        static const int reihe[5] = {2, 3, 4, 1, 0};
        static const char* namen[5] = {"Pivot", "S1", "S2", "R1", "R2"};
        for (int i = 0; i < 5; ++i) {
            WLText1[i] = new QLineEdit;
            Label[i] = new QLabel(namen[i]);
            l->addWidget(Label[i], 1 + reihe[i], 1);
            l->addWidget(WLText1[i], 1 + reihe[i], 2);
            WLText1[i]->installEventFilter(this);
        }
        Text1 = new QLineEdit("AL_LINES.LIN");
        Text2 = new QLineEdit("01.01.2006");
        Text3 = new QLineEdit("01.01.2007");
        Command1 = new QPushButton("NEU");
        Command1->setToolTip("Neue leere Datei anlegen");
        Text4 = new QLineEdit("VUDI.LIN");
        Command2 = new QPushButton("Speichern als:");
        Command4 = new QPushButton("&L");
        Command4->setToolTip("Datei löschen");
        Command3 = new QPushButton("&X");
        Command5 = new QPushButton("&Werte kopieren");
        Command6 = new QPushButton("Werte einfügen");
        l->addWidget(Command5, 6, 1);
        l->addWidget(Command6, 6, 2);
        l->addWidget(Command1, 7, 1);
        l->addWidget(Text1, 7, 2);
        l->addWidget(new QLabel("Start/Ende"), 8, 1);
        l->addWidget(Text2, 8, 2);
        l->addWidget(Text3, 9, 2);
        l->addWidget(Command2, 10, 1);
        l->addWidget(Text4, 10, 2);
        l->addWidget(Command4, 11, 1);
        l->addWidget(Command3, 11, 2);
        e_.Hinweis = [](const std::string& t) { tix::Hinweis(t, 0); };
        e_.Frage = [this](const std::string& t) { return tix::Frage(t, 0, this) == tix::kAntwortJa; };
        // Qt emits activated for a user's choice, not for setCurrentIndex() or a refill, so
        // redrawing the list does not load a file.
        connect(Combo1, &QComboBox::activated, this, [this](int i) { Waehle(STl(Combo1->itemText(i))); });
        connect(List1, &QListWidget::itemClicked, this, [this] { TagKlick(List1->currentRow()); });
        connect(Command1, &QPushButton::clicked, this, [this] {
            e_.Neu(STl(Text1->text()), STl(Text2->text()), STl(Text3->text()));
            fill(false);
            zeige();
        });
        connect(Command2, &QPushButton::clicked, this, [this] {
            nimm();
            e_.SpeichernAls(STl(Text4->text()));
            Combo1->setEditText(QTl(e_.Geladen));
            zeige();
        });
        connect(Command4, &QPushButton::clicked, this, [this] {
            e_.Loeschen(STl(Combo1->currentText()));
            fill(false);
            zeige();
        });
        connect(Command3, &QPushButton::clicked, this, [this] { close(); });
        connect(Command5, &QPushButton::clicked, this, [this] {
            nimm();
            e_.Kopieren();
        });
        connect(Command6, &QPushButton::clicked, this, [this] {
            nimm();
            e_.Einfuegen();
            zeige();
        });
        Initskin();
        fill(true);
        zeige();
    }
    void Initskin()
    {
        core::Quiet([this] { tix::MachSkin(this, 0); });
        core::Quiet([this] { tix::SkinFenster(this); });
    }
    // Refilling an empty combo box makes Qt select the first entry. The text set for auswahlText
    // covers that name, so no file seems chosen before one is loaded.
    void fill(bool auswahlText)
    {
        e_.fill();
        Combo1->clear();
        for (const auto& d : e_.Dateien)
            Combo1->addItem(QTl(d));
        if (auswahlText)
            Combo1->setEditText("Auswahl...");
    }
    // An unlisted name leaves the editor unchanged. Waehle() is called directly because setting
    // the index emits no activated signal.
    void vorgabe(const std::string& datei)
    {
        const int i = Combo1->findText(QTl(datei), Qt::MatchExactly);
        if (i < 0)
            return;
        Combo1->setCurrentIndex(i);
        Waehle(datei);
    }

private:
    void Waehle(const std::string& name)
    {
        nimm();
        e_.Waehle(name);
        Text4->setText(QTl(e_.Geladen));
        zeige();
    }
    void TagKlick(int i)
    {
        nimm();
        e_.TagWaehlen(i);
        zeige();
        WLText1[4]->setFocus();
    }
    void nimm()
    {
        for (int i = 0; i < 5; ++i)
            e_.Werte[static_cast<std::size_t>(i)] = STl(WLText1[i]->text());
    }
    // Overwrites the boxes from e_.Werte, so text typed since the last nimm() is lost. The boxes
    // are hidden while no file is open.
    void zeige()
    {
        const auto l = e_.Liste();
        List1->clear();
        for (const auto& z : l)
            List1->addItem(QTl(z));
        if (e_.Aktuell >= 0)
            List1->setCurrentRow(e_.Aktuell);
        for (int i = 0; i < 5; ++i) {
            WLText1[i]->setText(QTl(e_.Werte[static_cast<std::size_t>(i)]));
            WLText1[i]->setVisible(e_.Geoeffnet());
        }
    }
    bool eventFilter(QObject* o, QEvent* ev) override
    {
        // The selection waits for the next pass of the event loop, because the mouse click that
        // gave the focus would otherwise clear it. With the box as context, the call is dropped if
        // the box is gone.
        if (ev->type() == QEvent::FocusIn)
            if (auto* t = qobject_cast<QLineEdit*>(o))
                QTimer::singleShot(0, t, [t] { t->selectAll(); });
        if (ev->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(ev)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // Downwards as the boxes stand: R2, R1, Pivot, S1, S2.
        static const int naechste[5] = {1, 2, -1, 0, 3};  // after box i
        // From R2 the focus runs through boxes 4, 3, 0, 1 and 2. The -1 after box 2 (S2) ends the
        // round: the day is stored and the next one starts at R2.
        for (int i = 0; i < 5; ++i)
            if (o == WLText1[i]) {
                if (naechste[i] >= 0) {
                    WLText1[naechste[i]]->setFocus();
                } else {
                    nimm();
                    e_.NachS2();
                    if (!e_.Geladen.empty())
                        Text4->setText(QTl(e_.Geladen));
                    zeige();
                    WLText1[4]->setFocus();
                }
                return true;
            }
        return false;
    }
    void closeEvent(QCloseEvent* ev) override
    {
        if (e_.Geoeffnet())
            e_.SaveFile();
        QWidget::closeEvent(ev);
    }

    LinienEditorLogik e_;
    QComboBox* Combo1;
    QListWidget* List1;
    std::array<QLineEdit*, 5> WLText1{};
    std::array<QLabel*, 5> Label{};
    QLineEdit *Text1, *Text2, *Text3, *Text4;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6;
};

// Becomes null by itself when the window is deleted, so ZeigeLinienEditor() then creates a new one
// instead of using a dangling pointer.
QPointer<EditManuelleLinien> gEditor;

class Linieneingabe : public QDialog {
public:
    Linieneingabe()
    {
        setWindowTitle("Linien eingeben");
        core::Quiet([this] { tix::MachSkin(this, 0); });
        auto* l = new QGridLayout(this);
        // The rows run from the highest line down: k = 5 stands in row 0 as "1.Linie", k = 1 in
        // row 4 as "5.Linie". Text1[0] stays null.
        for (int k = 5; k >= 1; --k) {
            Text1[k] = new QLineEdit(QTl(core::Str(EingabeLinien[static_cast<std::size_t>(k)])));
            l->addWidget(new QLabel(QTl(core::StrTrim(static_cast<int32_t>(6 - k)) + ".Linie")), 5 - k, 0);
            l->addWidget(Text1[k], 5 - k, 1);
        }
        l->addWidget(new QLabel("Die oberen Werte sind größer als die unteren !"), 5, 0, 1, 2);
        auto* ok = new QPushButton("&OK");
        auto* mitte = new QPushButton("!");
        l->addWidget(ok, 6, 0);
        l->addWidget(mitte, 6, 1);
        connect(mitte, &QPushButton::clicked, this, [this] {
            // Works on a copy, so this button changes the boxes 2 to 4 but not EingabeLinien; that
            // happens on "&OK".
            std::array<float, 6> v = EingabeLinien;
            if (!linien(v)) return;
            MittlereLinienFuellen(v);
            for (int k = 2; k <= 4; ++k)
                Text1[k]->setText(QTl(core::Str(v[static_cast<std::size_t>(k)])));
        });
        connect(ok, &QPushButton::clicked, this, [this] {
            std::array<float, 6> v = EingabeLinien;
            if (!linien(v)) return;
            EingabeLinien = v;
            accept();
        });
    }
    // The five typed lines into v; a refused one is named, shows its value in force again and
    // keeps the window open.
    bool linien(std::array<float, 6>& v)
    {
        tix::Zahleingabe e;
        // Goes on after a refused line, so one click checks all five before melden() gives the
        // result.
        for (int k = 1; k <= 5; ++k) {
            const auto i = static_cast<std::size_t>(k);
            if (!e.feld(core::StrTrim(static_cast<int32_t>(6 - k)) + ".Linie", tix::KommaZuPunkt(STl(Text1[k]->text())),
                        core::zahlbereich::Kurs, v[i]))
                Text1[k]->setText(QTl(core::Str(v[i])));
        }
        return e.melden();
    }
    std::array<QLineEdit*, 6> Text1{};
};

}  // namespace

QWidget* ZeigeLinienEditor(const std::string& datei)
{
    if (!gEditor)
        gEditor = new EditManuelleLinien;
    gEditor->show();
    gEditor->raise();
    gEditor->activateWindow();
    gEditor->vorgabe(datei);
    return gEditor;
}

void ZeigeLinieneingabe()
{
    Linieneingabe d;
    d.exec();
}

}  // namespace vudi
