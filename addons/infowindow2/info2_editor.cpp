/*
 * Two forms edit shared globals here. The style editor loads one of sixteen styles into its
 * widgets and its sample array and writes them back on a style change, after a click on a sample,
 * before copying and on OK. The picker works on copies of the Wahl values and hands them back on
 * OK alone. Style changes run through stil_gewechselt, which must save the old style before it
 * loads the new one. Two guards protect this: laedt_ holds back slots while a load fills the
 * widgets, and AktStil -1 means that no style is loaded and no rows are to be saved.
 */
#include "addons/infowindow2/info2_editor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

#include "addons/infowindow2/info2_styles.h"
#include "charts/chart_record.h"
#include "core/boxes.h"
#include "core/einstell.h"
#include "core/file_helpers.h"
#include "core/form_instance.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/settings_globals.h"
#include "core/skins.h"
#include "core/startup_tables.h"
#include "core/window_helpers.h"

namespace tix {

int16_t Info2Einrahmen = 0;

// From style 3, alle writes 0 to 15, otherwise 3 to 15. A number outside 0..15 changes nothing.
void info2_stil_kopieren(int16_t von, bool alle)
{
    if (von < 0 || von > 15) return;
    info2_stil_layout(von);
    // Held by value because the loop overwrites the same table, the source's own entry included.
    const Info2Stil quelle = Info2Stile[static_cast<size_t>(von)];
    for (int16_t k = alle ? int16_t{0} : von; k <= 15; ++k) Info2Stile[static_cast<size_t>(k)] = quelle;
}

void info2_alle_vorgaben()
{
    // The built-in values come first; in the reverse order they would overwrite what the file
    // brought.
    for (int16_t n = 0; n < 16; ++n) info2_stil_vorgabe(n);
    Loadstyles("I2_Default.dat");
}

// ------------------------------------------------------------------ the colour and font picker
int32_t WahlHintergrund = 0xFFFFFF, WahlVordergrund = 0;
std::string WahlSchrift = "Arial";
float WahlGroesse = 8;
bool WahlFett = false;

namespace {

// The first index is the row in the picture, the second the column from the left, the third red,
// green and blue.
constexpr int kFarben[2][14][3] = {
    {{0, 0, 0}, {128, 128, 128}, {128, 0, 0}, {128, 128, 0}, {0, 128, 0}, {0, 128, 128}, {0, 0, 128},
     {128, 0, 128}, {128, 128, 64}, {0, 64, 64}, {0, 128, 255}, {0, 64, 128}, {64, 0, 255}, {128, 64, 0}},
    {{255, 255, 255}, {77, 77, 77}, {255, 0, 0}, {255, 255, 0}, {0, 255, 0}, {0, 255, 255}, {0, 0, 255},
     {255, 0, 255}, {255, 255, 128}, {0, 255, 128}, {128, 255, 255}, {128, 128, 255}, {255, 0, 128}, {255, 128, 64}},
};

// Red sits in the lowest byte, the reverse of Qt's own packed colours: 255, 128, 0 gives 0x0080FF.
// i2_farbe takes the number apart in the same order, so the two must change together.
int32_t i2_farbwert(int r, int g, int b) { return r | (g << 8) | (b << 16); }
QColor i2_farbe(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Each swatch 16 dots apart: a grey outer bevel, a white and a black edge, the colour inside.
const QImage& palettenbild()
{
    // Painted on the first call and then kept. The label and the colour lookup use this same
    // image, so a click returns exactly the colour seen under the mouse.
    static QImage bild;
    if (!bild.isNull()) return bild;
    bild = QImage(228, 35, QImage::Format_RGB32);
    bild.fill(QColor(192, 192, 192));
    QPainter p(&bild);
    for (int zeile = 0; zeile < 2; ++zeile)
        for (int i = 0; i < 14; ++i) {
            // The last column starts at 2 + 16 x 13 = 210 and ends at 224, inside the width of
            // 228. The second row starts at 18 and ends at 32, inside the height of 35.
            const int x = 2 + 16 * i, y = 2 + 16 * zeile;
            p.fillRect(x, y, 15, 15, QColor(128, 128, 128));
            p.fillRect(x + 1, y + 1, 13, 13, Qt::white);
            // Starting one dot further in than the white square leaves white only at the top and
            // left. The colour field then leaves a black line one dot wide all round.
            p.fillRect(x + 2, y + 2, 12, 12, Qt::black);
            const auto& f = kFarben[zeile][i];
            p.fillRect(x + 3, y + 3, 10, 10, QColor(f[0], f[1], f[2]));
        }
    return bild;
}

void i2_farbfeld(QLabel* l, int32_t farbe)
{
    // A label does not paint its palette background by itself, so without this the colour would
    // not show.
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, i2_farbe(farbe));
    l->setPalette(pal);
}

}  // namespace

QPixmap schriftmuster(QSize groesse, const FarbSchrift& w, const QString& text, int ausrichtung, bool rahmen)
{
    // At least one dot each way, because a painter cannot start on an empty pixmap.
    QPixmap bild(groesse.expandedTo(QSize(1, 1)));
    bild.fill(i2_farbe(w.hinter));
    QPainter p(&bild);
    if (!w.schrift.empty()) {
        QFont f(QString::fromStdString(w.schrift));
        // Qt rejects point sizes of 0 or less, so the font then keeps its default size.
        if (w.groesse > 0) f.setPointSizeF(w.groesse);
        f.setBold(w.fett);
        p.setFont(f);
        p.setPen(i2_farbe(w.vorder));
        const Qt::Alignment a = ausrichtung == 0 ? Qt::AlignLeft : ausrichtung == 1 ? Qt::AlignRight : Qt::AlignHCenter;
        p.drawText(bild.rect().adjusted(2, 0, -2, 0), a | Qt::AlignVCenter, text);
    }
    if (rahmen) {
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(Qt::NoBrush);
        // The pen is 2 wide and centred on the line; moving the rectangle in by 1 keeps the whole
        // outline inside the picture.
        p.drawRect(bild.rect().adjusted(1, 1, -1, -1));
    }
    return bild;
}

// Relies on the inner call returning only after the picker has closed. After a cancel the Wahl
// values still hold what was put in here, so w comes back unchanged. They also keep the result
// afterwards, which muster_klick uses.
void ZeigeGibFontColor(FarbSchrift& w)
{
    WahlHintergrund = w.hinter;
    WahlVordergrund = w.vorder;
    WahlSchrift = w.schrift;
    WahlGroesse = w.groesse;
    WahlFett = w.fett;
    ZeigeGibFontColor();
    // The order must follow the members of FarbSchrift.
    w = {WahlHintergrund, WahlVordergrund, WahlSchrift, WahlGroesse, WahlFett};
}

// The result is read from the picture, so a dot on a bevel or the ground between swatches also
// gives a colour. Dot (40, 10) lies in the third swatch of the upper row, 128, 0, 0, and returns
// 128. Colours run from 0 to 0xFFFFFF, which keeps -1 free for a miss.
int32_t gibfont_palettenfarbe(int x, int y)
{
    const QImage& b = palettenbild();
    if (x < 0 || y < 0 || x >= b.width() || y >= b.height()) return -1;
    const QColor c = b.pixelColor(x, y);
    return i2_farbwert(c.red(), c.green(), c.blue());
}

GibFontColor::GibFontColor(QWidget* parent) : QDialog(parent)
{
    setObjectName("GibFontColor");
    setWindowTitle("Farb- und Zeichensatzwahl");
    // The form is deleted when it closes, so a caller reads the result from the Wahl values and
    // not from the form.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* g = new QGridLayout(this);
    Picture1 = new QLabel(this);
    Picture1->setPixmap(QPixmap::fromImage(palettenbild()));
    Picture1->setFixedSize(228, 35);
    // QLabel has no click signal, so presses on the palette and on the sample arrive through
    // eventFilter.
    Picture1->installEventFilter(this);
    Option1 = new QRadioButton("Hintergrundfarbe", this);
    Option2 = new QRadioButton("Schriftfarbe", this);
    Option3 = new QRadioButton("Zeichensatz", this);
    Option1->setChecked(true);
    Picture2 = new QLabel(this);
    Picture3 = new QLabel(this);
    for (QLabel* l : {Picture2, Picture3}) l->setFixedSize(40, 20);
    Picture4 = new QLabel(this);
    Picture4->setFixedSize(228, 40);
    Picture4->setToolTip("Zeichensatz wählen");
    Picture4->installEventFilter(this);
    Command1 = new QPushButton("?", this);
    Command2 = new QPushButton("&OK", this);
    Command3 = new QPushButton("&Abbruch", this);
    g->addWidget(Picture1, 0, 0, 1, 4);
    g->addWidget(Option1, 1, 0);
    g->addWidget(Picture2, 1, 1);
    g->addWidget(Option2, 2, 0);
    g->addWidget(Picture3, 2, 1);
    g->addWidget(Option3, 3, 0);
    g->addWidget(Picture4, 4, 0, 1, 4);
    g->addWidget(Command1, 5, 0);
    g->addWidget(Command2, 5, 1);
    g->addWidget(Command3, 5, 2);
    Hasinitskin = true;
    core::Quiet([this] { Initskin(); });
    // The working copies are taken while the form is built, so the Wahl values must be set before
    // that.
    hinter = WahlHintergrund;
    vorder = WahlVordergrund;
    schrift = WahlSchrift;
    groesse = WahlGroesse;
    fett = WahlFett;
    i2_farbfeld(Picture2, hinter);
    i2_farbfeld(Picture3, vorder);
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { close(); });
}

void GibFontColor::Initskin() { MachSkin(this, 0); }

void GibFontColor::Showit()
{
    Picture4->setPixmap(schriftmuster(Picture4->size(), {hinter, vorder, schrift, groesse, fett}, "TESTTESTTEST", 0, false));
}

void GibFontColor::palette_klick(int x, int y)
{
    const int32_t c = gibfont_palettenfarbe(x, y);
    if (c == -1) return;
    // The assignment inside the call keeps the working value and its swatch equal. With the font
    // option chosen neither colour changes.
    if (Option1->isChecked()) i2_farbfeld(Picture2, hinter = c);
    else if (Option2->isChecked()) i2_farbfeld(Picture3, vorder = c);
    Showit();
}

void GibFontColor::schrift_waehlen()
{
    // A font record of its own: the quote lists keep theirs.
    SchriftSatz eigen{schrift, 0, groesse};
    QFont start(QString::fromStdString(schrift));
    if (groesse > 0) start.setPointSizeF(groesse);
    Picture4->setFont(start);
    FontWahl(Picture4, nullptr, eigen, 0);
    schrift = eigen.Name;
    groesse = eigen.Groesse;
    fett = eigen.Fett != 0;
    Showit();
}

// The only step that carries the picker's values out. The cancel button just closes, which leaves
// the Wahl values as they were.
void GibFontColor::Command2_Click()
{
    WahlHintergrund = hinter;
    WahlVordergrund = vorder;
    WahlSchrift = schrift;
    WahlGroesse = groesse;
    WahlFett = fett;
    close();
}

bool GibFontColor::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress) {
        // The position is relative to the label. The palette label has exactly the picture's size,
        // so it serves directly as a picture dot.
        const QPoint q = static_cast<QMouseEvent*>(e)->position().toPoint();
        if (o == Picture1) palette_klick(q.x(), q.y());
        if (o == Picture4) schrift_waehlen();
        return o == Picture1 || o == Picture4;
    }
    return QDialog::eventFilter(o, e);
}

void ZeigeGibFontColor()
{
    auto* f = new GibFontColor;
    Zentriere(f, false, false, false);
}

// ------------------------------------------------------------------ the style editor
int16_t Info2Edit::Merkchart = 0;

namespace {
// The position plus 1 is the content kind that info2_feldtext switches on: entry 0 is kind 1,
// entry 11 is kind 12. A new entry belongs at the end, together with a new case there and a wider
// range check in loadsettings.
const char* const kInhalte[12] = {"Uhrzeit", "Datum", "Uhrzeit+Datum", "Last", "Bid Ask", "High Low", "Bidvol Askvol",
                                  "Lastvol + Gesamtvol", "Last + Gesamtvol", "Lastvol", "Zeichenmodus",
                                  "Uhrzeit + Zeichenmodus"};
// Also catches the -1 that a combo box without a selection reports.
int16_t stilNr(int16_t s) { return s >= 0 && s <= 15 ? s : int16_t{0}; }
}  // namespace

Info2Edit::Info2Edit(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("Info2Edit");
    setWindowTitle("Infofenster2  Editor");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* haupt = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    oben->addWidget(new QLabel("Stil:", this));
    WLCombo1 = new QComboBox(this);
    oben->addWidget(WLCombo1);
    Check1 = new QCheckBox("Felder einrahmen", this);
    oben->addWidget(Check1);
    oben->addStretch();
    haupt->addLayout(oben);
    auto* g = new QGridLayout;
    const char* koepfe[] = {"", "Inhalt", "Ausrichtung", "Stellen", "davon NK", "Links Text", "Muster"};
    for (int i = 0; i < 7; ++i) g->addWidget(new QLabel(koepfe[i], this), 0, i);
    // Rows count from 1 like the fields of a style; slot 0 of the widget arrays stays null.
    for (int k = 1; k <= 10; ++k) {
        const auto i = static_cast<size_t>(k);
        WLCheck1[i] = new QCheckBox(this);
        WLCombo2[i] = new QComboBox(this);
        for (const char* t : kInhalte) WLCombo2[i]->addItem(t);
        WLCombo3[i] = new QComboBox(this);
        WLCombo3[i]->addItems({"Links", "Rechts", "Zentriert"});
        WLCombo4[i] = new QComboBox(this);
        WLCombo5[i] = new QComboBox(this);
        for (QComboBox* c : {WLCombo4[i], WLCombo5[i]}) {
            // With "alle" at position 0 and the number z at position z, the list position is
            // itself the stored value.
            c->addItem("alle");
            for (int z = 1; z <= 10; ++z) c->addItem(QString::fromStdString(core::Str(z)));
        }
        Text1[i] = new QLineEdit(this);
        Picture1[i] = new QLabel(this);
        Picture1[i]->setFixedSize(170, 22);
        Picture1[i]->installEventFilter(this);
        QWidget* zeile[] = {WLCheck1[i], WLCombo2[i], WLCombo3[i], WLCombo4[i], WLCombo5[i], Text1[i], Picture1[i]};
        for (int s = 0; s < 7; ++s) g->addWidget(zeile[s], k, s);
        // clicked comes from the user only, not from setChecked, so a load does not run this slot.
        // Going through stil_gewechselt saves the rows and lays the style out again with the
        // changed set of fields.
        connect(WLCheck1[i], &QCheckBox::clicked, this, [this, i] {
            if (laedt_ || AktStil < 0) return;
            Info2Stile[static_cast<size_t>(AktStil)].Felder[i].Gezeigt = WLCheck1[i]->isChecked() ? 1 : 0;
            Picture1[i]->setVisible(WLCheck1[i]->isChecked());
            stil_gewechselt();
        });
        // currentIndexChanged also fires when loadsettings sets the box, hence the laedt_ test.
        // The style is written before the samples are drawn because zeigmuster takes the alignment
        // from there.
        connect(WLCombo3[i], &QComboBox::currentIndexChanged, this, [this, i](int idx) {
            if (laedt_ || AktStil < 0) return;
            Info2Stile[static_cast<size_t>(AktStil)].Felder[i].Ausrichtung = static_cast<int16_t>(idx);
            zeigmuster();
        });
        // A load runs this slot too. AktStil is then already the style being loaded, so the
        // position goes back into the style it came from.
        connect(WLCombo4[i], &QComboBox::currentIndexChanged, this, [this, i](int idx) {
            if (AktStil >= 0) Info2Stile[static_cast<size_t>(AktStil)].Felder[i].Stellen = static_cast<int16_t>(idx);
        });
        connect(WLCombo5[i], &QComboBox::currentIndexChanged, this, [this, i](int idx) {
            if (AktStil >= 0) Info2Stile[static_cast<size_t>(AktStil)].Felder[i].Nachkomma = static_cast<int16_t>(idx);
        });
    }
    haupt->addLayout(g);
    auto* unten = new QHBoxLayout;
    Command1 = new QPushButton("&OK", this);
    Command2[0] = new QPushButton("Diesen Stile -> Alle Stile", this);
    Command2[1] = new QPushButton("Diesen Stil -> Höhere Stile", this);
    Command3 = new QPushButton("Default", this);
    Command5 = new QPushButton("-> Backup", this);
    Command6 = new QPushButton("Hol Backup", this);
    for (QPushButton* b : {Command1, Command2[0], Command2[1], Command3, Command5, Command6}) unten->addWidget(b);
    haupt->addLayout(unten);
    auto* setups = new QHBoxLayout;
    Combo7 = new QComboBox(this);
    Combo7->addItems({"Keine Infofenster", "Altes Infofenster", "Neues Infofenster", "Beide Infofenster"});
    Command4 = new QPushButton("in allen Setups ändern", this);
    setups->addWidget(Combo7);
    setups->addWidget(Command4);
    setups->addStretch();
    haupt->addLayout(setups);

    Hasinitskin = true;
    core::Quiet([this] { Initskin(); });
    core::Quiet([this] { Combo7->setCurrentIndex(InfofensterArt >= 0 && InfofensterArt <= 3 ? InfofensterArt : 0); });
    AktStil = -1;
    Check1->setChecked(Info2Einrahmen != 0);
    // Filled before the signal is connected: the first entry moves the selection from -1 to 0 and
    // would otherwise start a load during construction. The first load is left to ZeigeInfo2Edit.
    for (int s = 0; s < 16; ++s) WLCombo1->addItem(QString::fromStdString("Stil " + core::Str(s)));
    connect(WLCombo1, &QComboBox::currentIndexChanged, this, [this] { stil_gewechselt(); });
    connect(Check1, &QCheckBox::clicked, this, [this](bool an) { Info2Einrahmen = an ? 1 : 0; });
    // Saving must come before closing, since closeEvent writes no rows.
    connect(Command1, &QPushButton::clicked, this, [this] {
        savesettings();
        close();
    });
    connect(Command2[0], &QPushButton::clicked, this, [this] { kopieren(true); });
    connect(Command2[1], &QPushButton::clicked, this, [this] { kopieren(false); });
    connect(Command3, &QPushButton::clicked, this, [this] { vorgabe(); });
    connect(Command4, &QPushButton::clicked, this, [this] { alle_setups(); });
    connect(Command5, &QPushButton::clicked, this, [] { Savestyles("i2_styles3.bak"); });
    connect(Command6, &QPushButton::clicked, this, [this] { hol_backup(); });
}

Info2Edit::~Info2Edit() = default;

void Info2Edit::Initskin() { MachSkin(this, 0); }

// Saves, lays out and loads in this order. When the user goes from style 2 to 5, the box already
// shows 5 while AktStil is still 2, so the rows land in style 2 before AktStil moves on. Called
// without a change of selection, it stores the rows, lays the style out and shows it again.
void Info2Edit::stil_gewechselt()
{
    if (laedt_) return;
    if (AktStil >= 0) {
        savesettings();
        info2_stil_layout(AktStil);
    }
    AktStil = static_cast<int16_t>(WLCombo1->currentIndex());
    loadsettings();
    // The followed chart window takes over the chosen style. A Merkchart of 0 means that no chart
    // follows.
    if (Merkchart >= 1 && Merkchart <= kChartFensterMax) ChartFenster[static_cast<size_t>(Merkchart)].Info2StilNr = AktStil;
}

// Writes the rows into style AktStil. Fonts and colours come from muster_, since the sample labels
// hold only a finished picture. Without a loaded style just the frame setting is taken over.
void Info2Edit::savesettings()
{
    if (AktStil >= 0 && AktStil <= 15) {
        Info2Stil& s = Info2Stile[static_cast<size_t>(AktStil)];
        for (int k = 1; k <= 10; ++k) {
            const auto i = static_cast<size_t>(k);
            Info2Feld& f = s.Felder[i];
            f.Gezeigt = WLCheck1[i]->isChecked() ? 1 : 0;
            // The list starts at 0, the content kinds at 1.
            f.Inhalt = static_cast<int16_t>(WLCombo2[i]->currentIndex() + 1);
            f.Hintergrund = muster_[i].hinter;
            f.Textfarbe = muster_[i].vorder;
            f.Schrift = muster_[i].schrift;
            f.Groesse = static_cast<int16_t>(muster_[i].groesse);
            f.Ausrichtung = static_cast<int16_t>(WLCombo3[i]->currentIndex());
            f.Stellen = static_cast<int16_t>(WLCombo4[i]->currentIndex());
            f.Nachkomma = static_cast<int16_t>(WLCombo5[i]->currentIndex());
            f.Vortext = Text1[i]->text().toStdString();
        }
    }
    Info2Einrahmen = Check1->isChecked() ? 1 : 0;
}

void Info2Edit::loadsettings()
{
    // Set before the first box changes; otherwise the alignment boxes would redraw all samples
    // from half-loaded rows.
    laedt_ = true;
    core::Quiet([this] {
        const Info2Stil& s = Info2Stile.at(static_cast<size_t>(AktStil));
        for (int k = 1; k <= 10; ++k) {
            const auto i = static_cast<size_t>(k);
            const Info2Feld& f = s.Felder[i];
            // Values other than 0 and 1 show as centred, the same reading that info2_zeichnen
            // uses.
            WLCombo3[i]->setCurrentIndex(f.Ausrichtung >= 0 && f.Ausrichtung <= 1 ? f.Ausrichtung : 2);
            WLCombo2[i]->setCurrentIndex(f.Inhalt >= 1 && f.Inhalt <= 12 ? f.Inhalt - 1 : 0);
            WLCheck1[i]->setChecked(f.Gezeigt != 0);
            Picture1[i]->setVisible(f.Gezeigt != 0);
            WLCombo4[i]->setCurrentIndex(f.Stellen >= 0 && f.Stellen <= 10 ? f.Stellen : 0);
            WLCombo5[i]->setCurrentIndex(f.Nachkomma >= 0 && f.Nachkomma <= 10 ? f.Nachkomma : 0);
            muster_[i] = {f.Schrift, f.Groesse, f.Hintergrund, f.Textfarbe};
        }
    });
    laedt_ = false;
    // Comes after the loop because the samples are painted from muster_.
    zeigmuster();
}

// Draws from two sources: font and colours from muster_, alignment and left text from the style. A
// changed alignment must therefore be in the style before this is called.
void Info2Edit::zeigmuster()
{
    core::Quiet([this] {
        const Info2Stil& s = Info2Stile.at(static_cast<size_t>(stilNr(static_cast<int16_t>(WLCombo1->currentIndex()))));
        for (int k = 1; k <= 10; ++k) {
            const auto i = static_cast<size_t>(k);
            const Info2Feld& f = s.Felder[i];
            Text1[i]->setText(QString::fromStdString(f.Vortext));
            const Muster& m = muster_[i];
            // Bold is fixed to off because Muster has no place for it.
            Picture1[i]->setPixmap(schriftmuster(Picture1[i]->size(), {m.hinter, m.vorder, m.schrift, static_cast<float>(m.groesse), false},
                                                 "12345.678", f.Ausrichtung, true));
        }
    });
}

void Info2Edit::muster_klick(int k)
{
    const auto i = static_cast<size_t>(k);
    FarbSchrift w{muster_[i].hinter, muster_[i].vorder, muster_[i].schrift, static_cast<float>(muster_[i].groesse), WahlFett};
    ZeigeGibFontColor(w);
    // The row keeps whole point sizes, so a picked 9.75 becomes 10.
    muster_[i] = {w.schrift, static_cast<int32_t>(std::lround(w.groesse)), w.hinter, w.vorder};
    // Only answer 6 spreads the choice over the ten fields. The Wahl values still hold the
    // picker's result at this point.
    if (Frage("Soll diese Farbe und Zeichensatz für den gesamten Stil übernommen werden ?") == 6 && AktStil >= 0) {
        Info2Stil& s = Info2Stile[static_cast<size_t>(AktStil)];
        for (int j = 1; j <= 10; ++j) {
            Info2Feld& f = s.Felder[static_cast<size_t>(j)];
            f.Schrift = WahlSchrift;
            f.Groesse = static_cast<int16_t>(std::lround(WahlGroesse));
            f.Hintergrund = WahlHintergrund;
            f.Textfarbe = WahlVordergrund;
            // The rows must change along with the style, because stil_gewechselt below saves from
            // muster_ and would put the old fonts and colours back.
            muster_[static_cast<size_t>(j)] = muster_[i];
        }
    }
    stil_gewechselt();
}

void Info2Edit::kopieren(bool alle)
{
    // Saved first so that the copy contains the rows as shown. This save stands even if the
    // question is then declined.
    savesettings();
    if (Frage("Wirklich die Styles belegen ?") != 6) return;
    info2_stil_kopieren(AktStil, alle);
}

void Info2Edit::vorgabe()
{
    if (Frage("Wirklich alle Einstellungen zurücksetzen ?") != 6) return;
    info2_alle_vorgaben();
    // With no style marked as loaded, stil_gewechselt skips its save. Otherwise the rows still on
    // screen would overwrite the defaults just set.
    AktStil = -1;
    stil_gewechselt();
}

void Info2Edit::hol_backup()
{
    Loadstyles("I2_Styles3.bak");
    // The rows show what was loaded, so the next save does not write the old rows back.
    if (AktStil >= 0) loadsettings();
}

void Info2Edit::alle_setups()
{
    const int16_t art = static_cast<int16_t>(Combo7->currentIndex());
    InfofensterArt = art;
    // Without the hook the choice applies to the current setup alone.
    if (!einstell_hooks::Klicksetup) return;
    // Kept before the first switch so that the last call can return to it. From setup 3 the loop
    // visits 0, 1, 2 and 4 to 9, and the final call goes back to 3.
    const int16_t aktuell = AktSetup;
    core::Quiet([&] {
        for (int16_t s = 0; s <= 9; ++s) {
            if (s == aktuell) continue;
            einstell_hooks::Klicksetup(s, 0);
            // Assigned after each switch, so the value applies to the setup just selected.
            InfofensterArt = art;
        }
        einstell_hooks::Klicksetup(aktuell, 0);
    });
}

void Info2Edit::closeEvent(QCloseEvent* e)
{
    // Merkchart is static and outlives the window, so it is cleared here to end the link to the
    // chart.
    Merkchart = 0;
    QWidget::closeEvent(e);
}

bool Info2Edit::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress)
        for (int k = 1; k <= 10; ++k)
            if (o == Picture1[static_cast<size_t>(k)]) {
                muster_klick(k);
                // The press counts as handled and goes no further to the label.
                return true;
            }
    return QWidget::eventFilter(o, e);
}

void ZeigeInfo2Edit(int16_t stil, int16_t merkchart)
{
    // One editor serves all charts. The pointer turns null when the closed window is deleted, and
    // the next call then builds a new one.
    QPointer<Info2Edit>& f = FormInstanz<Info2Edit>();
    const bool neu = !f;
    if (neu) f = new Info2Edit;
    // Must precede the change of selection, because stil_gewechselt writes the style into the
    // record of the chart named here.
    Info2Edit::Merkchart = merkchart;
    const int16_t s = stilNr(stil);
    if (neu || f->WLCombo1->currentIndex() != s) f->WLCombo1->setCurrentIndex(s);
    // A new box already stands at 0, so choosing style 0 sends no signal and the first load has to
    // be started here. For style 5 the signal has already loaded it, and AktStil is no longer -1.
    if (f->AktStil < 0) f->stil_gewechselt();
    Showup(f);
    f->activateWindow();
}

}  // namespace tix
