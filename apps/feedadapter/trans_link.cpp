// The b.i.s Trans link: START/STOP of the channel, the 50 ms poll with its restart of a silent
// link, and the decoding of the 109-byte quote records into the adapter's tables.
#include "apps/feedadapter/trans_link.h"

#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "formats/hapl_meldung.h"
#include "platform/vendor/trans_link.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace hapl {

namespace trans_link_detail {

constexpr std::string_view kListe256 =
    "_997290_997311_997324_997412_997432_997501_997648_997729_997744_997749_997778_997810_997831_997844_997939";

int16_t i16(const uint8_t* p, int off)
{
    int16_t v;
    std::memcpy(&v, p + off, 2);
    return v;
}
int32_t i32(const uint8_t* p, int off)
{
    int32_t v;
    std::memcpy(&v, p + off, 4);
    return v;
}
// Value K(n) of a record.
float kwert(const uint8_t* satz, int n)
{
    float v;
    std::memcpy(&v, satz + 25 + 4 * (n - 1), 4);
    return v;
}
// An element of a per-security table; a position outside it is a run-time error.
template <class V>
auto& feld(V& v, long i)
{
    if (i < 0 || std::size_t(i) >= v.size()) core::raiseError(9);
    return v[std::size_t(i)];
}
std::string zwei_ziffern(int m) { return (m < 10 ? "0" : "") + std::to_string(m); }

}  // namespace trans_link_detail

namespace tld = trans_link_detail;

bool in_256tel_liste(std::string_view text)
{
    return tld::kListe256.find("_" + std::string(text)) != std::string_view::npos;
}

float aus_256teln(float p)
{
    const float ganz = std::floor(p);
    return ganz + (p - ganz) * 1000.0f / 256.0f;
}

bool exmo_ist_text(int32_t h)
{
    switch (h) {
    case 44: case 45: case 49: case 50: case 51: case 87: case 286: return true;
    default: return false;
    }
}

bool trans_mittelkurs_boerse(int32_t h)
{
    if (h >= 403 && h <= 423) return true;
    switch (h) {
    case 5: case 6: case 7: case 19: case 21: case 26: case 27: case 29: case 57: case 112: case 113:
    case 281: case 282: case 342: case 354: case 355: case 366: case 367: return true;
    default: return false;
    }
}

std::string trans_kennung(int16_t h, int32_t wpk, int16_t exmo, uint16_t expr)
{
    std::string s;
    // Codes beyond A..ZZ have no letters.
    if (h >= 1 && h <= 702) {
        const int a = (h - 1) / 26, b = (h - 1) % 26 + 1;
        if (a > 0) s += char(64 + a);
        s += char(64 + b);
    }
    s += ":" + std::to_string(wpk);
    if (exmo_ist_text(h)) {
        if (exmo != 0 || expr != 0) {
            const auto u = uint16_t(exmo);
            const int hi = (u >> 8) & 0xFF, lo = u & 0xFF;
            if (hi < 128) {
                std::string paar;
                for (int c : {hi, lo})
                    if (c != 0) paar += char(c);
                const auto von = paar.find_first_not_of(' ');
                paar = von == std::string::npos ? std::string() : paar.substr(von, paar.find_last_not_of(' ') - von + 1);
                s += paar;
            }
            if (expr != 0) s += std::to_string(expr);
        }
        return s;
    }
    const int e = exmo;
    if (e <= 0 || e > 240) return s;  // no suffix beyond the put range
    int m = e % 12;
    if (m == 0) m = 12;
    if (e <= 120) {
        if (expr == 0) s += "F" + tld::zwei_ziffern(m);
        else s += "C" + tld::zwei_ziffern(m) + std::to_string(expr);
    } else {
        if (expr != 0) s += "P";
        s += tld::zwei_ziffern(m) + std::to_string(expr);
    }
    return s;
}

TransLink::TransLink(Adapter& adapter, Protokoll& prot, const int16_t* sichtbar)
    : a_(adapter), prot_(prot), sichtbar_(sichtbar), puffer_(std::size_t(kTransPufferGroesse), 0)
{
    pumpe = [] { core::PumpEvents(); };
    qtimer1_.setInterval(50);
    QObject::connect(&qtimer1_, &QTimer::timeout, [this] { timer1Tick(); });
    qtimer2_.setInterval(10000);
    qtimer2_.setSingleShot(true);
    QObject::connect(&qtimer2_, &QTimer::timeout, [this] { timer2Tick(); });
}

void TransLink::timerStarten()
{
    if (timer1An) qtimer1_.start();
    if (timer2An) qtimer2_.start();
}

void TransLink::L1add(const std::string& zeile)
{
    // A full list starts again empty and the line is lost.
    if (liste.size() >= Protokoll::kMaxZeilen) {
        liste.clear();
        return;
    }
    liste.push_back(zeile);
}

void TransLink::imOrdner(const std::function<void()>& fn)
{
    std::string vorher;
    core::Quiet([&] { vorher = core::fs::CurrentFolder(); });
    if (!TransOrdner.empty()) core::Quiet([&] { core::fs::ChangeFolder(TransOrdner); });
    fn();
    if (!TransOrdner.empty()) core::Quiet([&] { core::fs::ChangeFolder(vorher); });
}

void TransLink::start()
{
    TransGestartet = 1;
    L1add(Zeittext() + "Start Timer");
    int32_t r = 0;
    imOrdner([&] {
        auto& dll = platform::vendor::TransDll();
        core::Quiet([&] { dll.InitTrans(1, 0); });
        core::Quiet([&] { dll.TransSchliessen(1, 0); });
        core::Quiet([&] { r = dll.InitTrans(a_.TransKanal, 0); });
    });
    L1add("Init " + core::Str(a_.TransKanal) + ":" + core::Str(r));
    timer1An = true;
    qtimer1_.start();
}

void TransLink::stop()
{
    L1add(Zeittext() + "Stop Timer");
    int32_t r = 0;
    imOrdner([&] {
        auto& dll = platform::vendor::TransDll();
        core::Quiet([&] { dll.InitTrans(1, 0); });
        core::Quiet([&] { dll.TransSchliessen(1, 0); });
        core::Quiet([&] { r = dll.TransSchliessen(a_.TransKanal, 0); });
        L1add("Exit " + core::Str(a_.TransKanal) + ":" + core::Str(r));
        timer1An = false;
        qtimer1_.stop();
    });
}

void TransLink::timer1Tick()
{
    // A tick that arrives while a poll serves the message loop is dropped: polls never nest.
    if (imPoll_) return;
    ++Pollzahl;
    if (Pollzahl % 100 == 0) label1 = Zeittext() + core::Str(Pollzahl);
    if (NullblockZaehler > 10) {
        L1add("Nullblocks ... Reset!");
        stop();
        warte_tick(1);
        start();
        // A fresh link gets its own eleven empty reads before the next restart.
        NullblockZaehler = 0;
    }
    Trans_check(TransListeAn);
}

void TransLink::timer2Tick()
{
    timer2An = false;
    qtimer2_.stop();
    L1add(Zeittext() + "Schalte Liste ab");
    check1(false);
}

void TransLink::Trans_check(int16_t listeAn)
{
    imPoll_ = true;
    int32_t ret = 0;
    do {
        core::Quiet([&] {
            if (pumpe) pumpe();
        });
        ret = 0;
        core::Quiet([&] { ret = platform::vendor::TransDll().TransLesen(a_.TransKanal, puffer_.data(), kTransPufferGroesse); });
        // The block never reaches beyond the buffer, whatever the source claims.
        ret = std::min(ret, kTransPufferGroesse);
        if (listeAn) L1add("ret=" + core::Str(ret));
        if (ret >= -4 && ret <= -1) {
        } else if (ret == kTransKopfGroesse) {
            const int16_t dataId = tld::i16(puffer_.data(), 10);
            if (listeAn) L1add("12erBLock DataId=" + core::Str(dataId));
        } else if (ret < 13) {
            if (listeAn) L1add("nix " + core::Str(ret));
            ++NullblockZaehler;
        } else {
            core::Quiet([&] { blockAuswerten(ret); });
        }
        if (ret != 0) NullblockZaehler = 0;
    } while (ret > 0);
    imPoll_ = false;
}

void TransLink::blockAuswerten(int32_t ret)
{
    const uint8_t* b = puffer_.data();
    const int16_t dataId = tld::i16(b, 10);
    switch (dataId) {
    case 33: {
        if (TransGestartet != 1 || ret < kTransKopfGroesse + kTransKursSatzGroesse) return;
        // Only whole records: a trailing fragment would be filled from an earlier block.
        for (int32_t start = kTransKopfGroesse; start + kTransKursSatzGroesse <= ret; start += kTransKursSatzGroesse) {
            const uint8_t* r = b + start;
            const int16_t hapl = tld::i16(r, 2), exmo = tld::i16(r, 8), expr = tld::i16(r, 10);
            const int32_t wpk = tld::i32(r, 4);
            if (TransListeAn)
                L1add("S:" + core::Str(int16_t(0)) + " " + core::Str(tld::i16(r, 0)) + " " + core::Str(hapl) + " " +
                      core::Str(wpk) + " " + core::Str(exmo) + " " + core::Str(expr));
            std::string s;
            core::IgnoreErrors([&] { s = trans_kennung(hapl, wpk, exmo, uint16_t(expr)); });
            Trans_KV(s, r);
            if (TransListeAn)
                L1add(s + ":" + "L:" + core::Str(tld::kwert(r, 8)) + " V:" + core::Str(tld::kwert(r, 12)) +
                      " B:" + core::Str(tld::kwert(r, 13)) + " BV:" + core::Str(tld::kwert(r, 14)) +
                      " A:" + core::Str(tld::kwert(r, 15)) + " AV:" + core::Str(tld::kwert(r, 16)));
        }
        break;
    }
    case 3006:
        if (TransListeAn) L1add("ISSERVERDATASTREAM");
        break;
    case 7: case 19: case 35: case 50: case 51: break;
    default:
        if (TransListeAn) L1add("DataId=" + core::Str(dataId));
        break;
    }
}

void TransLink::Trans_KV(const std::string& s, const uint8_t* satz)
{
    auto fehler = [&](const core::RuntimeError& e) {
        if (TransListeAn) L1add("F:Trans_KV " + e.text());
        return "F:Trans_KV " + e.text();
    };
    auto schritt = [&](const std::function<void()>& fn) {
        core::StepWith(
            [&](const core::RuntimeError& e) {
                prot_.zeile(fehler(e));
                return std::string();
            },
            fn);
    };
    long i = 0;
    const long n = std::min<long>(a_.WpAnzahl, long(a_.Tickerliste.size()) - 1);
    for (long k = 1; k <= n; ++k)
        if (a_.Tickerliste[std::size_t(k)] == s) {
            i = k;
            break;
        }
    if (i == 0) {
        if (TransListeAn) L1add("unbekannt: " + s);
    } else {
        if (prot_.traceAn) prot_.zeile("Item:" + core::Str(int32_t(i)) + s);
        const int16_t hapl = tld::i16(satz, 2);
        const bool mittel = trans_mittelkurs_boerse(hapl);
        const bool konv = hapl == 44 && in_256tel_liste(std::to_string(tld::i32(satz, 4)));
        a_.KeineDaten = 0;
        ++a_.Bloecke;
        if (i >= 1 && i <= a_.Itemanzahl) {
            schritt([&] { ++tld::feld(a_.Itemzaehler, i); });
            schritt([&] {
                formats::PufferSatz& p = tld::feld(a_.Puffersaetze, i);
                const float k8 = tld::kwert(satz, 8), k11 = tld::kwert(satz, 11), k12 = tld::kwert(satz, 12),
                            k13 = tld::kwert(satz, 13), k14 = tld::kwert(satz, 14), k15 = tld::kwert(satz, 15),
                            k16 = tld::kwert(satz, 16);
                p.AenderungB = 1;
                if ((k12 > 0 && k12 != p.Volumen) || (k8 > 0 && k8 != p.Letzter) || (k11 > 0 && k11 != p.Tradevolumen))
                    p.AenderungB = 2;
                auto preis = [&](float v) { return konv ? aus_256teln(v) : v; };
                if (k12 > 0) p.Volumen = k12;
                if (k14 > 0) p.Geldgroesse = k14;
                if (k16 > 0) p.Briefgroesse = k16;
                if (k11 > 0) p.Tradevolumen = k11;
                if (k8 > 0) p.Letzter = preis(k8);
                if (k13 > 0) p.Geld = preis(k13);
                if (k15 > 0) p.Brief = preis(k15);
                if (mittel && (k13 > 0 || k15 > 0) && p.Geld > 0 && p.Brief > 0) {
                    p.Letzter = (p.Geld + p.Brief) / 2;
                    p.AenderungB = 2;
                }
            });
            schritt([&] {
                a_.Vormerken(i, tld::feld(a_.Puffersaetze, i));
            });
        }
        if (sichtbar_ && *sichtbar_ != 0) a_.zeigeLabel4(a_.Tickerliste[std::size_t(i)]);
    }
    if (a_.Anforderungen > 0) {
        const uint32_t t = core::clock::TickCount();
        ++a_.Nachschub;
        prot_.trace("S");
        schritt([&] { a_.Sendekurse(); });
        a_.Sendezeit += int32_t(core::clock::TickCount() - t);
    }
}

}  // namespace hapl
