// Every form of the main program, built and shown as the program shows it (the program's Qt
// set-up first): no label shows an access-key "&", every text fits its control at the default
// font, and every window carries a caption and the program's icon.
#include "core/form_texts.h"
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

#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QPointer>
#include <QLabel>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace {

using Bau = std::function<void()>;

struct FormFall {
    const char* name;
    Bau bau;  // builds and shows the form (through its own entry where it has one)
};

template <class F>
Bau zeige()
{
    return [] {
        auto* f = new F();
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->show();
    };
}

template <class F, class A>
Bau zeige(A a)
{
    return [a] {
        auto* f = new F(a);
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->show();
    };
}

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

class FormTexte : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        NeuesWertpapier("DEMO1");
        // What the application object of every program does when it is made.
        tix::FormRegelnInstallieren();
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        QuoteFolderTest::TearDown();
    }
};

TEST_F(FormTexte, NoLabelShowsAnAccessKeyAmpersandAndEveryTextFitsItsControl)
{
    std::vector<std::string> funde;
    for (const auto& f : formen())
        for (auto& s : vxtest::FormBefunde(f.name, f.bau, vxtest::FormPruefung::Texte)) funde.push_back(std::move(s));
    std::string alle;
    for (const auto& s : funde) alle += s + "\n";
    EXPECT_TRUE(funde.empty()) << funde.size() << " Befunde:\n" << alle;
}

TEST_F(FormTexte, EveryWindowCarriesACaptionAndTheProgramsIcon)
{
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
    const std::vector<FormFall> faelle = {
        {"About", zeige<About>()},
        {"Sizer", zeige<Sizer>(int16_t{3})},
        {"Sizer mit einem Bereich", zeige<Sizer>(int16_t{1})},
    };
    for (const auto& f : faelle) {
        const auto vorher = QApplication::topLevelWidgets();
        f.bau();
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
        EXPECT_EQ(gesehen, 1) << f.name;
    }
}

}  // namespace
