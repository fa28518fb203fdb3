// Every form of the main program, built and shown as the program shows it (the program's Qt
// set-up first): no label shows an access-key "&", every text fits its control at the default
// font, and every window carries a caption and the program's icon.
#include "core/form_texts.h"
#include "core/testing/event_wait.h"
#include "core/testing/form_sweep.h"
#include "core/testing/program_folder_test.h"
#include "data/testing/quote_folder_test.h"

#include "addons/dialogs/depth_editor.h"
#include "addons/dialogs/marking_line.h"
#include "addons/dialogs/scroll_search_dialogs.h"
#include "addons/infowindow2/info2_editor.h"
#include "addons/pictures/export_window.h"
#include "addons/pivots/pivot_editor.h"
#include "addons/volume/volume_distribution.h"
#include "addons/volume/volume_windows.h"
#include "datawindows/zones/zone_view.h"
#include "datawindows/zones/zones_form.h"
#include "alarms/windows/alarm_windows.h"
#include "alarms/windows/grafik_einstell.h"
#include "alarms/windows/tool_windows.h"
#include "charts/settings/einstell_form.h"
#include "charts/settings/folder_protocol.h"
#include "charts/settings/printer_choice.h"
#include "charts/settings/pane_tools_form.h"
#include "charts/settings/popup_form.h"
#include "charts/windows/bereichswahl.h"
#include "core/about.h"
#include "core/einstell.h"
#include "addons/dialogs/colour_settings.h"
#include "core/input_boxes.h"
#include "core/makro.h"
#include "core/mmsg.h"
#include "core/pictures/capture_window.h"
#include "core/protokol.h"
#include "datawindows/quotetools/stock_folder_dialogs.h"
#include "datawindows/quotetools/tool_windows.h"
#include "datawindows/combinations/spread_form.h"
#include "datawindows/securities/neu_datei.h"
#include "exchange/windows/auto_tick_export_window.h"
#include "exchange/windows/csv_window.h"
#include "exchange/windows/export_window.h"
#include "exchange/windows/history_import.h"
#include "exchange/windows/import_ascii_window.h"
#include "exchange/windows/import_window.h"
#include "exchange/windows/tick_buffer_test.h"
#include "exchange/windows/tick_statistics.h"
#include "exchange/windows/ticks_to_minutes.h"
#include "feeds/demo/demoserver_form.h"
#include "feeds/history/lorbane_import.h"
#include "feeds/symbols/db_browser.h"
#include "feeds/symbols/kontrakt_umstellung.h"
#include "feeds/symbols/sat_such.h"
#include "feeds/symbols/tensat.h"
#include "feeds/transfer/btrans_fenster.h"
#include "formulas/windows/gdx_chart.h"
#include "formulas/windows/trading_system_editor.h"
#include "formulas/windows/user_formula_editor.h"
#include "formulas/windows/volume_parameters.h"
#include "mainwindow/lists/info_window.h"
#include "mainwindow/lists/list_dialogs.h"
#include "mainwindow/lists/list_window.h"
#include "orders/depot/windows/depot_windows.h"
#include "orders/evaluation/windows/evaluation_window.h"
#include "orders/form/trader_form.h"
#include "orders/form/trigger_pad.h"
#include "realtime/broker_quote_window.h"
#include "realtime/depth/markt_tiefe.h"
#include "services/belegung.h"
#include "services/herunterladen.h"
#include "services/kleine_fenster.h"
#include "services/messages.h"
#include "services/terminliste.h"
#include "systems/research/window/research_windows.h"
#include "systems/vudi/vudi_linieneditor.h"

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/input_boxes.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QIcon>
#include <QPointer>
#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using Bau = std::function<void()>;

// One row of the form table. The name labels the findings and is also the key by which the write
// sweep finds the row again, so two rows must not share a name: that lookup keeps the last match.
struct FormFall {
    const char* name;
    Bau bau;  // builds and shows the form (through its own entry where it has one)
};

// Makes a builder for a form without constructor arguments. Nothing is built until the returned
// function is called, and each call makes a new form. The form is on the heap and deletes itself
// on close, so whoever closes it also frees it; no pointer is kept here.
template <class F>
Bau zeige()
{
    return [] {
        auto* f = new F();
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->show();
    };
}

// The same for a form whose constructor takes one argument. The argument is captured by value
// because the builder is called long after this function has returned. Its type is deduced, so
// callers write int16_t{3} to hand over a 16-bit value rather than an int.
template <class F, class A>
Bau zeige(A a)
{
    return [a] {
        auto* f = new F(a);
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->show();
    };
}

// The table the sweeps run over. Calling it shows no window; that happens only when a row's bau is
// called. A row added here is picked up by the text check, the caption check and the write sweep
// of the dialogs. Rows with a plain lambda are forms that have a show function of their own or
// need other constructor arguments.
std::vector<FormFall> formen()
{
    using namespace tix;
    return {
        {"About", zeige<About>()},
        {"Einstell", zeige<Einstell>()},
        {"farbwahl2", zeige<farbwahl2>()},
        {"inputboxx", zeige<inputboxx>()},
        {"texteingabe", zeige<texteingabe>()},
        {"Makro", zeige<Makro>()},
        {"FMsg", zeige<FMsg>()},
        {"HinweisFenster", zeige<HinweisFenster>()},
        {"protokol", zeige<protokol>()},
        {"c_einstell", zeige<c_einstell>()},
        {"Popupeinstell", zeige<Popupeinstell>()},
        {"Sizer", zeige<Sizer>(int16_t{3})},
        {"ChartSperr", zeige<ChartSperr>()},
        {"Bereichswahl", zeige<Bereichswahl>()},
        {"Abrufweg", zeige<Abrufweg>(int16_t{3})},
        {"Kursedit", zeige<Kursedit>()},
        {"Kursliste", zeige<Kursliste>()},
        {"Tradeeingabe", [] { (new Tradeeingabe(TickEingabeSatz{}, true))->show(); }},
        {"tradeedit", zeige<tradeedit>(int16_t{1})},
        {"dump", zeige<dump>()},
        {"GDEinstell", zeige<GDEinstell>()},
        {"AktienordnerLaden", zeige<AktienordnerLaden>()},
        {"Aktienwahl", zeige<Aktienwahl>()},
        {"KursKorrektur", zeige<KursKorrektur>()},
        {"Fehlerkorrektur", zeige<Fehlerkorrektur>()},
        {"NeuDatei", zeige<NeuDatei>()},
        {"Spread", zeige<Spread>()},
        {"HSBearbeiten", zeige<HSBearbeiten>()},
        {"GDXINIT", zeige<GDXINIT>()},
        {"VAINIT", zeige<VAINIT>()},
        {"user", zeige<user>()},
        {"CsvFenster", zeige<CsvFenster>()},
        {"AutoTickExport", zeige<AutoTickExportFenster>()},
        {"Export", [] { ZeigeExport(); }},
        {"Tickinminuten", zeige<TickinminutenFenster>()},
        {"TickStatistik", zeige<TickStatistikFenster>()},
        {"Import", zeige<ImportFenster>()},
        {"TPTest", zeige<TPTestFenster>()},
        {"ImportAscii", zeige<ImportAsciiFenster>()},
        {"HistoryImport", zeige<HistoryImportFenster>()},
        {"GeListe", zeige<GeListe>()},
        {"Rasterlinien", zeige<Rasterlinien>()},
        {"RasterOptimierung", zeige<RasterOptimierung>()},
        {"Klangzuordnung", zeige<Klangzuordnung>()},
        {"SmsInfo", zeige<SmsInfo>()},
        {"SmsAlarm", zeige<SmsAlarm>()},
        {"Signalliste", zeige<Signalliste>()},
        {"Spracheinitform", zeige<Spracheinitform>()},
        {"Sprachbefedit", zeige<Sprachbefedit>()},
        {"Musteredit", zeige<Musteredit>()},
        {"GrafikEinstell", zeige<GrafikEinstell>()},
        {"Linienalarm", zeige<Linienalarm>()},
        {"AlarmEinstell", zeige<AlarmEinstell>()},
        {"Daueralarm", zeige<Daueralarm>()},
        {"MarktTiefe", zeige<MarktTiefe>(int16_t{1})},
        {"TwsKurs", [] { ZeigeTwsKurs(); }},
        {"GibFontColor", zeige<GibFontColor>()},
        {"Info2Edit", zeige<Info2Edit>()},
        {"CaptureTimer", zeige<CaptureTimer>()},
        {"capture", zeige<capture>()},
        {"PivotEdit", zeige<PivotEdit>()},
        {"Waagerecht", zeige<Waagerecht>()},
        {"MTiefeEdit", zeige<MTiefeEdit>()},
        {"EditScrollSteps", zeige<EditScrollSteps>()},
        {"WPSuche", zeige<WPSuche>()},
        {"VolumenVerteilung", zeige<VolumenVerteilung>()},
        {"VaForm1", zeige<VaForm1>(int16_t{1})},
        {"ZoneViewKlein", zeige<ZoneViewKlein>()},
        {"ZoneView", zeige<ZoneView>()},
        {"ZoneTest", zeige<ZoneTest>()},
        {"Zones", zeige<Zones>()},
        {"LorbaneImport", zeige<LorbaneImport>()},
        {"DBBrowser", zeige<DBBrowser>()},
        {"Tensat", zeige<Tensat>()},
        {"SatSuch", zeige<SatSuch>()},
        {"KontraktUmstellung", zeige<KontraktUmstellung>()},
        {"Demoserver", zeige<Demoserver>()},
        {"BTransImport", zeige<BTransImport>()},
        {"BTransProtokoll", zeige<BTransProtokoll>()},
        {"Kursfenster", zeige<MainList>(int16_t{0})},
        {"Userfenster", zeige<MainList>(int16_t{1})},
        {"MlSort", zeige<MlSort>()},
        {"UserEdit", zeige<UserEdit>()},
        {"ChartsetLoad", zeige<ChartsetLoad>()},
        {"ChartsetSave", zeige<ChartsetSave>()},
        {"SyncEdit", zeige<SyncEdit>()},
        {"InfoEdit", zeige<InfoEdit>()},
        {"WPInfo", zeige<WPInfoFenster>()},
        {"TraderForm", zeige<TraderForm>()},
        {"Trigger1", zeige<Trigger1>(int16_t{1})},
        {"Depot", [] { ZeigeDepot(1); }},
        {"QuickDepot", [] {
             ZeigeDepot(1);
             ZeigeQuickDepot();
         }},
        {"Auswertung", [] { ZeigeAuswertung(); }},
        {"HTTPDownloader", zeige<HTTPDownloader>()},
        {"Terminliste", zeige<Terminliste>()},
        {"notizen", zeige<notizen>()},
        {"Garbage", zeige<Garbage>()},
        {"Devisenrechner", zeige<Devisenrechner>()},
        {"Belegung", zeige<Belegung>()},
        {"Messages", [] { (new MessageFenster("Messages1", "Messages"))->show(); }},
        {"Hsyslist", zeige<research::Hsyslist>()},
        {"Loadhsys", zeige<research::Loadhsys>()},
        {"Plusfile", zeige<research::Plusfile>()},
        {"Makekom", zeige<research::Makekom>()},
        {"Ordnerwahl", [] { ZeigeOrdnerwahl(); }},
        {"Chartprotokoll", [] { ZeigeChartprotokoll(); }},
        {"Druckerauswahl", [] { ZeigeDruckerauswahl(); }},
        {"Linieneingabe", [] { vudi::ZeigeLinieneingabe(); }},
    };
}

// Gives every test a quote folder with one security, DEMO1, and the program's form rules
// installed, so that forms are built under the same rules as in the program.
class FormTexte : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        NeuesWertpapier("DEMO1");
        // What the application object of every program does when it is made.
        tix::FormRegelnInstallieren();
    }
    // Runs in the reverse order of SetUp: windows a test left open are closed first, while the
    // folder of the base class is still in place, and only then does the base clear up.
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        QuoteFolderTest::TearDown();
    }
};

TEST_F(FormTexte, NoLabelShowsAnAccessKeyAmpersandAndEveryTextFitsItsControl)
{
    // Findings of all forms are gathered before the one expectation, so a single run lists every
    // form that fails instead of stopping at the first.
    std::vector<std::string> funde;
    for (const auto& f : formen())
        for (auto& s : vxtest::FormBefunde(f.name, f.bau, vxtest::FormPruefung::Texte)) funde.push_back(std::move(s));
    std::string alle;
    for (const auto& s : funde) alle += s + "\n";
    EXPECT_TRUE(funde.empty()) << funde.size() << " Befunde:\n" << alle;
}

TEST_F(FormTexte, EveryWindowCarriesACaptionAndTheProgramsIcon)
{
    // Same gathering as in the text check; only the kind of check handed to FormBefunde differs.
    std::vector<std::string> funde;
    for (const auto& f : formen())
        for (auto& s : vxtest::FormBefunde(f.name, f.bau, vxtest::FormPruefung::TitelUndSymbol)) funde.push_back(std::move(s));
    std::string alle;
    for (const auto& s : funde) alle += s + "\n";
    EXPECT_TRUE(funde.empty()) << alle;
}

// Windows that came up as slivers or with a caption of blanks: each must open at a size that
// shows its contents (the menu walk's 120 x 50 pixels at least) and with a caption one can read.
TEST_F(FormTexte, SmallToolWindowsOpenAtAUsableSizeWithACaption)
{
    using namespace tix;
    // A list of its own, since Sizer is tried with two arguments, 3 and 1, and the second case is
    // not in the common table.
    const std::vector<FormFall> faelle = {
        {"About", zeige<About>()},
        {"Sizer", zeige<Sizer>(int16_t{3})},
        {"Sizer mit einem Bereich", zeige<Sizer>(int16_t{1})},
    };
    for (const auto& f : faelle) {
        // The windows open before the build are remembered, so that only those the form brought up
        // are measured.
        const auto vorher = QApplication::topLevelWidgets();
        f.bau();
        // Lets the posted show and layout events run; before that a window may not have its final
        // size.
        QApplication::processEvents();
        int gesehen = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (vorher.contains(w) || !w->isVisible()) continue;
            ++gesehen;
            EXPECT_GE(w->width(), 120) << f.name;
            EXPECT_GE(w->height(), 50) << f.name;
            EXPECT_FALSE(w->windowTitle().trimmed().isEmpty()) << f.name;
            w->close();
        }
        // Exactly one new window must have appeared. With none, the size and caption checks above
        // would never have run and the case would pass without testing anything.
        EXPECT_EQ(gesehen, 1) << f.name;
    }
}

// What the file system saw written below a folder while it watched: files closed after writing
// and files renamed into place, by their path below the folder (the writers' temporary files
// aside). The program's own record of what a step wrote, whichever writer wrote it.
class Geschrieben {
public:
    // Watches begin with construction, so the object must exist before the step whose writes it is
    // to record. An inotify watch covers one folder and not those below it, hence one watch for
    // the root and one for each subfolder found now. A subfolder created later has no watch.
    explicit Geschrieben(const std::string& ordner) : ordner_(ordner), fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        beobachte(ordner_, "");
        std::error_code ec;
        // The stored prefix ends in a slash so that a file name can simply be appended: for the
        // subfolder a/b it is "a/b/", and a write to c.dat in it is recorded as "a/b/c.dat". The
        // root has the empty prefix.
        for (const auto& e : std::filesystem::recursive_directory_iterator(ordner_, ec))
            if (e.is_directory(ec)) beobachte(e.path().string(), std::filesystem::relative(e.path(), ordner_, ec).string() + "/");
    }
    ~Geschrieben() { ::close(fd_); }
    // Drains the events waiting in the kernel's queue and adds them to what earlier calls
    // collected, so it may be called repeatedly and the result only grows. A file written several
    // times appears once, as the result is a set.
    std::set<std::string> dateien()
    {
        // Matches a leading dot, a name, then ".~", digits, an underscore and digits at the end:
        // ".x.dat.~12_3" and "a/.x.dat.~12_3" are dropped, "x.dat" is kept. The final name arrives
        // through its own rename event.
        static const std::regex temp(R"((^|/)\.[^/]+\.~\d+_\d+$)");
        // The buffer is read through inotify_event pointers, so it needs that type's alignment. A
        // read returns whole events only, never a part of one.
        alignas(inotify_event) char puffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd_, puffer, sizeof puffer);
            // The descriptor is non-blocking: an empty queue gives -1 here, which is the normal
            // way out of the loop.
            if (n <= 0) break;
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(puffer + at);
                // Events without a name have len 0 and concern the watched folder itself or the
                // queue; they carry no file to record. Folders moved into place are skipped as
                // well.
                if (e->len > 0 && !(e->mask & IN_ISDIR)) {
                    const std::string rel = unter_[e->wd] + e->name;
                    // The log is left out only directly below the watched folder, as the whole
                    // relative path is compared.
                    if (!std::regex_search(rel, temp) && rel != "Tix32.Log") gesehen_.insert(rel);
                }
                // Events vary in size: len counts the name with its padding, so the next event
                // starts after the fixed part plus len.
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
        return gesehen_;
    }

private:
    void beobachte(const std::string& pfad, const std::string& rel)
    {
        // IN_CLOSE_WRITE reports files written directly, IN_MOVED_TO those written under another
        // name and renamed to the target. Without the second, writers that go through a temporary
        // file would be missed.
        const int wd = ::inotify_add_watch(fd_, pfad.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
        if (wd >= 0) unter_[wd] = rel;
    }
    std::string ordner_;
    int fd_;
    // Watch descriptor to path prefix; an event names only its descriptor and the bare file name.
    std::map<int, std::string> unter_;
    std::set<std::string> gesehen_;
};

// The form built as the program shows it and its "OK" pressed as a user does (also in a modal
// dialog, from inside its loop); a question is answered "Ja", an input box with its default, a
// notice box closed once read. The form closes afterwards. False when it has no "OK".
bool OkGedrueckt(const FormFall& f, std::string* entwichen = nullptr)
{
    // Windows already open are neither searched for an "OK" nor closed.
    const QList<QWidget*> vorher = QApplication::topLevelWidgets();
    bool gedrueckt = false, gesucht = false;
    // Evaluated afresh at each use, because the click itself can open or close windows. Notice
    // boxes are left out by object name, so they are not pressed or closed here and stay open for
    // a caller that wants to read them.
    const auto neue = [&vorher] {
        QList<QWidget*> r;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!vorher.contains(w) && w->isVisible() && w->objectName() != "MMsg" && w->objectName() != "MMsgTimer") r << w;
        return r;
    };
    // Queued before the form is built: a modal form runs its own event loop inside bau() and does
    // not return until it is closed, so the press has to come from within that loop. For a form
    // that is not modal the shot fires in the wait after bau().
    QTimer::singleShot(0, qApp, [&] {
        gesucht = true;
        // The caption is compared without "&", outer blanks and case, so "&OK" and " ok " both
        // match. Only the first visible and enabled match is pressed.
        for (QWidget* w : neue())
            for (QPushButton* k : w->findChildren<QPushButton*>())
                if (!gedrueckt && k->text().remove('&').trimmed().compare("OK", Qt::CaseInsensitive) == 0 && k->isVisible() &&
                    k->isEnabled()) {
                    // Set before the click, so the press counts even when the handler throws.
                    gedrueckt = true;
                    // An error must not leave the button's handler (the program's own event
                    // loop would only give a general notice for it).
                    try {
                        k->click();
                    } catch (const std::exception& e) {
                        if (entwichen) *entwichen = e.what();
                    }
                }
        // Closing the form here also ends a modal loop, which lets bau() return.
        for (QWidget* w : neue()) w->close();
    });
    f.bau();
    vxtest::WarteBis([&] { return gesucht; }, 5000);
    // Catches windows that appeared only after the queued press had run, for instance while bau()
    // was finishing.
    for (QWidget* w : neue()) w->close();
    // A form that deletes itself on close is only marked for deletion. Sending these events now
    // destroys it before the caller reads what was written or builds the next form.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return gedrueckt;
}

// The write sweep of the dialogs: every file a form's "OK" writes (seen by the file system while
// it is pressed) is made unwritable in turn, a folder in its place as that stops root as well; the
// "OK" pressed again must name it in a notice and report nothing as done. A form or a file added
// later is swept without a line of test code.
TEST_F(FormTexte, EveryFileADialogsOkWritesIsNamedWhenItCannotBeWritten)
{
    tix::NichtGeschriebeneMelden();
    std::vector<std::string> texte;
    // The hooks and the timer below refer to local variables of this test; the hooks are therefore
    // taken out again at the end.
    tix::SetHinweisHook([&](const std::string& t) { texte.push_back(t); });
    tix::SetFrageHook([](const std::string&, int32_t, int16_t) { return tix::kAntwortJa; });
    tix::SetEingabeHook([](const std::string&, const std::string&, const std::string& vorgabe) { return vorgabe; });
    // A notice box of the program is read, as a user sees it, and closed.
    std::vector<std::string> gezeigt;
    // The timer also fires inside the loop of a modal notice box, so a box that would wait for the
    // user is closed and the code that raised it goes on.
    QTimer schliesser;
    QObject::connect(&schliesser, &QTimer::timeout, [&gezeigt] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<tix::HinweisFenster*>(w); box && box->isVisible()) {
                // gezeigt holds only texts from a box that was really visible, while texte holds
                // whatever reached the notice hook. The verdict further down rests on this
                // difference.
                gezeigt.push_back(box->Label1->text().toStdString());
                box->Schliessen();
            }
    });
    schliesser.start(20);

    // The first pass only collects, with every file still writable; the second pass then makes one
    // file unwritable at a time.
    std::vector<std::pair<std::string, std::string>> faelle;  // form, file
    for (const auto& f : formen()) {
        // A new watch for each form, so that a write is credited to the form whose "OK" caused it.
        // A form that writes two files gives two cases.
        Geschrieben g(folder());
        if (!OkGedrueckt(f)) continue;
        for (const std::string& d : g.dateien()) faelle.emplace_back(f.name, d);
    }
    // Without this an empty list would let the second pass succeed without a single case.
    ASSERT_FALSE(faelle.empty()) << "no OK wrote a file";

    std::string befunde, tabelle;
    for (const auto& [name, datei] : faelle) {
        const FormFall* f = nullptr;
        // f points into this table, so the table must live until the end of the case. A match is
        // certain, since the names were taken from the same table.
        const auto alle = formen();
        for (const auto& k : alle)
            if (name == k.name) f = &k;
        // Joined without a separator, so folder() has to end in a slash.
        const std::string pfad = folder() + datei;
        std::error_code ec;
        std::string inhalt;
        // An existing file is held in memory and put back after the case, so later cases meet the
        // folder as it was. A file absent at this point is not created afterwards.
        const bool da = std::filesystem::is_regular_file(pfad, ec);
        if (da) {
            std::ifstream ein(pfad, std::ios::binary);
            inhalt.assign(std::istreambuf_iterator<char>(ein), {});
        }
        // The file has to go first, as a folder cannot be created over it. The file "belegt"
        // inside keeps the folder from being empty, so neither a plain remove nor a rename can
        // displace it.
        std::filesystem::remove(pfad, ec);
        std::filesystem::create_directories(pfad, ec);
        std::ofstream(pfad + "/belegt").close();
        tix::ResetDateiMeldungen();
        // Both lists start empty, so a case is judged only by its own notices.
        texte.clear();
        gezeigt.clear();
        std::string entwichen;
        OkGedrueckt(*f, &entwichen);
        // The box of a notice raised as the form closes is read before it goes.
        vxtest::WarteBis([&] { return !gezeigt.empty(); }, 1500);
        std::filesystem::remove_all(pfad, ec);
        if (da) std::ofstream(pfad, std::ios::binary) << inhalt;
        // A notice need only contain the bare file name: for "a/b.dat" the text is searched for
        // "b.dat".
        const std::string leaf = std::filesystem::path(datei).filename().string();
        const auto nennt = [&leaf](const std::string& t) {
            return t.find(leaf) != std::string::npos && t.find("kann nicht geschrieben werden") != std::string::npos;
        };
        const bool genannt = std::any_of(gezeigt.begin(), gezeigt.end(), nennt);
        std::string fertig;
        // Looks for a text that claims success. Texts that name the failure are skipped first,
        // because "kann nicht geschrieben werden" itself contains "geschrieben" and would
        // otherwise count as a report of success. If several match, the last is shown.
        for (const std::string& t : texte) {
            if (nennt(t)) continue;
            if (t.find("gespeichert") != std::string::npos || t.find("erstellt") != std::string::npos || t.find("geschrieben") != std::string::npos)
                fertig = t;
        }
        // Three outcomes: "named" when a visible box named the file, "silent (its notice went
        // unseen)" when the text reached the hook but no box with it was read, and "silent" when
        // neither happened.
        const std::string zeile = std::string(name) + " / " + datei + ": " + (genannt ? "named" : std::any_of(texte.begin(), texte.end(), nennt) ? "silent (its notice went unseen)" : "silent") +
                                  (fertig.empty() ? "" : ", reported done: \"" + fertig + "\"") +
                                  (entwichen.empty() ? "" : ", the error left the OK's handler: " + entwichen);
        tabelle += "  " + zeile + "\n";
        // A case passes only if the file was named in a box, nothing was reported as done and no
        // error left the handler.
        if (!genannt || !fertig.empty() || !entwichen.empty()) befunde += "  " + zeile + "\n";
    }
    // The full table is printed on success too, so one can see which forms and files the sweep
    // covered.
    std::fprintf(stderr, "dialog write sweep, %zu files written by an OK:\n%s", faelle.size(), tabelle.c_str());
    EXPECT_EQ(befunde, "");
    tix::SetHinweisHook({});
    tix::SetFrageHook({});
    tix::SetEingabeHook({});
}

}  // namespace
