#include "apps/feedadapter/hapl_adapter.h"

#include "core/runtime/clock.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "formats/hapl_meldung.h"
#include "platform/winmsg/bus.h"

#include <algorithm>
#include <cstring>

namespace hapl {

namespace hm = formats::HaplMeldung;

namespace {

// Every table index that feed data or a message decides goes through here.
template <class V>
auto& hapl_feld(V& v, long i)
{
    if (i < 0 || std::size_t(i) >= v.size()) core::raiseError(core::err::Index);
    return v[std::size_t(i)];
}

bool hapl_enthaelt(std::string_view text, std::string_view wort)
{
    return text.find(wort) != std::string_view::npos;
}

int32_t hapl_long(std::string_view b, std::size_t off)
{
    int32_t v = 0;
    if (b.size() >= off + 4) std::memcpy(&v, b.data() + off, 4);
    return v;
}

}  // namespace

Startwahl WerteKommandozeileAus(const std::string& kommandozeile)
{
    Startwahl w;
    const std::string gross = core::Cp1252Upper(kommandozeile);
    auto hat = [&](std::string_view wort) { return hapl_enthaelt(gross, wort); };
    if (hat("OMBRIX")) w.feedart = kFeedDatenserver, w.demoStart = 0;
    if (hat("LORBANE")) w.feedart = kFeedDatenserver, w.demoStart = 0;
    if (hat("KZRW")) w.feedart = kFeedDatenserver, w.demoStart = 0;
    if (hat("TENFORE")) w.feedart = kFeedTenfore, w.demoStart = 0;
    if (hat("BIS")) w.feedart = kFeedBis, w.mitPuffer = 0, w.demoStart = 0;
    if (hat("BIS2")) w.feedart = kFeedBis, w.mitPuffer = -1, w.demoStart = 0;
    if (hat("BTRANS")) w.feedart = kFeedBisTrans, w.mitPuffer = -1, w.demoStart = 0;
    // The main program starts its SatQuote feed kind with this word.
    if (hat("SATQUOTE")) w.feedart = kFeedSatQuote, w.mitPuffer = -1, w.demoStart = 0;
    if (hat("DEMO")) w.feedart = kFeedBis, w.demoStart = 1;
    w.xx = hapl_enthaelt(kommandozeile, "XX");
    w.sofortVerbinden = kommandozeile.empty() || kommandozeile == "BIS2";
    return w;
}

Adapter::Adapter(Fensterweg& weg, Protokoll& prot) : weg_(weg), prot_(prot) {}

void Adapter::dimensioniere(int16_t n, bool auchWartesaetze)
{
    n = std::clamp<int16_t>(n, 0, formats::kMaxWertpapiere);
    WpAnzahl = n;
    const std::size_t g = std::size_t(n) + 1;
    Tickerliste.assign(g, {});
    Anzeigeliste.assign(g, {});
    Puffersaetze.assign(g, {});
    Tiefensaetze.assign(g, {});
    TiefeGeaendert.assign(g, 0);
    HiLoSaetze.assign(g, {});
    HiLoGeaendert.assign(g, 0);
    if (auchWartesaetze) {
        Wartesaetze.assign(g, {});
        Warteanzahl.assign(g, 0);
        Wartesumme.assign(g, 0);
        Sendezahl.assign(g, 0);
        Itemzaehler.assign(g, 0);
        Volumenwechsel.assign(g, 0);
        Wartelaeufe.assign(g, 0);
    }
}

void Adapter::Vormerken(int32_t s, const formats::PufferSatz& p)
{
    std::deque<formats::PufferSatz>& w = hapl_feld(Wartesaetze, s);
    if (w.size() >= std::size_t(hm::kMaxWartend)) {
        w.pop_front();
        ++hapl_feld(Wartelaeufe, s);
    }
    w.push_back(p);
    hapl_feld(Warteanzahl, s) = int16_t(w.size());
}

void Adapter::fehlerZeile(const std::string& label, const std::string& text)
{
    prot_.zeile(label + text);
}

// ---------------------------------------------------------------- window procedure

void Adapter::hook_an()
{
    prot_.zeile("H O O K");
    // Without a subclassing control, the XX mode routes the same messages through here too.
    Eingehakt = 1;
}

void Adapter::hook_aus()
{
    Eingehakt = 0;
}

int32_t Adapter::nachricht(uint32_t msg, int32_t wParam, int32_t lParam)
{
    if (Eingehakt == 0) return 0;
    core::StepWith(
        [&](const core::RuntimeError&) {
            lade.ladenBelegt = 0;
            return std::string();
        },
        [&] {
            const std::string z = Zeittext();
            switch (msg) {
            case hm::WM_QVDATEN_INITDONE: prot_.zeile(z + "rec WM_QVDATEN_INITDONE"); break;
            case hm::WM_QVDATEN_STOPDONE: prot_.zeile(z + "rec WM_QVDATEN_STOPDONE"); break;
            case hm::WM_QVDATEN_HELLO: prot_.zeile(z + "rec WM_QVDATEN_HELLO"); break;
            case hm::WM_QVKOLLEKTOR_DATA: prot_.zeile("rec DATA " + core::Str(wParam) + core::Str(lParam)); break;
            case hm::WM_QVREQUEST:
                prot_.zeile(z + "rec WM_QVREQUEST");
                prot_.trace("R");
                Sendekurse();
                break;
            case hm::WM_QVSTART:
                prot_.trace("wm_qvstart");
                prot_.zeile(z + "rec WM_QVSTART");
                MitMarkttiefe = 0;
                label5 = "keine Markttiefe";
                if (anzeigeMarkttiefe) anzeigeMarkttiefe(false);
                break;
            case hm::WM_QVHAPL_MD:
                prot_.zeile(z + "rec WM_QVHAPL_MD");
                MitMarkttiefe = 1;
                label5 = "mit Markttiefe";
                if (anzeigeMarkttiefe) anzeigeMarkttiefe(true);
                if (datenWillMD) datenWillMD();
                break;
            case hm::WM_QVHAPL_NOMD:
                prot_.zeile(z + "rec WM_QVHAPL_NOMD");
                MitMarkttiefe = 0;
                label5 = "keine Markttiefe";
                if (anzeigeMarkttiefe) anzeigeMarkttiefe(false);
                if (datenKeineMD) datenKeineMD();
                break;
            case hm::WM_QVUNREQUEST:
                prot_.trace("wm_unrequest");
                prot_.zeile(z + "rec WM_QVUNREQUEST");
                Anforderungen = 0;
                break;
            case hm::WM_QVHEARTBEAT:
                prot_.trace("wm_qvheartbeat");
                prot_.zeile("sende WM_QVHEARTBEAT");
                weg_.post(HauptHandle, hm::WM_QVHEARTBEAT, 0, 0);
                break;
            case hm::WM_QVSHUTDOWN:
                prot_.trace("wm_shutdown");
                prot_.zeile(z + "WM_QVSHUTDOWN");
                TimerAktion = kAktionBeenden;
                timer2An = true;
                if (timer2Starten) timer2Starten();
                break;
            case hm::WM_QVSUCHEHAUPT: HauptHandle = weg_.suche(hm::kHauptCaptionPrefix); break;
            case hm::WM_QVRELOAD: neuladen(); break;
            default: break;
            }
        });
    return 0;
}

std::string Adapter::meldungsText(std::string_view bytes) const
{
    const auto ende = bytes.find('\0');
    return core::Cp1252ToUtf8(bytes.substr(0, ende));
}

void Adapter::textWeiter(int32_t wParam, std::string_view bytes, const char* praefix)
{
    prot_.zeile(praefix + core::Str(int32_t(bytes.size())));
    prot_.zeile(meldungsText(bytes));
    weg_.sendCopyData(HauptHandle, wParam, 0, bytes);
}

void Adapter::kopierdaten(int32_t wParam, uint32_t dwData, std::string_view bytes)
{
    if (Eingehakt == 0) return;
    const auto laenge = int32_t(bytes.size());
    // A block whose size does not fit its kind is dropped before anything is copied.
    auto falsch = [&] {
        prot_.zeile("F:WM_COPYDATA" + core::Str(wParam) + " Länge" + core::Str(laenge));
    };
    core::StepWith(
        [&](const core::RuntimeError&) {
            lade.ladenBelegt = 0;
            return std::string();
        },
        [&] {
            switch (wParam) {
            case hm::KopieBlock: {
                if (laenge < 1 || laenge > 1 + hm::kBlockBytes) return falsch();
                prot_.trace("D");
                std::string_view rest = bytes.substr(1);
                rest = rest.substr(0, rest.find('\0'));
                bloecke_verarbeiten(std::string(rest));
                break;
            }
            case hm::KopieItem: {
                if (laenge != hm::kItemBytes) return falsch();
                items_verarbeiten(UnpackItemSatz(
                    std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())));
                break;
            }
            case hm::KopieTiefe:
                if (laenge != int32_t(formats::kMTiefeSatzGroesse)) return falsch();
                if (TiefeAktiv == 0 && MitMarkttiefe != 0) {
                    TiefeAktiv = 1;
                    prot_.zeile("Init Markttiefe");
                    mt_init();
                }
                mt_speichern(bytes);
                break;
            case hm::KopieNachricht:
            case hm::KopieDurchreichen: textWeiter(wParam, bytes, "MSG->VELTRAX"); break;
            case hm::KopieFernbefehl: textWeiter(wParam, bytes, "MULTI->VELTRAX"); break;
            case hm::KopieHiLo:
                if (laenge != hm::kHiLoBytes) return falsch();
                if (HiLoAktiv == 0) {
                    HiLoAktiv = 1;
                    prot_.zeile("Init HighLow");
                    hilo_init();
                }
                hilo_speichern(bytes);
                break;
            case hm::KopieAnDatenserver:
            case hm::KopieAnDatenserver2:
                prot_.zeile("MSG->QVDATEN" + core::Str(laenge));
                prot_.zeile(meldungsText(bytes));
                if (datenSendeMessage) datenSendeMessage(meldungsText(bytes));
                break;
            default: break;
            }
        });
    (void)dwData;
}

void Adapter::neuladen()
{
    const uint32_t jetzt = core::clock::TickCount();
    if (lade.schonGeladen && jetzt - lade.letzteLadung < 501) return;
    lade.letzteLadung = jetzt;
    lade.schonGeladen = true;
    if (lade.ladenBelegt == 1) return;
    lade.ladenBelegt = 1;
    prot_.trace("wm_qvreload");
    HauptHandle = weg_.suche(hm::kHauptCaptionPrefix);
    prot_.zeile(Zeittext() + "rec WM_QVRELOAD");
    prot_.zeile(Zeittext() + "Handle QVC:" + core::Str(int32_t(HauptHandle)));
    prot_.zeile("Post Quit");
    weg_.post(HauptHandle, hm::WM_QVHAPL_QUITTUNG, 0, 0);
    TimerAktion = kAktionTrennen;
    timer2Tick();
    core::PumpEvents();
    prot_.zeile(Zeittext() + "INIT auf Wunsch VELTRAX");
    if (feedStart) feedStart();
    else feed_init();
    if (Feedart != kFeedBis) {
        lade.ladenBelegt = 0;
        return;
    }
    TimerAktion = kAktionVerbinden;
    timer2Tick();
    core::PumpEvents();
    prot_.zeile("OK");
    lade.ladenBelegt = 0;
}

// ---------------------------------------------------------------- hand-over

void Adapter::sende(int32_t wParam, uint32_t dwData, std::string_view bytes)
{
    weg_.sendCopyData(HauptHandle, wParam, dwData, bytes);
}

void Adapter::Sendekurse()
{
    auto schritt = [&](const std::function<void()>& fn) {
        core::StepWith(
            [&](const core::RuntimeError& e) {
                prot_.zeile("F:Sendekurse: " + e.text() + ":" + prot_.tracetext);
                return std::string();
            },
            fn);
    };
    const int32_t n = WpAnzahl;
    auto nach = [n](int32_t x, int32_t i) { return ((x + i - 1) % n + n) % n + 1; };
    int32_t letzte = lade.kursPos;

    schritt([&] {
        ++Anforderungen;
        // The mark's text is made only while the trace runs.
        if (prot_.traceAn) prot_.trace(core::StrTrim(Anforderungen));
    });
    if (n > 0 && TiefeAktiv == 1) {
        schritt([&] {
            for (int32_t i = 1; i <= n; ++i) {
                const int32_t s = nach(lade.tiefePos, i);
                if (hapl_feld(TiefeGeaendert, s) == 0) continue;
                ++TiefeGesendet;
                const auto& t = hapl_feld(Tiefensaetze, s);
                sende(hm::KopieKurse, hm::KopieDatenTiefe,
                      std::string_view(reinterpret_cast<const char*>(t.data()), t.size()));
                TiefeGeaendert[std::size_t(s)] = 0;
                break;
            }
        });
    }
    if (n > 0 && HiLoAktiv == 1) {
        schritt([&] {
            for (int32_t i = 1; i <= n; ++i) {
                const int32_t s = nach(lade.tiefePos, i);
                if (hapl_feld(HiLoGeaendert, s) == 0) continue;
                const auto& h = hapl_feld(HiLoSaetze, s);
                sende(hm::KopieKurse, hm::KopieDatenTiefe,
                      std::string_view(reinterpret_cast<const char*>(h.data()), hm::kHiLoBytes));
                HiLoGeaendert[std::size_t(s)] = 0;
                break;
            }
        });
    }
    if (n > 0) {
        // One request is answered with the pending quotes of every security in the rotation's
        // order, each security's run in a message of its own, until the bytes of this answer
        // would pass the copy-data limit; the rotation goes on after the last one sent.
        std::size_t beantwortet = 0;
        // The runs go out together after the pass: the bus sends them without waiting for each
        // answer, so the main program stores one run while the next is on its way.
        std::vector<std::pair<uint32_t, std::string>> laeufe;
        schritt([&] {
            for (int32_t i = 1; i <= n; ++i) {
                const int32_t s = nach(lade.kursPos, i);
                if (beantwortet + std::size_t(hm::kMaxWartesaetze) * formats::kPufferSatzGroesse >
                    platform::winmsg::kMaxCopyData)
                    break;
                letzte = s;
                formats::PufferSatz a = Feedart == kFeedBis
                                            ? (bibliothek ? bibliothek->getpuffer(int16_t(s))
                                                          : (core::raiseError(core::err::DllLaden), formats::PufferSatz{}))
                                            : hapl_feld(Puffersaetze, s);
                if (a.AenderungB == 0) continue;
                std::array<formats::PufferSatz, 11> historie{};
                int k = 0;
                if (Feedart == kFeedBis && a.Schnappschuesse > 1) {
                    k = std::min<int>(a.Schnappschuesse, 5);
                    for (int j = 1; j <= k; ++j) {
                        historie[std::size_t(j)] = bibliothek->getpufferblock(int16_t(s), int16_t(j));
                        if (PufferStatistik && listeStatistik)
                            listeStatistik(core::Str(historie[std::size_t(j)].Letzter) +
                                           core::Str(historie[std::size_t(j)].Volumen));
                    }
                }
                if (s == Beobachtungsnummer) {
                    if (Feedart == kFeedBis) {
                        ++lade.beobachtSendungen;
                        if (PufferStatistik && listeStatistik)
                            listeStatistik("sende" + Zeittext() + " " + core::Str(int32_t(core::clock::TickCount())) +
                                           core::Str(a.Ticks) + core::Str(int32_t(a.Ticks - lade.beobachtSendungen)));
                    } else if (PufferStatistik && listeStatistik) {
                        listeStatistik("sende" + core::Str(int32_t(core::clock::TickCount())));
                    }
                }
                const bool halten = (a.AenderungB & formats::kAenderungHalten) != 0;
                const bool eigeneKopien =
                    Feedart == kFeedSatQuote || Feedart == kFeedDatenserver || Feedart == kFeedBisTrans;
                const int16_t wartend = eigeneKopien ? hapl_feld(Warteanzahl, s) : int16_t(0);
                // Records beyond this message keep the security marked for the next request.
                if (!halten && wartend <= hm::kMaxWartesaetze) {
                    const int16_t schnapp = a.Schnappschuesse;
                    a.AenderungB = 0;
                    if (schnapp > 1 && PufferStatistik && listeStatistik)
                        listeStatistik(Zeittext() + " " + core::Str(int32_t(core::clock::TickCount())) + " E.Puffer" +
                                       core::Str(schnapp) + hapl_feld(Tickerliste, s));
                    a.Schnappschuesse = 0;
                    if (Feedart == kFeedBis) bibliothek->putpuffer(a, int16_t(s));
                    else hapl_feld(Puffersaetze, s) = a;
                    if (Feedart == kFeedSatQuote) hapl_feld(Wartesumme, s) += wartend;
                }
                const uint32_t dw = hm::KopieDatenKursBasis + uint32_t(s);
                // The records are packed straight into the bytes of their message.
                const auto lauf = [&](int saetze) {
                    std::string& bytes =
                        laeufe.emplace_back(dw, std::string(std::size_t(saetze) * formats::kPufferSatzGroesse, '\0')).second;
                    ++Gesendet;
                    beantwortet += bytes.size();
                    return reinterpret_cast<uint8_t*>(bytes.data());
                };
                const auto satz = [](uint8_t* lauf, int j) {
                    return std::span<uint8_t>(lauf + std::size_t(j) * formats::kPufferSatzGroesse, formats::kPufferSatzGroesse);
                };
                if (eigeneKopien) {
                    // Nothing pending: the request stays open for the next security or the
                    // next decoded data instead of ending without a message.
                    if (wartend <= 0) continue;
                    const int m = std::min<int>(wartend, hm::kMaxWartesaetze);
                    if (Feedart == kFeedSatQuote) hapl_feld(Sendezahl, s) += 1;
                    // Looked up before the message is made: a failing index leaves no half-filled one.
                    auto& kopien = hapl_feld(Wartesaetze, s);
                    uint8_t* bytes = lauf(m);
                    for (int j = 0; j < m; ++j) formats::PackPufferSatz(kopien[std::size_t(j)], satz(bytes, j));
                    // What does not fit this message waits for the next request, in its order.
                    kopien.erase(kopien.begin(), kopien.begin() + m);
                    Warteanzahl[std::size_t(s)] = int16_t(kopien.size());
                } else if (k > 1) {
                    uint8_t* bytes = lauf(k);
                    for (int j = 1; j <= k; ++j) formats::PackPufferSatz(historie[std::size_t(j)], satz(bytes, j - 1));
                } else {
                    formats::PackPufferSatz(a, satz(lauf(1), 0));
                }
                Anforderungen = 0;
            }
        });
        schritt([&] {
            if (!laeufe.empty()) weg_.sendCopyDataRun(HauptHandle, hm::KopieKurse, std::move(laeufe));
        });
    }
    if (Anforderungen != 0) prot_.trace("?");
    lade.kursPos = letzte;
    lade.tiefePos = letzte;
}

void Adapter::wp_tabelle_holen()
{
    if (Feedart != kFeedBis || !bibliothek) return;
    const int16_t n = std::clamp<int16_t>(bibliothek->holwpz(), 0, formats::kMaxWertpapiere);
    prot_.zeile("WPZ=" + core::Str(n));
    dimensioniere(n, false);
    if (Warteanzahl.size() != std::size_t(n) + 1) {
        Wartesaetze.resize(std::size_t(n) + 1);
        Warteanzahl.resize(std::size_t(n) + 1, 0);
    }
    for (int16_t i = 0; i <= n; ++i) {
        const std::string key = bibliothek->stowpk(i);
        Tickerliste[std::size_t(i)] = core::Cp1252ToUtf8(std::string_view(key).substr(0, 17));
        std::string t = bibliothek->stowpk2(i);
        t = t.substr(0, t.find('\0'));
        Anzeigeliste[std::size_t(i)] = core::Cp1252ToUtf8(t);
        prot_.zeile(Tickerliste[std::size_t(i)] + " " + Anzeigeliste[std::size_t(i)]);
    }
}

// ---------------------------------------------------------------- intake

void Adapter::block_dekodieren(std::string text)
{
    if (text.size() < 3 || !bibliothek) return;
    if (text.size() % 2 == 1) text.push_back('\0');
    core::IgnoreErrors([&] { bibliothek->server(text, int16_t(std::min<std::size_t>(text.size() - 2, 32767)), 0); });
}

void Adapter::zeigeLabel4(const std::string& text)
{
    label4 = text;
    if (label4Zeigen) label4Zeigen(text);
}

void Adapter::bloecke_verarbeiten(const std::string& text)
{
    if (blockdatei) blockdatei(text);
    KeineDaten = 0;
    const uint32_t t0 = core::clock::TickCount();
    ++Bloecke;
    if (Feedart == kFeedBis) block_dekodieren(text);
    else if (Feedart == kFeedTenfore) zeile_verarbeiten(text);
    else if (Sichtbar && *Sichtbar != 0) zeigeLabel4(text);
    if (Feedart == kFeedBis || Feedart == kFeedTenfore) Dekodierzeit += int32_t(core::clock::TickCount() - t0);
    if (Anforderungen > 0) {
        ++Nachschub;
        prot_.trace("S");
        Sendekurse();
    }
    if (Abgelegt == 1) return;
    if (Bloecke % 2 == 0 && prot_.traceAn) zeigeLabel4(prot_.tracetext);
    if (Bloecke % 10 == 0) blockStatistik();
}

void Adapter::zeile_verarbeiten(const std::string& text)
{
    const auto raute = text.find('#');
    const double nummer = core::Val(text.substr(0, raute));
    if (raute == std::string::npos || nummer <= 0 || nummer > Itemanzahl) return;
    const auto i = std::size_t(nummer);
    const int16_t s = hapl_feld(Itemzuordnung, long(i));
    formats::PufferSatz& p = hapl_feld(Puffersaetze, s);
    std::string werte = text.substr(raute + 1);
    werte.erase(0, werte.find_first_not_of(' ') == std::string::npos ? werte.size() : werte.find_first_not_of(' '));
    // Decimal commas: only the first two become points.
    for (int k = 0; k < 2; ++k)
        if (auto c = werte.find(','); c != std::string::npos) werte[c] = '.';
    const int16_t art = hapl_feld(Itemart, long(i));
    float a = 0, c = 0;
    if (art == 0 || art == 3 || art == 4 || art == 5 || art == 8 || art == 9 || art == 10) {
        if (const auto b = werte.find(' '); b != std::string::npos) {
            a = float(core::Val(werte.substr(0, b + 1)));
            c = float(core::Val(werte.substr(b)));
        }
    } else {
        a = float(core::Val(werte));
    }
    p.AenderungB = 1;
    switch (art) {
    case 0: p.Letzter = a, p.Volumen = c, p.AenderungB = 2; break;
    case 1:
    case 2: p.Letzter = a, p.AenderungB = 2; break;
    case 3:
    case 8: p.Geld = a, p.Geldgroesse = c; break;
    case 4:
    case 9: p.Brief = a, p.Briefgroesse = c; break;
    case 5:
    case 10: p.Geld = a, p.Brief = c; break;
    case 6:
    case 11: p.Geld = a; break;
    case 7:
    case 12: p.Brief = a; break;
    default: p.AenderungB = 0; break;
    }
    if (hapl_feld(Mittelkurs, long(i)) != 0 && p.Geld != 0 && p.Brief != 0) {
        p.Letzter = (p.Brief + p.Geld) / 2;
        p.AenderungB = 2;
    }
}

void Adapter::items_verarbeiten(const ItemSatz& item)
{
    const int32_t s = item.Wertpapier;
    if (prot_.traceAn) prot_.zeile("Item:" + core::Str(s) + core::Str(item.Laufnummer));
    KeineDaten = 0;
    ++Bloecke;
    if (s > 0 && s <= Itemanzahl && s <= WpAnzahl) {
        core::StepWith(
            [&](const core::RuntimeError& e) {
                prot_.zeile("F:items_verarbeiten " + e.text());
                return std::string();
            },
            [&] {
                ++hapl_feld(Itemzaehler, s);
                formats::PufferSatz& p = hapl_feld(Puffersaetze, s);
                if (p.Volumen != float(item.Volumen)) ++hapl_feld(Volumenwechsel, s);
                ItemInPuffer(item, p);
                Vormerken(s, p);
                if (Sichtbar && *Sichtbar != 0) zeigeLabel4(hapl_feld(Anzeigeliste, s));
            });
    }
    if (Anforderungen > 0) {
        const uint32_t t = core::clock::TickCount();
        ++Nachschub;
        prot_.trace("S");
        Sendekurse();
        Sendezeit += int32_t(core::clock::TickCount() - t);
    }
}

void Adapter::mt_init()
{
    Tiefensaetze.assign(std::size_t(WpAnzahl) + 1, {});
    TiefeGeaendert.assign(std::size_t(WpAnzahl) + 1, 0);
    TiefeAktiv = 1;
}

bool Adapter::mt_speichern(std::string_view record)
{
    ++TiefeGespeichert;
    const int32_t s = hapl_long(record, 0);
    if (s < 1 || s > WpAnzahl || std::size_t(s) >= Tiefensaetze.size() || record.size() != formats::kMTiefeSatzGroesse) {
        prot_.zeile("F:mt_speichern Nr" + core::Str(s));
        return false;
    }
    auto& t = Tiefensaetze[std::size_t(s)];
    std::memcpy(t.data(), record.data(), t.size());
    const double jetzt = core::clock::Now();
    std::memcpy(t.data() + formats::kMTiefeZeitOffset, &jetzt, 8);
    TiefeGeaendert[std::size_t(s)] = 1;
    return true;
}

void Adapter::hilo_init()
{
    HiLoSaetze.assign(std::size_t(WpAnzahl) + 1, {});
    HiLoGeaendert.assign(std::size_t(WpAnzahl) + 1, 0);
    HiLoAktiv = 1;
}

bool Adapter::hilo_speichern(std::string_view record)
{
    const int32_t s = hapl_long(record, 0);
    if (s < 1 || s > WpAnzahl || std::size_t(s) >= HiLoSaetze.size() || record.size() < std::size_t(hm::kHiLoBytes)) {
        prot_.zeile("F:hilo_speichern Nr" + core::Str(s));
        return false;
    }
    auto& h = HiLoSaetze[std::size_t(s)];
    std::memcpy(h.data(), record.data(), hm::kHiLoBytes);
    const double jetzt = core::clock::Now();
    std::memcpy(h.data() + 12, &jetzt, 8);
    HiLoGeaendert[std::size_t(s)] = 1;
    return true;
}

// ---------------------------------------------------------------- start and end

void Adapter::formLoad(const std::string& zeile, const std::string& programmName, const std::string& programmDatum,
                       Handle eigen)
{
    auto schritt = [&](const std::function<void()>& fn) {
        core::StepWith(
            [&](const core::RuntimeError& e) {
                prot_.zeile("!Formload" + e.text());
                return std::string();
            },
            fn);
    };
    kommandozeile = zeile;
    schritt([&] { Trans_Init(); });
    schritt([&] { label1 = zeile; });
    schritt([&] { prot_.traceAn = false; });
    schritt([&] {
        label4 = programmName + " Version 1.0 Rev.:0 Datum:" + programmDatum + " DLL:";
        if (!bibliothek) core::raiseError(core::err::DllLaden);
        label4 += core::Str(bibliothek->qvx3_32version());
    });
    schritt([&] {
        Feedart = kFeedBis;
        MitPuffer = -1;
        frameBisSichtbar = frameSatQuoteSichtbar = false;
        start = WerteKommandozeileAus(zeile);
        Feedart = start.feedart;
        MitPuffer = start.mitPuffer;
    });
    schritt([&] { frameBisCaption += " " + core::Str(MitPuffer); });
    schritt([&] {
        switch (Feedart) {
        case kFeedBis:
            frame2Caption = "DDE-Link b.i.s";
            frameBisSichtbar = true;
            break;
        case kFeedTenfore: frame2Caption = "DDE-Link Tenfore"; break;
        case kFeedDatenserver:
            frame2Caption = "Link KZRW";
            frameSatQuoteSichtbar = true;
            break;
        case kFeedBisTrans: frame2Caption = "b.i.s Trans " + core::Str(TransKanal) + core::Str(TransDatenKanal); break;
        default: break;
        }
    });
    schritt([&] { Abgelegt = start.xx ? 0 : 1; });
    schritt([&] { StartTick = core::clock::TickCount(); });
    schritt([&] {
        if ((core::fs::IsFile("qvdemo.dem") || start.demoStart == 1) && demoStarten) demoStarten();
    });
    schritt([&] {
        if (feedStart) feedStart();
        else feed_init();
    });
    schritt([&] {
        if (start.sofortVerbinden) {
            TimerAktion = kAktionVerbinden;
            timer2An = true;
            if (timer2Starten) timer2Starten();
        }
    });
    schritt([&] {
        EigenHandle = eigen;
        prot_.zeile(Zeittext() + "Handle QVH:" + core::Str(int32_t(EigenHandle)));
    });
    schritt([&] {
        HauptHandle = weg_.suche(hm::kHauptCaptionPrefix);
        prot_.zeile(Zeittext() + "Handle QVC:" + core::Str(int32_t(HauptHandle)));
        for (int i = 0; i < 11 && HauptHandle == 0; ++i) {
            HauptHandle = weg_.suche(hm::kHauptCaptionPrefix);
            prot_.zeile(Zeittext() + "Handle QVC:" + core::Str(int32_t(HauptHandle)));
            warte_tick(2);
        }
    });
    schritt([&] { hook_an(); });
    schritt([&] {
        if (HauptHandle > 0) weg_.post(HauptHandle, hm::WM_QVHAPL_QUITTUNG, 0, 0);
    });
    schritt([&] {
        if (Feedart == kFeedBisTrans && transStart) transStart();
    });
}

void Adapter::timer2Tick()
{
    timer2An = false;
    const int16_t aktion = TimerAktion;
    if (aktion == kAktionBeenden) {
        beendenAusTimer();
    } else if ((aktion == kAktionVerbinden || aktion == kAktionTrennen) && ddeAktion) {
        core::StepWith(
            [&](const core::RuntimeError& e) {
                prot_.zeile("F:Timer2 " + e.text());
                return std::string();
            },
            [&] { ddeAktion(aktion); });
    }
}

void Adapter::beendenKnopf()
{
    AdapterEndet = 1;
    if (Feedart == kFeedBisTrans) {
        TransEndet = 1;
        warte_tick(0);
    }
    if (Feedart == kFeedDatenserver && datenEntladen) datenEntladen();
    beendenAusTimer();
}

void Adapter::beendenAusTimer()
{
    prot_.zeile(Zeittext() + "qvcoll32 exit");
    weg_.post(KollektorHandle, hm::WM_QVKOLLEKTOR_STOP, int32_t(EigenHandle), 0);
    warte_tick(1);
    if (traceDateiSchalten) traceDateiSchalten(false);
    hook_aus();
    adapter_beenden();
}

void Adapter::beendenUnload()
{
    warte_tick(2);
    weg_.post(HauptHandle, hm::WM_QVHAPL_ENDE, 0, 0);
    weg_.post(KollektorHandle, hm::WM_QVKOLLEKTOR_STOP, int32_t(EigenHandle), 0);
    warte_tick(1);
    hook_aus();
    if (ddeLinkAus) core::IgnoreErrors([&] { ddeLinkAus(); });
    warte_tick(1);
    if (blockdateiSchliessen) core::IgnoreErrors([&] { blockdateiSchliessen(); });
    warte_tick(2);
    adapter_beenden();
}

void Adapter::adapter_beenden()
{
    core::IgnoreErrors([&] {
        if (demoEntladen && demoEntladen()) prot_.zeile(Zeittext() + "unload demo");
    });
    core::IgnoreErrors([&] {
        if (datenSichern) datenSichern();
    });
    if (programmEnde) programmEnde();
}

}  // namespace hapl
