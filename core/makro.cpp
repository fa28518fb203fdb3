#include "core/makro.h"

#include "core/runtime/number_text.h"
#include "core/toolbars.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace tix {
namespace {

void mkNumbered(std::vector<std::string>& names, const std::string& vor, int von, int bis, const std::string& nach)
{
    for (int n = von; n <= bis; ++n) names.push_back(vor + core::Str(static_cast<int16_t>(n)) + nach);
}

void mkAdd(std::vector<std::string>& names, std::initializer_list<const char*> list)
{
    for (const char* n : list) names.emplace_back(n);
}

std::vector<std::string> mkBuildNames()
{
    std::vector<std::string> n;
    mkNumbered(n, "Chart", 1, 10, " anzeigen");
    mkAdd(n, {"Protokollfenster zeigen", "Chart zurück stark", "Chart zurück schwach", "Chart vorwärts stark",
              "Chart vorwärts schwach", "Chart weiter", "Chart enger", "Chart aktuell", "Chart einstellen",
              "Chart Skalareset", "Chart drucken", "Chartfenster groß", "Chartfenster normal",
              "Chartfenster iconisieren", "Bereich einstellen", "Bestimmten Tag einstellen", "1 Tag zurück",
              "1 Tag vor", "Modus:Zoom", "Modus:Linien fest", "Modus:Linien endlos", "Modus:Text",
              "Modus:Trendkanal", "Alle Linien weg", "1 Aktie Linien weg", "Linien bearbeiten",
              "Fenster anordnen", "Alle Charts schließen", "Farben einstellen", "Toolbox anzeigen",
              "Alarm einstellen"});
    for (int s = 1; s <= 7; ++s) n.push_back("Setup " + core::StrTrim(s) + " laden");
    mkAdd(n, {"Pivotlinien zeichnen", "Systemalarmfenster groß"});
    mkNumbered(n, "Depot", 1, 10, " anzeigen");
    mkAdd(n, {"WINBIS anzeigen", "DDE-Server anzeigen", "Programmanager anzeigen", "Dateimanager anzeigen",
              "TREVALON anzeigen", "Anzeige Alarmfenster", "Alle Pivotlinien entfernen",
              "Pivotlinien einer Aktie entfernen", "Fibonacci-Linien entfernen", "Kursfenster anzeigen",
              "Textverarbeitung anzeigen", "Setup 8 laden", "Setup 9 laden", "Setup 10 laden",
              "Setup Sicherung erstellen", "Modus: Infofenster verschieben", "Infofenster löschen",
              "Modus: Linien editieren", "Modus: Fibonacci Wertbereich", "Modus: Fibonacci Zeitbereich",
              "Daten -> TREVALON", "Toolbar-Designer", "Anzeige Kursliste", "Infofenster Refresh",
              "QVHAPL anzeigen", "VELTRAX-Daily anzeigen", "VID-UZ anzeigen", "Taschenrechner anzeigen",
              "Gebührenrechner anzeigen", "1 Tick-Chart", "2 Tick-Chart", "5 Tick-Chart", "10 Tick-Chart",
              "20 Tick-Chart", "50 Tick-Chart", "100 Tick-Chart", "Kurz-Zeitintervall", "Mittel-Zeitintervall",
              "Lang-Zeitintervall", "Notizen bearbeiten", "Userliste anzeigen", "Chart Linear skalieren",
              "Chart Logarithmisch skalieren", "Anzeige Tickliste"});
    mkNumbered(n, "Chartset", 1, 20, " laden");
    mkAdd(n, {"Nächstes Wertpapier", "Voriges Wertpapier", "Zeichenmodus Rechteck", "Zeichenmodus Rechteck 50%",
              "Alle Rechtecke einer Aktie entfernen", "Alle Rechtecke entfernen", "Chartset Laden",
              "Chartset Speichern", "Zeichenmodus Rechteck X%", "Line&Circle Kreise kleiner",
              "Line&Circle Kreise größer", "Zeichenmodus Stoplinien oben", "Zeichenmodus Stoplinien unten",
              "Zeichenmodus Fixtext"});
    mkNumbered(n, "Synchronisation", 1, 5, "");
    mkAdd(n, {"Chart als BMP speichern", "Zeichenmodus: Fehlerkorrektur"});
    for (int m = 1; m <= 5; ++m) n.push_back("Minutencharts x " + core::StrTrim(m));
    mkAdd(n, {"Dododeru Optimierung", "Volumenanalyse", "Simulation", "Rasterlinien Optimierung",
              "Zeichenmodus Horizontale Linien", "Simulation Start/Stop", "Quickdepot anzeigen",
              "Zeichenmodus Rasterlinien", "Zeichenmodus Rasterlinien Optimierung",
              "Zeichenmodus Fibonacci Ausbruch", "Zeichenmodus Dododeru Optimierung",
              "Zeichenmodus Trendkanal erweitert", "Zeichenmodus Fadenkreuz", "Dododeru Optimierung HEUTE/1-Tick",
              "Kurse bei Lücken verteilen an/aus", "Fehlerabfang an/aus", "Debugmode   an/aus"});
    mkNumbered(n, "Arrangement", 1, 10, " laden");
    mkNumbered(n, "Chart", 11, 30, " anzeigen");
    mkAdd(n, {"Waagerechte Linien editierbar", "Waagerechte Linien sofort obere", "Waagerechte Linien sofort untere",
              "Waagerechte Quickline", "Rasterlinien", "Rasterlinien Heute/1Tick",
              "Dododeru Optimierung Teilzeit/1Tick", "Prognosen"});
    return n;
}

std::vector<MakroLogik::Taste> mkBuildKeys()
{
    std::vector<MakroLogik::Taste> k;
    for (int f = 1; f <= 12; ++f) k.push_back({111 + f, "F" + core::StrTrim(f)});
    for (char c = 'A'; c <= 'Z'; ++c) k.push_back({c, std::string(1, c)});
    for (char c = '0'; c <= '9'; ++c) k.push_back({c, std::string(1, c)});
    for (int d = 0; d <= 9; ++d) k.push_back({96 + d, "Num " + core::StrTrim(d)});
    const MakroLogik::Taste rest[] = {
        {106, "Num *"}, {107, "Num +"}, {109, "Num -"}, {110, "Num ,"}, {111, "Num /"}, {8, "Rück"},
        {9, "Tab"}, {13, "Eingabe"}, {19, "Pause"}, {27, "Esc"}, {32, "Leertaste"}, {33, "Bild auf"},
        {34, "Bild ab"}, {35, "Ende"}, {36, "Pos1"}, {37, "Links"}, {38, "Oben"}, {39, "Rechts"},
        {40, "Unten"}, {45, "Einfg"}, {46, "Entf"}, {186, "Ü"}, {187, "+"}, {188, ","}, {189, "-"},
        {190, "."}, {191, "#"}, {192, "Ö"}, {222, "Ä"},
    };
    k.insert(k.end(), std::begin(rest), std::end(rest));
    return k;
}

}  // namespace

int VirtuelleTaste(int qtKey, bool ziffernblock)
{
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return ziffernblock ? 96 + (qtKey - Qt::Key_0) : qtKey;
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return ziffernblock ? 107 : 187;
    case Qt::Key_Minus: return ziffernblock ? 109 : 189;
    case Qt::Key_Comma: return ziffernblock ? 110 : 188;
    case Qt::Key_Period: return ziffernblock ? 110 : 190;
    case Qt::Key_Slash: return 111;
    case Qt::Key_Udiaeresis: return 186;
    case Qt::Key_NumberSign: return 191;
    case Qt::Key_Odiaeresis: return 192;
    case Qt::Key_ssharp: return 219;
    case Qt::Key_AsciiCircum:
    case Qt::Key_Dead_Circumflex: return 220;
    case Qt::Key_Adiaeresis: return 222;
    case Qt::Key_Less: return 226;
    default: return -1;
    }
}

const std::vector<std::string>& MakroLogik::Funktionsnamen()
{
    static const std::vector<std::string> names = mkBuildNames();
    return names;
}

const std::vector<MakroLogik::Taste>& MakroLogik::Tasten()
{
    static const std::vector<Taste> keys = mkBuildKeys();
    return keys;
}

std::string MakroLogik::TastenName(int index)
{
    const int code = index % 128;
    for (const auto& t : Tasten())
        if (t.code % 128 == code) return (index >= 128 ? "Umschalt+" : "") + t.name;
    return {};
}

MakroLogik::MakroLogik() : tabelle_(FunktionsTasten) {}

void MakroLogik::waehleTaste(int code, bool umschalt)
{
    if (code < 0) return;
    index_ = code % 128 + (umschalt ? 128 : 0);
}

int MakroLogik::funktionsPosition() const
{
    const int f = tabelle_[index_];
    return f >= 1 && f <= static_cast<int>(Funktionsnamen().size()) ? f - 1 : -1;
}

void MakroLogik::setzeFunktion(int listenPosition)
{
    if (listenPosition < 0 || listenPosition >= static_cast<int>(Funktionsnamen().size())) return;
    tabelle_[index_] = static_cast<int16_t>(listenPosition + 1);
}

void MakroLogik::entferne() { tabelle_[index_] = 0; }

std::vector<std::string> MakroLogik::belegung() const
{
    std::vector<std::string> lines;
    const auto& names = Funktionsnamen();
    for (int i = 0; i < 256; ++i) {
        const int f = tabelle_[i];
        if (f < 1) continue;
        std::string key = TastenName(i);
        if (key.empty()) key = (i >= 128 ? "Umschalt+" : "") + std::string("Taste") + core::Str(static_cast<int16_t>(i % 128));
        const std::string fn = f <= static_cast<int>(names.size()) ? names[f - 1] : "Funktion" + core::Str(static_cast<int16_t>(f));
        lines.push_back(key + " = " + fn);
    }
    return lines;
}

void MakroLogik::uebernehmen() const { FunktionsTasten = tabelle_; }

Makro::Makro(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8("Funktionstasten bearbeiten"));
    List1 = new QListWidget(this);
    Combo1 = new QComboBox(this);
    for (const auto& t : MakroLogik::Tasten()) Combo1->addItem(QString::fromStdString(t.name), t.code);
    Check1 = new QCheckBox(QString::fromUtf8("Umschalt"), this);
    List2 = new QListWidget(this);
    for (const auto& n : MakroLogik::Funktionsnamen()) List2->addItem(QString::fromStdString(n));
    auto* zuweisen = new QPushButton(QString::fromUtf8("&Zuweisen"), this);
    auto* entfernen = new QPushButton(QString::fromUtf8("&Entfernen"), this);
    auto* ok = new QPushButton(QString::fromUtf8("&OK"), this);
    auto* abbrechen = new QPushButton(QString::fromUtf8("&Abbrechen"), this);
    for (QWidget* w : std::initializer_list<QWidget*>{zuweisen, entfernen, ok, abbrechen}) w->setFocusPolicy(Qt::NoFocus);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QString::fromUtf8("Taste"), this), 0, 0);
    grid->addWidget(Combo1, 0, 1);
    grid->addWidget(Check1, 0, 2);
    grid->addWidget(List2, 1, 0, 1, 3);
    grid->addWidget(List1, 0, 3, 2, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {zuweisen, entfernen, ok, abbrechen}) buttons->addWidget(b);
    grid->addLayout(buttons, 2, 0, 1, 4);

    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { tasteGewaehlt(); });
    connect(Check1, &QCheckBox::toggled, this, [this] { tasteGewaehlt(); });
    connect(zuweisen, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(entfernen, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(ok, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    Combo1->setCurrentIndex(Combo1->findData(112 + 4));  // F5
    tasteGewaehlt();
    zeigeBelegung();
}

void Makro::tasteGewaehlt()
{
    logik.waehleTaste(Combo1->currentData().toInt(), Check1->isChecked());
    const int pos = logik.funktionsPosition();
    List2->setCurrentRow(pos);
    if (pos < 0) List2->clearSelection();
}

void Makro::zeigeBelegung()
{
    List1->clear();
    for (const auto& line : logik.belegung()) List1->addItem(QString::fromStdString(line));
}

void Makro::Command1_Click()
{
    logik.setzeFunktion(List2->currentRow());
    zeigeBelegung();
}

void Makro::Command2_Click()
{
    logik.entferne();
    List2->clearSelection();
    zeigeBelegung();
}

void Makro::Command3_Click()
{
    logik.uebernehmen();
    accept();
}

// A key pressed in the window (outside the lists' own arrow keys) chooses that key.
void Makro::keyPressEvent(QKeyEvent* event)
{
    const int code = VirtuelleTaste(event->key(), event->modifiers() & Qt::KeypadModifier);
    const int item = code < 0 ? -1 : Combo1->findData(code);
    if (item < 0 || code == 16) {
        QDialog::keyPressEvent(event);
        return;
    }
    Check1->setChecked(event->modifiers() & Qt::ShiftModifier);
    Combo1->setCurrentIndex(item);
    tasteGewaehlt();
}

}  // namespace tix
