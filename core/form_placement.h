// Where and how the main program's forms are shown: over the main window or the active form,
// modal or modeless, with the mouse pointer put on the expected control and back again. The
// placement arithmetic is in plain functions (twips, 15 per pixel); the rest drives the widgets.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QMainWindow;
class QObject;
class QRect;
class QWidget;
class QWindow;

namespace tix {

// What every form of the program offers the placement and the skins: the form class derives
// from its widget class and from this.
struct FormSchnittstelle {
    virtual ~FormSchnittstelle() = default;
    bool Hasinitskin = false;
    bool Hasinitcursor = false;
    virtual void Initskin() {}
    // Moves the mouse pointer onto the control the user is expected to use.
    virtual void InitCursor() {}
};

// ---- globals

extern int16_t ModalOffen;        // modal windows currently shown through PositioniereForm
extern std::string CenterMarke;   // "Center" while Zentriere runs
extern int16_t DialogPosition;    // 0 "Mitte", 1 "Links", 2 "Rechts"
extern int16_t Monitore;          // number of monitors (at least 1 is assumed)
extern int32_t SyncGruppen[6];    // bits 0..9 members, bit n + 9 the leading chart window n

// Owned by the chart windows and the quote list; declared here until those exist.
extern int16_t PlatzierungAktiv;     // chart and list resize handlers do nothing while set
extern int16_t ListenSperre;         // resize lock of the quote list
extern int16_t ListeLageNichtMerken; // the quote list does not store its placement while set
extern int16_t ListenMalZaehler;     // the list painter does nothing while above 0
// Gives chart window k the visible time range of window l (the chart windows set it).
extern std::function<void(int16_t l, int16_t k)> sync_pruefen;

// Placement of a quote list window in twips (Hoehe 0 = none stored), the widths of its grid's
// columns joined by "|", and the window state an arrangement stored (0 normal, 1 minimised,
// 2 maximised). 32-bit, so a list window beyond 2184 pixels keeps its place.
struct Fensterlage {
    int32_t Breite = 0;
    int32_t Hoehe = 0;
    int32_t Links = 0;
    int32_t Oben = 0;
    std::string Spaltenbreiten;
    int16_t Zustand = 0;
};
// The stored placements of the quote list window Kursfenster and the user window Userfenster;
// the screen setups read and write them.
extern Fensterlage KursfensterPlatz;
extern Fensterlage UserfensterPlatz;

// The main window dialogs are placed over; the start-up sets it (null: the primary screen).
void SetzeDialogHauptfenster(QMainWindow* hauptfenster);
QMainWindow* DialogHauptfenster();
// Whether w is that window; safe also while the window is being destroyed.
bool IstDialogHauptfenster(const QObject* w);
// Whether that window is being destroyed (the program's end): nothing may be moved onto it.
bool HauptfensterGeht();
// Monitore from the system's screens.
void MonitoreErmitteln();

// ---- placement arithmetic (twips)

struct Lage {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
};

struct PlatzRahmen {
    Lage form;
    Lage referenz;
    bool formIstKind = false;       // the form is a child window of the main window
    bool referenzIstHaupt = false;  // the reference is the main window
    bool referenzIstKind = false;
    int32_t hauptLeft = 0;          // the main window's Left
    int32_t innenBreite = 0;        // the main window's inner (client) size
    int32_t innenHoehe = 0;
    int32_t bildBreite = 0;         // width of the primary screen
    int16_t monitore = 1;
    int16_t dialogPosition = 0;
};

// Left and Top of a form placed over its reference (Width and Height stay the form's).
Lage PlatzUeber(const PlatzRahmen& r);
// Centred on the screen (top-level) or in the main window's inner area (child); never negative.
Lage Zentriert(const Lage& form, bool istKind, int32_t flaecheBreite, int32_t flaecheHoehe);
// The stored placement applied to a form; the width is at most the main window's.
Lage LageAngewendet(const Lage& form, const Fensterlage& lage, int32_t hauptBreite);
// A window's place fitted into the visible area (all three in one unit): with no size of its
// own (width or height 0 or less) it takes the default's size and place; larger than the area,
// it shrinks to it; then it moves so that it lies wholly inside. Stored places come from other
// screens and older setups, so every window goes through this before it is shown.
Lage ImSichtbaren(const Lage& fenster, const Lage& flaeche, const Lage& vorgabe);
// The leading window of a synchronisation mask (0 = none) and the members it brings into line.
int16_t SyncLeiter(int32_t maske);
std::vector<int16_t> SyncMitglieder(int32_t maske);

// ---- showing forms

// The window a box or dialog is opened over: the open modal dialog, else the active window,
// else the main window (null without one). A box parented to it lies on top of it and can be
// answered even while that window is modal.
QWidget* BoxBesitzer();
// The owner of a non-modal window the program opens: the open modal dialog (the window can be
// used while that dialog blocks the rest), else the main window. Never merely the active window:
// owned by that one, the new window would stay above it for good.
QWidget* FensterBesitzer();

// mode of PositioniereForm: 1 modal, 0 modeless, -1 place only.
void Zentriere(QWidget* form, bool nurFokus, bool ohneModal, bool nebenAktiv);
void PositioniereForm(QWidget* aktiv, QWidget* form, QWidget* referenz, int16_t modus, bool ohnePlatz,
                      bool wiederherstellen);
void ZentriereBeimLaden(QWidget* form);
// Opens the tick editor for the active chart's security; the quote tools set it (empty = not there).
extern std::function<void()> ZeigeTradeedit;
void Showform(QWidget* form);
void Showup(QWidget* form);
void ZeigeZentriertFenster(QWidget* form, const std::string& titel);
void center(QWidget* form);
void form_platzieren(int16_t sperre, QWidget* form, const Fensterlage& lage);
void SyncGruppe(int16_t n);
// The group has a leading chart window (set in "Synchronisation einstellen").
bool SyncGruppeEingestellt(int16_t n);
// SyncGruppe for the user's menu entry or key: a group not set gives a notice.
void SyncGruppeMelden(int16_t n);
// A maximised form goes back to normal.
void NichtMaximiert(QWidget* form);
// The area a form may take, in pixels: for a sub-window the MDI area's viewport, for a
// top-level window the available area of its screen (of the primary one before it is shown).
struct SichtbareFlaeche {
    int links = 0, oben = 0, breite = 0, hoehe = 0;
};
SichtbareFlaeche FlaecheFuer(const QWidget* form);
// Puts a form (its sub-window, or its top-level frame) wholly inside that area (ImSichtbaren);
// a form of no usable size takes vorgabeBreite x vorgabeHoehe pixels (0: half the area), centred.
// A normal window only: a minimised or maximised one keeps its state.
void InsSichtbare(QWidget* form, int vorgabeBreite = 0, int vorgabeHoehe = 0);
// A top-level form that belongs to the main window comes up above it each time the main window
// comes to the front, also a maximised one; as an ordinary window it comes in front of the
// program's other windows when the user activates it, and minimises on its own.
void UeberHauptfenster(QWidget* form);
// An application-modal window is owned by the program's window group (gruppe), so that the
// window manager keeps it above every window of the program it blocks.
void ModalUeberGruppe(QWidget* fenster, QWindow* gruppe);
// Puts a top-level window's outer rectangle (frame included) at the pixels given, so that a
// place read back from the frame comes back unchanged. The window manager's frame is known
// only once it has framed the window: until then (also before it is first shown) the window is
// placed as if it had none, and placed again as soon as it is shown and its frame is known.
void SetzeAussenrahmen(QWidget* fenster, int links, int oben, int breite, int hoehe);

// ---- clear of the main window's menus

// The outer rectangle of a window that lies over the strip of the main window's title bar, menus
// and tool bars, moved clear of it inside the area: below it, else beside the main window; one
// too large for both stays where it is. A window of another program (fremdesFenster: the feed
// adapter's) goes beside the main window first, else to the lower right corner of the area, so it
// covers none of the charts' tops.
QRect FreiVomStreifen(const QRect& fenster, const QRect& streifen, const QRect& flaeche, bool fremdesFenster = false);
// Where another program's window goes when it lies over the main window's strip or one of its
// charts (frames on the screen): it stays where it covers neither; else beside the main window;
// else at the lowest, then rightmost place of the area that covers neither (over the quote list,
// which is no chart, it may lie); none when there is no such place (the window is minimised).
std::optional<QRect> FreiVonCharts(const QRect& fenster, const QRect& streifen, const std::vector<QRect>& charts, const QRect& flaeche);
// That strip on the screen: of this program's main window, or, in a program without one, the
// strip the main program publishes; none while the main window is hidden or minimised.
std::optional<QRect> HauptmenueStreifen();
// A shown window that lies over that strip goes clear of it now.
void RausAusDemMenueStreifen(QWidget* w);
// A window of the desktop shown without a place of its own (non-modal, not moved by the program):
// once the window manager has placed it, it is moved clear of the main window's menus when it
// lies over them, so that the menus stay in reach. Every window meets this when it is shown.
void FreiVomHauptmenue(QWidget* w);

// ---- small widget helpers the boxes share

// True for a form that lives inside the main window's client area.
bool IstKindForm(const QWidget* form);
// The form's placement in twips (a child's relative to the client area).
Lage FormLage(const QWidget* form);
void SetzeFormLage(QWidget* form, const Lage& lage);
// Takes a form's place into a stored placement as form_platzieren puts it back: the outer one,
// frame included (a sub-window's within the client area). The column widths stay.
void FensterlageMerken(const QWidget* form, Fensterlage& lage);
// Puts the mouse pointer on the widget's centre.
void MausAufMitte(const QWidget* w);

void ResetFormPlacement();

}  // namespace tix
