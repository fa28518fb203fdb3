// vx_menuwalk: the main program as tixmain starts it, with a walker that triggers every entry of
// the main window's menus and of the chart window's popups (the real QActions), then every key
// function, each once, against the table menu_walk_table.txt. Each entry must open its window
// (a top-level window of usable size inside the screen, with its caption), give its notice or
// question, show its popup, or show the effect the table names. What an entry opened is closed
// again; at the end the walker closes the charts and ends the program through "&Beenden".
// Arguments: the table file, the report file and "--adapter" for the run with the feed adapter
// or "--felder <seed>" / "--felder alle" for the field sweep (the windows of the "Fenster" rows)
// (only the table's "@" rows); the program folder is the current folder.
// Report lines: "OK", "OFFEN" (a failure the table expects, with its reason), "FEHLER",
// "FEHLT" (a real entry the table lacks), "UEBRIG" (a table row without a real entry),
// "BEGINN" before each entry (the last one names an entry that crashed), "ADAPTERLAUF" (an
// entry left to the run with the adapter), "ENDE" after the walk.
#include "alarms/grafik_tabelle.h"
#include "charts/chart_record.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/chart_windows.h"
#include "charts/mouse/keyhandler.h"
#include "core/application.h"
#include "core/boxes.h"
#include "core/makro.h"
#include "core/program_globals.h"
#include "core/qt_translations.h"
#include "core/main_window_face.h"
#include "core/menu_face.h"
#include "core/program_finder.h"
#include "core/runtime/clock.h"
#include "core/settings_globals.h"
#include "core/startup_tables.h"
#include "mainwindow/lists/list_window.h"
#include "mainwindow/main_form.h"
#include "mainwindow/main_form_logic.h"
#include "mainwindow/menu_targets.h"
#include "mainwindow/menu_tree.h"
#include "platform/winmsg/bus.h"
#include "realtime/feed_link.h"
#include "tixmain/start/program_start.h"
#include "tixmain/tests/walk_x11.h"

#include <QAction>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct Zeile {
    std::string schluessel;  // "name#index" or "Taste#f"
    std::string erwartung;   // Fenster, Hinweis, Frage, Popup, Haken, Modus, Text, Wahl, Verborgen, Ende
    std::string beleg;       // caption, notice text, mode number ...
    std::string offen;       // why this row may still fail in this tree
    bool gesehen = false;
};

std::string trim(const std::string& s)
{
    const auto a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

std::vector<std::string> spalten(const std::string& z)
{
    std::vector<std::string> r;
    std::stringstream s(z);
    for (std::string t; std::getline(s, t, '|');) r.push_back(trim(t));
    return r;
}

// What an entry showed.
struct Antwort {
    struct Fenster {
        std::string titel, klasse, fehler;
    };
    std::vector<Fenster> fenster;
    std::vector<std::string> hinweise, fragen;
    bool popup = false;
    std::vector<std::string> popups;  // the menu names of the popups seen
    bool dateidialogSpeichern = false, dateidialogOeffnen = false;
};

class Walker : public QObject {
public:
    // Paints of chart windows: the evidence of a view command.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The walk's own click on a control: where it lands is noted, and it does nothing there.
        if (klickFangen_ && o->isWidgetType() &&
            (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease ||
             e->type() == QEvent::MouseButtonDblClick)) {
            if (e->type() == QEvent::MouseButtonPress && !klickDa_) {
                klickDa_ = true;
                klickEmpfaenger_ = static_cast<QWidget*>(o);
            }
            if (e->type() == QEvent::MouseButtonRelease) klickLos_ = true;
            return true;
        }
        if (e->type() == QEvent::Paint) {
            for (QObject* p = o; p; p = p->parent())
                if (qobject_cast<QMdiSubWindow*>(p)) {
                    ++malZaehler_;
                    break;
                }
        }
        return false;
    }
    Walker(std::string tabelle, std::string bericht, bool adapterLauf, const std::string& felder = {})
        : tabellenDatei_(std::move(tabelle)), bericht_(bericht), adapterLauf_(adapterLauf)
    {
        feldLauf_ = !felder.empty();
        // "alle:K/N" is the K-th of N parts of the whole matrix, so that N walks run it side by side.
        feldAlle_ = felder.rfind("alle", 0) == 0;
        if (feldAlle_ && felder.size() > 5 && felder[4] == ':') {
            const auto strich = felder.find('/');
            feldTeil_ = static_cast<size_t>(std::strtoul(felder.c_str() + 5, nullptr, 10));
            if (strich != std::string::npos) feldTeile_ = std::max<size_t>(1, std::strtoul(felder.c_str() + strich + 1, nullptr, 10));
        }
        if (feldLauf_ && !feldAlle_) feldSaat_ = static_cast<size_t>(std::strtoul(felder.c_str(), nullptr, 10));
        ladeTabelle();
        tix::SetHinweisHook([this](const std::string& t) {
            if (laeuft_) antwort_.hinweise.push_back(t);
        });
        // Questions are answered "Nein": nothing is deleted, reset or shut down.
        tix::SetFrageHook([this](const std::string& t, int32_t, int16_t) -> int16_t {
            if (laeuft_) antwort_.fragen.push_back(t);
            return tix::kAntwortNein;
        });
        schliesser_.setInterval(40);
        connect(&schliesser_, &QTimer::timeout, this, [this] { schliessen(); });
        waechter_ = std::thread([this] { wachen(); });
    }
    ~Walker() override
    {
        aus_ = true;
        if (waechter_.joinable()) waechter_.join();
    }

    // The start settles first: the retrieval starts on the idle loop right after the start-up, and
    // the boxes it shows are closed as they come, before the walk begins.
    void start()
    {
        qApp->installEventFilter(this);
        // Under X the window manager is asked what the user sees; it must be up before the walk.
        if (QGuiApplication::platformName() == QStringLiteral("xcb"))
            if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>()) {
                x_ = std::make_unique<walk_x11::Sitzung>(x11->connection());
                QElapsedTimer t;
                t.start();
                while (!x_->bereit() && t.elapsed() < 20000) warte(50);
                if (x_->bereit()) {
                    melde("X", "-", "Stapel und Klicks unter der Fensterverwaltung geprüft");
                } else {
                    ++fehler_;
                    melde("FEHLER", "start", "X ohne Fensterverwaltung");
                    x_.reset();
                }
            }
        merkeVorher();
        antwort_ = {};
        aktuell_ = "start";
        seit_ = jetztMs();
        laeuft_ = true;
        schliesser_.start();
        QTimer::singleShot(300, this, [this] { gehen(); });
    }

private:
    std::string tabellenDatei_;
    std::ofstream bericht_;
    // The run with the feed adapter walks the table's "@" rows only; the run without it
    // leaves to that run the entries that have no row of their own.
    const bool adapterLauf_;
    std::set<std::string> adapterZeilen_;
    std::vector<Zeile> zeilen_;
    std::map<std::string, size_t> index_;
    QTimer schliesser_;
    bool laeuft_ = false;
    Antwort antwort_;
    std::set<QWidget*> vorher_;
    std::set<QMdiSubWindow*> vorherMdi_;
    std::set<QWidget*> gesehen_;
    std::atomic<int64_t> seit_{0};  // ms since the epoch at which the current entry began, 0 = none
    std::atomic<bool> aus_{false};
    std::atomic<bool> gestartet_{false};
    std::string aktuell_;
    std::thread waechter_;
    int fehler_ = 0, offen_ = 0, ok_ = 0;
    long malZaehler_ = 0;
    // VX_MENUWALK_ENTWURF set: entries the table lacks are walked too, with a draft row each.
    const bool entwurf_ = std::getenv("VX_MENUWALK_ENTWURF") != nullptr;
    // Under X with a window manager every window an entry opens must stand in front of the
    // program's other windows and take a click on one of its controls.
    std::unique_ptr<walk_x11::Sitzung> x_;
    bool klickFangen_ = false, klickDa_ = false, klickLos_ = false;
    QPointer<QWidget> klickEmpfaenger_;
    bool pruefeGerade_ = false;
    std::set<QWidget*> geprueft_;
    std::map<QWidget*, size_t> fensterStelle_;  // a noted window's place in antwort_.fenster
    int verdeckt_ = 0;  // windows found covered or out of the click's reach
    unsigned long unterZeiger_ = 0;  // the frame the last click went to
    QElapsedTimer letzterKlick_;
    // The field sweep: its run, its seed (which field and number each window gets), or every
    // field with every number.
    bool feldLauf_ = false, feldAlle_ = false;
    size_t feldSaat_ = 0, feldTeil_ = 0, feldTeile_ = 1;
    std::function<void(QWidget*)> feldTun_;
    bool feldErledigt_ = false, feldArbeit_ = false;
    std::string feldAusnahme_;
    QPointer<QWidget> feldFenster_;
    std::string feldBeleg_;  // the caption the walked row expects

    // The program's shown top-level windows by their X window (popups and tooltips aside).
    static std::map<unsigned long, QWidget*> xFenster()
    {
        std::map<unsigned long, QWidget*> r;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->internalWinId() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
                r[static_cast<unsigned long>(w->internalWinId())] = w;
        return r;
    }
    static std::string titelVon(const QWidget* w)
    {
        return w ? "'" + w->windowTitle().toStdString() + "'" : std::string("?");
    }
    static QRect globalRect(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

    // The program's windows the window manager stacks above the window, those in eigene aside
    // (the entry's own other windows); verwaltet is false while the window is not in its list.
    std::vector<QWidget*> darueber(QWidget* fenster, const std::set<QWidget*>& eigene, bool& verwaltet)
    {
        const auto unsere = xFenster();
        const unsigned long id = static_cast<unsigned long>(fenster->internalWinId());
        std::vector<QWidget*> r;
        verwaltet = false;
        for (unsigned long s : x_->stapel()) {
            if (s == id) {
                verwaltet = true;
                r.clear();
            } else if (const auto it = unsere.find(s); verwaltet && it != unsere.end() && !eigene.count(it->second)) {
                r.push_back(it->second);
            }
        }
        return r;
    }

    // The control a user would click: an OK or default button first, else the first button, box,
    // field or list whose middle is visible; the window itself when it has none.
    static QWidget* bedienelement(QWidget* fenster)
    {
        QWidget* erstes = nullptr;
        for (QWidget* c : fenster->findChildren<QWidget*>()) {
            if (!c->isVisible() || !c->isEnabled() || c->window() != fenster) continue;
            const bool bedien = qobject_cast<QAbstractButton*>(c) || qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c) ||
                                qobject_cast<QAbstractSpinBox*>(c) || qobject_cast<QAbstractItemView*>(c);
            if (!bedien || !c->visibleRegion().contains(c->rect().center())) continue;
            if (!fenster->rect().contains(QRect(c->mapTo(fenster, QPoint(0, 0)), c->size()).center())) continue;
            if (auto* k = qobject_cast<QPushButton*>(c); k && (k->isDefault() || k->text().contains(QStringLiteral("OK"))))
                return c;
            if (!erstes) erstes = c;
        }
        return erstes ? erstes : fenster;
    }

    // A real click at the screen point; the widget it reached (nullptr: none of the program's).
    QWidget* klickAuf(const QPoint& punkt, bool aufRahmen = false)
    {
        // Two clicks at one place within the double-click time make a double click, whose second
        // press the program does not get as a press: as between a user's clicks, that time passes.
        if (letzterKlick_.isValid())
            while (letzterKlick_.elapsed() <= QApplication::doubleClickInterval()) warte(10);
        klickDa_ = klickLos_ = false;
        klickEmpfaenger_ = nullptr;
        klickFangen_ = true;
        x_->klick(punkt.x(), punkt.y());
        letzterKlick_.start();
        QElapsedTimer t;
        t.start();
        // A click on a window's frame reaches the window manager only. The release is taken in
        // too: one lost with a window closed before it came would leave the button held down.
        while (!aufRahmen && !(klickDa_ && klickLos_) && t.elapsed() < 3000) warte(5);
        x_->schranke(3000, [] { QApplication::processEvents(QEventLoop::AllEvents, 5); });
        klickFangen_ = false;
        unterZeiger_ = x_->unterZeiger();
        // The pointer leaves the window: no tooltip comes up over the next entry's windows.
        x_->zeigerWeg();
        return klickDa_ ? klickEmpfaenger_.data() : nullptr;
    }

    // Qt learns where the window manager put a window from an event of its own, a moment after
    // the window stands there: a click goes where the window stands once Qt knows it too.
    void stehtWoQtMeint(QWidget* fenster)
    {
        QPointer<QWidget> p(fenster);
        QElapsedTimer t;
        t.start();
        int x = 0, y = 0;
        while (p && x_->lage(p->internalWinId(), x, y) && p->geometry().topLeft() != QPoint(x, y) && t.elapsed() < 5000)
            warte(10);
    }

    // The window in front and in reach: the window manager stacks none of the program's other
    // windows above it (a window inside the main window: above the main window no window over
    // the place clicked), a click on one of its controls reaches that control, and the window is
    // then the active one, which takes the keys. Empty when all holds.
    std::string sichtPruefung(QWidget* w, const std::set<QWidget*>& eigene)
    {
        if (!x_ || !w) return "";
        QPointer<QWidget> p(w);
        const bool mdi = qobject_cast<QMdiSubWindow*>(w) != nullptr;
        QWidget* fenster = mdi ? w->window() : w;
        if (!fenster->internalWinId()) return "";
        const auto ereignisse = [] { QApplication::processEvents(QEventLoop::AllEvents, 5); };
        std::vector<QWidget*> oben;
        bool verwaltet = false;
        QRect ziel = mdi ? globalRect(w) : QRect();
        QElapsedTimer t;
        t.start();
        // Windows shown late or raised by a timer of the program get a second (not a fixed wait:
        // each round asks the window manager whether it has done what was asked of it).
        for (;;) {
            if (!x_->schranke(10000, ereignisse)) return " Fensterverwaltung antwortet nicht";
            if (!p) return "";
            oben = darueber(fenster, eigene, verwaltet);
            if (mdi) {
                ziel = globalRect(w);
                std::erase_if(oben, [&](QWidget* o) { return !o->frameGeometry().intersects(ziel); });
            }
            if (verwaltet && oben.empty()) break;
            if (t.elapsed() > 1000) break;
            warte(30);
        }
        if (!verwaltet) return " nicht von der Fensterverwaltung verwaltet";
        stehtWoQtMeint(fenster);
        if (!p) return "";
        if (mdi) ziel = globalRect(w);
        std::string f;
        QWidget* element = mdi ? w : bedienelement(fenster);
        QPoint punkt = element->mapToGlobal(element->rect().center());
        if (mdi) {
            // The place of the inner window that no window above the main window covers.
            bool frei = false;
            for (int i = 1; i < 6 && !frei; ++i)
                for (int j = 1; j < 6 && !frei; ++j) {
                    const QPoint q(ziel.x() + ziel.width() * j / 6, ziel.y() + ziel.height() * i / 6);
                    if (std::none_of(oben.begin(), oben.end(), [&](QWidget* o) { return o->frameGeometry().contains(q); }))
                        punkt = q, frei = true;
                }
            if (!frei) f += " ganz verdeckt von";
            if (!frei)
                for (QWidget* o : oben) f += " " + titelVon(o);
        } else if (!oben.empty()) {
            f += " verdeckt von";
            for (QWidget* o : oben) f += " " + titelVon(o);
        }
        QWidget* empfaenger = klickAuf(punkt);
        // A window the window manager was still placing when clicked (the click lay on its frame,
        // or the window stands elsewhere now; nothing blocks it) is clicked once more where it
        // stands now.
        QWidget* modal = QApplication::activeModalWidget();
        if (p && !empfaenger && (!modal || modal == fenster)) {
            x_->schranke(3000, ereignisse);
            if (p) stehtWoQtMeint(fenster);
            const bool woanders = p && !mdi && element->mapToGlobal(element->rect().center()) != punkt;
            if (p && (woanders || x_->rahmen(fenster->internalWinId()) == unterZeiger_)) {
                if (!mdi) punkt = element->mapToGlobal(element->rect().center());
                empfaenger = klickAuf(punkt);
            }
        }
        // A control its own window moved meanwhile (a notice box grows with a longer text) is
        // clicked again where it stands now.
        if (p && !mdi && empfaenger && empfaenger != element && !element->isAncestorOf(empfaenger) &&
            fenster->isAncestorOf(empfaenger) && !globalRect(element).contains(punkt)) {
            punkt = element->mapToGlobal(element->rect().center());
            empfaenger = klickAuf(punkt);
        }
        // Another window of the entry may cover it, as the rule allows (the walk's click on that
        // one has brought it to the front): a user brings this one to the front first.
        if (p && !mdi && empfaenger && empfaenger->window() != fenster && eigene.count(empfaenger->window())) {
            fenster->raise();
            fenster->activateWindow();
            const std::set<QWidget*> ohneDen{fenster};
            QElapsedTimer a;
            a.start();
            bool v = false;
            while (p && x_->schranke(3000, ereignisse) && !darueber(fenster, ohneDen, v).empty() && a.elapsed() < 3000)
                warte(30);
            if (p) stehtWoQtMeint(fenster);
            if (p) {
                punkt = element->mapToGlobal(element->rect().center());
                empfaenger = klickAuf(punkt);
            }
        }
        if (!p) return f;
        const std::string name = element->objectName().isEmpty() ? element->metaObject()->className()
                                                                  : element->objectName().toStdString();
        if (!empfaenger) {
            // What lay under the pointer, to read the failure.
            std::string dort = " (dort: nichts vom Programm";
            for (const auto& [id, o] : xFenster())
                if (x_->rahmen(id) == unterZeiger_) dort = " (dort: " + titelVon(o);
            if (QWidget* m = QApplication::activeModalWidget()) dort += ", modal " + titelVon(m);
            const QRect g = fenster->frameGeometry();
            dort += ", Fenster bei " + std::to_string(g.x()) + "," + std::to_string(g.y()) + " " + std::to_string(g.width()) +
                    "x" + std::to_string(g.height()) + ", Klick bei " + std::to_string(punkt.x()) + "," +
                    std::to_string(punkt.y()) + ")";
            f += " der Klick auf " + name + " kam nicht an" + dort;
        }
        else if (empfaenger != element && !element->isAncestorOf(empfaenger))
            f += " der Klick auf " + name + " ging an " + empfaenger->metaObject()->className() + " in " +
                 titelVon(empfaenger->window());
        else if (!(fenster->windowFlags() & Qt::WindowDoesNotAcceptFocus)) {
            QElapsedTimer a;
            a.start();
            while (p && QApplication::activeWindow() != fenster && a.elapsed() < 2000) warte(10);
            if (p && QApplication::activeWindow() != fenster)
                f += " nach dem Klick nicht aktiv (aktiv: " + titelVon(QApplication::activeWindow()) + ")";
        }
        if (!f.empty()) ++verdeckt_;
        return f;
    }

    // The check of a noted window goes into its entry of the answer.
    void vermerke(QWidget* w, const std::string& fehler)
    {
        geprueft_.insert(w);
        if (fehler.empty()) return;
        if (const auto it = fensterStelle_.find(w); it != fensterStelle_.end() && it->second < antwort_.fenster.size())
            antwort_.fenster[it->second].fehler += fehler;
    }
    // The entry's windows still shown, each checked once; the entry's other windows may cover it,
    // but only another box covers a box that waits for the user (a notice, a question, a modal
    // dialog), not the window that gave it.
    void neueFensterPruefen()
    {
        if (!x_) return;
        const auto neu = neueFenster();
        const auto istBox = [](const QWidget* w) {
            return w->isModal() || w->inherits("tix::HinweisFenster") || w->inherits("tix::FMsg");
        };
        std::set<QWidget*> alle, boxen;
        for (QWidget* w : neu) {
            alle.insert(w);
            if (istBox(w)) boxen.insert(w);
        }
        // A window may close while another is checked (the checks run the event loop).
        std::vector<QPointer<QWidget>> reihe(neu.begin(), neu.end());
        for (const QPointer<QWidget>& p : reihe) {
            QWidget* w = p.data();
            if (!w) continue;
            const std::set<QWidget*>& eigene = istBox(w) ? boxen : alle;
            if (geprueft_.count(w) || qobject_cast<QMenu*>(w)) continue;
            // Its size and place as the window manager has them now, not at its first show: on a
            // loaded machine the manager may not yet have framed and placed it, or Qt not yet
            // learnt where it stands.
            if (x_ && w->isWindow() && w->internalWinId()) {
                x_->schranke(10000, [] { QApplication::processEvents(QEventLoop::AllEvents, 5); });
                if (p) stehtWoQtMeint(w);
            }
            if (!p) continue;
            if (const auto it = fensterStelle_.find(w); it != fensterStelle_.end() && it->second < antwort_.fenster.size())
                antwort_.fenster[it->second].fehler = fensterFehler(w);
            pruefeGerade_ = true;
            const std::string f = sichtPruefung(w, eigene);
            pruefeGerade_ = false;
            if (p) vermerke(w, f);
        }
    }

    static int64_t jetztMs()
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    void melde(const std::string& art, const std::string& schluessel, const std::string& text)
    {
        bericht_ << art << " " << schluessel << " " << text << "\n";
        bericht_.flush();
    }

    void ladeTabelle()
    {
        std::ifstream in(tabellenDatei_);
        for (std::string z; std::getline(in, z);) {
            z = trim(z);
            if (z.empty() || z[0] == '#') continue;
            const auto s = spalten(z);
            if (s.size() < 3) continue;
            Zeile r;
            const bool fuerAdapter = s[0].rfind('@', 0) == 0;
            r.schluessel = (fuerAdapter ? trim(s[0].substr(1)) : s[0]) + "#" + s[1];
            r.erwartung = s.size() > 3 ? s[3] : "";
            r.beleg = s.size() > 4 ? s[4] : "";
            r.offen = s.size() > 5 ? s[5] : "";
            if (fuerAdapter) adapterZeilen_.insert(r.schluessel);
            // "&Beenden" ends every run.
            if (fuerAdapter != adapterLauf_ && r.erwartung != "Ende") continue;
            index_[r.schluessel] = zeilen_.size();
            zeilen_.push_back(r);
        }
    }

    // A hung entry ends the run with its report line: a hang is a failure, not a wait.
    void wachen()
    {
        const int64_t beginn = jetztMs();
        while (!aus_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            if (!gestartet_ && jetztMs() - beginn > 180000) {
                std::fprintf(stdout, "HAENGT beim Start\n");
                std::fflush(stdout);
                ::_exit(3);
            }
            const int64_t s = seit_;
            // Long enough for the slowest entry (a skin, a screen setup) on a loaded machine.
            if (s != 0 && jetztMs() - s > 120000) {
                std::fprintf(stdout, "HAENGT %s\n", aktuell_.c_str());
                std::fflush(stdout);
                ::_exit(3);
            }
        }
    }

    static bool popupMenue(QMenu* m)
    {
        const QVariant v = m->menuAction()->property("vx_name");
        return v.isValid() && tix::IstPopupMenue(v.toString().toStdString());
    }

    // The entry can be reached: it and its menus are visible, up to the menu bar or a popup.
    static bool erreichbar(QAction* a)
    {
        if (!a->isVisible()) return false;
        for (QObject* p = a->parent(); p; p = p->parent()) {
            auto* m = qobject_cast<QMenu*>(p);
            if (!m) break;
            if (popupMenue(m)) return true;
            if (!m->menuAction()->isVisible()) return false;
        }
        return true;
    }

    void sammle(QMenu* m, std::vector<QAction*>& r)
    {
        for (QAction* a : m->actions()) {
            if (a->isSeparator()) continue;
            if (a->menu()) {
                sammle(a->menu(), r);
                continue;
            }
            r.push_back(a);
        }
    }

    static std::string schluesselVon(QAction* a)
    {
        const QVariant n = a->property("vx_name");
        if (!n.isValid()) return "?" + a->text().toStdString();
        return n.toString().toStdString() + "#" + std::to_string(a->property("vx_index").toInt());
    }

    std::string fensterFehler(QWidget* w)
    {
        std::string f;
        QRect g = w->frameGeometry();
        QRect bild = w->screen() ? w->screen()->availableGeometry() : QRect(0, 0, 1600, 1000);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w); sub && sub->mdiArea()) {
            bild = sub->mdiArea()->viewport()->rect();
            g = sub->geometry();
        }
        if (w->windowTitle().trimmed().isEmpty()) f += " ohne Titel";
        // The replay window is one row of controls above the charts: a strip by design.
        const bool leiste = w->objectName() == "Simulation" && w->height() >= 20;
        if (w->width() < 120 || (w->height() < 50 && !leiste))
            f += " zu klein " + std::to_string(w->width()) + "x" + std::to_string(w->height());
        if (!bild.adjusted(-2, -2, 2, 2).contains(g))
            f += " ausserhalb " + std::to_string(g.x()) + "," + std::to_string(g.y()) + " " + std::to_string(g.width()) +
                 "x" + std::to_string(g.height());
        if (!qobject_cast<QMdiSubWindow*>(w) && !w->isWindow()) f += " kein Fenster";
        return f;
    }

    void notiere(QWidget* w)
    {
        if (gesehen_.count(w)) return;
        gesehen_.insert(w);
        if (auto* m = qobject_cast<QMenu*>(w)) {
            antwort_.popup = true;
            antwort_.popups.push_back(m->menuAction()->property("vx_name").toString().toStdString());
            return;
        }
        if (auto* d = qobject_cast<QFileDialog*>(w)) {
            (d->acceptMode() == QFileDialog::AcceptSave ? antwort_.dateidialogSpeichern : antwort_.dateidialogOeffnen) = true;
        }
        fensterStelle_[w] = antwort_.fenster.size();
        antwort_.fenster.push_back({w->windowTitle().toStdString(), w->metaObject()->className(), fensterFehler(w)});
    }

    std::vector<QWidget*> neueFenster()
    {
        std::vector<QWidget*> r;
        QWidget* haupt = tix::Hauptfenster();
        // A tooltip is the pointer's, not a window an entry opened.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !vorher_.count(w) && w != haupt && w->windowType() != Qt::ToolTip) r.push_back(w);
        if (tix::MainForm* f = tix::Hauptfenster())
            for (QMdiSubWindow* s : f->mdi->subWindowList())
                if (s->isVisible() && !vorherMdi_.count(s)) r.push_back(s);
        return r;
    }

    // Runs in the entry's own loops too: modal boxes, dialogs and popups are noted and closed,
    // so the entry returns.
    void schliessen()
    {
        if (!laeuft_ || pruefeGerade_) return;
        if (feldSchritt()) return;
        // A program of the suite the entry started (the entry may wait for it): its window is
        // closed through the bus, as its user closes it.
        if (!startFenster_.empty() && !startGesehen_)
            if (const auto h = tix::FensterBus().find(2, startFenster_)) {
                startGesehen_ = true;
                tix::FensterBus().requestClose(h, 5000);
            }
        for (QWidget* w : neueFenster()) notiere(w);
        if (QWidget* p = QApplication::activePopupWidget()) {
            notiere(p);
            waehleImPopup(p);
            p->close();
            return;
        }
        if (QWidget* m = QApplication::activeModalWidget()) {
            notiere(m);
            // A modal window is checked before it is closed: it too must be in front and in reach.
            if (x_ && !geprueft_.count(m)) {
                QPointer<QWidget> mp(m);
                const auto neu = neueFenster();
                pruefeGerade_ = true;
                const std::string f = sichtPruefung(m, std::set<QWidget*>(neu.begin(), neu.end()));
                pruefeGerade_ = false;
                if (!mp) return;
                // Its size as the window manager has it now, not at its first show.
                if (const auto it = fensterStelle_.find(m); it != fensterStelle_.end() && it->second < antwort_.fenster.size())
                    antwort_.fenster[it->second].fehler = fensterFehler(m);
                vermerke(m, f);
            }
            if (auto* d = qobject_cast<QDialog*>(m)) {
                // A row that waits for a file confirms the box asking for its name, as Return does.
                if (bestaetigen_)
                    for (QPushButton* k : d->findChildren<QPushButton*>())
                        if (k->isDefault() && k->isEnabled()) {
                            k->click();
                            return;
                        }
                d->reject();
            } else {
                m->close();
            }
        }
    }

    void warte(int ms)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // Until the condition holds, as long as a loaded machine needs: the watch ends a run that
    // hangs, so no wait needs a short limit of its own.
    bool warteBis(const std::function<bool()>& bedingung, int hoechstensMs = 20000)
    {
        QElapsedTimer t;
        t.start();
        while (!bedingung()) {
            if (t.elapsed() > hoechstensMs) return false;
            warte(10);
        }
        return true;
    }

    void merkeVorher()
    {
        vorher_.clear();
        vorherMdi_.clear();
        gesehen_.clear();
        geprueft_.clear();
        fensterStelle_.clear();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) vorher_.insert(w);
        if (tix::MainForm* f = tix::Hauptfenster())
            for (QMdiSubWindow* s : f->mdi->subWindowList())
                if (s->isVisible()) vorherMdi_.insert(s);
    }

    // Closes what the entry left open: new windows and chart windows beyond the walker's own.
    void aufraeumen()
    {
        startFenster_.clear();
        for (int runde = 0; runde < 3; ++runde) {
            const auto neu = neueFenster();
            if (neu.empty()) break;
            for (QWidget* w : neu) {
                QPointer<QWidget> p(w);
                if (auto* d = qobject_cast<QDialog*>(w))
                    d->reject();
                else
                    w->close();
                if (p && p->isVisible()) p->hide();
            }
            warte(30);
        }
    }

    bool chartOffen()
    {
        for (int n = 1; n <= tix::kChartFensterMax; ++n)
            if (tix::ChartGeladen[static_cast<size_t>(n)] == 1) return true;
        return false;
    }

    // The walk's chart: security 1 in interval 1, active.
    void chartSicherstellen()
    {
        if (!chartOffen()) {
            tix::menue_ziele::Rufe("oeffne_chart", 1, 0, 0);
            warteBis([this] { return chartOffen(); });
            warte(50);
        }
        for (int n = 1; n <= tix::kChartFensterMax; ++n)
            if (tix::ChartGeladen[static_cast<size_t>(n)] == 1) {
                if (tix::AktChart[0] != n) tix::menue_ziele::Rufe("setze_aktchart", static_cast<int16_t>(n));
                tix::AktChart[0] = static_cast<int16_t>(n);
                break;
            }
        // The walk's chart at a place of its own, so that an arrangement moves it.
        if (tix::MainForm* f = tix::Hauptfenster()) {
            const QRect eigen(23, 17, 540, 380);
            bool bewegt = false;
            for (QMdiSubWindow* s : f->mdi->subWindowList())
                if (s->isVisible() && !s->isMaximized() && s->geometry() != eigen) {
                    s->setGeometry(eigen);
                    bewegt = true;
                }
            if (bewegt) warte(60);
        }
    }

    // The steps a row names to prepare: the evidence "nach X Y" of a Chart or Anordnung row,
    // what follows the file name of a Datei row ("NAME nach X Y").
    static std::string nachSchritte(const Zeile& z)
    {
        if (z.erwartung == "Datei") {
            const auto p = z.beleg.find(" nach ");
            return p == std::string::npos ? std::string() : z.beleg.substr(p + 6);
        }
        if ((z.erwartung == "Chart" || z.erwartung == "Anordnung") && z.beleg.rfind("nach ", 0) == 0) return z.beleg.substr(5);
        return {};
    }
    static std::string dateiName(const Zeile& z) { return z.beleg.substr(0, z.beleg.find(' ')); }

    // The chart number N of a "Chart" row whose evidence is "N".
    static int vorneSoll(const Zeile& z)
    {
        if (z.erwartung != "Chart" || z.beleg.empty() || z.beleg.find_first_not_of("0123456789") != std::string::npos)
            return 0;
        return std::atoi(z.beleg.c_str());
    }

    // Charts the walk opened for a row beyond its own chart.
    std::vector<int> zusatzCharts_;
    // The entries by their keys, for the steps a row names to prepare.
    std::map<std::string, QPointer<QAction>> aktionen_;

    // What a row needs before it is triggered, done as a user does it: for "N", chart N open and
    // another chart in front; for "nach X Y ...", first the key functions or menu entries X, Y ...
    // (as "Chart Linear skalieren" shows only on a chart that was logarithmic), "klein:TITEL"
    // minimises the window of that caption, "feld:NAME=WERT" fills in a field of an open window
    // and "klick:NAME" clicks its button.
    void vorbereiten(const Zeile& z)
    {
        const int n = vorneSoll(z);
        if (n == 0) {
            // The charts a row opened go when the rows that need them are done.
            for (int m : zusatzCharts_)
                if (tix::ChartGeladen[static_cast<size_t>(m)] == 1)
                    if (tix::Chart1* f = tix::ChartForm[static_cast<size_t>(m)]; f && f->rahmen()) f->rahmen()->close();
            if (!zusatzCharts_.empty()) {
                zusatzCharts_.clear();
                warte(100);
            }
        }
        if (n > 0) {
            const int anderer = n == 1 ? 2 : 1;
            const auto geladen = [](int m) { return tix::ChartGeladen[static_cast<size_t>(m)] == 1; };
            // Further charts are opened as from the quote list, one security after the other.
            for (int versuch = 0; !(geladen(n) && geladen(anderer)) && versuch < tix::kChartFensterMax; ++versuch) {
                std::set<int> vorher;
                for (int m = 1; m <= tix::kChartFensterMax; ++m)
                    if (tix::ChartGeladen[static_cast<size_t>(m)] == 1) vorher.insert(m);
                tix::menue_ziele::Rufe("oeffne_chart", static_cast<int16_t>(1 + versuch % 3), 0, 0);
                const auto anzahl = [] {
                    size_t k = 0;
                    for (int m = 1; m <= tix::kChartFensterMax; ++m) k += tix::ChartGeladen[static_cast<size_t>(m)] == 1;
                    return k;
                };
                // The 31st chart is refused: then nothing comes.
                warteBis([&] { return anzahl() > vorher.size(); }, 3000);
                warte(30);
                for (int m = 1; m <= tix::kChartFensterMax; ++m)
                    if (tix::ChartGeladen[static_cast<size_t>(m)] == 1 && !vorher.count(m)) zusatzCharts_.push_back(m);
            }
            // Another chart in front and active, as after a click on it.
            tix::menue_ziele::Rufe("setze_aktchart", static_cast<int16_t>(anderer));
            if (tix::MainForm* f = tix::Hauptfenster())
                if (tix::Chart1* c = tix::ChartForm[static_cast<size_t>(anderer)]; c && c->rahmen()) f->mdi->setActiveSubWindow(c->rahmen());
            warte(60);
            return;
        }
        const std::string liste = nachSchritte(z);
        if (liste.empty()) return;
        std::stringstream schritte(liste);
        for (std::string schritt; schritte >> schritt;) {
            if (schritt.rfind("feld:", 0) == 0 || schritt.rfind("klick:", 0) == 0) {
                // A field of an open window filled in, or its button clicked, as the user does it.
                const bool klick = schritt[1] == 'l';
                const std::string rest = schritt.substr(klick ? 6 : 5);
                const auto gleich = rest.find('=');
                const QString name = QString::fromStdString(rest.substr(0, gleich));
                const QString wert = gleich == std::string::npos ? QString() : QString::fromStdString(rest.substr(gleich + 1));
                QWidget* feld = nullptr;
                QElapsedTimer t;
                t.start();
                while (!feld && t.elapsed() < 20000) {
                    for (QWidget* w : QApplication::topLevelWidgets())
                        if (w->isVisible())
                            if (auto* f = w->findChild<QWidget*>(name)) feld = f;
                    if (!feld) warte(30);
                }
                if (auto* k = qobject_cast<QAbstractButton*>(feld); k && klick) {
                    k->click();
                } else if (auto* c = qobject_cast<QCheckBox*>(feld)) {
                    c->setChecked(wert == "1");
                } else if (auto* e = qobject_cast<QLineEdit*>(feld)) {
                    e->setText(wert);
                } else if (auto* l = qobject_cast<QComboBox*>(feld)) {
                    l->setCurrentIndex(wert.toInt());
                }
            } else if (schritt.rfind("klein:", 0) == 0) {
                // The window of that caption minimised, as with its title bar's button.
                const QString titel = QString::fromStdString(schritt.substr(6));
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->isVisible() && w->windowTitle().contains(titel)) w->showMinimized();
            } else if (schritt.find('#') != std::string::npos) {
                if (const auto it = aktionen_.find(schritt); it != aktionen_.end() && it->second) it->second->trigger();
            } else {
                tix::menue_ziele::Rufe("Keyhandler", static_cast<int16_t>(-std::atoi(schritt.c_str())), 0, tix::AktChart[0]);
            }
            // What a step opened stays: the row may need it (the quote list it minimises).
            warte(100);
        }
    }
    struct Zustand {
        bool haken = false;
        std::string text;
        int16_t zmodus = 0;
        size_t log = 0;
        long mal = 0;
        std::string lagen;  // the places of the chart and list windows
        std::string menues;  // the enabled, checked and visible states of the main window's entries
        size_t objekte = 0;  // the drawing objects in use
        int32_t aufbauten = 0;  // the charts built so far
        std::string chart;  // what the active chart shows: its number, range, kind and scale
    };
    // The view of the active chart as a user sees it: which chart is active and in front, which
    // security, interval and bar kind it shows, the first bar shown, how many bars fill the
    // window, its scale and its info picture.
    static std::string chartBild()
    {
        const int16_t n = tix::AktChart[0];
        std::string r = "aktiv " + std::to_string(n);
        if (tix::MainForm* f = tix::Hauptfenster())
            if (QMdiSubWindow* s = f->mdi->activeSubWindow())
                for (int m = 1; m <= tix::kChartFensterMax; ++m)
                    if (tix::ChartForm[static_cast<size_t>(m)] && tix::ChartForm[static_cast<size_t>(m)]->rahmen() == s)
                        r += " vorne " + std::to_string(m);
        if (n < 1 || n > tix::kChartFensterMax || tix::ChartGeladen[static_cast<size_t>(n)] != 1) return r;
        const tix::ChartSatz& c = tix::ChartFenster[static_cast<size_t>(n)];
        const auto zahl = [](double v) {
            std::ostringstream o;
            o << v;
            return o.str();
        };
        r += " wp " + std::to_string(c.WP) + " intervall " + std::to_string(c.Intervall) + " verdichtung " +
             std::to_string(c.Verdichtung) + " erster " + std::to_string(c.AnzeigeVon) + " balken " +
             std::to_string(c.SichtBalken) + "+" + std::to_string(c.FreiRechts) + " log " + zahl(c.LogSkala) + " skala " +
             zahl(c.SkalaVon) + ".." + zahl(c.SkalaBis);
        if (tix::Chart1* f = tix::ChartForm[static_cast<size_t>(n)]) {
            // The info picture as it stands on the screen: its switch alone shows the user nothing.
            r += std::string(" infobild ") + (f->Image1->isVisible() && f->Picture1->isVisible() ? "an" : "aus");
            r += " zustand " + std::to_string(f->WindowState());
        }
        // The drawing switches every chart is drawn with.
        r += " kreise " + zahl(tix::KreisGroesse) + " luecken " + std::to_string(tix::VerteilenLuecken);
        return r;
    }
    static std::string lagen()
    {
        std::string r;
        const auto lage = [&](QWidget* w) {
            const QRect g = w->geometry();
            r += std::to_string(g.x()) + "," + std::to_string(g.y()) + "," + std::to_string(g.width()) + "," +
                 std::to_string(g.height()) + (w->isVisible() ? "" : "u") + (w->isMinimized() ? "m" : "") + ";";
        };
        if (tix::MainForm* f = tix::Hauptfenster())
            for (QMdiSubWindow* s : f->mdi->subWindowList()) lage(s);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != tix::Hauptfenster()) lage(w);
        return r;
    }
    // A window given an outer place before the window manager framed it gets it a moment later
    // (a screen setup places all its windows so): until then it may still move.
    static bool platzOffen()
    {
        std::vector<QWidget*> fenster;
        if (tix::MainForm* f = tix::Hauptfenster())
            for (QMdiSubWindow* s : f->mdi->subWindowList()) fenster.push_back(s);
        for (QWidget* w : QApplication::topLevelWidgets()) fenster.push_back(w);
        for (QWidget* w : fenster)
            if (w->findChild<QObject*>(QStringLiteral("vxAussenrahmenWunsch"), Qt::FindDirectChildrenOnly)) return true;
        return false;
    }
    // Until no place waits and the windows' places and the drawing mode have held for a while
    // (at most 20 s).
    void ruhigWarten()
    {
        QElapsedTimer t, ruhig;
        t.start();
        ruhig.start();
        const auto stand = [] { return lagen() + " " + std::to_string(tix::ZModus); };
        std::string vorher = stand();
        while (t.elapsed() < 20000) {
            warte(50);
            const std::string jetzt = stand();
            if (jetzt != vorher || platzOffen()) {
                vorher = jetzt;
                ruhig.restart();
            } else if (ruhig.elapsed() >= 400) {
                return;
            }
        }
    }
    // The protocol from the byte position on.
    static std::string logAb(size_t position)
    {
        std::ifstream in("Tix32.Log", std::ios::binary);
        in.seekg(static_cast<std::streamoff>(position));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static size_t logGroesse()
    {
        std::ifstream in("Tix32.Log", std::ios::binary | std::ios::ate);
        return in ? static_cast<size_t>(in.tellg()) : 0;
    }

    // ---- Entries whose answer is a state: what a user has before them, and the states they change.

    QPointer<QAction> waehle_;  // the entry the user picks in the chart's own popup
    // The drawing objects laid out for a deletion: (text, key).
    std::vector<std::pair<std::string, std::string>> vorbereitet_;

    // The enabled, checked and visible states of every entry of the main window's menus.
    std::string menueZustaende()
    {
        std::string r;
        tix::MainForm* f = tix::Hauptfenster();
        if (!f) return r;
        std::vector<QAction*> alle;
        for (QAction* top : f->menuBar()->actions())
            if (top->menu()) sammle(top->menu(), alle);
        for (QAction* a : alle) {
            r += a->isEnabled() ? 'e' : '-';
            r += a->isChecked() ? 'x' : '-';
            r += a->isVisible() ? 'v' : '-';
        }
        return r;
    }

    int16_t walkChart() const
    {
        const int16_t n = tix::AktChart[0];
        return n >= 1 && n <= tix::kChartFensterMax ? n : int16_t(0);
    }

    // One drawing object on the walk chart's security, as the user's drawing would leave it.
    void objektAnlegen(const std::string& text, int16_t typ, const std::string& schluessel = {})
    {
        const int16_t n = walkChart();
        if (n == 0) return;
        const tix::ChartSatz& c = tix::ChartFenster[static_cast<size_t>(n)];
        const std::string key = schluessel.empty() ? trim(c.Name) : schluessel;
        const double jetzt = 46000;
        tix::Ge_add(0, 0, 0, 0, 0, n, c.WP, typ, jetzt, 100, jetzt + 1, 101, text, key, c.Intervall, c.IntervallMinuten, 1, 0);
        vorbereitet_.emplace_back(text, key);
    }

    static void pivotLinienWeg()
    {
        tix::LoescheElemente("'P", "P:", 0);
    }

    // What a user has before the entry: another tool before a drawing mode, a squeezed column
    // before the optimal widths, the lines an entry deletes.
    void vorhandenesAnlegen(const Zeile& z)
    {
        vorbereitet_.clear();
        const std::string& k = z.schluessel;
        if (z.erwartung == "Modus" && tix::ZModus == static_cast<int16_t>(std::atoi(z.beleg.c_str()))) {
            // Another tool in use before the entry switches back.
            tix::menue_ziele::Rufe("setze_zmodus", tix::ZModus == 2 ? int16_t(3) : int16_t(2));
        } else if (z.erwartung == "Spalten") {
            // The popup opened on the quote list (shown as "Kurs&fenster" shows it), one of its
            // columns squeezed.
            tix::menue_ziele::Rufe("Kursfenster");
            warte(100);
            tix::PopupAufUserfenster = 0;
            if (QTableWidget* t = kursliste()) t->setColumnWidth(0, 4);
            spaltenVorher_ = spaltenBreiten();
        } else if (z.erwartung == "Kopf") {
            // The popup opened on the shown quote list.
            tix::menue_ziele::Rufe("Kursfenster");
            warte(100);
            tix::PopupAufUserfenster = 0;
            kopfVorher_ = kopfTexte();
        } else if (z.erwartung == "Datei") {
            // The file must come anew: one there before would prove nothing.
            dateiVorher_ = std::ifstream(dateiName(z)).good();
            return;
        } else if (z.erwartung == "Programm") {
            programmVorher_ = tix::FensterBus().findExact(z.beleg);
            return;
        } else if (z.erwartung == "Gestartet") {
            startFenster_ = z.beleg;
            startGesehen_ = false;
            return;
        } else if (z.erwartung == "Objekte" && z.beleg == "+") {
            // The pivot lines an earlier entry drew are gone, as before a user draws them first.
            chartSicherstellen();
            pivotLinienWeg();
        } else if (z.erwartung == "Objekte" && z.beleg == "-") {
            chartSicherstellen();
            if (k == "m4_17#0") objektAnlegen("'P:P", 4, "DEMO2");
            if (k == "m4_17#0" || k == "m4_17#1") objektAnlegen("'P:S1", 5);
            if (k == "m4_19#-1") objektAnlegen("FW:1", 1), objektAnlegen("FF:1", 1), objektAnlegen("FA:1", 1);
            // The key functions' pivot lines of all securities and of the chart's own, and the
            // chart's Fibonacci lines.
            if (k == "Taste#67") objektAnlegen("'P:P", 4, "DEMO2");
            if (k == "Taste#67" || k == "Taste#68") objektAnlegen("'P:S1", 5), objektAnlegen("P:R1", 7);
            if (k == "Taste#69") objektAnlegen("FW:1", 1), objektAnlegen("FZ:1", 1);
            if (k == "m4_21#-1") objektAnlegen("D1:Long 5 100", 1, "DEMO2"), objektAnlegen("D:alt", 1);
            if (k == "m4_222#-1") objektAnlegen("RO:1", 1), objektAnlegen("'RO:2", 1);
            if (k == "m4_223#-1") objektAnlegen("Order", 19);
        } else {
            return;
        }
        warte(300);
    }

    std::string spaltenVorher_;
    std::string kopfVorher_;
    bool dateiVorher_ = false;
    uint32_t programmVorher_ = 0;  // the window on the bus of the program a row brings to the front
    // The caption of the window a row's program must bring onto the bus, and whether it came
    // (the walk then closed it as its user would).
    std::string startFenster_;
    bool startGesehen_ = false;
    bool bestaetigen_ = false;  // boxes are confirmed, not cancelled, while a Datei row runs
    // The quote list's table, while its window is shown.
    static QTableWidget* kursliste()
    {
        tix::MainList& l = tix::Kursfenster();
        return l.isVisible() ? l.MF : nullptr;
    }
    // The quote list's column headers, as the user reads them.
    static std::string kopfTexte()
    {
        std::string r;
        if (QTableWidget* t = kursliste())
            for (int c = 0; c < t->columnCount(); ++c)
                if (const QTableWidgetItem* k = t->horizontalHeaderItem(c)) r += k->text().toStdString() + "|";
        return r;
    }
    static std::string spaltenBreiten()
    {
        std::string r;
        if (QTableWidget* t = kursliste())
            for (int c = 0; c < t->columnCount(); ++c) r += std::to_string(t->columnWidth(c)) + ",";
        return r;
    }

    // How many of the objects laid out are still there.
    size_t vorbereiteteDa() const
    {
        size_t r = 0;
        for (const auto& [text, key] : vorbereitet_)
            for (int32_t i = 1; i <= tix::GeAnzahl && static_cast<size_t>(i) < tix::GrafikTabelle.size(); ++i) {
                const tix::GrafikSatz& g = tix::GrafikTabelle[static_cast<size_t>(i)];
                if (g.Text == text && trim(g.Schluessel) == key) {
                    ++r;
                    break;
                }
            }
        return r;
    }

    // The entry picked as the user picks it: a right click into the walk chart opens its popup,
    // the entry is chosen there, and the chart window follows with its own menu.
    void ueberChartPopup(QAction* a)
    {
        const int16_t n = walkChart();
        if (!a || n == 0 || !tix::chart_hooks::chart_maus_ab) return;
        waehle_ = a;
        const tix::ChartSatz& c = tix::ChartFenster[static_cast<size_t>(n)];
        tix::chart_hooks::chart_maus_ab(n, 2, 0, static_cast<float>(c.Vorlauf + 1), 0);
        waehle_ = nullptr;
    }

    void waehleImPopup(QWidget* p)
    {
        auto* m = qobject_cast<QMenu*>(p);
        if (!m || !waehle_ || !m->actions().contains(waehle_.data())) return;
        QAction* a = waehle_;
        waehle_ = nullptr;
        a->trigger();
    }

    // The answer kinds that look at a state; false when the row is of another kind.
    bool zustandsUrteil(const Zeile& z, const Antwort& a, const Zustand& vor, const Zustand& nach,
                        const std::string& gesehen, std::string& u)
    {
        const std::string& e = z.erwartung;
        if (e == "Still") {
            // An entry that by design does nothing in this state: nothing may show.
            u = gesehen == " nichts" && vor.zmodus == nach.zmodus && vor.lagen == nach.lagen ? "" : "nicht still:" + gesehen;
            if (!u.empty() && vor.lagen != nach.lagen) u += " Lagen " + vor.lagen + " -> " + nach.lagen;
            if (!u.empty() && vor.zmodus != nach.zmodus) u += " Modus " + std::to_string(nach.zmodus);
            return true;
        }
        if (e == "Menü") {
            u = vor.menues != nach.menues ? "" : "kein Menüeintrag verändert, gesehen:" + gesehen;
            return true;
        }
        if (e == "Objekte") {
            const size_t da = vorbereiteteDa();
            if (z.beleg == "-")
                u = !vorbereitet_.empty() && da == 0 ? ""
                                                     : std::to_string(da) + " von " + std::to_string(vorbereitet_.size()) +
                                                           " Objekten noch da, gesehen:" + gesehen;
            else
                u = tix::GeAnzahl > static_cast<int32_t>(vor.objekte) ? "" : "keine neuen Objekte, gesehen:" + gesehen;
            return true;
        }
        if (e == "Folgemenue") {
            for (const auto& p : a.popups)
                if (p == z.beleg) {
                    u.clear();
                    return true;
                }
            u = "kein Menü '" + z.beleg + "', gesehen:" + gesehen;
            return true;
        }
        if (e == "Neuaufbau") {
            u = nach.aufbauten > vor.aufbauten ? "" : "kein Chart neu aufgebaut, gesehen:" + gesehen;
            return true;
        }
        if (e == "Spalten") {
            const std::string jetzt = spaltenBreiten();
            u = !spaltenVorher_.empty() && jetzt != spaltenVorher_
                    ? ""
                    : "Spaltenbreiten unverändert (" + jetzt + "), gesehen:" + gesehen;
            return true;
        }
        if (e == "Kopf") {
            const std::string jetzt = kopfTexte();
            u = !kopfVorher_.empty() && jetzt != kopfVorher_ ? "" : "Spaltenköpfe unverändert (" + jetzt + "), gesehen:" + gesehen;
            return true;
        }
        if (e == "Datei") {
            // The day file the entry wrote into the program folder: three lines of head (the
            // first counts the bars), then 19 lines a bar, its price first; one bar has a price.
            std::ifstream in(dateiName(z));
            std::vector<std::string> zeilen;
            for (std::string l; std::getline(in, l);) zeilen.push_back(l);
            const long balken = zeilen.empty() ? 0 : std::atol(zeilen[0].c_str());
            bool preis = false;
            for (size_t i = 3; i < zeilen.size(); i += 19) preis = preis || std::atof(zeilen[i].c_str()) != 0;
            if (dateiVorher_)
                u = dateiName(z) + " war schon vorher da";
            else if (zeilen.empty())
                u = "keine Datei " + dateiName(z) + ", gesehen:" + gesehen;
            else if (balken <= 0 || zeilen.size() != static_cast<size_t>(3 + 19 * balken) || !preis)
                u = dateiName(z) + " mit " + std::to_string(balken) + " Balken in " + std::to_string(zeilen.size()) +
                    " Zeilen, " + (preis ? "mit" : "ohne") + " Kurs";
            else
                u.clear();
            return true;
        }
        if (e == "Programm") {
            // Another program of the suite asked to the front: its window was on the bus before
            // and is the same one after (none started anew), and nothing shows here.
            const uint32_t jetzt = tix::FensterBus().findExact(z.beleg);
            if (programmVorher_ == 0)
                u = "kein Fenster '" + z.beleg + "' auf dem Bus";
            else if (jetzt != programmVorher_)
                u = "Fenster '" + z.beleg + "' " + std::to_string(programmVorher_) + " -> " + std::to_string(jetzt);
            else
                u = gesehen == " nichts" ? "" : "eine Antwort hier:" + gesehen;
            return true;
        }
        if (e == "Gestartet") {
            u = startGesehen_ ? "" : "kein Fenster '" + z.beleg + "' auf dem Bus, gesehen:" + gesehen;
            return true;
        }
        if (e == "Gehookt") {
            u = std::to_string(tix::Gehookt) == z.beleg ? "" : "Gehookt " + std::to_string(tix::Gehookt) + " statt " + z.beleg;
            return true;
        }
        return false;
    }

    // Judges the answer against the table row; empty when it fits.
    std::string urteil(const Zeile& z, const Antwort& a, const Zustand& vor, const Zustand& nach)
    {
        std::string fensterFehler;
        for (const auto& f : a.fenster)
            if (!f.fehler.empty()) fensterFehler += " [" + f.klasse + " '" + f.titel + "'" + f.fehler + "]";
        const auto enthalten = [](const std::vector<std::string>& v, const std::string& t) {
            for (const auto& s : v)
                if (s.find(t) != std::string::npos) return true;
            return false;
        };
        std::string gesehen;
        for (const auto& f : a.fenster) gesehen += " Fenster '" + f.titel + "'";
        for (const auto& h : a.hinweise) gesehen += " Hinweis '" + h + "'";
        for (const auto& h : a.fragen) gesehen += " Frage '" + h + "'";
        if (a.popup) gesehen += " Popup";
        if (gesehen.empty()) gesehen = " nichts";
        const std::string& e = z.erwartung;
        if (e == "Fenster") {
            for (const auto& f : a.fenster)
                if (f.titel.find(z.beleg) != std::string::npos) return fensterFehler.empty() ? "" : "Fenster:" + fensterFehler;
            return "kein Fenster '" + z.beleg + "', gesehen:" + gesehen;
        }
        if (!fensterFehler.empty()) return "Fenster:" + fensterFehler;
        if (e == "Hinweis") return enthalten(a.hinweise, z.beleg) ? "" : "kein Hinweis '" + z.beleg + "', gesehen:" + gesehen;
        if (e == "Frage") return enthalten(a.fragen, z.beleg) ? "" : "keine Frage '" + z.beleg + "', gesehen:" + gesehen;
        if (e == "Popup") return a.popup ? "" : "kein Popup, gesehen:" + gesehen;
        if (e == "Speichern") return a.dateidialogSpeichern ? "" : "kein Speichern-Dialog, gesehen:" + gesehen;
        // A drawing mode's entry marks itself or switches the mode; which of the two depends on the
        // mode before, so either is its answer.
        const bool zustandNeu = vor.haken != nach.haken || vor.zmodus != nach.zmodus || vor.text != nach.text;
        if (e == "Haken") return zustandNeu ? "" : "Haken unverändert, gesehen:" + gesehen;
        if (e == "Text") {
            // "KEY TEXT": the caption of entry KEY changes and then holds TEXT (a key function that
            // a menu caption shows).
            const auto leer = z.beleg.find(' ');
            const std::string soll = leer == std::string::npos ? std::string() : trim(z.beleg.substr(leer));
            if (vor.text != nach.text && nach.text.find(soll) != std::string::npos) return "";
            return "Text unverändert oder ohne '" + soll + "': '" + nach.text + "', gesehen:" + gesehen;
        }
        if (e == "Modus")
            return zustandNeu || (!z.beleg.empty() && nach.zmodus == static_cast<int16_t>(std::atoi(z.beleg.c_str())))
                       ? ""
                       : "Zeichenmodus " + std::to_string(nach.zmodus) + " statt " + z.beleg + ", gesehen:" + gesehen;
        if (e == "Antwort")
            return gesehen != " nichts" || vor.haken != nach.haken || vor.text != nach.text || vor.zmodus != nach.zmodus ||
                           vor.lagen != nach.lagen || vor.mal != nach.mal
                       ? ""
                       : "keine Antwort";
        if (e == "Chart") {
            // "N": chart N comes to the front (the walk put another one there before).
            if (const int n = vorneSoll(z); n > 0) {
                const std::string soll = " vorne " + std::to_string(n);
                const bool vorne = (nach.chart + " ").find(soll + " ") != std::string::npos;
                return vorne && nach.chart != vor.chart ? "" : "Chart " + std::to_string(n) + " nicht nach vorne [" + nach.chart + "]";
            }
            return nach.mal != vor.mal || nach.chart != vor.chart ? "" : "Chart nicht neu gezeichnet, gesehen:" + gesehen + " [" + nach.chart + "]";
        }
        if (e == "Nichts")
            return gesehen == " nichts" && vor.lagen == nach.lagen && vor.chart == nach.chart && vor.zmodus == nach.zmodus
                       ? ""
                       : "eine Antwort, wo keine sein soll:" + gesehen;
        if (e == "Anordnung") return nach.lagen != vor.lagen ? "" : "kein Fenster bewegt, gesehen:" + gesehen;
        if (e == "Log")
            return logAb(vor.log).find(z.beleg) != std::string::npos ? "" : "kein Protokoll '" + z.beleg + "', gesehen:" + gesehen;
        if (e == "?") {
            // The draft of a new row from what the entry showed.
            std::string d;
            std::string fenster;
            for (const auto& f : a.fenster)
                if (f.klasse != std::string("tix::MMsg") && fenster.empty()) fenster = f.titel;
            if (!a.fragen.empty()) d = "Frage|" + a.fragen.front().substr(0, 30);
            else if (!a.hinweise.empty()) d = "Hinweis|" + a.hinweise.front().substr(0, 30);
            else if (!fenster.empty()) d = "Fenster|" + fenster;
            else if (a.popup) d = "Popup|";
            else if (vor.haken != nach.haken) d = "Haken|";
            else if (vor.zmodus != nach.zmodus) d = "Modus|" + std::to_string(nach.zmodus);
            else if (vor.text != nach.text) d = "Text|";
            else if (vor.lagen != nach.lagen) d = "Anordnung|";
            else if (vor.mal != nach.mal) d = "Chart|";
            else d = "NICHTS|";
            melde("ENTWURF", z.schluessel, d + fensterFehler);
            return "neu";
        }
        if (e == "Wahl") return "";  // the choice of a popup that only its own menu shows (noted with it)
        if (std::string u; zustandsUrteil(z, a, vor, nach, gesehen, u)) return u;
        return "unbekannte Erwartung '" + e + "'";
    }

    void ergebnis(const Zeile& z, const std::string& u, const std::string& text0)
    {
        const std::string text = text0 + (seit_ != 0 ? " [" + std::to_string(jetztMs() - seit_) + " ms]" : std::string());
        if (u.empty() && z.offen.empty()) {
            ++ok_;
            melde("OK", z.schluessel, text);
        } else if (u.empty()) {
            // A row marked open that passes: its mark can be cleared.
            ++ok_;
            melde("OFFEN-GEHT", z.schluessel, text + ": geht, die Marke kann weg (" + z.offen + ")");
        } else if (!z.offen.empty()) {
            ++offen_;
            melde("OFFEN", z.schluessel, text + ": " + u + " -- offen: " + z.offen);
        } else {
            ++fehler_;
            melde("FEHLER", z.schluessel, text + ": " + u);
        }
    }

    Zustand zustand(QAction* a)
    {
        return {a && a->isChecked(), a ? a->text().toStdString() : std::string(), tix::ZModus, logGroesse(), malZaehler_,
                lagen(), menueZustaende(), static_cast<size_t>(std::max<int32_t>(tix::GeAnzahl, 0)),
                tix::ChartAufbauZaehler, chartBild()};
    }

    // One entry: its trigger, the answer, the clean-up.
    template <typename Ausloeser>
    void eintrag(Zeile& z, QAction* a, const std::string& text, Ausloeser&& ausloesen)
    {
        z.gesehen = true;
        if (z.erwartung == "Verborgen") {
            ergebnis(z, "", text);
            return;
        }
        vorhandenesAnlegen(z);
        chartSicherstellen();
        // The user moves the mouse from entry to entry: a drawing tool an entry before chose is
        // not given up for Zoom after its 20 idle seconds in the middle of a row that a slow
        // machine walks later.
        tix::LetzteMausZeit = core::clock::TickCount();
        // The preparation runs under the same guard as an entry: boxes it raises are closed, a
        // hang is reported.
        aktuell_ = z.schluessel + " (Vorbereitung)";
        seit_ = jetztMs();
        laeuft_ = true;
        schliesser_.start();
        vorbereiten(z);
        // A row that proves nothing moves starts once what the rows before placed has settled.
        if (z.erwartung == "Still" || z.erwartung == "Nichts" || z.erwartung == "Programm") ruhigWarten();
        laeuft_ = false;
        schliesser_.stop();
        seit_ = 0;
        merkeVorher();
        antwort_ = {};
        // A key function's row watches the caption of the entry its evidence names.
        if (!a && z.erwartung == "Text")
            if (const auto it = aktionen_.find(z.beleg.substr(0, z.beleg.find(' '))); it != aktionen_.end()) a = it->second;
        const Zustand vor = zustand(a);
        aktuell_ = z.schluessel;
        melde("BEGINN", z.schluessel, text);
        seit_ = jetztMs();
        laeuft_ = true;
        bestaetigen_ = z.erwartung == "Datei";
        schliesser_.start();
        ausloesen();
        // The answer may come from a timer: a short wait, longer while nothing was seen.
        // A row whose answer is there goes on at once; one still missing waits longer on a busy
        // machine (a row marked open not as long).
        QElapsedTimer t;
        t.start();
        const bool spaet = z.erwartung == "Fenster" || z.erwartung == "Hinweis" || z.erwartung == "Log" || z.erwartung == "Datei";
        // Rows whose answer is that nothing shows here wait their whole time.
        const bool ganz = z.erwartung == "Still" || z.erwartung == "Programm";
        // A row whose answer must come waits for it as long as a loaded machine needs; it goes on
        // as soon as the answer is there.
        const int frist = z.erwartung == "?" ? 100 : !z.offen.empty() ? (spaet ? 600 : 100) : ganz ? 1200 : 20000;
        while (t.elapsed() < frist) {
            warte(30);
            schliessen();
            const bool etwas = !antwort_.fenster.empty() || !antwort_.hinweise.empty() || !antwort_.fragen.empty() ||
                               antwort_.popup;
            if (z.erwartung == "?") {
                if (etwas && t.elapsed() > 50) break;
                continue;
            }
            // A late answer fails a row that waits its whole time.
            if (t.elapsed() > 50 && !ganz && urteil(z, antwort_, vor, zustand(a)).empty()) break;
        }
        for (QWidget* w : neueFenster()) notiere(w);
        neueFensterPruefen();
        const Zustand nach = zustand(a);
        laeuft_ = false;
        bestaetigen_ = false;
        schliesser_.stop();
        // What changed in the active chart goes into the report, so that a row's answer can be read.
        const std::string wechsel = z.erwartung == "Chart" && vor.chart != nach.chart ? " {" + vor.chart + " -> " + nach.chart + "}" : "";
        ergebnis(z, urteil(z, antwort_, vor, nach), text + wechsel);
        aufraeumen();
        // The lines an entry drew go again: the entries after it find the folder without lines.
        if (z.erwartung == "Objekte" && z.beleg == "+") pivotLinienWeg(), warte(300);
        seit_ = 0;
    }

    static bool startDurch()
    {
        const std::string log = logAb(0);
        return log.find("Ohne MT") != std::string::npos || log.find("Mit MT") != std::string::npos;
    }

    // An entry without a row of this run: the adapter run walks its own rows only; the run
    // without the adapter leaves an entry to it that has a row there.
    bool anderemLauf(const std::string& k, const std::string& text)
    {
        if (adapterLauf_) return true;
        if (!adapterZeilen_.count(k)) return false;
        melde("ADAPTERLAUF", k, text);
        return true;
    }

    // The first new window shown since the entry began, other than schon.
    QWidget* neuesFenster(QWidget* schon)
    {
        QElapsedTimer t;
        t.start();
        for (;;) {
            schliessen();
            for (QWidget* w : neueFenster())
                if (w != schon && w->isWindow() && !qobject_cast<QMenu*>(w) && !w->isModal()) return w;
            if (t.elapsed() > 5000) return nullptr;
            warte(20);
        }
    }

    // Two windows opened in turn (the entries the row names), then the first one activated as the
    // user does it, with a click on a place of it that the second leaves free: each must come in
    // front of the program's other windows, take a click on its controls and the keys.
    void wechsel(Zeile& z)
    {
        z.gesehen = true;
        std::stringstream s(z.beleg);
        std::string k1, k2;
        s >> k1 >> k2;
        const std::string text = "'" + k1 + ", " + k2 + ", wieder " + k1 + "'";
        if (!x_) {
            melde("OHNE-X", z.schluessel, text + ": nur unter einer Fensterverwaltung");
            return;
        }
        const auto a1 = aktionen_.find(k1), a2 = aktionen_.find(k2);
        if (a1 == aktionen_.end() || a2 == aktionen_.end() || !a1->second || !a2->second) {
            ergebnis(z, "kein Eintrag " + k1 + " oder " + k2, text);
            return;
        }
        chartSicherstellen();
        merkeVorher();
        antwort_ = {};
        aktuell_ = z.schluessel;
        melde("BEGINN", z.schluessel, text);
        seit_ = jetztMs();
        laeuft_ = true;
        schliesser_.start();
        std::string u;
        a1->second->trigger();
        QPointer<QWidget> erstes = neuesFenster(nullptr);
        // The first window in front and used (a click into it) before the user opens the second.
        pruefeGerade_ = true;
        const std::string f1 = erstes ? sichtPruefung(erstes, {}) : std::string();
        pruefeGerade_ = false;
        QPointer<QWidget> zweites;
        if (erstes && f1.empty()) {
            a2->second->trigger();
            zweites = neuesFenster(erstes);
        }
        pruefeGerade_ = true;
        if (!f1.empty()) {
            u = "das erste Fenster " + titelVon(erstes) + ":" + f1;
        } else if (!erstes || !zweites) {
            u = std::string("kein ") + (erstes ? "zweites" : "erstes") + " Fenster";
        } else if (const std::string f = sichtPruefung(zweites, {}); !f.empty()) {
            u = "das zweite Fenster " + titelVon(zweites) + ":" + f;
        } else if (erstes) {
            // A place of the first window, its title bar first, that the second leaves free.
            const QRect a = erstes->frameGeometry(), b = zweites->frameGeometry();
            const int leiste = std::max(1, erstes->geometry().top() - a.top());
            std::vector<std::pair<QPoint, bool>> orte;
            for (int j = 1; j < 10; ++j) orte.push_back({{a.x() + a.width() * j / 10, a.y() + leiste / 2}, true});
            for (int i = 1; i < 6; ++i)
                for (int j = 1; j < 6; ++j) orte.push_back({{a.x() + a.width() * j / 6, a.y() + a.height() * i / 6}, false});
            const auto frei = std::find_if(orte.begin(), orte.end(), [&](const auto& q) { return !b.contains(q.first); });
            if (frei == orte.end()) {
                u = "das zweite Fenster deckt das erste ganz";
            } else {
                klickAuf(frei->first, frei->second);
                if (!erstes) u = "das erste Fenster ging beim Klick zu";
                else if (const std::string f = sichtPruefung(erstes, {}); !f.empty())
                    u = "das erste Fenster " + titelVon(erstes) + " wieder aktiviert:" + f;
            }
        }
        pruefeGerade_ = false;
        ergebnis(z, u, text + " " + titelVon(erstes) + " " + titelVon(zweites));
        laeuft_ = false;
        schliesser_.stop();
        aufraeumen();
        seit_ = 0;
    }

    // ---- the field sweep (--felder): every editable number field of every window an entry
    // opens gets a number no field can hold, typed as a user types it and confirmed: a notice
    // must name it, the field must show the value in force at once and after reopening.

    // The numbers no field takes; "1,5" is taken where the field reads a decimal comma, and
    // 2147483648 (one past the largest 32-bit integer) where the field holds it as it is.
    static const std::vector<std::string>& schlechteZahlen()
    {
        static const std::vector<std::string> z = {"1e40", "1e400", "-1e39", "NaN", "INF", std::string(400, '9'), "", "1,5", "2147483648"};
        return z;
    }

    static bool istZahltext(const std::string& t0)
    {
        const std::string t = trim(t0);
        if (t.empty()) return false;
        size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
        bool ziffer = false, punkt = false;
        for (; i < t.size(); ++i) {
            if (std::isdigit(static_cast<unsigned char>(t[i]))) ziffer = true;
            else if (t[i] == '.' && !punkt) punkt = true;
            else if ((t[i] == 'E' || t[i] == 'e') && ziffer) return t.find_first_not_of("0123456789+-", i + 1) == std::string::npos;
            else return false;
        }
        return ziffer;
    }

    static std::string feldText(QWidget* f)
    {
        if (auto* l = qobject_cast<QLineEdit*>(f)) return l->text().toStdString();
        if (auto* c = qobject_cast<QComboBox*>(f)) return c->currentText().toStdString();
        return {};
    }

    // The editable fields of a window in the widget tree's order (a line, an editable combo box);
    // the number fields among them show a number when the window opens.
    static std::vector<QWidget*> eingabefelder(QWidget* fenster)
    {
        std::vector<QWidget*> r;
        for (QWidget* w : fenster->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(fenster) || !w->isEnabled()) continue;
            if (auto* l = qobject_cast<QLineEdit*>(w)) {
                if (l->isReadOnly() || qobject_cast<QComboBox*>(l->parentWidget()) || qobject_cast<QAbstractSpinBox*>(l->parentWidget()))
                    continue;
            } else if (auto* c = qobject_cast<QComboBox*>(w)) {
                // A choice among names that may be typed in is no number field.
                bool zahlen = c->isEditable();
                for (int i = 0; zahlen && i < c->count(); ++i) zahlen = istZahltext(c->itemText(i).toStdString());
                if (!zahlen) continue;
            } else {
                continue;
            }
            r.push_back(w);
        }
        return r;
    }
    static std::vector<QWidget*> zahlfelder(QWidget* fenster)
    {
        std::vector<QWidget*> r;
        for (QWidget* w : eingabefelder(fenster))
            if (istZahltext(feldText(w))) r.push_back(w);
        return r;
    }

    // What a field is called: its label (the buddy, else the label just left of it or above it).
    static std::string feldName(QWidget* f, QWidget* fenster)
    {
        const QRect g(f->mapTo(fenster, QPoint(0, 0)), f->size());
        QLabel* best = nullptr;
        int abstand = 1 << 30;
        for (QLabel* l : fenster->findChildren<QLabel*>()) {
            if (!l->isVisibleTo(fenster) || l->text().trimmed().isEmpty()) continue;
            if (l->buddy() == f) return l->text().remove('&').toStdString();
            const QRect lg(l->mapTo(fenster, QPoint(0, 0)), l->size());
            int d = 1 << 30;
            if (lg.right() <= g.left() + 4 && std::abs(lg.center().y() - g.center().y()) < g.height()) d = g.left() - lg.right();
            else if (lg.bottom() <= g.top() + 4 && std::abs(lg.left() - g.left()) < 40) d = 1000 + g.top() - lg.bottom();
            if (d < abstand) abstand = d, best = l;
        }
        const std::string n = f->objectName().toStdString();
        return (best ? best->text().remove('&').toStdString() : std::string("?")) + (n.empty() ? "" : " [" + n + "]");
    }

    // The button that confirms a window's fields, when it has one.
    static QAbstractButton* bestaetiger(QWidget* fenster)
    {
        static const std::set<std::string> namen = {"ok", "übernehmen", "speichern", "anwenden", "umrechnen", "setzen",
                                                    "ändern", "berechnen", "speichern + ende", "ok + ende"};
        for (QAbstractButton* b : fenster->findChildren<QAbstractButton*>()) {
            if (!qobject_cast<QPushButton*>(b) || !b->isVisibleTo(fenster) || !b->isEnabled()) continue;
            std::string t = b->text().remove('&').trimmed().toLower().toStdString();
            if (namen.count(t)) return b;
        }
        return nullptr;
    }

    // The window the entry opened: a modal one first, else the first new one.
    QWidget* feldFenster()
    {
        if (QWidget* m = QApplication::activeModalWidget()) return m;
        // An entry that opens two windows (the depot beside the quick depot): the one its row names.
        if (!feldBeleg_.empty())
            for (QWidget* w : neueFenster())
                if ((w->isWindow() || qobject_cast<QMdiSubWindow*>(w)) && !qobject_cast<QMenu*>(w) &&
                    w->windowTitle().toStdString().find(feldBeleg_) != std::string::npos)
                    return w;
        for (QWidget* w : neueFenster())
            if (w->isWindow() && !qobject_cast<QMenu*>(w)) return w;
        for (QWidget* w : neueFenster())
            if (qobject_cast<QMdiSubWindow*>(w)) return w;
        return nullptr;
    }

    // Opens the entry's window, runs tun on it once it shows, then closes what is left open.
    // A modal window runs tun from the walk's timer inside its own loop.
    bool oeffneUnd(QAction* a, const std::function<void(QWidget*)>& tun)
    {
        return oeffneUnd([a] { a->trigger(); }, tun);
    }
    bool oeffneUnd(const std::function<void()>& ausloesen, const std::function<void(QWidget*)>& tun)
    {
        merkeVorher();
        antwort_ = {};
        feldTun_ = tun;
        feldErledigt_ = false;
        seit_ = jetztMs();
        laeuft_ = true;
        schliesser_.start();
        ausloesen();
        QElapsedTimer t;
        t.start();
        while (!feldErledigt_ && t.elapsed() < 8000) {
            schliessen();
            warte(20);
        }
        const bool da = feldErledigt_;
        feldTun_ = nullptr;
        laeuft_ = false;
        schliesser_.stop();
        aufraeumen();
        warte(50);
        seit_ = 0;
        return da;
    }

    // A box the swept window raises (a notice, a question) is noted and closed.
    void feldBoxZu()
    {
        if (QWidget* m = QApplication::activeModalWidget(); m && m != feldFenster_) {
            notiere(m);
            if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
            else m->close();
        }
    }

    // From schliessen(): the window is there, its turn comes; boxes it raises meanwhile close
    // by a timer of their own (the walk's timer does not run again inside its own call).
    bool feldSchritt()
    {
        if (!feldTun_ || feldErledigt_) return false;
        if (feldArbeit_) {
            feldBoxZu();
            return true;
        }
        QWidget* w = feldFenster();
        if (!w) return true;
        // Marked before the window settles: a call from inside that wait must not start a
        // second run on the same window, only close the boxes it raises.
        QPointer<QWidget> p(w);
        feldFenster_ = w;
        feldArbeit_ = true;
        warte(100);
        if (!p) {
            feldArbeit_ = false;
            return true;
        }
        QTimer boxen;
        boxen.setInterval(40);
        connect(&boxen, &QTimer::timeout, this, [this] { feldBoxZu(); });
        boxen.start();
        // An error a window's handler raises out of the typing is a fault of that window: noted,
        // and the walk goes on.
        try {
            feldTun_(w);
        } catch (const std::exception& x) {
            feldAusnahme_ = x.what();
        } catch (...) {
            feldAusnahme_ = "?";
        }
        boxen.stop();
        feldArbeit_ = false;
        feldErledigt_ = true;
        if (p && p->isVisible()) {
            if (auto* d = qobject_cast<QDialog*>(p.data())) d->reject();
            else p->close();
        }
        return true;
    }

    void tippe(QWidget* f, const std::string& text)
    {
        QLineEdit* l = qobject_cast<QLineEdit*>(f);
        if (auto* c = qobject_cast<QComboBox*>(f)) l = c->lineEdit();
        if (!l) return;
        // What the typing runs may close the window.
        QPointer<QLineEdit> lp(l);
        f->window()->activateWindow();
        l->setFocus(Qt::TabFocusReason);
        l->selectAll();
        l->insert(QString::fromStdString(text));
        warte(20);
        if (!lp) return;
        // Leaving the field as the user does, with Tab: what runs on leaving it runs.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(lp, &tab);
        if (lp && lp->hasFocus()) emit lp->editingFinished();
        warte(50);
    }

    struct Feldbefund {
        std::string fenster, feld, wert, vorher, gleich, danach, notiz, urteil;
    };

    // One field of one window with one bad number: typed, confirmed (its OK, else its closing),
    // then the window opened again.
    Feldbefund feldPruefen(QAction* a, size_t feldNr, const std::string& wert)
    {
        Feldbefund b;
        feldAusnahme_.clear();
        b.wert = wert.size() > 12 ? std::to_string(wert.size()) + " Ziffern" : wert.empty() ? "leer" : wert;
        bool bestaetigt = false, offenDanach = false, mitOk = false;
        size_t felder = 0, stelle = 0;
        // A parameter window of an indicator the entry adds anew each time: the window is opened
        // again through the chart popup's "&Parameter einstellen" of the same slot, which shows
        // what that indicator holds in force (the entry itself would add a fresh one).
        bool indikator = false;
        int16_t chart = 0, slot = 0;
        const bool da = oeffneUnd(a, [&](QWidget* w) {
            b.fenster = titelVon(w);
            if (w->objectName() == QStringLiteral("ChartParameter")) indikator = true, chart = tix::AktChart[0], slot = tix::AktIndikator;
            const auto f = zahlfelder(w);
            felder = f.size();
            if (feldNr >= f.size()) return;
            QPointer<QWidget> feld(f[feldNr]);
            const auto alle = eingabefelder(w);
            stelle = static_cast<size_t>(std::find(alle.begin(), alle.end(), f[feldNr]) - alle.begin());
            b.feld = feldName(feld, w);
            b.vorher = feldText(feld);
            QPointer<QWidget> fp(w);
            tippe(feld, wert);
            if (!fp) return;
            if (QAbstractButton* ok = bestaetiger(fp)) {
                bestaetigt = true;
                mitOk = true;
                ok->click();
            } else if (fp) {
                // No OK: the window takes its fields when it is closed.
                bestaetigt = true;
                fp->close();
            }
            warte(300);
            offenDanach = fp && fp->isVisible();
            if (feld && offenDanach) b.gleich = feldText(feld);
        });
        if (!da) {
            b.urteil = "öffnet nicht";
            return b;
        }
        if (feldNr >= felder) {
            b.urteil = "-";
            return b;
        }
        const std::string ausnahme = feldAusnahme_;
        for (const auto& h : antwort_.hinweise) b.notiz += (b.notiz.empty() ? "" : " | ") + h;
        const std::vector<std::string> hinweise = antwort_.hinweise;
        const auto wieder = aktionen_.find("m_cp21#1");
        std::function<void()> nochmal = [a] { a->trigger(); };
        if (indikator && wieder != aktionen_.end())
            nochmal = [&, p = QPointer<QAction>(wieder->second)] {
                tix::AktChart[0] = chart;
                tix::AktIndikator = slot;
                if (p) p->trigger();
            };
        oeffneUnd(nochmal, [&](QWidget* w) {
            // The same place among the editable fields: a refused text there is no number.
            const auto alle = eingabefelder(w);
            if (stelle < alle.size()) b.danach = feldText(alle[stelle]);
        });
        b.notiz = b.notiz.substr(0, 160);
        // The verdict: a refused number is named; what the window shows is a number in force.
        const std::string kern = wert.empty() ? "leer" : trim(wert).substr(0, 24);
        bool genannt = false;
        for (const auto& h : hinweise)
            if (h.find(kern) != std::string::npos) genannt = true;
        const bool komma = wert == "1,5";
        auto endlich = [](const std::string& t) { return istZahltext(t); };
        auto eins5 = [](const std::string& t) { return istZahltext(t) && std::abs(std::atof(t.c_str()) - 1.5) < 1e-9; };
        std::vector<std::string> u;
        // A window without an OK that drops what was typed when it closes took nothing.
        const bool nichtsGenommen = !mitOk && trim(b.danach) == trim(b.vorher);
        // A window that stays open after its OK and opens again with its preset keeps nothing
        // between openings: what it shows at once is what it worked with.
        const bool ohneBestand = mitOk && offenDanach && trim(b.danach) == trim(b.vorher);
        // Taken as t: shown so at once (while open) and after opening again (unless kept nowhere).
        const auto genommenAls = [&](const std::function<bool(const std::string&)>& ist) {
            if (ohneBestand) return ist(b.gleich);
            return ist(b.danach) && (!offenDanach || ist(b.gleich));
        };
        if (komma) {
            // Taken as 1.5, or refused with a notice; never cut to 1 without a word.
            if (!genannt && !nichtsGenommen && !genommenAls([&](const std::string& t) { return eins5(t) || t == "1,5"; }))
                u.push_back("still");
        } else if (wert == "2147483648") {
            // Held as typed (no 32-bit wrap, no cut), or refused with a notice.
            const auto gross = [](const std::string& t) {
                return istZahltext(t) && std::abs(std::atof(t.c_str()) / 2147483648.0 - 1) < 1e-6;
            };
            if (!genannt && !nichtsGenommen && !genommenAls(gross)) u.push_back("still");
        } else if (wert.empty() && !genannt &&
                   genommenAls([](const std::string& t) { return istZahltext(t) && std::atof(t.c_str()) == 0; })) {
            // An empty field read as 0, as a blank always reads, and shown so: nothing silent.
        } else if (!genannt && !nichtsGenommen) {
            u.push_back("still");
        }
        if (offenDanach && !komma && !endlich(b.gleich)) u.push_back("falsch gezeigt");
        // What the window shows when opened again is what it stored.
        const std::string d = QString::fromStdString(b.danach).toLower().toStdString();
        const double dv = std::strtod(b.danach.c_str(), nullptr);
        if (d.find("inf") != std::string::npos || d.find("nan") != std::string::npos || d.size() > 30 || !std::isfinite(dv) ||
            std::abs(dv) >= 1e38)
            u.push_back("nicht endlich gespeichert");
        else if (!endlich(b.danach))
            u.push_back("falsch gezeigt nach Öffnen");
        (void)bestaetigt;
        if (!ausnahme.empty()) u.push_back("Fehler ausgelöst: " + ausnahme);
        // The error step's notice of a handler's raw error is no notice of the field.
        for (const auto& h : hinweise)
            if (h.rfind("Fehler in ", 0) == 0) u.push_back("roher Fehler");
        for (const auto& s : u) b.urteil += (b.urteil.empty() ? "" : ", ") + s;
        return b;
    }

    void felderGehen(const std::vector<QAction*>& alle)
    {
        const auto& werte = schlechteZahlen();
        int still = 0, falsch = 0, unendlich = 0, roh = 0, gut = 0, fenster = 0, felder = 0;
        size_t zug = feldSaat_, fall = 0;
        for (QAction* a : alle) {
            const std::string k = schluesselVon(a);
            const auto it = index_.find(k);
            if (it == index_.end() || zeilen_[it->second].erwartung != "Fenster" || !a->isEnabled() || !erreichbar(a)) continue;
            Zeile& z = zeilen_[it->second];
            z.gesehen = true;
            feldBeleg_ = z.beleg;
            vorhandenesAnlegen(z);
            chartSicherstellen();
            tix::LetzteMausZeit = core::clock::TickCount();
            // How many number fields the window has.
            size_t n = 0;
            std::string titel;
            aktuell_ = k;
            bool schriftdialog = false;
            oeffneUnd(a, [&](QWidget* w) {
                n = zahlfelder(w).size();
                titel = titelVon(w);
                schriftdialog = qobject_cast<QFontDialog*>(w) != nullptr;
            });
            ++fenster;
            if (schriftdialog) {
                melde("FELD-AUSGENOMMEN", k,
                      "'" + titel + "' | Größe | Qts eigener Schriftdialog: sein Größenfeld nimmt als Tippen nur ganze Zahlen "
                      "(eigene Prüfung), das Programm übernimmt die Größe der gewählten Schrift, keinen getippten Text");
                continue;
            }
            if (n == 0) {
                melde("KEINE", k, "'" + titel + "' ohne Zahlenfeld");
                continue;
            }
            // Every field with every number (--alle), else one field and one number by the seed.
            std::vector<std::pair<size_t, size_t>> plan;
            if (feldAlle_) {
                for (size_t f = 0; f < n; ++f)
                    for (size_t v = 0; v < werte.size(); ++v)
                        if (fall++ % feldTeile_ == feldTeil_) plan.push_back({f, v});
            } else {
                plan.push_back({zug % n, (zug / n + zug) % werte.size()});
                ++zug;
            }
            for (const auto& [f, v] : plan) {
                melde("BEGINN", k, "Feld " + std::to_string(f) + " " + std::to_string(v));
                const Feldbefund b = feldPruefen(a, f, werte[v]);
                ++felder;
                std::string art = b.urteil.empty() ? "FELD-OK" : b.urteil == "-" ? "FELD-WEG" : "FELD-FEHLER";
                if (art == "FELD-OK") ++gut;
                if (b.urteil.find("still") != std::string::npos) ++still;
                if (b.urteil.find("falsch gezeigt") != std::string::npos) ++falsch;
                if (b.urteil.find("nicht endlich") != std::string::npos) ++unendlich;
                if (b.urteil.find("roher Fehler") != std::string::npos || b.urteil.find("Fehler ausgelöst") != std::string::npos) ++roh;
                if (art == "FELD-FEHLER" && !z.offen.empty()) art = "FELD-OFFEN";
                else if (art == "FELD-FEHLER") ++fehler_;
                melde(art, k, "'" + b.fenster + "' | " + b.feld + " | " + b.wert + " | vorher '" + b.vorher + "' gleich '" +
                                  b.gleich + "' danach '" + b.danach + "' | " + b.urteil + " | " + b.notiz);
            }
        }
        const std::string saat = feldAlle_ ? "alle " + std::to_string(feldTeil_) + "/" + std::to_string(feldTeile_) : std::to_string(feldSaat_);
        melde("FELDER", std::to_string(fenster) + " Fenster",
              std::to_string(felder) + " Felder: " + std::to_string(gut) + " gut, " + std::to_string(still) + " still, " +
                  std::to_string(falsch) + " falsch gezeigt, " + std::to_string(unendlich) + " nicht endlich, " + std::to_string(roh) +
                  " roher Fehler, Saat " + saat);
    }

    void gehen()
    {
        // Not from inside the retrieval's start or one of its boxes: the walk runs from the idle
        // loop, as a user's clicks do.
        if (tix::AbrufStartLaeuft != 0 || !tix::HauptschleifeFrei()) {
            QTimer::singleShot(50, this, [this] { gehen(); });
            return;
        }
        gestartet_ = true;
        tix::MainForm* form = tix::Hauptfenster();
        if (!form) {
            melde("FEHLER", "start", "kein Hauptfenster");
            QCoreApplication::exit(4);
            return;
        }
        QElapsedTimer uhr;
        uhr.start();
        // The rest of the start's settling; then the walk's chart, and the menus as the user has
        // them once they were opened (the chart menu fills on opening).
        warte(1500);
        // With the adapter, the start runs through to the retrieval first: the adapter has
        // answered and was told its market-depth wish.
        for (int i = 0; adapterLauf_ && i < 250 && !startDurch(); ++i) warte(100);
        if (adapterLauf_ && !startDurch()) ++fehler_, melde("FEHLER", "start", "der Kursadapter hat sich nicht gemeldet");
        chartSicherstellen();
        for (QAction* top : form->menuBar()->actions())
            if (QMenu* m = top->menu()) emit m->aboutToShow();
        warte(200);
        laeuft_ = false;
        schliesser_.stop();
        std::string start;
        for (const auto& h : antwort_.hinweise) start += " Hinweis '" + h + "'";
        for (const auto& f : antwort_.fenster) start += " Fenster '" + f.titel + "'";
        melde("START", "-", start);
        aufraeumen();
        seit_ = 0;
        std::vector<QAction*> alle;
        for (QAction* top : form->menuBar()->actions()) {
            if (top->menu())
                sammle(top->menu(), alle);
            else if (!top->isSeparator())
                alle.push_back(top);
        }
        QAction* beenden = nullptr;
        for (QAction* a : alle) aktionen_[schluesselVon(a)] = a;
        if (feldLauf_) {
            for (QAction* a : alle)
                if (const auto it = index_.find(schluesselVon(a)); it != index_.end() && zeilen_[it->second].erwartung == "Ende")
                    beenden = a;
            felderGehen(alle);
        }
        for (QAction* a : alle) {
            if (feldLauf_) break;
            const std::string k = schluesselVon(a);
            const std::string text = "'" + a->text().toStdString() + "'";
            const auto it = index_.find(k);
            if (it == index_.end() && anderemLauf(k, text)) continue;
            if (it == index_.end()) {
                ++fehler_;
                melde("FEHLT", k, text + (erreichbar(a) ? "" : " (verborgen)"));
                if (!entwurf_) continue;
                index_[k] = zeilen_.size();
                zeilen_.push_back({k, erreichbar(a) ? "?" : "Verborgen", "", "", false});
            }
            Zeile& z = zeilen_[index_[k]];
            if (z.erwartung == "Ende") {
                z.gesehen = true;
                beenden = a;
                continue;
            }
            if (!erreichbar(a) && z.erwartung != "Verborgen") {
                z.gesehen = true;
                ergebnis(z, "nicht erreichbar (verborgen)", text);
                continue;
            }
            if (erreichbar(a) && z.erwartung == "Verborgen") {
                z.gesehen = true;
                ergebnis(z, "sichtbar, die Tabelle sagt verborgen", text);
                continue;
            }
            if (z.erwartung == "Ausgegraut") {
                z.gesehen = true;
                ergebnis(z, a->isEnabled() ? "nicht ausgegraut" : "", text);
                continue;
            }
            if (!a->isEnabled() && z.erwartung != "Verborgen") {
                // A greyed entry answers nothing: a failure unless the table says why.
                z.gesehen = true;
                ergebnis(z, "ausgegraut", text);
                continue;
            }
            QPointer<QAction> p(a);
            if (z.erwartung == "Folgemenue") {
                eintrag(z, a, text, [this, p] { ueberChartPopup(p); });
                continue;
            }
            eintrag(z, a, text, [p] {
                if (p) p->trigger();
            });
        }
        // The key functions, on the walk's chart.
        const auto& namen = tix::MakroLogik::Funktionsnamen();
        for (size_t i = 0; i < namen.size() && !feldLauf_; ++i) {
            const int f = static_cast<int>(i) + 1;
            const std::string k = "Taste#" + std::to_string(f);
            const auto it = index_.find(k);
            if (it == index_.end() && anderemLauf(k, "'" + namen[i] + "'")) continue;
            if (it == index_.end()) {
                ++fehler_;
                melde("FEHLT", k, "'" + namen[i] + "'");
                if (!entwurf_) continue;
                index_[k] = zeilen_.size();
                zeilen_.push_back({k, "?", "", "", false});
            }
            eintrag(zeilen_[index_[k]], nullptr, "'" + namen[i] + "'", [f] {
                tix::menue_ziele::Rufe("Keyhandler", static_cast<int16_t>(-f), 0, tix::AktChart[0]);
            });
        }
        // The steps that switch between windows as a user does.
        for (Zeile& z : zeilen_)
            if (z.erwartung == "Vorne" && !feldLauf_) wechsel(z);
        for (const Zeile& z : zeilen_)
            if (!z.gesehen && !feldLauf_) {
                ++fehler_;
                melde("UEBRIG", z.schluessel, "in der Tabelle, nicht im Programm");
            }
        if (x_) melde("VERDECKT", std::to_string(verdeckt_), "Fenster verdeckt oder ohne Klick");
        melde("ENDE", std::to_string(ok_) + " ok", std::to_string(offen_) + " offen " + std::to_string(fehler_) +
                                                      " Fehler " + std::to_string(uhr.elapsed() / 1000) + " s");
        // What the walk opened is closed; the program ends in order through its menu.
        tix::menue_ziele::Rufe("Closeallcharts", 0);
        warte(300);
        aus_ = true;
        tix::SetFrageHook([](const std::string&, int32_t, int16_t) -> int16_t { return tix::kAntwortJa; });
        if (!beenden) {
            melde("FEHLER", "m2_11#-1", "kein Eintrag Beenden");
            QCoreApplication::exit(5);
            return;
        }
        beenden->trigger();
    }
};

}  // namespace

int main(int argc, char** argv)
{
    // The field sweep runs under the program's own application object, so that an error a window
    // raises meets the error step as in the program (and is judged), not Qt's abort.
    const bool feldLauf = argc > 3 && std::string(argv[3]) == "--felder";
    std::unique_ptr<QApplication> anwendung =
        feldLauf ? std::make_unique<tix::Anwendung>(argc, argv) : std::make_unique<QApplication>(argc, argv);
    QApplication& app = *anwendung;
    tix::DeutscheQtTexte(app);
    if (argc < 3) {
        std::fprintf(stderr, "vx_menuwalk <Tabelle> <Bericht> [--adapter | --felder <Saat>|alle]\n");
        return 2;
    }
    tix::Kommandozeile = "DEMO";
    const std::string art = argc > 3 ? argv[3] : "";
    Walker walker(argv[1], argv[2], art == "--adapter", art == "--felder" ? std::string(argc > 4 ? argv[4] : "0") : std::string());
    if (!tix::Main()) return 6;
    walker.start();
    return app.exec();
}
