// qvhapl32 started as its own process against a window of the test on a private bus: the
// window that stands for the main program and the folder, process and wait the tests share.
#pragma once
#include "core/testing/build_path.h"
#include "platform/winmsg/bus.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace haplt {

// Keeps every message and copy-data block the adapter sends to the main program.
class TestHauptfenster : public platform::winmsg::Handler {
public:
    std::vector<platform::winmsg::Message> nachrichten;
    std::vector<platform::winmsg::CopyData> kopien;
    int32_t onMessage(const platform::winmsg::Message& m) override
    {
        nachrichten.push_back(m);
        return 0;
    }
    int32_t onCopyData(const platform::winmsg::CopyData& c) override
    {
        kopien.push_back(c);
        return 0;
    }
    bool hat(uint32_t msg) const
    {
        for (const auto& m : nachrichten)
            if (m.msg == msg) return true;
        return false;
    }
};

class ProgrammTest : public ::testing::Test {
protected:
    std::string ordner;
    QProcess prozess;
    void SetUp() override
    {
        char vorlage[] = "/tmp/vxhapl-XXXXXX";
        ASSERT_NE(::mkdtemp(vorlage), nullptr);
        ordner = vorlage;
    }
    void TearDown() override
    {
        if (prozess.state() != QProcess::NotRunning) {
            prozess.kill();
            prozess.waitForFinished(3000);
        }
        std::error_code ec;
        std::filesystem::remove_all(ordner, ec);
    }
    static bool warteBis(const std::function<bool()>& bedingung, int ms)
    {
        const auto ende = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < ende) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (bedingung()) return true;
            ::usleep(2000);
        }
        return bedingung();
    }
    // Starts qvhapl32 in the test folder on the test's bus, the feed library from bibliothek.
    void starte(const QStringList& args, const QString& bibliothek)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VELTRAX_BUS_DIR", QString::fromStdString(ordner + "/bus"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("VELTRAX_LIB_DIR", bibliothek);
        prozess.setProcessEnvironment(env);
        prozess.setWorkingDirectory(QString::fromStdString(ordner));
        prozess.start(QString::fromStdString(vx::ImBuild(QVHAPL32_PROGRAM)), args);
        ASSERT_TRUE(prozess.waitForStarted(5000));
    }
};

}  // namespace haplt
