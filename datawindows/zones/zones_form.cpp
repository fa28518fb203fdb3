/*
 * Builds and runs the modal dialog that adds and deletes a security's dated session zones. The
 * entry fields are copied into the editor logik before it acts on them and copied back afterwards,
 * so the state lives in logik and the widgets mirror it. The list is refilled from logik after a
 * change. The flag laedt_ keeps texts set by the program from being taken for typing.
 */
#include "datawindows/zones/zones_form.h"

#include "core/skins.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace tix {

Zones::Zones(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Zones"));
    setWindowTitle(QStringLiteral("Zeitzonen einteilen"));
    setAttribute(Qt::WA_DeleteOnClose);
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto label = [this](const char* name, const char* text, int x, int y, int w) {
        auto* l = new QLabel(QString::fromUtf8(text), Frame1);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(x, y, w, 20);
        return l;
    };
    auto feld = [this](const char* name, const char* text, int x, int y) {
        auto* t = new QLineEdit(QString::fromUtf8(text), Frame1);
        t->setObjectName(QString::fromLatin1(name));
        t->setGeometry(x, y, 90, 22);
        return t;
    };
    auto knopf = [this](const char* name, const char* text, int x, int y, int w) {
        auto* b = new QPushButton(QString::fromUtf8(text), Frame1);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(x, y, w, 26);
        // A QDialog makes its push buttons auto-default, so without this Enter in an entry field
        // would click one of them.
        b->setAutoDefault(false);
        return b;
    };
    Label4 = label("Label4", "Neue Zone", 8, 8, 200);
    Label1 = label("Label1", "ab Datum TTMMJJ", 8, 34, 130);
    Text1 = feld("Text1", "311204", 140, 32);
    Label2 = label("Label2", "Startzeit [Std]", 8, 60, 130);
    Text2 = feld("Text2", "9", 140, 58);
    Label3 = label("Label3", "Dauert [Std]", 8, 86, 130);
    Text3 = feld("Text3", "11", 140, 84);
    Command1 = knopf("Command1", "Neue Zone hinzufügen", 8, 114, 222);
    Label5 = label("Label5", "Bestehende Zonen:", 244, 8, 200);
    List1 = new QListWidget(Frame1);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(244, 32, 200, 108);
    Command4 = knopf("Command4", "Zone löschen", 244, 146, 200);
    Command2 = knopf("Command2", "&OK", 8, 180, 100);
    Command3 = knopf("Command3", "&X", 130, 180, 100);
    Frame1->setGeometry(0, 0, 452, 214);
    resize(452, 214);

    connect(Text1, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (laedt_) return;
        logik.Text1Geaendert(t.toStdString());
        Command1->setEnabled(logik.Command1Aktiv);
    });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });

    Hasinitskin = true;
    Initskin();
    logik.Bearbeitet = 0;
    // laedt_ is still true here, so the texts CheckNewZones puts into the fields do not reach
    // Text1Geaendert.
    CheckNewZones();
    laedt_ = false;
    listeFuellen();
}

Zones::~Zones() = default;

void Zones::Initskin()
{
    MachSkin(this, 1);
    SkinFenster(Frame1);
}

void Zones::InitCursor() { MausAufMitte(Command1); }

void Zones::feldAnzeigen()
{
    // The old value is put back rather than false, because the constructor comes through here
    // while it is still loading.
    const bool vorher = laedt_;
    laedt_ = true;
    Text1->setText(QString::fromStdString(logik.Text1));
    Text2->setText(QString::fromStdString(logik.Text2));
    Text3->setText(QString::fromStdString(logik.Text3));
    Command1->setEnabled(logik.Command1Aktiv);
    laedt_ = vorher;
}

void Zones::feldLesen()
{
    logik.Text1 = Text1->text().toStdString();
    logik.Text2 = Text2->text().toStdString();
    logik.Text3 = Text3->text().toStdString();
}

void Zones::CheckNewZones()
{
    feldLesen();
    logik.CheckNewZones();
    feldAnzeigen();
}

void Zones::ZeigZonen()
{
    if (!isVisible()) show();
    listeFuellen();
}

void Zones::listeFuellen()
{
    List1->clear();
    for (const std::string& z : logik.Zeilen()) List1->addItem(QString::fromStdString(z));
}

void Zones::Command1_Click()
{
    feldLesen();
    // NeueZone has to run first, as Command1Aktiv is read after it; the list is also refilled when
    // no zone was added but the button is now off.
    const bool zuRefresh = logik.NeueZone() || !logik.Command1Aktiv;
    feldAnzeigen();
    if (zuRefresh) ZeigZonen();
}

void Zones::Command4_Click()
{
    // The row is the position in logik.Zeilen(), since listeFuellen adds the lines in that order;
    // with no current row Qt gives -1.
    if (logik.ZoneLoeschen(List1->currentRow())) ZeigZonen();
}

void Zones::Command2_Click()
{
    // The editor has to finish before close(), as WA_DeleteOnClose then disposes of the form and
    // logik with it.
    logik.Ok();
    close();
}

void Zones::Command3_Click()
{
    logik.Abbruch();
    close();
}

void ZeigeZonenDialog()
{
    // The form has no parent and no owner here; WA_DeleteOnClose frees it when it is closed.
    auto* form = new Zones;
    Zentriere(form, false, false, false);
}

}  // namespace tix
