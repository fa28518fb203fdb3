// A program folder for starting the real program in a test: securities with tickers and
// folders, no system settings, one screen setup, started as STOP; the main window goes with it.
#pragma once
#include "data/securities/stamm_satz.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "mainwindow/main_form.h"

#include <QApplication>

#include <initializer_list>
#include <string>

namespace vxtest {

class StartFolderTest : public QuoteFolderTest {
protected:
    void startOrdner(std::initializer_list<const char*> namen)
    {
        for (const char* name : namen) {
            const int16_t wp = NeuesWertpapier(name);
            tix::DimensioniereLimits(tix::WPAnzahl[1]);
            tix::WPTabelle[static_cast<std::size_t>(wp)].Ticker = std::string(name) + "T";
            tix::schreib_ordner(wp);
        }
        ResetQuoteStorage();
        writeFile("system.dat", "0\r\n");
        writeFile("qvbootX1.dat", "1\r\n");
        tix::Kommandozeile = "STOP";
    }
    static void hauptfensterWeg()
    {
        if (tix::MainForm* f = tix::Hauptfenster()) {
            QObject::disconnect(f, &QObject::destroyed, qApp, nullptr);
            delete f;
        }
        tix::SetHauptfenster(nullptr);
    }
};

}  // namespace vxtest
