/*
 * Builds the dialog that edits the chart-object record in the global GeEditSatz and reports the
 * outcome through further globals. The constructor creates and connects the controls and then lets
 * init() copy the record into them, so GeEditSatz must be filled before a dialog is made. Typed
 * values stay in the controls until an OK path runs okDruck(), where take() reads them back into
 * the record, while a picked colour goes into the record at once. Refused numbers are gathered in
 * a Zahleingabe, and the dialog then stays open. The results have to live in globals because the
 * dialog object is gone when ZeigeGrafikEinstell() returns.
 */
#include "alarms/windows/grafik_einstell.h"

#include "alarms/object_editor.h"
#include "alarms/object_hooks.h"
#include "core/date_texts.h"
#include "core/farbwahl2.h"
#include "core/form_placement.h"
#include "core/number_fields.h"
#include "core/protocol_log.h"
#include "core/runtime/number_text.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tix {

float YOffset = 0;

namespace {

constexpr int kZelle = 14;   // cell size of a palette picture in pixels
constexpr int kRand = 1;     // border between cells
constexpr int32_t kRandFarbe = 0xC0C0C0;

// Red sits in the low byte, the reverse of the usual hex notation: rgb(1, 2, 3) gives 0x030201.
// Each part must be within 0 to 255, since nothing is masked here.
int32_t rgb(int32_t r, int32_t g, int32_t b) { return r | (g << 8) | (b << 16); }
QColor alsQColor(int32_t f) { return QColor(f & 0xFF, (f >> 8) & 0xFF, (f >> 16) & 0xFF); }

// A negative colour means none is set; the empty style sheet lets the label fall back to its
// normal text colour.
QString stil(int32_t f)
{
    return f < 0 ? QString() : QString("color: %1;").arg(alsQColor(f).name());
}

// Runs one step of init() or take() on its own: an exception ends that step only, its text goes to
// Padd2, and the caller carries on with the next control.
void schritt(const char* fehler, const std::function<void()>& fn)
{
    try {
        fn();
    } catch (...) {
        Padd2(fehler);
    }
}

// Draws the picture that PalettenFarbe() later reads by position, so both must use the same cell
// size, border and 14 by 2 layout. Filling with the border colour first leaves the grid lines
// standing between the cells.
QPixmap palettenBild()
{
    const auto& p = GrafikEinstell::Palette();
    QPixmap bild(14 * (kZelle + kRand) + kRand, 2 * (kZelle + kRand) + kRand);
    bild.fill(alsQColor(kRandFarbe));
    QPainter m(&bild);
    for (int i = 0; i < 28; ++i) {
        const int x = kRand + (i % 14) * (kZelle + kRand), y = kRand + (i / 14) * (kZelle + kRand);
        m.fillRect(x, y, kZelle, kZelle, alsQColor(p[static_cast<std::size_t>(i)]));
    }
    return bild;
}

}  // namespace

const std::array<int32_t, 28>& GrafikEinstell::Palette()
{
    static const std::array<int32_t, 28> p = [] {
        // Written as 0xRRGGBB and turned into the red-low order by rgb() below. The position in
        // this table is the cell number in the picture, so moving an entry moves its cell.
        const uint32_t hex[28] = {0x000000, 0x808080, 0x800000, 0x808000, 0x008000, 0x008080, 0x000080,
                                  0x800080, 0x808040, 0x004040, 0x0080FF, 0x004080, 0x4000FF, 0x804000,
                                  0xFFFFFF, 0x4D4D4D, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF,
                                  0xFF00FF, 0xFFFF80, 0x00FF80, 0x80FFFF, 0x8080FF, 0xFF0080, 0xFF8040};
        std::array<int32_t, 28> a{};
        for (std::size_t i = 0; i < 28; ++i)
            a[i] = rgb(static_cast<int32_t>(hex[i] >> 16), static_cast<int32_t>((hex[i] >> 8) & 0xFF), static_cast<int32_t>(hex[i] & 0xFF));
        return a;
    }();
    return p;
}

int32_t GrafikEinstell::PalettenFarbe(int x, int y)
{
    // With 14 pixel cells and 1 pixel borders the step is 15, which makes the picture 211 by 31
    // pixels.
    const int breite = 14 * (kZelle + kRand) + kRand, hoehe = 2 * (kZelle + kRand) + kRand;
    if (x < 0 || y < 0 || x >= breite || y >= hoehe) return -2;
    const int sx = (x - kRand) % (kZelle + kRand), sy = (y - kRand) % (kZelle + kRand);
    // The test against kRand is needed besides the remainders: at x = 0 the remainder is -1, which
    // would pass as a cell. At x = 15 the remainder is 14, the border after the first cell. A
    // border point yields the border colour, not -2.
    if (x < kRand || y < kRand || sx >= kZelle || sy >= kZelle) return kRandFarbe;
    // Example: the point (16, 3) gives row 2 / 15 = 0 and column 15 / 15 = 1, so entry 1.
    const int i = ((y - kRand) / (kZelle + kRand)) * 14 + (x - kRand) / (kZelle + kRand);
    return Palette()[static_cast<std::size_t>(i)];
}

GrafikEinstell::GrafikEinstell(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Einstellung Grafikelement");
    setObjectName("GrafikEinstell");
    auto* haupt = new QVBoxLayout(this);
    schluessel = new QLabel("WP: ");
    haupt->addWidget(schluessel);

    auto* listen = new QGridLayout;
    typ = new QComboBox;
    // The order is fixed by the record: the list index plus 1 is the type number, and the same
    // number is put before each name. A new type can only be appended at the end.
    for (const char* t : {"Linien kurz", "Linien lang", "Text", "Pivot-Linie", "Support 1", "Support 2", "Resistance 1",
                          "Resistance 2", "Depotlinie", "Fibo Wert", "Fibo Wert", "Fibo Zeit", "Rechteck",
                          "Rechteck 50%-Linie", "Fixtext", "Objekt", "Fibo Fanline", "Fibo Arc", "Kelvaron-Order",
                          "Tagesende-Linie", "Waagerechte Quicklinie"})
        typ->addItem(QString::number(typ->count() + 1) + " " + QString::fromUtf8(t));
    alarm = new QComboBox;
    alarm->addItems({"kein Alarm", "Durchbruch n. unten", "Durchbruch n. oben"});
    dicke = new QComboBox;
    for (int i = 0; i <= 10; ++i) dicke->addItem(QString::number(i));
    text = new QComboBox;
    // Editable because the record's text may be something other than the four trade signals, such
    // as a "_STOP" text with its price.
    text->setEditable(true);
    text->addItems({"L/XS", "S/XL", "XL", "XS"});
    fuellung = new QComboBox;
    fuellung->addItems({"ungefüllt", "gefüllt", "Verlauf vert.", "Verlauf vert.symm", "Verlauf horiz.", "Verlauf horiz.symm."});
    einmal = new QCheckBox("1 Alarm und Aus!");
    auto* dickeLabel = new QLabel("&Dicke");
    dickeLabel->setBuddy(dicke);
    listen->addWidget(new QLabel("Typ"), 0, 0);
    listen->addWidget(typ, 1, 0);
    listen->addWidget(new QLabel("Alarm"), 0, 1);
    listen->addWidget(alarm, 1, 1);
    listen->addWidget(dickeLabel, 0, 2);
    listen->addWidget(dicke, 1, 2);
    listen->addWidget(new QLabel("Text"), 2, 0);
    listen->addWidget(text, 3, 0);
    listen->addWidget(einmal, 3, 1);
    listen->addWidget(fuellung, 3, 2);
    haupt->addLayout(listen);

    auto* koord = new QGroupBox("Koordinaten");
    auto* kl = new QGridLayout(koord);
    for (std::size_t i = 0; i < 4; ++i) {
        koordinaten[i] = new QLineEdit;
        kl->addWidget(koordinaten[i], static_cast<int>(i / 2), static_cast<int>(i % 2));
    }
    fang1 = new QPushButton("F");
    fang2 = new QPushButton("&F");
    kl->addWidget(fang1, 0, 2);
    kl->addWidget(fang2, 1, 2);
    yOffset = new QLineEdit("0");
    hoch = new QPushButton("^");
    runter = new QPushButton("v");
    kl->addWidget(new QLabel("Y-Offset:"), 2, 0);
    kl->addWidget(yOffset, 2, 1);
    auto* hr = new QHBoxLayout;
    hr->addWidget(hoch);
    hr->addWidget(runter);
    kl->addLayout(hr, 2, 2);
    haupt->addWidget(koord);

    auto* farben = new QGridLayout;
    farbe1 = new QLabel("&Farbe");
    farbe2 = new QLabel("Farbe2");
    wahl1 = new QPushButton("&?");
    wahl2 = new QPushButton("&?");
    farbe1->setBuddy(wahl1);
    palette1 = new QLabel;
    palette2 = new QLabel;
    for (QLabel* p : {palette1, palette2}) {
        p->setPixmap(palettenBild());
        // With the label exactly as large as its picture, mouse positions in the label are picture
        // positions, as PalettenFarbe() expects.
        p->setFixedSize(p->pixmap().size());
        // A QLabel has no clicked signal, so the releases are caught in eventFilter().
        p->installEventFilter(this);
    }
    farben->addWidget(farbe1, 0, 0);
    farben->addWidget(wahl1, 0, 1);
    farben->addWidget(palette1, 0, 2);
    farben->addWidget(farbe2, 1, 0);
    farben->addWidget(wahl2, 1, 1);
    farben->addWidget(palette2, 1, 2);
    haupt->addLayout(farben);

    auto* schnell = new QHBoxLayout;
    alarmAus = new QPushButton("Alarm AUS");
    alarmAus->setToolTip("Keinen Alarm und keinen Handel auslösen");
    keinHandel = new QPushButton("kein Handel");
    keinHandel->setToolTip("Nur Alarm auslösen aber keinen Handel");
    upLxs = new QPushButton("UP L/XS");
    dnSxl = new QPushButton("DN S/XL");
    up1x = new QPushButton("UP 1x OK");
    dn1x = new QPushButton("DN 1x OK");
    for (QPushButton* b : {alarmAus, keinHandel, upLxs, dnSxl, up1x, dn1x}) schnell->addWidget(b);
    haupt->addLayout(schnell);

    auto* knoepfe = new QHBoxLayout;
    ok = new QPushButton("&OK");
    okZoom = new QPushButton("OK -> &Zoom");
    abbruch = new QPushButton("&Abbruch");
    immerOk = new QPushButton("&immer OK");
    okFang = new QPushButton("OK + Fang");
    for (QPushButton* b : {ok, okZoom, okFang, immerOk, abbruch}) knoepfe->addWidget(b);
    haupt->addLayout(knoepfe);
    for (QPushButton* b : {ok, okZoom, okFang, immerOk, abbruch, alarmAus, keinHandel, upLxs, dnSxl, up1x, dn1x, fang1, fang2,
                           wahl1, wahl2, hoch, runter})
        b->setAutoDefault(false);

    connect(ok, &QPushButton::clicked, this, [this] { okDruck(0); });
    connect(okZoom, &QPushButton::clicked, this, [this] { okDruck(1); });
    connect(abbruch, &QPushButton::clicked, this, [this] { abbruchDruck(); });
    connect(immerOk, &QPushButton::clicked, this, [this] {
        GeImmerOK = -1;
        ZModusWechsel = 0;
        okDruck(0);
    });
    connect(fang1, &QPushButton::clicked, this, [this] {
        zeitSetzen(0, FangZeit1);
        koordinaten[1]->setText(QString::fromStdString(core::Str(FangWert1)));
    });
    connect(fang2, &QPushButton::clicked, this, [this] {
        zeitSetzen(2, FangZeit2);
        koordinaten[3]->setText(QString::fromStdString(core::Str(FangWert2)));
    });
    connect(okFang, &QPushButton::clicked, this, [this] {
        // click() runs the connected handlers before it returns, so both anchors are in the fields
        // when okDruck() reads them.
        fang1->click();
        fang2->click();
        okDruck(0);
    });
    // Taken while typed when the guard takes it; a refused text is named when the lines are moved.
    connect(yOffset, &QLineEdit::textEdited, this, [](const QString& t) {
        if (const core::Zahlpruefung p = core::PruefeZahltext(t.toStdString(), core::zahlbereich::Kurs)) YOffset = static_cast<float>(*p.wert);
    });
    connect(hoch, &QPushButton::clicked, this, [this] { versetze(1); });
    connect(runter, &QPushButton::clicked, this, [this] { versetze(-1); });
    connect(alarmAus, &QPushButton::clicked, this, [this] {
        alarm->setCurrentIndex(0);
        text->setCurrentText("");
    });
    connect(keinHandel, &QPushButton::clicked, this, [this] { text->setCurrentText(""); });
    connect(upLxs, &QPushButton::clicked, this, [this] {
        // The signal text and the alarm direction belong together: "L/XS" goes with index 2, the
        // break upwards, and "S/XL" below with index 1, the break downwards.
        text->setCurrentText("L/XS");
        alarm->setCurrentIndex(2);
    });
    connect(dnSxl, &QPushButton::clicked, this, [this] {
        text->setCurrentText("S/XL");
        alarm->setCurrentIndex(1);
    });
    connect(up1x, &QPushButton::clicked, this, [this] {
        upLxs->click();
        einmal->setChecked(true);
        okDruck(0);
    });
    connect(dn1x, &QPushButton::clicked, this, [this] {
        dnSxl->click();
        einmal->setChecked(true);
        okDruck(0);
    });
    connect(wahl1, &QPushButton::clicked, this, [this] {
        int32_t f = 0;
        FarbWahl(f);
        farbeSetzen(1, f);
    });
    connect(wahl2, &QPushButton::clicked, this, [this] {
        int32_t f = 0;
        FarbWahl(f);
        farbeSetzen(2, f);
    });
    connect(typ, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Types 13 to 15, the two rectangles and the fixed text, are the ones with a fill. The
        // dialog is 444 pixels high for them and 400 for the others.
        const bool flaeche = i + 1 >= 13 && i + 1 <= 15;
        fuellung->setVisible(flaeche);
        setFixedHeight(flaeche ? 3960 / 15 + 180 : 3300 / 15 + 180);
    });

    yOffset->setText(QString::fromStdString(core::Str(YOffset)));
    // Without a first snap value there is nothing to take over, so all three snap buttons are
    // hidden together.
    const bool fang = FangWert1 != 0;
    fang1->setVisible(fang);
    fang2->setVisible(fang);
    okFang->setVisible(fang);
    // Comes last because it needs all the controls in place.
    init();
}

void GrafikEinstell::init()
{
    const GrafikSatz& g = GeEditSatz;
    schritt("F:GE Init", [&] { schluessel->setText(QString::fromStdString("WP: " + g.Schluessel)); });
    schritt("F:GE Init", [&] {
        // The clamp keeps an unlisted type number from selecting no entry: 0 shows type 1 and 30
        // shows type 21, and OK then stores the type shown.
        typ->setCurrentIndex(std::clamp<int>(g.Typ - 1, 0, typ->count() - 1));
        const bool flaeche = g.Typ >= 13 && g.Typ <= 15;
        // Repeated from the signal handler because currentIndexChanged is not sent when the index
        // stays the same, as with type 1, whose index 0 is already current.
        fuellung->setVisible(flaeche);
        setFixedHeight(flaeche ? 3960 / 15 + 180 : 3300 / 15 + 180);
    });
    schritt("F:GE Init", [&] { koordinatenZeigen(); });
    schritt("F:GE Init", [&] { text->setCurrentText(QString::fromStdString(g.Text)); });
    schritt("F:GE Init", [&] {
        // The low two bits are the alarm kind and bit 4 is the once flag: 6 selects index 2 and
        // ticks the box. take() puts them together the same way.
        alarm->setCurrentIndex(g.AlarmBits & 3);
        einmal->setChecked((g.AlarmBits & 4) != 0);
    });
    schritt("F:GE Init", [&] { dicke->setCurrentIndex(std::clamp<int>(g.Dicke, 0, 10)); });
    schritt("F:GE Init", [&] {
        // -1 marks a record without its own colour. The members then keep their -1 and the labels
        // stay unstyled.
        if (g.Farbe == -1) return;
        farbeWert1_ = g.Farbe;
        farbeWert2_ = g.Farbe2;
        farbe1->setStyleSheet(stil(farbeWert1_));
        farbe2->setStyleSheet(stil(farbeWert2_));
    });
    schritt("F:GE Init", [&] { fuellung->setCurrentIndex(std::clamp<int>(g.Fuellung, 0, 5)); });
}

// Every time shown in field 0 or 2 has to come through here, since zeitLesen() compares the field
// with the text noted below. Setting the text directly would make it count as typed.
void GrafikEinstell::zeitSetzen(int feld, double zeit)
{
    // An interval chart's anchor is a day count with the time as its fraction; a tick-anchored
    // object's is a tick number.
    const bool datum = GeEditSatz.TickFaktor == 0 && zeit >= 1;
    const QString t = QString::fromStdString(datum ? DatumZeitS(zeit) : core::Str(zeit));
    koordinaten[static_cast<std::size_t>(feld)]->setText(t);
    zeitGezeigt_[static_cast<std::size_t>(feld)] = t;
    zeitWert_[static_cast<std::size_t>(feld)] = zeit;
}

// Leaves ziel unchanged when the input is refused, so ziel must hold the value in force on entry.
void GrafikEinstell::zeitLesen(int feld, Zahleingabe& e, double& ziel) const
{
    const auto i = static_cast<std::size_t>(feld);
    const QString t = koordinaten[i]->text().trimmed();
    // An untouched field gives back the stored double instead of parsing its text, which would
    // lose whatever part of the time the text does not show. This covers snapped anchors too.
    if (t == zeitGezeigt_[i].trimmed()) {
        ziel = zeitWert_[i];
        return;
    }
    // A tick-anchored object counts its anchors in tick records, any other one in date values.
    const bool tick = GeEditSatz.TickFaktor != 0;
    const std::string name = std::string(tick ? "Tick " : "Tag ") + (feld == 0 ? "1" : "2");
    const std::string text = t.toStdString();
    // "DD.MM.YY hh:mm:ss" (the time may be left out); anything else is a number.
    if (t.count('.') >= 2 || t.contains(':')) {
        std::string ziffern;
        for (const QChar c : t)
            if (c.isDigit()) ziffern += static_cast<char>(c.unicode());
        // Six digits are the least that make a day, month and year: "01.02.24 09:30:00" becomes
        // 010224093000, and "01.02.24" alone is enough. With fewer, as in "9:30", the text goes on
        // to the number check at the end.
        if (ziffern.size() >= 6) {
            if (const std::string grund = DatumZeitTextFehler(ziffern.substr(0, 12)); !grund.empty())
                e.ablehnen(name, text, "ist kein Zeitpunkt", DatumZeitS(ziel));
            else
                ziel = TextZuDatumZeit(ziffern);
            return;
        }
    }
    e.feld(name, text, tick ? core::Zahlbereich{0, core::zahlbereich::Int32.max} : core::zahlbereich::Datum, ziel);
}

// The order of the steps matters: the stop text needs the value, text and alarm bits taken before
// it. Accepted fields are stored even when another one is refused; only the return value tells the
// caller that something was.
bool GrafikEinstell::take()
{
    GrafikSatz& g = GeEditSatz;
    Zahleingabe e;
    schritt("F:in GE Take", [&] { g.Typ = static_cast<int16_t>(typ->currentIndex() + 1); });
    schritt("F:in GE Take", [&] {
        zeitLesen(0, e, g.Zeit1);
        e.feld("Wert 1", koordinaten[1]->text().toStdString(), core::zahlbereich::Kurs, g.Wert1);
        zeitLesen(2, e, g.Zeit2);
        e.feld("Wert 2", koordinaten[3]->text().toStdString(), core::zahlbereich::Kurs, g.Wert2);
    });
    schritt("F:in GE Take", [&] { g.Text = text->currentText().toStdString(); });
    // Example: the break upwards (index 2) with the once box ticked gives 4 + 2 = 6, and without
    // it 2.
    schritt("F:in GE Take", [&] { g.AlarmBits = static_cast<int16_t>(4 * (einmal->isChecked() ? 1 : 0) + alarm->currentIndex()); });
    schritt("F:in GE Take", [&] {
        // A stop line always names the price it stands at.
        if (g.AlarmBits != 0 && g.Text.starts_with("_STOP")) g.Text = "_STOP" + core::Str(g.Wert1);
    });
    schritt("F:in GE Take", [&] { g.Dicke = static_cast<int16_t>(dicke->currentIndex()); });
    schritt("F:in GE Take", [&] {
        // A record still at -1 stays without a colour. Once farbeSetzen() has put the first colour
        // into the record, this test lets both through.
        if (g.Farbe == -1) return;
        g.Farbe = farbeWert1_;
        g.Farbe2 = farbeWert2_;
    });
    schritt("F:in GE Take", [&] { g.Fuellung = static_cast<int16_t>(fuellung->currentIndex()); });
    // Called once at the end, so all refusals of this pass are gathered before they are reported.
    return e.melden();
}

void GrafikEinstell::koordinatenZeigen()
{
    const GrafikSatz& g = GeEditSatz;
    zeitSetzen(0, g.Zeit1);
    koordinaten[1]->setText(QString::fromStdString(core::Str(g.Wert1)));
    zeitSetzen(2, g.Zeit2);
    koordinaten[3]->setText(QString::fromStdString(core::Str(g.Wert2)));
}

void GrafikEinstell::okDruck(int16_t knopf)
{
    // The globals below are written only after everything was accepted, so a refused OK leaves the
    // previous results alone. Redrawing the coordinates shows accepted entries as stored and
    // refused ones with their old values.
    if (!take()) {
        // A refused coordinate: the editor stays open with the values in force.
        koordinatenZeigen();
        return;
    }
    GeAbbruch = 0;
    GeZoomNachOK = knopf;
    GeLetzteEinstellung = GeEditSatz;
    // Has to be set before accept(): a close event arriving while the dialog shuts would otherwise
    // turn this OK into a cancel in closeEvent().
    fertig_ = true;
    accept();
}

void GrafikEinstell::abbruchDruck()
{
    GeAbbruch = -1;
    fertig_ = true;
    reject();
}

void GrafikEinstell::closeEvent(QCloseEvent* e)
{
    // The close box counts as "&Abbruch": the caller never reads a result of an earlier use.
    if (!fertig_) GeAbbruch = -1;
    fertig_ = true;
    QDialog::closeEvent(e);
}

void GrafikEinstell::InitCursor()
{
    // List index 13 is type 14, the 50% line of a rectangle.
    QPushButton* ziel = typ->currentIndex() + 1 == 14 ? ok : okZoom;
    QCursor::setPos(ziel->mapToGlobal(ziel->rect().center()));
}

void GrafikEinstell::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Show events also come when a minimised window is restored; the flag keeps the pointer from
    // being moved again then. The move waits for the first show because the button needs its place
    // on the screen.
    if (gezeigt_) return;
    gezeigt_ = true;
    InitCursor();
}

// Writes the colour to both the member and the record. The member is what take() stores, and the
// record's Farbe must no longer be -1 for take() to store it at all.
void GrafikEinstell::farbeSetzen(int bild, int32_t farbe)
{
    if (bild == 1) {
        farbeWert1_ = farbe;
        GeEditSatz.Farbe = farbe;
        farbe1->setStyleSheet(stil(farbe));
    } else {
        farbeWert2_ = farbe;
        GeEditSatz.Farbe2 = farbe;
        farbe2->setStyleSheet(stil(farbe));
    }
}

void GrafikEinstell::PaletteKlick(int bild, int x, int y)
{
    const int32_t f = PalettenFarbe(x, y);
    // A button pressed on the picture can be released beyond its edge, and the position is then
    // outside; such a release changes no colour.
    if (f == -2) return;
    farbeSetzen(bild, f);
}

bool GrafikEinstell::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonRelease && (o == palette1 || o == palette2)) {
        const auto* m = static_cast<QMouseEvent*>(e);
        PaletteKlick(o == palette1 ? 1 : 2, static_cast<int>(m->position().x()), static_cast<int>(m->position().y()));
        // The release is used up here; other events go on to the base class.
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// richtung is 1 for up and -1 for down. Only the two value fields change: with an offset of 0.5,
// 100 becomes 100.5 or 99.5. The record follows when OK is pressed.
void GrafikEinstell::versetze(float richtung)
{
    // The offset and both values are checked first: a refused one moves nothing.
    Zahleingabe e;
    e.feld("Y-Offset:", yOffset->text().toStdString(), core::zahlbereich::Kurs, YOffset);
    // Working copies, so a shift never writes to the record. They start from the record's values,
    // which stay in place for a field that is refused.
    std::array<float, 2> w{GeEditSatz.Wert1, GeEditSatz.Wert2};
    e.feld("Wert 1", koordinaten[1]->text().toStdString(), core::zahlbereich::Kurs, w[0]);
    e.feld("Wert 2", koordinaten[3]->text().toStdString(), core::zahlbereich::Kurs, w[1]);
    for (float& v : w)
        if (e.alleGenommen() && !core::PruefeZahl(v + richtung * YOffset, core::zahlbereich::Kurs))
            e.ablehnen("Y-Offset:", core::StrTrim(YOffset), "führt aus dem Wertebereich", core::StrTrim(v));
    if (!e.melden()) {
        // Puts the offset in force back into its field; the texts of the two values stay as typed.
        yOffset->setText(QString::fromStdString(core::Str(YOffset)));
        return;
    }
    koordinaten[1]->setText(QString::fromStdString(core::StrTrim(w[0] + richtung * YOffset)));
    koordinaten[3]->setText(QString::fromStdString(core::StrTrim(w[1] + richtung * YOffset)));
}

void ZeigeGrafikEinstell()
{
    // exec() blocks until the dialog is closed, so it can live on the stack. The caller reads
    // GeAbbruch and GeEditSatz afterwards.
    GrafikEinstell d(BoxBesitzer());
    d.exec();
}

}  // namespace tix
