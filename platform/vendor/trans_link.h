// The b.i.s Trans transfer DLL as the feed adapter's Trans link and the main program's transfer
// link see it: open a channel, close it, write a request block, read one reply block. The DLL
// does not exist on this platform; the stand-in answers as a connected link with nothing waiting.
// Tests (and a later real link) install another source.
#pragma once
#include <cstdint>
#include <memory>

namespace platform::vendor {

class TransQuelle {
public:
    virtual ~TransQuelle() = default;
    // Opens the channel; the result is only shown.
    virtual int32_t InitTrans(int32_t kanal, int32_t reserviert);
    // Closes the channel; the result is only shown.
    virtual int32_t TransSchliessen(int32_t kanal, int32_t reserviert);
    // Writes a request block into a slot of the b.i.s system; the result is only logged.
    virtual int32_t TransSchreiben(int32_t kanal, const uint8_t* block, int32_t laenge);
    // Writes at most one reply block into the buffer: its length, 0 when nothing is waiting,
    // -1..-4 on failure. Never writes more than kapazitaet bytes.
    virtual int32_t TransLesen(int32_t kanal, uint8_t* puffer, int32_t kapazitaet);
};

// The source in use (the stand-in until another is set).
TransQuelle& TransDll();
// Installs a source; null brings the stand-in back.
void SetzeTransQuelle(std::unique_ptr<TransQuelle> quelle);

}  // namespace platform::vendor
