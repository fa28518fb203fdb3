/*
 * Gives windows their look in two independent ways: a Qt style sheet, the skin, and palette
 * colours taken from Farbtabelle. Loading a skin only stores its text; SkinAnwenden later puts it
 * on a window and marks the widgets with a property that the built-in rules ask for. MachSkin is
 * the usual way in for a form: it applies the active skin, then repairs and paints the colours by
 * control type, then centres the form. The loaded sheet and the developer statistics live in one
 * shared state, and the code works on widgets, so it belongs on the GUI thread.
 */
#include "core/skins.h"

#include "core/form_placement.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/file_system.h"
#include "core/runtime/cp1252.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>

#include <algorithm>
#include <optional>
#include <sstream>

namespace tix {

// Colours are packed with red in the lowest byte, then green, then blue. Only the four entries
// that skinDefaults sets start with a scheme colour, the rest at 0.
int32_t Farbtabelle[131] = {};
// 0 means no skin: SkinForm and both SkinFenster then do nothing. SkinAnwenden and SkinAbnehmen do
// not ask for it.
int16_t AktivSkin[1] = {0};

namespace {

constexpr int32_t kSkinGrau = 12632256;
constexpr int32_t kSkinWeiss = 16777215;
constexpr const char* kSkinProperty = "vxSkin";

struct SkinZustand {
    std::string geladen;
    SkinStatistik statistik;
};

// Built on the first call, so it is ready even for code that runs while globals are still being
// set up.
SkinZustand& skinState()
{
    static SkinZustand z;
    return z;
}

// Sets just these four entries and leaves the others as they are, which is why ResetSkins zeroes
// the table first.
void skinDefaults()
{
    Farbtabelle[kFarbeHintergrund] = kSkinGrau;
    Farbtabelle[kFarbeTextboxen] = kSkinWeiss;
    Farbtabelle[kFarbeListen] = kSkinWeiss;
    Farbtabelle[kFarbeSchrift] = 0;
}

// The colour table is read before any form exists, so its scheme defaults are set at load.
const bool skinDefaultsSet = (skinDefaults(), true);

// Unpacks red from the low byte: 12632256 gives 192, 192, 192, and 255 gives pure red.
// SystemKnopfFarbe packs the same way round.
QColor skinColour(int32_t v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

// One built-in skin: every rule asks for the skin property, so a window part whose skin was
// taken off keeps the plain look while the rest of the window stays skinned.
std::string skinSheet(const char* dunkel, const char* hell, const char* text, int punkt, int radius)
{
    std::ostringstream s;
    // The selector compares the property as text, and a bool property set to true reads as "true".
    // The name must be the one that skinSetProperty sets, or no rule matches.
    const std::string sel = std::string("[") + kSkinProperty + "=\"true\"]";
    s << "QPushButton" << sel << ", QToolButton" << sel << " { background-color: " << hell
      << "; color: " << text << "; border: 1px solid " << dunkel << "; border-radius: " << radius
      << "px; padding: 2px 8px; font-size: " << punkt << "pt; }\n"
      << "QPushButton" << sel << ":hover, QToolButton" << sel << ":hover { background-color: " << dunkel
      << "; color: white; }\n"
      << "QPushButton" << sel << ":pressed { background-color: " << dunkel << "; }\n"
      << "QTabBar" << sel << "::tab { background: " << hell << "; border: 1px solid " << dunkel
      << "; border-top-left-radius: " << radius << "px; border-top-right-radius: " << radius
      << "px; padding: 2px 8px; font-size: " << punkt << "pt; }\n"
      << "QTabBar" << sel << "::tab:selected { background: " << dunkel << "; color: white; }\n"
      << "QMenuBar" << sel << ", QStatusBar" << sel << ", QToolBar" << sel << " { background: " << hell
      << "; font-size: " << punkt << "pt; }\n"
      << "QMenu" << sel << " { font-size: " << punkt << "pt; }\n"
      << "QMenu" << sel << "::item:selected, QMenuBar" << sel << "::item:selected { background: " << dunkel
      << "; color: white; }\n"
      << "QHeaderView" << sel << "::section { background: " << hell << "; border: 1px solid " << dunkel
      << "; font-size: " << punkt << "pt; }\n"
      << "QMdiArea" << sel << " { background: " << dunkel << "; }\n";
    return s.str();
}

// The numbers are the positions in SkinNamen. For 0 and any unknown number the result is empty,
// which SkinLadenNummer takes as "no such skin".
std::string skinBuiltIn(int16_t nummer)
{
    switch (nummer) {
    case 1: return skinSheet("#1f4e99", "#c9d8f0", "black", 9, 4);
    case 2: return skinSheet("#1f4e99", "#c9d8f0", "black", 8, 3);
    case 3: return skinSheet("#1f4e99", "#c9d8f0", "black", 7, 2);
    case 4: return skinSheet("#a01818", "#f0cccc", "black", 9, 4);
    case 5: return skinSheet("#1d7a2a", "#cdebd0", "black", 9, 4);
    case 6: return skinSheet("#505050", "#dddddd", "black", 7, 0);
    default: return {};
    }
}

void skinSetProperty(QWidget* w, bool an)
{
    // findChildren goes down through all levels but leaves out w itself, so it is added by hand.
    QList<QWidget*> alle = w->findChildren<QWidget*>();
    alle.prepend(w);
    for (QWidget* c : alle) {
        c->setProperty(kSkinProperty, an);
        // Qt does not look at property selectors again when a property changes; taking the style
        // off and putting it on makes the rules be matched anew.
        c->style()->unpolish(c);
        c->style()->polish(c);
    }
}

// Containers that only arrange others: skinWalk goes through them without colouring or counting
// them. The class name is compared exactly, because a cast to QWidget would accept every control.
bool skinIsPlainContainer(const QWidget* w)
{
    const char* cls = w->metaObject()->className();
    return qstrcmp(cls, "QWidget") == 0 || qobject_cast<const QStackedWidget*>(w) ||
           qobject_cast<const QSplitter*>(w) || qobject_cast<const QScrollArea*>(w);
}

// A null text leaves the text colour of the palette alone. The palette is copied, changed and set
// back, so the roles not named here keep their colours.
void skinPaint(QWidget* w, int32_t hinter, const int32_t* text, QPalette::ColorRole hRolle,
               QPalette::ColorRole tRolle)
{
    QPalette p = w->palette();
    p.setColor(hRolle, skinColour(hinter));
    // The automatic fill paints with the background role, which is Window unless set otherwise, so
    // a Base colour has to go there too. WindowText follows Text below in the same way.
    if (hRolle == QPalette::Base) p.setColor(QPalette::Window, skinColour(hinter));
    if (text) {
        p.setColor(tRolle, skinColour(*text));
        if (tRolle == QPalette::Text) p.setColor(QPalette::WindowText, skinColour(*text));
    }
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Types are the numbers from SkinTyp. Buttons (8) and the rest (16) fall to the default and keep
// their palette.
void skinColourControl(QWidget* w, int16_t typ)
{
    const int32_t hinter = Farbtabelle[kFarbeHintergrund];
    const int32_t schrift = Farbtabelle[kFarbeSchrift];
    switch (typ) {
    case 1: case 2: case 3: case 4: case 9: case 14:
        skinPaint(w, hinter, &schrift, QPalette::Window, QPalette::WindowText);
        break;
    case 5:
        skinPaint(w, Farbtabelle[kFarbeTextboxen], &schrift, QPalette::Base, QPalette::Text);
        break;
    case 6: case 7: case 10: case 11: case 12:
        skinPaint(w, Farbtabelle[kFarbeListen], &schrift, QPalette::Base, QPalette::Text);
        break;
    case 13:
        skinPaint(w, Farbtabelle[kFarbeListen], &schrift, QPalette::Base, QPalette::Text);
        // The frame is switched on for text fields only; spin boxes are no QFrame and no
        // QLineEdit, so both casts pass them by.
        if (auto* f = qobject_cast<QFrame*>(w)) f->setFrameShape(QFrame::Box);
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->setFrame(true);
        break;
    case 15:
        skinPaint(w, hinter, nullptr, QPalette::Window, QPalette::WindowText);
        break;
    default:
        break;
    }
}

// Goes depth first over the direct children and descends only into containers, frames, picture
// boxes and tab pages. The inner parts of other controls, such as the line edit within a combo
// box, are left alone.
void skinWalk(QWidget* parent, bool zaehlen)
{
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // A dialog may be a child object of the form yet is a window of its own; it is not
        // coloured along with its parent.
        if (!w || w->isWindow()) continue;
        if (skinIsPlainContainer(w)) {
            skinWalk(w, zaehlen);
            continue;
        }
        const int16_t typ = SkinTyp(w);
        skinColourControl(w, typ);
        if (zaehlen) ++skinState().statistik.typZahl[typ];
        if (auto* tab = qobject_cast<QTabWidget*>(w)) {
            // The pages lie deeper inside the tab widget than its direct children, so they are
            // fetched by index. A page itself is not coloured, only what lies on it.
            for (int i = 0; i < tab->count(); ++i) skinWalk(tab->widget(i), zaehlen);
        } else if (typ == 1 || typ == 15) {
            skinWalk(w, zaehlen);
        }
    }
}

std::string skinFormName(const QWidget* form)
{
    return form->objectName().isEmpty() ? std::string(form->metaObject()->className())
                                        : form->objectName().toStdString();
}

// Registers the form window in developer mode; true when it was registered already.
bool skinRegister(const QWidget* form)
{
    auto& fenster = skinState().statistik.fenster;
    // Forms are told apart by address, not by name, so two windows of one class are two entries.
    for (const auto& f : fenster)
        if (f.first == form) return true;
    if (fenster.size() < 200) fenster.emplace_back(form, skinFormName(form));
    return false;
}

}  // namespace

const std::vector<std::string>& SkinNamen()
{
    static const std::vector<std::string> namen = {"aus", "blau normal", "blau klein", "blau sehr klein",
                                                   "&rot normal", "&grün normal", "&ganz klein eckig"};
    return namen;
}

// On an unknown number the sheet loaded before stays in force. Success changes no window;
// SkinAnwenden has to follow.
bool SkinLadenNummer(int16_t nummer)
{
    std::string sheet = skinBuiltIn(nummer);
    if (sheet.empty()) return false;
    skinState().geladen = std::move(sheet);
    return true;
}

bool SkinLadenDatei(const std::string& datei)
{
    // A file that cannot be read leaves the loaded skin as it was; an empty one that can be read
    // replaces it with an empty sheet.
    const std::optional<std::string> bytes = core::fs::ReadBytes(datei);
    if (!bytes) return false;
    skinState().geladen = core::DecodeFileText(*bytes);
    return true;
}

const std::string& GeladenerSkin() { return skinState().geladen; }

void SkinAnwenden(QWidget* fenster)
{
    if (!fenster) return;
    // Replaces any sheet the window had. With nothing loaded the text is empty and clears it,
    // though the widgets are still marked as skinned.
    fenster->setStyleSheet(QString::fromStdString(skinState().geladen));
    skinSetProperty(fenster, true);
}

// Takes the skin off one widget tree, or off every top-level window when given null.
void SkinAbnehmen(QWidget* fenster)
{
    if (fenster) {
        skinSetProperty(fenster, false);
        // A part inside a window only loses the mark: the sheet belongs to the window and must go
        // on serving the other parts.
        if (fenster->isWindow()) fenster->setStyleSheet(QString());
        return;
    }
    // Without a QApplication there are no widgets to ask for, as in a program that runs on the
    // console only.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    for (QWidget* w : QApplication::topLevelWidgets()) SkinAbnehmen(w);
}

bool HatSkin(const QWidget* w) { return w && w->property(kSkinProperty).toBool(); }

void MachSkin(QWidget* form, int16_t bleiben)
{
    if (!form) return;
    // Outside developer mode the form counts as known, so nothing is registered or counted. In it,
    // a form already registered is not counted a second time.
    const bool bekannt = Entwicklermodus[0] ? skinRegister(form) : true;
    SkinForm(form);
    // This form gets the skin but neither palette colours nor centring.
    if (form->objectName() == QLatin1String("Chart1")) return;
    int32_t* t = Farbtabelle;
    // Text in the colour of any one background could not be read. A single match resets all four
    // entries, and in the shared table, so later forms get the repaired colours as well.
    if (t[kFarbeHintergrund] == t[kFarbeSchrift] || t[kFarbeTextboxen] == t[kFarbeSchrift] ||
        t[kFarbeListen] == t[kFarbeSchrift]) {
        t[kFarbeHintergrund] = SystemKnopfFarbe();
        t[kFarbeTextboxen] = kSkinWeiss;
        t[kFarbeListen] = kSkinWeiss;
        t[kFarbeSchrift] = 0;
    }
    skinPaint(form, t[kFarbeHintergrund], nullptr, QPalette::Window, QPalette::WindowText);
    skinWalk(form, !bekannt);
    // Only bleiben = 0 centres the form; any other value leaves it where it is.
    if (!bleiben) center(form);
}

void SkinForm(QWidget* form)
{
    if (AktivSkin[0] != 0) SkinAnwenden(form);
}

void SkinFenster(QWidget* fenster)
{
    if (AktivSkin[0] != 0) SkinAbnehmen(fenster);
}

void SkinFenster(int32_t handle)
{
    if (AktivSkin[0] == 0) return;
    if (handle == 0) {
        SkinAbnehmen(nullptr);
        return;
    }
    // The step through uint32_t keeps a negative handle from being sign-extended where WId has 64
    // bits: -1 becomes 0xFFFFFFFF. A handle that belongs to no widget of this program finds
    // nothing and is ignored.
    if (QWidget* w = QWidget::find(static_cast<WId>(static_cast<uint32_t>(handle)))) SkinAbnehmen(w);
}

void goskinboxer(int16_t) {}

// The first match wins, so the order matters: check boxes and radio buttons are QAbstractButtons
// too and must be asked for before type 8.
int16_t SkinTyp(const QWidget* w)
{
    // The frame test compares the exact class name, since labels, lists and tables also derive
    // from QFrame and would all end up as type 1.
    if (qobject_cast<const QGroupBox*>(w) || qstrcmp(w->metaObject()->className(), "QFrame") == 0) return 1;
    if (qobject_cast<const QLabel*>(w)) return 2;
    if (qobject_cast<const QCheckBox*>(w)) return 3;
    if (qobject_cast<const QRadioButton*>(w)) return 4;
    if (qobject_cast<const QAbstractButton*>(w)) return 8;
    if (qobject_cast<const QTabWidget*>(w)) return 9;
    if (qobject_cast<const QTableView*>(w)) return 10;
    if (qobject_cast<const QListView*>(w)) return 11;
    if (qobject_cast<const QComboBox*>(w)) return 12;
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
        qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w))
        return 13;
    // Picture boxes keep their form names (Picture1, Picture2 ...).
    if (w->objectName().startsWith(QLatin1String("Picture"))) return 15;
    return 16;
}

std::string SkinTypName(int16_t typ)
{
    // The empty first entry lets the type number serve as the index.
    static const char* namen[] = {"",          "Frame",   "Label",  "Checkbox", "Optionbutton",
                                  "WLText",    "WLCombo", "WLList", "Commandbutton", "SSTab",
                                  "MSFlexGrid", "Listbox", "Combobox", "Text",   "WLCHeck",
                                  "Picturebox", "rest"};
    if (typ < 1 || typ > 16) return {};
    return namen[typ];
}

const SkinStatistik& SkinZaehlung() { return skinState().statistik; }

int32_t SystemKnopfFarbe()
{
    // The palette needs a running QApplication; without one the fixed grey stands in.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return kSkinGrau;
    const QColor c = QApplication::palette().color(QPalette::Button);
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

void ResetSkins()
{
    // The zeroing must come before skinDefaults, which would otherwise lose its four colours.
    std::fill(std::begin(Farbtabelle), std::end(Farbtabelle), 0);
    skinDefaults();
    AktivSkin[0] = 0;
    skinState() = SkinZustand{};
}

}  // namespace tix
