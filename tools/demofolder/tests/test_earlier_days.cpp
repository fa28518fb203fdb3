// A demo folder made with --vortage holds, in each security's tick ring, the ticks of the last
// three trading days before today in time order, and its master record points at the newest;
// a folder made without it starts with an empty ring.
#include "core/testing/build_path.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/record_file.h"
#include "formats/tick_satz.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

std::vector<formats::TickSatz> ringTicks(const std::string& datei)
{
    core::RecordFile f(datei, formats::kTickSatzBytes, core::RecordFile::Mode::Read);
    std::vector<formats::TickSatz> r;
    for (int32_t i = 1; i <= 40; ++i) {
        const formats::TickSatz t = formats::UnpackTickSatz(f.read(i));
        if (t.Datum == 0) break;
        r.push_back(t);
    }
    return r;
}

bool anlegen(const QString& ordner, const QStringList& optionen)
{
    QProcess p;
    p.start(QString::fromStdString(vx::ImBuild(VX_DEMOFOLDER_PROGRAM)), optionen + QStringList{ordner});
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

TEST(DemoFolderEarlierDays, TheTicksOfTheLastThreeTradingDaysStandInEveryRingOnlyWithTheOption)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString mit = tmp.filePath("mit"), ohne = tmp.filePath("ohne");
    ASSERT_TRUE(anlegen(mit, {QStringLiteral("--vortage")}));
    ASSERT_TRUE(anlegen(ohne, {}));
    const double heute = std::floor(core::clock::Now());
    for (const char* wp : {"DEMO1", "DEMO2", "DEMO3"}) {
        const auto ticks = ringTicks((mit + "/" + wp + "/trades.re2").toStdString());
        ASSERT_EQ(ticks.size(), 12u) << wp;
        std::set<double> tage;
        for (size_t i = 0; i < ticks.size(); ++i) {
            const double tag = std::floor(ticks[i].Datum);
            EXPECT_LT(tag, heute) << wp;
            EXPECT_GT(tag, heute - 6) << wp;  // three weekdays back reach at most five days
            const int w = core::Weekday(tag);
            EXPECT_TRUE(w != 1 && w != 7) << wp << " tick on a weekend";
            EXPECT_GT(ticks[i].Kurs, 0.0f) << wp;
            if (i > 0) {
                EXPECT_GT(ticks[i].Datum, ticks[i - 1].Datum) << wp << " not in time order";
            }
            tage.insert(tag);
        }
        EXPECT_EQ(tage.size(), 3u) << wp;
        EXPECT_TRUE(ringTicks((ohne + "/" + wp + "/trades.re2").toStdString()).empty()) << wp;
    }
}

// Asked for its use the tool prints it and makes nothing; an option it does not know is refused
// the same way, never taken for the name of the folder to make.
TEST(DemoFolderCall, HelpPrintsTheUseAndAnUnknownOptionIsRefusedWithoutMakingAFolder)
{
    struct Fall {
        QStringList argumente;
        int code;
        bool aufStdout;
    };
    const Fall faelle[] = {
        {{QStringLiteral("--help")}, 0, true},
        {{QStringLiteral("-h")}, 0, true},
        {{QStringLiteral("--verlauf"), QStringLiteral("--help")}, 0, true},
        {{QStringLiteral("--hilfe")}, 2, false},
        {{QStringLiteral("--verlauf"), QStringLiteral("-x"), QStringLiteral("ordner")}, 2, false},
        // An option without its value, after the folder, or twice over.
        {{QStringLiteral("--ticks")}, 2, false},
        {{QStringLiteral("--ticks"), QStringLiteral("--verlauf"), QStringLiteral("ordner")}, 2, false},
        {{QStringLiteral("ordner"), QStringLiteral("--verlauf")}, 2, false},
        {{QStringLiteral("ordner"), QStringLiteral("3"), QStringLiteral("--ticks"), QStringLiteral("500")}, 2, false},
        {{QStringLiteral("--vortage"), QStringLiteral("--verlauf"), QStringLiteral("ordner")}, 2, false},
        // No folder, or more values than folder, count and days.
        {{QStringLiteral("--verlauf")}, 2, false},
        {{}, 2, false},
        {{QStringLiteral("ordner"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, 2, false},
    };
    for (const auto& f : faelle) {
        QTemporaryDir tmp;
        ASSERT_TRUE(tmp.isValid());
        QProcess p;
        p.setWorkingDirectory(tmp.path());
        p.start(QString::fromStdString(vx::ImBuild(VX_DEMOFOLDER_PROGRAM)), f.argumente);
        ASSERT_TRUE(p.waitForFinished(60000)) << f.argumente.join(' ').toStdString();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), f.code) << f.argumente.join(' ').toStdString();
        const QString aus = QString::fromUtf8(f.aufStdout ? p.readAllStandardOutput() : p.readAllStandardError());
        EXPECT_TRUE(aus.contains(QStringLiteral("Aufruf: vx_demofolder"))) << aus.toStdString();
        EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
            << f.argumente.join(' ').toStdString() << " made " << QDir(tmp.path()).entryList().join(' ').toStdString();
    }
}

}  // namespace

// Every value of the call goes through the number guard: an empty one is refused as 0 or a word
// is, with the field's range named, and no folder is made; never the default taken in its place.
TEST(DemoFolderCall, AnEmptyOrUnreadableValueIsRefusedLikeAnyOtherWithoutMakingAFolder)
{
    struct Fall {
        QStringList argumente;
        const char* meldung;
    };
    const Fall faelle[] = {
        {{QStringLiteral("--ticks"), QString(), QStringLiteral("D")}, "Ticks müssen zwischen 1 und 15000000 liegen"},
        {{QStringLiteral("--ticks"), QStringLiteral(" "), QStringLiteral("D")}, "Ticks müssen zwischen 1 und 15000000 liegen"},
        {{QStringLiteral("--ticks"), QStringLiteral("0"), QStringLiteral("D")}, "Ticks müssen zwischen 1 und 15000000 liegen"},
        {{QStringLiteral("--ticks"), QStringLiteral("viele"), QStringLiteral("D")}, "Ticks müssen zwischen 1 und 15000000 liegen"},
        {{QStringLiteral("--ticks"), QStringLiteral("1e400"), QStringLiteral("D")}, "Ticks müssen zwischen 1 und 15000000 liegen"},
        {{QStringLiteral("--ticks"), QStringLiteral("nan"), QStringLiteral("D")}, "Ticks müssen zwischen 1 und 15000000 liegen"},
        {{QStringLiteral("D"), QString()}, "Anzahl muss zwischen 1 und"},
        {{QStringLiteral("D"), QStringLiteral("drei")}, "Anzahl muss zwischen 1 und"},
        {{QStringLiteral("D"), QStringLiteral("1e10")}, "Anzahl muss zwischen 1 und"},
        {{QStringLiteral("D"), QStringLiteral("3"), QString()}, "Tage müssen zwischen 1 und 1000 liegen"},
        {{QStringLiteral("D"), QStringLiteral("3"), QStringLiteral("-1")}, "Tage müssen zwischen 1 und 1000 liegen"},
        {{QString()}, "kein Ordner angegeben"},
    };
    for (const auto& f : faelle) {
        const std::string aufruf = f.argumente.join(QStringLiteral("|")).toStdString();
        QTemporaryDir tmp;
        ASSERT_TRUE(tmp.isValid());
        QProcess p;
        p.setWorkingDirectory(tmp.path());
        p.start(QString::fromStdString(vx::ImBuild(VX_DEMOFOLDER_PROGRAM)), f.argumente);
        ASSERT_TRUE(p.waitForFinished(60000)) << aufruf;
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << aufruf;
        EXPECT_EQ(p.exitCode(), 1) << aufruf;
        const QString fehler = QString::fromUtf8(p.readAllStandardError());
        EXPECT_TRUE(fehler.contains(QString::fromUtf8(f.meldung))) << aufruf << ": " << fehler.toStdString();
        EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
            << aufruf << " made " << QDir(tmp.path()).entryList().join(' ').toStdString();
    }
}
