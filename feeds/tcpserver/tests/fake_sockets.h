// A socket layer without a network for the quote server's tests: requests, arrivals and peer
// closes are driven by the test, and what the server sends is kept per socket.
#pragma once
#include "feeds/tcpserver/socket_layer.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace feedtest {

class FakeSockets : public tix::KursSocketSchicht {
public:
    struct Sock {
        int16_t zustand = 0;
        std::string adresse;
        std::vector<std::string> gesendet;
        bool klemmt = false;  // Schliessen does not close it
        int64_t unversandt = 0;  // bytes the client has not taken
        bool clientZu = false;   // the client closed; the server has not handled it yet
    };

    void SetzeRueckrufe(Rueckrufe r) override { r_ = std::move(r); }
    bool Lauschen(const std::string& adresse, int32_t port, std::string& fehler) override
    {
        if (belegt) {
            fehler = "Adresse wird bereits verwendet";
            return false;
        }
        lauscht = true;
        lauschAdresse = adresse;
        lauschPort = port;
        return true;
    }
    int32_t LokalerPort() const override { return lauscht ? lauschPort : 0; }
    int16_t Zustand(int16_t idx) const override
    {
        if (idx == 0) return lauscht ? tix::sock::Lauscht : tix::sock::Geschlossen;
        const auto it = socks.find(idx);
        return it == socks.end() ? tix::sock::Geschlossen : it->second.zustand;
    }
    std::string EntfernteAdresse(int16_t idx) const override
    {
        const auto it = socks.find(idx);
        return it == socks.end() ? std::string() : it->second.adresse;
    }
    void Annehmen(int16_t idx, int32_t anfrage) override
    {
        Sock& s = socks[idx];
        s.zustand = naechsteSchonZu ? tix::sock::PartnerSchliesst : tix::sock::Verbunden;
        naechsteSchonZu = false;
        s.adresse = anstehend[anfrage];
        s.gesendet.clear();
        s.unversandt = 0;
        s.clientZu = false;
        angenommen.push_back(anfrage);
        letzterIdx = idx;
    }
    void Verwerfen(int32_t anfrage) override { verworfen.push_back(anfrage); }
    void Schliessen(int16_t idx) override
    {
        if (idx == 0) {
            lauscht = false;
            return;
        }
        Sock& s = socks[idx];
        if (!s.klemmt) s.zustand = tix::sock::Geschlossen;
    }
    bool Senden(int16_t idx, const std::string& bytes) override
    {
        auto it = socks.find(idx);
        if (it == socks.end() || it->second.zustand != tix::sock::Verbunden) return false;
        it->second.gesendet.push_back(bytes);
        return true;
    }
    int64_t Unversandt(int16_t idx) const override
    {
        const auto it = socks.find(idx);
        return it == socks.end() ? 0 : it->second.unversandt;
    }
    bool NochOffen(int16_t idx) const override
    {
        const auto it = socks.find(idx);
        return it != socks.end() && it->second.zustand == tix::sock::Verbunden && !it->second.clientZu;
    }
    std::string EigeneAdresse() const override { return "127.0.0.1 testrechner"; }

    // Test drivers.
    int32_t Anfrage(const std::string& adresse)
    {
        const int32_t n = ++naechste;
        anstehend[n] = adresse;
        if (r_.Verbindungsanfrage) r_.Verbindungsanfrage(n, adresse);
        return n;
    }
    void Daten(int16_t idx, const std::string& bytes)
    {
        if (r_.Daten) r_.Daten(idx, bytes);
        if (NachDaten) NachDaten();
    }
    void PartnerZu(int16_t idx)
    {
        socks[idx].zustand = tix::sock::PartnerSchliesst;
        if (r_.PartnerZu) r_.PartnerZu(idx);
    }
    // The close event of a client whose socket already shows the close.
    void PartnerZuMelden(int16_t idx)
    {
        if (r_.PartnerZu) r_.PartnerZu(idx);
    }

    std::map<int16_t, Sock> socks;
    std::map<int32_t, std::string> anstehend;
    std::vector<int32_t> angenommen, verworfen;
    bool lauscht = false;
    bool belegt = false;
    std::string lauschAdresse;
    int32_t lauschPort = 0;
    int32_t naechste = 0;
    int16_t letzterIdx = 0;  // the socket that took the last request
    bool naechsteSchonZu = false;  // the next client taken on has closed already
    // Runs after every arrival the test drives (a test waits there for the server's checks).
    std::function<void()> NachDaten;

private:
    Rueckrufe r_;
};

}  // namespace feedtest
