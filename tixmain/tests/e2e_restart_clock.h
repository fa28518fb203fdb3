// The clock of the restart tests: each start of the programs gets a time zone of its own that
// shows the chosen weekday time now, whatever day the test runs; the ends wait for local times,
// and a kill takes the adapters of the run with it.
#pragma once
#include "core/testing/child_signal.h"
#include "tixmain/tests/e2e_fixture.h"

#include <fstream>
#include <optional>
#include <string>

namespace e2e {

class TixmainRestartClock : public TixmainDemoRoad {
protected:
    std::optional<E2eZeit> zeit;
    int zonen = 0;
    const double montag = e2e_montag();
    static double um(double tag, int h, int m, double s) { return tag + (h * 3600.0 + m * 60.0 + s) / 86400.0; }
    double jetzt() const { return e2e_lokal(*zeit); }
    // The programs started from now on see the local time ziel now.
    void stelleUhr(double ziel)
    {
        zeit = e2e_zeitzone(fs::path(wurzel.path().toStdString()) / ("zone" + std::to_string(++zonen)), ziel);
        ASSERT_TRUE(zeit.has_value());
        env.insert("TZ", QString::fromStdString(zeit->tz));
    }
    bool warteBis(double lokal, int grenze)
    {
        return e2e_warte([&] { return jetzt() >= lokal; }, std::chrono::steady_clock::now() + std::chrono::seconds(grenze));
    }
    // The end at the local time wann, or, when the start took longer, at the same second of the
    // next minute.
    double endeBei(double wann)
    {
        while (jetzt() > wann - 0.5 / 86400.0) wann += 1.0 / 1440.0;
        EXPECT_TRUE(warteBis(wann, 90));
        return wann;
    }
    // A demo folder of anzahl securities whose tick rings hold ring ticks, made at the clock set,
    // with the demo feed beside tixmain and the bus of its programs.
    void ordnerAnlegen(int anzahl, int ring, int grenzeSekunden)
    {
        QProcess werkzeug;
        werkzeug.setProcessEnvironment(env);
        werkzeug.start(QString::fromStdString(vx::ImBuild(VX_DEMOFOLDER_PROGRAM)),
                       {"--ticks", QString::number(ring), QString::fromStdString(programm.string()), QString::number(anzahl)});
        ASSERT_TRUE(werkzeug.waitForFinished(grenzeSekunden * 1000));
        ASSERT_EQ(werkzeug.exitCode(), 0) << werkzeug.readAllStandardError().toStdString();
        fs::create_symlink(vx::ImBuild(QVHAPL32_PROGRAM), programm / "qvhapl32");
        std::ofstream(programm / "logon.dat").close();
        busPtr = std::make_unique<platform::winmsg::Bus>(busOrdner.toStdString());
        ASSERT_TRUE(busPtr->available()) << busPtr->error();
    }
    void toete()
    {
        tix.kill();
        ASSERT_TRUE(tix.waitForFinished(10000));
        for (uint32_t pid : adapterProzesse()) core::SignalAnId(pid, SIGKILL);
        ASSERT_TRUE(keinAdapterMehr(10));
    }
};

}  // namespace e2e
