// The sockets of one listening port of the TCP quote server as the server sees them: socket 0
// listens, sockets 1..n serve clients; every socket reports one of ten states. The Qt layer
// below runs them on QTcpServer/QTcpSocket; tests put a layer of their own in its place.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tix {

// The ten socket states.
namespace sock {
inline constexpr int16_t Geschlossen = 0;
inline constexpr int16_t Offen = 1;
inline constexpr int16_t Lauscht = 2;
inline constexpr int16_t Anstehend = 3;
inline constexpr int16_t Aufloesen = 4;
inline constexpr int16_t Aufgeloest = 5;
inline constexpr int16_t Verbinden = 6;
inline constexpr int16_t Verbunden = 7;
inline constexpr int16_t PartnerSchliesst = 8;
inline constexpr int16_t Fehler = 9;
}  // namespace sock

// The names of a state in the protocol ("sckConnected") and in the connection list ("verbunden").
std::string SocketLogName(int16_t zustand);
std::string SocketListName(int16_t zustand);

class KursSocketSchicht {
public:
    struct Rueckrufe {
        // A client asks to connect; the handler takes it on (Annehmen) or not (Verwerfen). A
        // request neither taken on nor dropped when the handler returns is dropped.
        std::function<void(int32_t anfrage, const std::string& adresse)> Verbindungsanfrage;
        std::function<void(int16_t idx, const std::string& bytes)> Daten;
        std::function<void(int16_t idx)> PartnerZu;
        std::function<void(int16_t idx, const std::string& beschreibung)> Fehler;
    };
    virtual ~KursSocketSchicht() = default;
    virtual void SetzeRueckrufe(Rueckrufe r) = 0;

    // Socket 0 listens on the address and port; false with the error text when it cannot.
    virtual bool Lauschen(const std::string& adresse, int32_t port, std::string& fehler) = 0;
    // The port socket 0 listens on (0 when it does not listen).
    virtual int32_t LokalerPort() const = 0;
    virtual int16_t Zustand(int16_t idx) const = 0;
    virtual std::string EntfernteAdresse(int16_t idx) const = 0;
    // Socket idx takes the pending request (it is then connected).
    virtual void Annehmen(int16_t idx, int32_t anfrage) = 0;
    virtual void Verwerfen(int32_t anfrage) = 0;
    // Closes socket idx (0: stops listening). The socket stays and can take a request again.
    virtual void Schliessen(int16_t idx) = 0;
    // Queues the bytes on socket idx; false when it is not connected.
    virtual bool Senden(int16_t idx, const std::string& bytes) = 0;
    // Bytes queued on socket idx that the client has not taken yet.
    virtual int64_t Unversandt(int16_t idx) const = 0;
    // False once the client has closed socket idx, also while that close still waits in the
    // event loop to be handled.
    virtual bool NochOffen(int16_t idx) const = 0;
    // The own address and host name for the field "eigene IP".
    virtual std::string EigeneAdresse() const = 0;
};

// Sockets on the event loop (QTcpServer, QTcpSocket).
std::unique_ptr<KursSocketSchicht> NeueQtSocketSchicht();

}  // namespace tix
