/*
 * Ties the editor of the export jobs, the strip and crop settings and the timed run together in
 * one window over shared globals. The constructor loads the stored settings, fills the fields and
 * only then hooks up the signals. Edits travel back through take() for the job on show and through
 * TakePara() for strip and crop, while merkdaten() gathers the run settings at closing. A
 * one-second timer drives tick(), which counts up to the interval, holds back while a listed
 * window is visible and otherwise calls sofort(). The capture button calls sofort() as well, and
 * that hands a snapshot of the fields to makeit() and shows the resulting log. closeEvent() puts
 * the fields into the globals before it saves them.
 */
#include "addons/pictures/export_window.h"
#include "core/runtime/file_system.h"
#include "core/boxes.h"
#include "core/number_fields.h"
#include "core/runtime/number_guard.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "addons/capture/capture_settings.h"
#include "addons/infowindow2/info2_editor.h"
#include "addons/pictures/export_capture.h"
#include "charts/chart_record.h"
#include "charts/settings/folder_protocol.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/window_arrangement.h"
#include "core/date_texts.h"
#include "core/form_instance.h"
#include "core/input_boxes.h"
#include "core/program_finder.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/error_step.h"
#include "core/runtime/paths.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_trim.h"
#include "core/settings_globals.h"
#include "core/skins.h"
#include "core/text_helpers.h"
#include "core/main_window_face.h"

namespace tix {

// 1 from the constructor until closeEvent() has saved; CaptureTimerSchliessen() does nothing while
// it is 0.
int16_t CaptureFensterOffen = 0;

int32_t capture_intervall_sekunden(int16_t index)
{
    // Same order as the entries added to Combo1, because a list index is looked up here directly.
    static constexpr int32_t kSekunden[] = {5, 10, 20, 30, 60, 120};
    // An index outside 0..5 gives 60, the same interval as index 4, the entry the constructor
    // preselects.
    return index >= 0 && index < 6 ? kSekunden[index] : 60;
}

std::string capture_sperrfenster(const std::string& liste, const std::function<bool(const std::string&)>& sichtbar)
{
    // An empty list or a missing test function holds nothing back.
    if (liste.empty() || !sichtbar) return "";
    std::vector<std::string> teile;
    int16_t anzahl = 0;
    Teile(liste, teile, 10, ";", anzahl);
    // The names are read from index 1 on. The loop is bounded by the reported count, by ten and by
    // the vector's size, so a count larger than the vector cannot read past its end.
    for (int16_t i = 1; i <= std::min<int16_t>(anzahl, 10) && static_cast<size_t>(i) < teile.size(); ++i) {
        const std::string& name = teile[static_cast<size_t>(i)];
        // Empty pieces, as in "A;;B", must be skipped: capture_fenster_sichtbar() compares
        // beginnings, and an empty name is the beginning of any caption, so one stray semicolon
        // would block the export.
        if (!name.empty() && sichtbar(name)) return name;
    }
    return "";
}

bool capture_fenster_sichtbar(const std::string& name)
{
    const std::string klein = core::Cp1252Lower(name);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        // rfind with start position 0 can match only at the very beginning, so this is a prefix
        // test: "chart" finds "Chart1 DAX" but not "Mein Chart".
        if (core::Cp1252Lower(w->windowTitle().toStdString()).rfind(klein, 0) == 0) return true;
    }
    // Reached only when no visible top-level window of this program matched.
    return FindeFenster(0, name) != 0;
}

namespace {
QString ex_zahl(int32_t v) { return QString::fromStdString(core::Str(v)); }
// A size or margin field through the number guard: one it refuses keeps the value in force,
// which the field shows again, and is named in the take-over's one notice.
template <typename T>
void ex_wert(Zahleingabe& e, const std::string& name, QLineEdit* t, T& ziel, const core::Zahlbereich& b)
{
    e.feld(name, t, b, ziel);
}
// Zero is a permitted value: a job width of 0 makes groessen_anwenden() leave that chart's size
// alone.
constexpr core::Zahlbereich kExPixel{0, 32767, true};
// Gives the text exactly n bytes, filled up with spaces or cut off: "H" with n = 3 becomes "H" and
// two spaces. ShowPara() trims the filling away again.
std::string ex_feld(const QLineEdit* t, size_t n)
{
    std::string s = t->text().toStdString();
    s.resize(n, ' ');
    return s;
}
}  // namespace

CaptureTimer::CaptureTimer(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("CaptureTimer");
    setWindowTitle("Grafik Export");
    // Closing destroys the window, so what must outlast it has to be in the globals by the end of
    // closeEvent(). The QPointer behind ZeigeCaptureTimer() then turns null and the next call
    // builds a new window.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    auto* haupt = new QHBoxLayout(this);

    auto* frame1 = new QGroupBox(this);
    auto* g1 = new QGridLayout(frame1);
    List1 = new QListWidget(frame1);
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    g1->addWidget(List1, 0, 0, 1, 4);
    Text2 = new QLineEdit(frame1);
    Text3 = new QLineEdit(frame1);
    Text4 = new QLineEdit(frame1);
    Text5 = new QLineEdit(frame1);
    g1->addWidget(new QLabel("Filename:", frame1), 1, 0);
    g1->addWidget(Text2, 1, 1, 1, 3);
    g1->addWidget(new QLabel("Header:", frame1), 2, 0);
    g1->addWidget(Text3, 2, 1, 1, 3);
    g1->addWidget(new QLabel("Breite/Höhe:", frame1), 3, 0);
    g1->addWidget(Text4, 3, 1);
    g1->addWidget(Text5, 3, 2);
    const char* varianten[] = {"A) Original", "B) Header", "C) Ausschnitt"};
    // The array index is the bit number in CaptureSatz::Varianten: A is 1, B is 2, C is 4.
    for (int i = 0; i < 3; ++i) g1->addWidget(Check7[static_cast<size_t>(i)] = new QCheckBox(varianten[i], frame1), 4 + i, 0, 1, 2);
    // The range fields start at 1 and 30 each time the window is built; they are not filled from
    // the settings.
    Text6 = new QLineEdit("1", frame1);
    Text7 = new QLineEdit("30", frame1);
    g1->addWidget(new QLabel("von/bis", frame1), 7, 0);
    g1->addWidget(Text6, 7, 1);
    g1->addWidget(Text7, 7, 2);
    Command4 = new QPushButton("alle Charts so einstellen", frame1);
    Command4->setToolTip("Stellt Header sowie Breite/Höhe gleich ein");
    g1->addWidget(Command4, 8, 0, 1, 3);
    Command7[0] = new QPushButton("alle aus", frame1);
    Command7[1] = new QPushButton("alle an", frame1);
    Command8 = new QPushButton("alle an/aus", frame1);
    g1->addWidget(Command7[0], 9, 0);
    g1->addWidget(Command7[1], 9, 1);
    g1->addWidget(Command8, 9, 2);
    haupt->addWidget(frame1);

    auto* frame4 = new QGroupBox(this);
    auto* g4 = new QGridLayout(frame4);
    Check5 = new QCheckBox("Uhrzeit im Header A) und B)", frame4);
    Check8 = new QCheckBox("echten Fenstertext verwenden", frame4);
    g4->addWidget(Check5, 0, 0, 1, 2);
    g4->addWidget(Check8, 1, 0, 1, 2);
    g4->addWidget(new QLabel("A) Originalvariante", frame4), 2, 0, 1, 2);
    g4->addWidget(new QLabel("B) Header Variante", frame4), 3, 0, 1, 2);
    Text13 = new QLineEdit("H", frame4);
    Text12 = new QLineEdit("K", frame4);
    const QString tipp = "Dieser Buchstabe wird dem Dateinamen vorangestellt bei Austausch der Headerleiste";
    Text13->setToolTip(tipp);
    Text12->setToolTip(tipp);
    g4->addWidget(new QLabel("Dateinamen Prefix", frame4), 4, 0);
    g4->addWidget(Text13, 4, 1);
    Text9 = new QLineEdit("6", frame4);
    Text10 = new QLineEdit("20", frame4);
    g4->addWidget(new QLabel("Rahmenbreite", frame4), 5, 0);
    g4->addWidget(Text9, 5, 1);
    g4->addWidget(new QLabel("Leistenhöhe", frame4), 6, 0);
    g4->addWidget(Text10, 6, 1);
    g4->addWidget(new QLabel("Zeichensatz", frame4), 7, 0);
    Picture4 = new QLabel(frame4);
    Picture4->setFixedSize(150, 24);
    // A QLabel has no clicked signal, so eventFilter() catches the mouse press that opens the font
    // choice.
    Picture4->installEventFilter(this);
    g4->addWidget(Picture4, 7, 1);
    g4->addWidget(new QLabel("C) Ausschnitt-Variante", frame4), 8, 0, 1, 2);
    g4->addWidget(new QLabel("Dateinamen Prefix", frame4), 9, 0);
    g4->addWidget(Text12, 9, 1);
    const char* raender[] = {"Pixel oben weg", "Pixel unten weg", "Pixel links weg", "Pixel rechts weg"};
    const char* vorgaben[] = {"28", "4", "4", "4"};
    for (int i = 0; i < 4; ++i) {
        Text11[static_cast<size_t>(i)] = new QLineEdit(vorgaben[i], frame4);
        g4->addWidget(new QLabel(raender[i], frame4), 10 + i, 0);
        g4->addWidget(Text11[static_cast<size_t>(i)], 10 + i, 1);
    }
    Command10 = new QPushButton("Änderungen übernehmen", frame4);
    g4->addWidget(Command10, 14, 0, 1, 2);
    g4->setRowStretch(15, 1);
    haupt->addWidget(frame4);

    auto* frame2 = new QGroupBox(this);
    auto* g2 = new QGridLayout(frame2);
    Check1 = new QCheckBox("Timer AKTIV", frame2);
    Combo1 = new QComboBox(frame2);
    Label5 = new QLabel(frame2);
    Label7 = new QLabel(frame2);
    g2->addWidget(Check1, 0, 0);
    g2->addWidget(Combo1, 0, 1);
    g2->addWidget(Label5, 0, 2);
    g2->addWidget(Label7, 1, 0, 1, 3);
    Option1 = new QRadioButton("alle auf einmal", frame2);
    Option2 = new QRadioButton("nacheinander", frame2);
    Option1->setChecked(true);
    g2->addWidget(Option1, 2, 0);
    g2->addWidget(Option2, 2, 1);
    Check2 = new QCheckBox("Set Focus", frame2);
    Check3 = new QCheckBox("VELTRAX immer OBEN", frame2);
    g2->addWidget(Check2, 3, 0);
    g2->addWidget(Check3, 3, 1);
    Check4 = new QCheckBox("kein Export wenn Fenster:", frame2);
    Text8 = new QLineEdit(frame2);
    g2->addWidget(Check4, 4, 0);
    g2->addWidget(Text8, 4, 1, 1, 2);
    const char* formate[] = {"BMP", "GIF", "JPG"};
    auto* fz = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) fz->addWidget(WLCheck1[static_cast<size_t>(i)] = new QCheckBox(formate[i], frame2));
    Text14 = new QLineEdit("70", frame2);
    Text14->setMaximumWidth(50);
    fz->addWidget(Text14);
    g2->addLayout(fz, 5, 0, 1, 3);
    WLCheck2 = new QCheckBox("Dateinamen bestätigen", frame2);
    g2->addWidget(WLCheck2, 6, 0, 1, 2);
    Text1 = new QLineEdit("C:\\", frame2);
    Command3 = new QPushButton("&?", frame2);
    g2->addWidget(new QLabel("Zielordner:", frame2), 7, 0);
    g2->addWidget(Text1, 7, 1);
    g2->addWidget(Command3, 7, 2);
    Command1 = new QPushButton("Sofort Capture", frame2);
    Command9 = new QPushButton("1 Minute Ruhe !", frame2);
    Command5 = new QPushButton("Größen jetzt anwenden", frame2);
    Command6 = new QPushButton("Default", frame2);
    Command2 = new QPushButton("&X", frame2);
    g2->addWidget(Command1, 8, 0);
    g2->addWidget(Command9, 8, 1);
    g2->addWidget(Command5, 9, 0);
    g2->addWidget(Command6, 9, 1);
    g2->addWidget(Command2, 9, 2);
    List2 = new QListWidget(frame2);
    g2->addWidget(List2, 10, 0, 1, 3);
    haupt->addWidget(frame2);
    Timer1 = new QTimer(this);
    // Sekunden counts ticks, so the interval is right only while one tick lasts one second.
    Timer1->setInterval(1000);

    // Opening, in its order.
    AktEintrag = -1;
    Hasinitskin = true;
    core::Quiet([this] { Initskin(); });
    // Has to come before anything below that reads CaptureTabelle, CapturePara or the other
    // Capture globals, starting with the test of the first job's name.
    LoadCaptureData();
    CaptureFensterOffen = 1;
    // An empty base name in job 0 is taken as the sign of a table without names, which then gets
    // the default ones.
    if (CaptureTabelle[0].Basisname.empty()) NamenFestlegen();
    Combo1->addItems({"5 Sekunden", "10 Sekunden", "20 Sekunden", "30 Sekunden", "60 Sekunden", "120 Sekunden"});
    Combo1->setCurrentIndex(4);
    // The row number is the job number: 0 and 1 here, 2..31 the charts, 32..36 the Dododeru
    // windows. Those 37 rows must match kExportEintraege, because optionen() and merkdaten() call
    // item(i) for each of them without a null test.
    List1->addItems({"Aktives Fenster", "Aktives VELTRAX-Fenster"});
    for (int i = 1; i <= 30; ++i) List1->addItem(QString("Chart%1").arg(i));
    for (int i = 1; i <= 5; ++i) List1->addItem(QString("Dododeru%1").arg(i));
    zeige_job(0);

    connect(Timer1, &QTimer::timeout, this, [this] { tick(); });
    connect(Check1, &QCheckBox::clicked, this, [this] { timer_klick(); });
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] {
        const core::Zahlpruefung p = core::PruefeZahltext(Combo1->currentText().toStdString(), core::zahlbereich::Int32);
        Intervall = p ? static_cast<int32_t>(*p.wert) : Intervall;
        Sekunden = 0;
    });
    connect(Command1, &QPushButton::clicked, this, [this] {
        // What the editor shows belongs to its job before the run, as before the timer's: the
        // variant just ticked would be missing from it.
        take();
        // The button's capture that wrote nothing says why (the timer's runs stay quiet).
        const ExportOptionen o = optionen();
        const std::size_t vorher = zustand_.log.size();
        sofort();
        if (zustand_.log.size() != vorher) return;
        bool gewaehlt = false, variante = false, name = false;
        for (int i = 0; i < kExportEintraege; ++i) {
            if (!o.gewaehlt[static_cast<size_t>(i)]) continue;
            gewaehlt = true;
            const CaptureSatz& job = CaptureTabelle[static_cast<size_t>(i)];
            variante = variante || job.Varianten != 0;
            name = name || !core::Trim(job.Basisname).empty();
        }
        // The first condition that applies names the reason, from the general to the particular.
        // With a window selected, a format ticked and the folder present, but Varianten 0 in the
        // selected jobs, the notice speaks of the missing variant. The last text is what remains
        // when none of the tested causes fits.
        const std::string warum = !gewaehlt                         ? "kein Fenster in der Liste gewählt"
                                  : o.formate == 0                  ? "kein Bildformat (BMP, GIF, JPG) angekreuzt"
                                  : !core::fs::IsDir(o.zielordner) ? "den Zielordner " + o.zielordner + " gibt es nicht"
                                  : !variante                       ? "für das gewählte Fenster ist keine Variante (A, B, C) angekreuzt"
                                  : !name                           ? "das gewählte Fenster hat keinen Dateinamen"
                                                                    : "das gewählte Fenster ist nicht offen";
        Hinweis("Es wurde keine Bilddatei geschrieben: " + warum + ".", 0);
    });
    // Pushes the counter back instead of stopping the timer. At Sekunden 10 of 30 it becomes -50,
    // so 80 more ticks pass before the next run; further clicks add up.
    connect(Command9, &QPushButton::clicked, this, [this] { Sekunden -= 60; });
    // Takes effect on the main window at once and is remembered in the global for the next
    // opening.
    connect(Check3, &QCheckBox::clicked, this, [](bool an) {
        CaptureImmerOben = an ? 1 : 0;
        if (QWidget* m = HauptfensterWidget()) fenster_topmost(m, an);
    });
    connect(Check4, &QCheckBox::clicked, this, [](bool an) { CaptureFensterSperre = an ? 1 : 0; });
    connect(Text8, &QLineEdit::textChanged, this, [](const QString& t) { CaptureSperrFenster = t.toStdString(); });
    connect(Check5, &QCheckBox::clicked, this, [](bool an) { CaptureUhrzeit = an ? 1 : 0; });
    // take() must run first: it writes the fields to the job in AktEintrag, and zeige_job() then
    // changes AktEintrag and overwrites the fields.
    connect(List1, &QListWidget::itemClicked, this, [this] {
        take();
        zeige_job(List1->currentRow());
    });
    connect(Command7[0], &QPushButton::clicked, this, [this] { alle_waehlen(false); });
    connect(Command7[1], &QPushButton::clicked, this, [this] { alle_waehlen(true); });
    // The switch starts at 0, so the first click selects the whole list and the second clears it.
    // It does not follow the two buttons "alle aus" and "alle an" or single clicks.
    connect(Command8, &QPushButton::clicked, this, [this] {
        umschalter_ = static_cast<int16_t>(1 - umschalter_);
        alle_waehlen(umschalter_ == 1);
    });
    connect(Command4, &QPushButton::clicked, this, [this] { alle_charts_einstellen(); });
    // Sets "von" back to 1 as soon as either number is outside 1..30 or "von" exceeds "bis": with
    // "bis" at 10, entering 12 gives 1. The setText() re-enters this handler, which ends there
    // because QLineEdit sends no signal for an unchanged text.
    connect(Text6, &QLineEdit::textChanged, this, [this] {
        const core::Zahlpruefung v = core::PruefeZahltext(Text6->text().toStdString(), {1, 30});
        const core::Zahlpruefung b = core::PruefeZahltext(Text7->text().toStdString(), {1, 30});
        if (!(v && b && *v.wert <= *b.wert)) Text6->setText("1");
    });
    connect(Text7, &QLineEdit::textChanged, this, [this] {
        if (!core::PruefeZahltext(Text7->text().toStdString(), {1, 30})) Text7->setText("30");
    });
    connect(Command5, &QPushButton::clicked, this, [this] { groessen_anwenden(); });
    // The job has to be shown again, otherwise the next take() would write the old name from the
    // field over the new default.
    connect(Command6, &QPushButton::clicked, this, [this] {
        NamenFestlegen();
        zeige_job(AktEintrag);
    });
    connect(Command10, &QPushButton::clicked, this, [this] { TakePara(); });
    connect(Command3, &QPushButton::clicked, this, [this] {
        // The choice comes back in OrdnerWahl; when that is empty the target field stays as it
        // was.
        core::Quiet([] { ZeigeOrdnerwahl(); });
        if (!OrdnerWahl.empty()) Text1->setText(QString::fromStdString(OrdnerWahl + "\\"));
    });
    connect(Command2, &QPushButton::clicked, this, [this] { close(); });
    // Clears the display only. The log itself stays in zustand_, and the next run fills the list
    // from it again.
    connect(List2, &QListWidget::itemDoubleClicked, this, [this] { List2->clear(); });

    Text1->setText(QString::fromStdString(CaptureZielordner));
    // A stored index outside 0..5 falls back to entry 4, "60 Sekunden".
    Combo1->setCurrentIndex(CaptureIntervall >= 0 && CaptureIntervall < 6 ? CaptureIntervall : 4);
    Intervall = capture_intervall_sekunden(static_cast<int16_t>(Combo1->currentIndex()));
    (CaptureAlleAufEinmal != 0 ? Option1 : Option2)->setChecked(true);
    for (int i = 0; i < 3; ++i) WLCheck1[static_cast<size_t>(i)]->setChecked((CaptureFormate & (1 << i)) != 0);
    // Loaded here because ShowPara() does not fill this field, although TakePara() reads it.
    Text14->setText(ex_zahl(CapturePara.JpegQualitaet));
    Check2->setChecked(CaptureSetFocus != 0);
    for (int e : CaptureAuswahlEintraege(CaptureAuswahl))
        if (e >= 0 && e < List1->count()) List1->item(e)->setSelected(true);
    Check5->setChecked(CaptureUhrzeit != 0);
    Check4->setChecked(CaptureFensterSperre != 0);
    Text8->setText(QString::fromStdString(CaptureSperrFenster));
    Check1->setChecked(CaptureTimerAktiv != 0);
    // setChecked() does not emit clicked, so the handler is called by hand to start the timer and
    // colour the window. Its take() finds the fields already filled by zeige_job(0) and so writes
    // job 0 back to itself.
    if (CaptureTimerAktiv != 0) timer_klick();
    Check3->setChecked(CaptureImmerOben != 0);
    if (QWidget* m = HauptfensterWidget()) core::Quiet([&] { fenster_topmost(m, CaptureImmerOben != 0); });
    ShowPara();
}

CaptureTimer::~CaptureTimer() = default;

void CaptureTimer::Initskin() { MachSkin(this, 0); }

// Counterpart of TakePara(). The font has no input field of its own, so its values go into the
// private members, from which the sample is drawn and TakePara() later reads them.
void CaptureTimer::ShowPara()
{
    const CaptureParaSatz& p = CapturePara;
    Check8->setChecked(p.EchterFenstertext != 0);
    Text13->setText(QString::fromStdString(core::Trim(p.HeaderPrefix)));
    Text12->setText(QString::fromStdString(core::Trim(p.AusschnittPrefix)));
    Text9->setText(ex_zahl(p.Rahmenbreite));
    Text10->setText(ex_zahl(p.Leistenhoehe));
    schrift_ = core::Trim(p.Zeichensatz);
    groesse_ = p.Schriftgroesse;
    fett_ = p.Fett != 0;
    hinter_ = p.Hintergrund;
    vorder_ = p.Textfarbe;
    // Needs the five members set just above, since it draws from them.
    muster_malen();
    const int32_t raender[] = {p.ObenWeg, p.UntenWeg, p.LinksWeg, p.RechtsWeg};
    for (size_t i = 0; i < 4; ++i) Text11[i]->setText(ex_zahl(raender[i]));
}

// The number fields share one Zahleingabe, so several refused entries lead to a single notice at
// the end. A refused field keeps its old value while the others are still taken over.
void CaptureTimer::TakePara()
{
    CaptureParaSatz& p = CapturePara;
    p.EchterFenstertext = Check8->isChecked() ? 1 : 0;
    p.HeaderPrefix = ex_feld(Text13, 3);
    p.AusschnittPrefix = ex_feld(Text12, 3);
    Zahleingabe e;
    ex_wert(e, "Rahmenbreite", Text9, p.Rahmenbreite, kExPixel);
    ex_wert(e, "Leistenhöhe", Text10, p.Leistenhoehe, kExPixel);
    std::string s = schrift_;
    // Stored at a fixed 20 characters; ShowPara() trims the filling before the name is used as a
    // font.
    s.resize(20, ' ');
    p.Zeichensatz = s;
    p.Schriftgroesse = groesse_;
    // True is stored as -1 here but as 1 for EchterFenstertext, so readers should test against 0,
    // as ShowPara() does.
    p.Fett = fett_ ? int16_t{-1} : int16_t{0};
    p.Hintergrund = hinter_;
    p.Textfarbe = vorder_;
    const char* raender[] = {"Pixel oben weg", "Pixel unten weg", "Pixel links weg", "Pixel rechts weg"};
    int32_t* weg[] = {&p.ObenWeg, &p.UntenWeg, &p.LinksWeg, &p.RechtsWeg};
    for (std::size_t i = 0; i < 4; ++i) ex_wert(e, raender[i], Text11[i], *weg[i], kExPixel);
    // The quality is limited to 0..100 as it always was; only a text that is no number is refused.
    int32_t qualitaet = p.JpegQualitaet;
    // Read as a 32-bit number and limited before it is narrowed: 40000 becomes 100 and -5 becomes
    // 0, where narrowing first could turn a large entry into a negative one.
    if (e.feld("JPEG-Qualität", Text14, core::zahlbereich::Int32, qualitaet))
        p.JpegQualitaet = static_cast<int16_t>(std::clamp(qualitaet, 0, 100));
    e.melden();
}

void CaptureTimer::muster_malen()
{
    Picture4->setPixmap(schriftmuster(Picture4->size(), {hinter_, vorder_, schrift_, groesse_, fett_}, "TEST12345", 0, false));
}

// The dialog gets the current values in w and leaves its result there. TakePara() afterwards
// stores more than the font: pending edits in the strip, crop and quality fields are taken over
// too.
void CaptureTimer::schrift_klick()
{
    FarbSchrift w{hinter_, vorder_, schrift_, groesse_, fett_};
    ZeigeGibFontColor(w);
    schrift_ = w.schrift.substr(0, 20);
    fett_ = w.fett;
    groesse_ = w.groesse;
    hinter_ = w.hinter;
    vorder_ = w.vorder;
    muster_malen();
    TakePara();
}

// Collects the run settings for SaveCaptureData(). The job on show and the strip and crop values
// are not included; closeEvent() fetches those through take() and TakePara().
void CaptureTimer::merkdaten()
{
    CaptureZielordner = Text1->text().toStdString();
    CaptureIntervall = static_cast<int16_t>(Combo1->currentIndex());
    CaptureAlleAufEinmal = Option1->isChecked() ? 1 : 0;
    CaptureFormate = optionen().formate;
    CaptureSetFocus = Check2->isChecked() ? 1 : 0;
    // A text that is no number silently keeps the old quality; the notice about it comes from
    // TakePara().
    if (const core::Zahlpruefung q = core::PruefeZahltext(Text14->text().toStdString(), core::zahlbereich::Int32))
        CapturePara.JpegQualitaet = static_cast<int16_t>(std::clamp(*q.wert, 0.0, 100.0));
    std::vector<int> gewaehlt;
    for (int i = 0; i < kExportEintraege; ++i)
        if (List1->item(i)->isSelected()) gewaehlt.push_back(i);
    CaptureAuswahl = CaptureAuswahlAus(gewaehlt);
}

// Writes the editor's fields to the job in AktEintrag. Must run before another job is shown or a
// run starts, because makeit() gets no job data from optionen(). With no job shown (-1) nothing
// happens.
void CaptureTimer::take()
{
    if (AktEintrag < 0 || AktEintrag >= kCaptureJobs) return;
    CaptureSatz& j = CaptureTabelle[static_cast<size_t>(AktEintrag)];
    j.Basisname = Text2->text().toStdString();
    j.Header = Text3->text().toStdString();
    Zahleingabe e;
    ex_wert(e, "Breite", Text4, j.Breite, kExPixel);
    ex_wert(e, "Höhe", Text5, j.Hoehe, kExPixel);
    // One bit per variant, so A and C ticked give 1 + 4 = 5.
    j.Varianten = (Check7[0]->isChecked() ? 1 : 0) + (Check7[1]->isChecked() ? 2 : 0) + (Check7[2]->isChecked() ? 4 : 0);
    // True means that the numbers were accepted. After a refusal the two fields are set back to
    // the sizes in force.
    if (e.melden()) return;
    Text4->setText(ex_zahl(j.Breite));
    Text5->setText(ex_zahl(j.Hoehe));
}

// Overwrites the fields without saving them, so a caller that wants to keep edits calls take()
// first. A number outside the table leaves the editor and AktEintrag unchanged.
void CaptureTimer::zeige_job(int eintrag)
{
    if (eintrag < 0 || eintrag >= kCaptureJobs) return;
    AktEintrag = static_cast<int16_t>(eintrag);
    const CaptureSatz& j = CaptureTabelle[static_cast<size_t>(eintrag)];
    Text2->setText(QString::fromStdString(j.Basisname));
    Text3->setText(QString::fromStdString(j.Header));
    Text4->setText(ex_zahl(j.Breite));
    Text5->setText(ex_zahl(j.Hoehe));
    for (size_t b = 0; b < 3; ++b) Check7[b]->setChecked((j.Varianten & (1 << b)) != 0);
}

void CaptureTimer::alle_waehlen(bool an)
{
    // Selecting from code does not emit itemClicked, so the editor stays on its job.
    for (int i = 0; i < List1->count(); ++i) List1->item(i)->setSelected(an);
}

void CaptureTimer::alle_charts_einstellen()
{
    // Nothing changes for a number the guard refuses.
    Zahleingabe e;
    int32_t von = 1, bis = 30, breite = 0, hoehe = 0;
    // The sizes start from the job on show, the values in force for these fields should the guard
    // refuse an entry.
    if (AktEintrag >= 0 && AktEintrag < kCaptureJobs) {
        breite = CaptureTabelle[static_cast<size_t>(AktEintrag)].Breite;
        hoehe = CaptureTabelle[static_cast<size_t>(AktEintrag)].Hoehe;
    }
    ex_wert(e, "von", Text6, von, {1, 30, true});
    ex_wert(e, "bis", Text7, bis, {1, 30, true});
    ex_wert(e, "Breite", Text4, breite, kExPixel);
    ex_wert(e, "Höhe", Text5, hoehe, kExPixel);
    // The numbers are still in local variables at this point, so leaving here keeps the table
    // untouched.
    if (!e.melden()) return;
    const int32_t varianten = (Check7[0]->isChecked() ? 1 : 0) + (Check7[1]->isChecked() ? 2 : 0) + (Check7[2]->isChecked() ? 4 : 0);
    // Chart n is table entry n + 1: "von" 3 and "bis" 5 change entries 4 to 6. Header, size and
    // variants are copied but not Basisname, because jobs with the same name would write to the
    // same files.
    for (int32_t i = von + 1; i <= bis + 1 && i < kCaptureJobs; ++i) {
        if (i < 2) continue;
        CaptureSatz& j = CaptureTabelle[static_cast<size_t>(i)];
        j.Header = Text3->text().toStdString();
        j.Breite = breite;
        j.Hoehe = hoehe;
        j.Varianten = varianten;
    }
}

// Works from the table, so a size typed into the editor counts once take() has stored it.
void CaptureTimer::groessen_anwenden()
{
    for (int16_t n = 1; n <= kChartFensterMax; ++n) {
        const CaptureSatz& j = CaptureTabelle[static_cast<size_t>(n + 1)];
        Chart1* f = ChartForm[static_cast<size_t>(n)];
        // Skips charts that are not loaded and jobs whose width is 0.
        if (ChartGeladen[static_cast<size_t>(n)] == 0 || f == nullptr || j.Breite == 0) continue;
        // The position is passed on unchanged. The size is multiplied by 15 for Move(), so 640 by
        // 480 becomes 9600 by 7200.
        core::Quiet([&] { f->Move(f->Left(), f->Top(), j.Breite * 15, j.Hoehe * 15); });
    }
}

// Copies the fields as they are now, so a run does not read the widgets itself. Job names, sizes
// and variants are not part of it.
ExportOptionen CaptureTimer::optionen() const
{
    ExportOptionen o;
    o.zielordner = core::StoredToPath(Text1->text().toStdString());
    o.alleAufEinmal = Option1->isChecked();
    for (int i = 0; i < kExportEintraege; ++i) o.gewaehlt[static_cast<size_t>(i)] = List1->item(i)->isSelected();
    // Bit i stands for box i: BMP and JPG ticked give 1 | 4 = 5, the coding CaptureFormate also
    // uses.
    for (int i = 0; i < 3; ++i)
        if (WLCheck1[static_cast<size_t>(i)]->isChecked()) o.formate = static_cast<int16_t>(o.formate | (1 << i));
    if (WLCheck2->isChecked())
        o.namenBestaetigen = [](const std::string& vorgabe) { return EingabeBox("Dateiname", "Namen bestätigen", vorgabe); };
    return o;
}

// Starts or stops the timer according to the box; green shows it running, grey stopped. Starting
// sets the counter to 0, which also ends a pause set with "1 Minute Ruhe !".
void CaptureTimer::timer_klick()
{
    take();
    QPalette pal = palette();
    if (Check1->isChecked()) {
        Sekunden = 0;
        const core::Zahlpruefung p = core::PruefeZahltext(Combo1->currentText().toStdString(), core::zahlbereich::Int32);
        Intervall = p ? static_cast<int32_t>(*p.wert) : Intervall;
        Timer1->start(1000);
        pal.setColor(QPalette::Window, QColor(0, 255, 0));
    } else {
        Timer1->stop();
        pal.setColor(QPalette::Window, QColor(192, 192, 192));
    }
    setPalette(pal);
}

// Counts first and compares afterwards, so with an interval of 5 the fifth tick starts the run.
void CaptureTimer::tick()
{
    ++Sekunden;
    Label5->setText(QString::fromStdString(core::Str(Intervall - Sekunden)));
    // Removes the last abort message each second; it comes back at once if the blocking window is
    // still there.
    Label7->clear();
    if (Sekunden < Intervall) return;
    if (Check4->isChecked() && !Text8->text().isEmpty()) {
        const std::string name = capture_sperrfenster(Text8->text().toStdString(), capture_fenster_sichtbar);
        if (!name.empty()) {
            Padd2("Fenster " + name + " gefunden - Capture Abbruch");
            Label7->setText(QString::fromStdString(ZeitHMS(core::clock::Now()) + "Fenster " + name + "gefunden - Abbruch"));
            // Sekunden is left as it is, so the next tick tests again and the export starts in the
            // first second without a blocking window. Until then the remaining time on display
            // goes below zero.
            return;
        }
    }
    sofort();
}

// One run, for the timer and the button alike. The test for blocking windows is in tick(), so the
// button captures in spite of them.
void CaptureTimer::sofort()
{
    QWidget* m = HauptfensterWidget();
    if (m != nullptr && m->isMinimized()) {
        Padd2("Kein Capture weil minimiert !");
        // A minimised main window costs a whole interval, unlike a blocking window, which is
        // tested again each second.
        Sekunden = 0;
        return;
    }
    if (Check2->isChecked()) {
        showMinimized();
        if (m != nullptr) {
            // Tested again although a minimised main window has already led to the return above:
            // this covers its state after showMinimized().
            if (m->isMinimized()) m->showNormal();
            m->activateWindow();
        }
    }
    if (m != nullptr) core::Quiet([&] { fenster_topmost(m, true); });
    ExportSetFocus = Check2->isChecked();
    // The same zustand_ goes into each run, so NaechsterEintrag lets "nacheinander" continue after
    // the last exported entry. It lasts as long as this window.
    makeit(optionen(), zustand_);
    List2->clear();
    for (const std::string& z : zustand_.log) List2->addItem(QString::fromStdString(z));
    // Set after the run, so the next interval counts from its end; a capture by button restarts
    // the countdown too.
    Sekunden = 0;
}

bool CaptureTimer::eventFilter(QObject* o, QEvent* e)
{
    if (o == Picture4 && e->type() == QEvent::MouseButtonPress) {
        schrift_klick();
        // The press counts as handled and does not reach the label.
        return true;
    }
    return QWidget::eventFilter(o, e);
}

// The timer stops first so that no new run starts during saving. The three take-overs must come
// before SaveCaptureData(), because they bring the fields into the globals. Unchecked or checked,
// the timer box is remembered, and a checked one starts the timer again at the next opening.
void CaptureTimer::closeEvent(QCloseEvent* e)
{
    Timer1->stop();
    CaptureTimerAktiv = Check1->isChecked() ? 1 : 0;
    merkdaten();
    take();
    TakePara();
    SaveCaptureData();
    CaptureFensterOffen = 0;
    QWidget::closeEvent(e);
}

void ZeigeCaptureTimer()
{
    // One shared pointer per form class, so a second call brings up the open window instead of
    // building another with its own timer.
    QPointer<CaptureTimer>& f = FormInstanz<CaptureTimer>();
    if (!f) f = new CaptureTimer;
    Showup(f);
}

void CaptureTimerSchliessen()
{
    if (CaptureFensterOffen == 0) return;
    QPointer<CaptureTimer>& f = FormInstanz<CaptureTimer>();
    // close() runs closeEvent(), which does the saving; deleting the window directly would skip
    // it.
    if (f) f->close();
}

}  // namespace tix
