// qvhapl32, the feed adapter: one quote feed in, quote records out to the main program on its
// request. Its main window "QV-HAPL-32" is how the main program finds it on the message bus.
#include "apps/feedadapter/hapl_adapter.h"
#include "apps/feedadapter/bis_dde_link.h"
#include "apps/feedadapter/hapl_busweg.h"
#include "apps/feedadapter/dataserver/daten_client.h"
#include "apps/feedadapter/dataserver/daten_fenster.h"
#include "apps/feedadapter/hapl_form.h"
#include "apps/feedadapter/demo_fenster.h"
#include "apps/feedadapter/trans_link.h"
#include "core/form_placement.h"
#include "core/application.h"
#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/qt_translations.h"
#include "formats/hapl_meldung.h"
#include "platform/winmsg/bus.h"
#include "platform/winmsg/prompt_wakeup.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>

#include <cstdio>

namespace {

// What the data-server client reaches of the adapter around it.
class HaplDatenAdapter final : public hapl::DatenAdapter {
public:
    HaplDatenAdapter(hapl::Adapter& adapter, hapl::Fensterweg& weg) : adapter_(adapter), weg_(weg) {}
    void ItemsVerarbeiten(const hapl::ItemSatz& item) override { adapter_.items_verarbeiten(item); }
    void Herzschlag() override { adapter_.nachricht(formats::HaplMeldung::WM_QVHEARTBEAT, 0, 0); }
    void TextAnHauptprogramm(const std::string& bytes) override
    {
        weg_.sendCopyData(adapter_.HauptHandle, formats::HaplMeldung::KopieNachricht, 0, bytes);
    }
    std::string SeiteLaden(const std::string& url) override { return hapl::OpenUrl(url); }
    void Meldung(const std::string& text) override
    {
        QMessageBox::information(tix::BoxBesitzer(), "QV-HAPL-32", QString::fromStdString(text));
    }
    void FormGeladen(bool geladen) override { geladen_ = geladen; }
    bool geladen_ = false;

private:
    hapl::Adapter& adapter_;
    hapl::Fensterweg& weg_;
};

}  // namespace

int main(int argc, char** argv)
{
    tix::Anwendung app(argc, argv);
    tix::DeutscheQtTexte(app);
    // A file it cannot write or finds damaged is named in a notice, not only logged.
    tix::DateiMeldungenStarten("qvhapl32");
    namespace hm = formats::HaplMeldung;

    std::string kommandozeile;
    for (int i = 1; i < argc; ++i) kommandozeile += (i > 1 ? " " : "") + std::string(argv[i]);

    auto& bus = platform::winmsg::Bus::instance();
    // Between its quote runs this thread waits for the main program's answers: it takes its
    // turn as soon as they come, so the next run leaves without waiting behind the busy receiver.
    platform::winmsg::preferPromptWakeups();
    hapl::BusWeg weg(bus);
    hapl::Protokoll prot;
    hapl::Adapter adapter(weg, prot);
    std::unique_ptr<hapl::Pufferbibliothek> bibliothek = hapl::LadePufferbibliothek();
    adapter.bibliothek = bibliothek.get();
    hapl::AdapterFenster fenster(adapter);
    // The link outlives the form, which unhooks its displays from it when it goes.
    hapl::BisDdeLink ddeLink(adapter, prot, bus);
    hapl::HaplForm form(adapter, prot, weg);
    ddeLink.einhaken();
    form.verbindeDdeLink(ddeLink);

    // The data-server client of feed kind 3, made by the first feed start.
    HaplDatenAdapter datenAdapter(adapter, weg);
    std::unique_ptr<hapl::DatenClient> datenClient;
    std::unique_ptr<hapl::DatenFenster> datenFenster;
    adapter.datenStarten = [&] {
        if (datenClient) {
            datenFenster->showMinimized();
            datenClient->anaus(0);
            hapl::warte_tick(0);
            datenClient->anaus(1);
            return;
        }
        datenClient = std::make_unique<hapl::DatenClient>(datenAdapter, adapter.Tickerliste);
        datenFenster = std::make_unique<hapl::DatenFenster>(*datenClient, [&] { return adapter.AdapterEndet != 0; });
        datenFenster->showMinimized();
        datenClient->Starten();
    };
    form.datenFenster = [&]() -> QWidget* { return datenFenster.get(); };
    adapter.datenWillMD = [&] {
        if (datenClient) datenClient->SendeWillMD();
    };
    adapter.datenKeineMD = [&] {
        if (datenClient) datenClient->SendeKeineMD();
    };
    adapter.datenSendeMessage = [&](const std::string& text) {
        if (datenClient) datenClient->SendeMessage(text);
    };
    adapter.datenSichern = [&] {
        if (datenClient) datenClient->Sichern();
    };
    adapter.datenEntladen = [&] {
        if (datenClient) datenClient->Beenden();
    };

    // Outside programs start from their own folder with an argument list, never through a shell.
    hapl::Programmstarter starter;
    starter.meldung = [](const std::string& text) {
        QMessageBox::information(tix::BoxBesitzer(), "QV-HAPL-32", QString::fromStdString(text));
    };
    starter.starten = [](const std::string& program, const std::vector<std::string>& args, const std::string& folder) {
        QStringList liste;
        for (const auto& a : args) liste << QString::fromStdString(a);
        qint64 pid = 0;
        if (!QProcess::startDetached(QString::fromStdString(program), liste, QString::fromStdString(folder), &pid))
            return int64_t(0);
        return int64_t(pid);
    };
    adapter.programmStarten = [&](const std::string& zeile) { return starter.programm_starten(zeile); };
    adapter.kollektorStarten = [&](const std::string& datei) {
        prot.zeile("Starte SACOLL32");
        if (starter.programm_starten("sacoll32 " + datei) == 0) prot.zeile("Das Programm SACOLL32.EXE fehlt !");
    };

    // The demo quote server, made when the start asks for it.
    std::unique_ptr<hapl::DemoPuffer> demoPuffer;
    std::unique_ptr<hapl::DemoFenster> demoFenster;
    adapter.demoStarten = [&] {
        if (!demoPuffer) demoPuffer = hapl::LadeDemoPuffer();
        if (!demoFenster) demoFenster = std::make_unique<hapl::DemoFenster>(adapter, prot, *demoPuffer);
        demoFenster->starten();
    };
    adapter.demoEntladen = [&] { return demoFenster && demoFenster->entladen(); };

    std::unique_ptr<hapl::TransLink> transLink;  // the b.i.s Trans link, made by its first START
    adapter.transStart = [&] {
        if (!transLink) {
            transLink = std::make_unique<hapl::TransLink>(adapter, prot, &ddeLink.Sichtbar);
            transLink->timerStarten();
            form.transDllLaden(*transLink);
        }
        transLink->start();
    };

    bool beendet = false;
    adapter.programmEnde = [&] {
        if (beendet) return;
        beendet = true;
        // Leave the loop from outside any bus handler, so a pending send still gets its answer.
        QTimer::singleShot(0, &app, [&] { app.exit(0); });
    };
    form.aufBusWuensche(fenster);
    fenster.schliessen = [&] {
        adapter.beendenUnload();
        return true;
    };

    const hapl::Handle eigen = bus.registerWindow(hm::kAdapterCaption, "qvhapl32", &fenster);
    if (eigen == 0) std::fprintf(stderr, "qvhapl32: bus: %s\n", bus.error().c_str());
    weg.self = eigen;

    const QFileInfo exe(QCoreApplication::applicationFilePath());
    const std::string datum = exe.lastModified().toString("dd.MM.yyyy hh:mm:ss").toStdString();
    adapter.formLoad(kommandozeile, exe.completeBaseName().toStdString(), datum, eigen);
    form.zeigeStart();

    const int rc = beendet ? 0 : app.exec();
    // A file the end could not write (the demo's prices) is named in a notice the operator sees
    // before the adapter goes, not one that goes with it.
    if (tix::NichtGeschriebenGenannt() > 0) tix::HinweisAbwarten();
    bus.unregisterWindow(eigen);
    return rc;
}
