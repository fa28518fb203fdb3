// The feed adapter's client of the suite's own TCP data server: one connection, frames of
// 0x01 text 0x02 with ";" fields, the server's commands, the quote lines that become item
// records, the settings files, the address list and the one-second watchdog.
#pragma once
#include "core/runtime/text_trim.h"
#include <QObject>
#include <QTcpSocket>
#include <QTimer>

#include <cstdint>
#include <string>
#include <vector>

#include "apps/feedadapter/dataserver/item_satz.h"
#include "formats/quote_port.h"

namespace hapl {

// Socket states as the adapter numbers and names them.
inline constexpr int16_t kSockGeschlossen = 0;
inline constexpr int16_t kSockVerbunden = 7;
inline constexpr int16_t kSockPartnerSchliesst = 8;
inline constexpr int16_t kSockFehler = 9;
std::string SocketZustandName(int16_t zustand);

// Bounds on what the server decides: longer frames or fields are dropped with a log line.
inline constexpr std::size_t kDsMaxRahmen = formats::kKursportMaxRahmen;
inline constexpr std::size_t kDsMaxFeld = 1024;
inline constexpr int16_t kDsMaxFelder = formats::kKursportMaxFelder;
inline constexpr int16_t kDsMaxIps = 1000;

// What the client needs of the feed adapter around it; the adapter implements it.
class DatenAdapter {
public:
    virtual ~DatenAdapter() = default;
    // The item intake of the adapter (one call per accepted quote line).
    virtual void ItemsVerarbeiten(const ItemSatz& item) = 0;
    // Heartbeat of the server: the adapter passes message 1297 on to the main program.
    virtual void Herzschlag() = 0;
    // A text for the main program's message window (WM_COPYDATA wParam 5), 8-bit codes.
    virtual void TextAnHauptprogramm(const std::string& bytes) = 0;
    // The text of a web page (the address list); empty when it cannot be fetched.
    virtual std::string SeiteLaden(const std::string& url) = 0;
    // A message box for the user.
    virtual void Meldung(const std::string& text) = 0;
    // The client window counts as loaded for the adapter (or no longer).
    virtual void FormGeladen(bool geladen) { (void)geladen; }
};

// Fetches a web page over HTTP(S), letting events run while it waits; empty on any failure.
std::string OpenUrl(const std::string& url);

// The fields of the client window; no address and no login are built in.
struct DatenEinstellungen {
    std::string Adresse;              // "IP"
    std::string Port = "4001";        // "Port"
    std::string Login;                // "Username:", never logged
    std::string ResetZeit = "7.75";   // "Reset-Zeit:", decimal hours
    std::string VonStunde = "8";      // "Zeitfenster:"
    std::string BisStunde = "22";     // "-"
    bool DebugAn = false;             // "Debug"
    bool SwitchAnhalten = false;      // "Switch anhalten"
    std::string ListenSeite1;         // first web page of the address list
    std::string ListenSeite2;         // second web page, asked when the first gives nothing
};

class DatenClient : public QObject {
    Q_OBJECT
public:
    // Tickerliste holds the adapter's symbols 1..WpAnzahl (element 0 unused or absent).
    DatenClient(DatenAdapter& adapter, std::vector<std::string> tickerliste, QObject* parent = nullptr);
    ~DatenClient() override;

    // Start one event-loop turn after loading: settings, address list, info list, connect.
    void Starten();
    // The start steps themselves (called by the one-shot timer of Starten).
    void InitSchritte();
    // The adapter ends: saves the settings, marks the form unloaded, writes the dump.
    void Beenden();
    // The window is closed by the user: saves; refused while the adapter is not ending.
    bool Schliessen(bool adapterEndet);

    // Protocol operations of the adapter.
    void SendeWillMD();
    void SendeKeineMD();
    void SendeMessage(const std::string& text);
    void SendeCDS();
    void Ladd(const std::string& text);

    // Connection.
    int16_t ConnectWinsock(const std::string& adresse, const std::string& port);
    void WS_Trennen();
    void Verbinden();
    void Trennen();
    void WechsleZuEintrag(int n);
    void anaus(int16_t wert);
    int16_t SocketZustand() const;

    // Address list and settings.
    void HolIps();
    int TryLoadList(const std::string& url, std::vector<std::string>& liste, int16_t& anzahl);
    void LoadInit();
    void SaveInit();
    void Sichern() { SaveInit(); }

    // One tick of the watchdog (the timer calls it every 1000 ms).
    void WatchdogTick();
    void InfoListeFuellen();
    void DumpEinschalten();

    // The receive handling of one data arrival (bytes as they came from the socket).
    void DatenEmpfangen(const std::string& bytes);

    DatenEinstellungen& Einstellungen() { return felder_; }
    const std::vector<std::string>& LogListe() const { return list1_; }
    const std::vector<std::string>& ServerListe() const { return list2_; }
    const std::vector<std::string>& InfoListe() const { return list3_; }
    void LogListeLeeren() { list1_.clear(); }
    void ServerListeLeeren() { list2_.clear(); }

    const std::vector<std::string>& IpListe() const { return ipListe_; }
    int16_t IpAnzahl() const { return ipAnzahl_; }
    int16_t ServerAnzahl() const { return serverAnzahl_; }
    int32_t Serverzuordnung(int i) const;
    ItemSatz ItemSaetze(int j) const;
    bool TabelleDa() const { return tabelleDa_ != 0; }
    int32_t DatenZaehler() const { return datenZaehler_; }
    uint32_t LetzteDaten() const { return letzteDaten_; }
    const std::string& Label7() const { return label7_; }
    const std::string& Label8() const { return label8_; }

private:
    void rahmenBehandeln(const std::string& t);
    void befehl(const std::vector<std::string>& f, int16_t anzahl);
    void symbolTabelle(const std::vector<std::string>& f, int16_t anzahl);
    void kursZeile(const std::vector<std::string>& f);
    void senden(const std::string& textCp1252);
    void sendeSicher(const std::string& textCp1252);
    std::string loginText(const char* suffix) const;
    void pauseTick();
    void WechsleAdresse();
    void aufVerbunden();
    void aufGetrennt();

    DatenAdapter& adapter_;
    std::vector<std::string> tickerliste_;
    DatenEinstellungen felder_;
    QTcpSocket ws_;
    QTimer watchdog_;
    QTimer initTimer_;

    formats::KursportEmpfang empfang_;
    int16_t tabelleDa_ = 0;
    int16_t serverAnzahl_ = 0;
    std::vector<std::string> serverSymbole_;   // 1..ServerAnzahl
    std::vector<int32_t> serverzuordnung_;     // 1..ServerAnzahl
    std::vector<ItemSatz> itemSaetze_;         // 1..WpAnzahl
    int32_t laufnummer_ = 0;
    int32_t datenZaehler_ = 0;

    std::vector<std::string> ipListe_;  // 1..IpAnzahl
    int16_t ipAnzahl_ = 0;
    int16_t ipIndex_ = 0;
    uint32_t letzteDaten_ = 0;
    std::string eigeneAdresse_;       // the configured address, tried after the list
    std::string gewechselteAdresse_;  // the address the watchdog set last
    int32_t pauseSekunden_ = 0;       // pause after the last pass without a connection
    float letzteStunde_ = 0;
    int16_t beschaeftigt_ = 0;
    bool fehler_ = false;
    bool partnerZu_ = false;
    bool selbstZu_ = false;
    bool dumpAn_ = false;
    bool geladen_ = false;

    std::vector<std::string> list1_, list2_, list3_;
    std::string label7_, label8_ = "Label8";
};

}  // namespace hapl
