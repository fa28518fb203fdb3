/*
 * Builds stock folders as raw bytes for the tests and gives each test fresh global state. The
 * record builders fill zeroed buffers of fixed length at literal offsets, and Ordner joins their
 * output into the files of one folder, with Standardordner supplying ready-made contents. SetUp
 * and TearDown mirror each other: they reset the folder and sort state, and install and remove the
 * private bus and the notice hook.
 */
#include "stock_fixture.h"

#include "core/boxes.h"
#include "core/mmsg.h"
#include "core/program_finder.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "data/quotes/stockfolders/stock_folder.h"
#include "platform/winmsg/bus.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdlib.h>

namespace sftest {

std::string KopfBytes(const Kopf& k)
{
    Bytes b(175);
    b.text(0, "KOPF", 12).text(12, "Fremder Ordner", 80);
    b.i16(92, k.anzahl).i16(104, k.tage).f32(112, k.basis).i16(116, k.wochentag);
    b.text(128, k.kalender, 7).i16(135, k.letzterTag);
    b.i16(137, 77).i16(139, 88);  // unused words that must survive a write-back
    // Bytes does not check offsets, so a field must end inside the record: here 145 + 30 = 175.
    b.i16(141, k.sperre).i16(143, k.sperrFenster).text(145, k.sperrTitel, 30);
    return b.b;
}

std::string AktieBytes(const Aktie& a)
{
    Bytes b(205);
    b.text(0, a.name, 30).text(42, a.kennummer, 8).text(60, a.kuerzel, 6).f32(122, 12.5f);
    b.i16(165, a.schluss).i16(167, a.eroeffnung).i16(169, a.hoch).i16(171, a.tief);
    b.i16(173, a.umsatz).i16(175, a.sechs);
    return b.b;
}

std::string KeyDatei(const std::vector<Key>& keys, int16_t ordnung1, int16_t ordnung2, int16_t kopfAnzahl)
{
    Bytes kopf(28);
    // A negative kopfAnzahl derives the count, header included: three keys give 4. Zero or more is
    // written as it stands, so the header may disagree with the file.
    kopf.i16(0, kopfAnzahl >= 0 ? kopfAnzahl : static_cast<int16_t>(keys.size() + 1));
    kopf.i16(2, ordnung1).i16(4, ordnung2).i16(6, 0);
    std::string out = kopf.b;
    for (const Key& k : keys) {
        Bytes r(28);
        r.i16(0, k.nummer).text(2, k.kennummer, 8).text(10, k.kuerzel, 6).text(16, k.kurzname, 12);
        out += r.b;
    }
    return out;
}

std::string KapitalDatei(const std::vector<Kapital>& m)
{
    std::string out;
    // Records keep the order given; nothing is sorted here.
    for (const Kapital& k : m) {
        Bytes r(38);
        // Key: identification number (8) and the date as YYYYMMDD.
        const std::chrono::sys_days tag = std::chrono::sys_days(std::chrono::year(1899) / 12 / 30) +
                                          std::chrono::days(k.datum);
        // Serial 0 is 1899-12-30, so 45348 becomes 2024-02-26 and Kennummer "515100" gets the key
        // "515100  20240226".
        const std::chrono::year_month_day ymd(tag);
        char datum[20];  // room for any year the type holds, so the format cannot be cut
        std::snprintf(datum, sizeof datum, "%04d%02u%02u", static_cast<int>(ymd.year()),
                      static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
        r.text(0, k.kennummer, 8).text(8, datum, 8).i32(16, k.datum).f32(20, k.faktor).i16(24, k.art);
        r.text(26, "HV", 12);
        out += r.b;
    }
    return out;
}

void StockFolderTest::SetUp()
{
    QuoteFolderTest::SetUp();
    tix::ResetAktienordner();
    tix::ResetSortierung();
    // mkdtemp replaces the X characters in place, so this must be a writable array.
    char templ[] = "/tmp/vxsf-XXXXXX";
    ASSERT_NE(::mkdtemp(templ), nullptr);
    busFolder_ = templ;
    bus_ = std::make_unique<platform::winmsg::Bus>(busFolder_);
    ASSERT_TRUE(bus_->available()) << bus_->error();
    tix::SetzeFensterBus(bus_.get());
    tix::SetHinweisHook([this](const std::string& t) { hinweise_.push_back(t); });
    // Notice boxes are modal: close every one as soon as it shows.
    schliesser_.setInterval(5);
    QObject::connect(&schliesser_, &QTimer::timeout, [] {
        if (auto* m = tix::MMsgFenster(); m && m->isVisible()) m->Schliessen();
        if (auto* t = tix::MMsgTimerFenster(); t && t->isVisible()) t->Schliessen();
    });
    schliesser_.start();
}

void StockFolderTest::TearDown()
{
    schliesser_.stop();
    tix::SetHinweisHook({});
    tix::ResetAktienordner();
    tix::ResetSortierung();
    // Withdraw the raw pointer before the bus it points to is destroyed.
    tix::SetzeFensterBus(nullptr);
    bus_.reset();
    std::error_code ec;
    // With an error code, a failed removal neither throws nor fails the test.
    std::filesystem::remove_all(busFolder_, ec);
    QuoteFolderTest::TearDown();
}

// The header's anzahl is not derived from aktien, so the caller must keep the two in step.
std::string StockFolderTest::Ordner(const std::string& name, const Kopf& kopf, const std::vector<Aktie>& aktien,
                                    int keys, const std::vector<Key>& alle)
{
    writeFile(name + "/stamm.dat", KopfBytes(kopf));
    std::string a2;
    for (const Aktie& a : aktien) a2 += AktieBytes(a);
    writeFile(name + "/aktien2.dat", a2);
    std::string kurs;
    // Series lie one after another, days ascending: with 250 days, day 1 of key 2 starts at byte
    // 1000 and holds 20001.
    for (int k = 1; k <= keys; ++k) {
        for (int d = 1; d <= kopf.tage; ++d) {
            Bytes v(4);
            v.f32(0, Wert(k, d));
            kurs += v.b;
        }
    }
    writeFile(name + "/kurs.dat", kurs);
    writeFile(name + "/KEY/ALLE.KEY", KeyDatei(alle));
    return folder() + name;
}

std::string StockFolderTest::Standardordner(const std::string& name, const Kopf& kopf)
{
    // Keys 1 to 10 are each used once, which is why ten series are written below; 0 marks a series
    // the security lacks.
    const std::vector<Aktie> aktien = {
        {"BASF AG", "515100", "BAS", 1, 5, 2, 3, 4, 6},
        {"Bayer AG", "575200", "BAY", 7, 0, 8, 9, 0, 0},
        {"Siemens AG", "723610", "SIE", 10, 0, 0, 0, 0, 0},
    };
    const std::vector<Key> alle = {
        {1, "515100", "BAS", "BASF"},
        {2, "575200", "BAY", "BAYER"},
        {3, "723610", "SIE", "SIEMENS"},
    };
    return Ordner(name, kopf, aktien, 10, alle);
}

// Raw bytes let a comparison cover the filler words 77 and 88 too.
std::string StockFolderTest::StammBytes(const std::string& ordner) { return readFile(ordner + "/stamm.dat"); }

}  // namespace sftest
