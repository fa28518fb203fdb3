#include "apps/feedadapter/hapl_wege.h"

#include "core/indicator_library.h"

#include <array>
#include <cstring>

namespace hapl {

namespace {

// Binds the exports by name on their first call (C linkage, records as byte buffers), each
// through a pointer of the export's own type: a call through another type is undefined.
class DlPufferbibliothek final : public Pufferbibliothek {
public:
    DlPufferbibliothek() : lib_(kPufferbibliothekDatei) {}

    formats::PufferSatz getpuffer(int16_t n) override
    {
        formats::PufferBytes b{};
        lib_.Routine<void(uint8_t*, int16_t)>(e_getpuffer, "getpuffer")(b.data(), n);
        return formats::UnpackPufferSatz(b);
    }
    void putpuffer(const formats::PufferSatz& satz, int16_t n) override
    {
        const formats::PufferBytes b = formats::PackPufferSatz(satz);
        lib_.Routine<void(const uint8_t*, int16_t)>(e_putpuffer, "putpuffer")(b.data(), n);
    }
    formats::PufferSatz getpufferblock(int16_t s, int16_t k) override
    {
        formats::PufferBytes b{};
        lib_.Routine<void(uint8_t*, int16_t, int16_t)>(e_getpufferblock, "getpufferblock")(b.data(), s, k);
        return formats::UnpackPufferSatz(b);
    }
    int16_t holwpz() override
    {
        int16_t n = 0;
        lib_.Routine<void(int16_t*)>(e_holwpz, "holwpz")(&n);
        return n;
    }
    void setzewpz(int16_t n) override { lib_.Routine<void(int16_t)>(e_setzewpz, "setzewpz")(n); }
    void setzewpzmitpuffer(int16_t n) override { lib_.Routine<void(int16_t)>(e_setzewpzmitpuffer, "setzewpzmitpuffer")(n); }
    void wpktos(std::string_view key18, int16_t n) override
    {
        std::array<char, 18> b{};
        std::memcpy(b.data(), key18.data(), std::min(key18.size(), b.size()));
        lib_.Routine<void(const uint8_t*, int16_t)>(e_wpktos, "wpktos")(reinterpret_cast<const uint8_t*>(b.data()), n);
    }
    void wpktos2(std::string_view ticker9, int16_t n) override
    {
        std::array<char, 9> b{};
        std::memcpy(b.data(), ticker9.data(), std::min(ticker9.size(), b.size()));
        lib_.Routine<void(const uint8_t*, int16_t)>(e_wpktos2, "wpktos2")(reinterpret_cast<const uint8_t*>(b.data()), n);
    }
    std::string stowpk(int16_t n) override
    {
        std::array<char, 18> b{};
        lib_.Routine<void(uint8_t*, int16_t)>(e_stowpk, "stowpk")(reinterpret_cast<uint8_t*>(b.data()), n);
        return std::string(b.data(), b.size());
    }
    std::string stowpk2(int16_t n) override
    {
        std::array<char, 9> b{};
        lib_.Routine<void(uint8_t*, int16_t)>(e_stowpk2, "stowpk2")(reinterpret_cast<uint8_t*>(b.data()), n);
        return std::string(b.data(), b.size());
    }
    void server(std::string_view block, int16_t laenge, int16_t modus) override
    {
        lib_.Routine<void(uint8_t*, int16_t, int16_t)>(e_server, "server")(
            const_cast<uint8_t*>(reinterpret_cast<const uint8_t*>(block.data())), laenge, modus);
    }
    void holfound(int32_t& found, int32_t& seen) override
    {
        lib_.Routine<void(int32_t*, int32_t*)>(e_holfound, "holfound")(&found, &seen);
    }
    float qvx3_32version() override
    {
        float v = 0;
        lib_.Routine<void(float*)>(e_qvx3_32version, "qvx3_32version")(&v);
        return v;
    }

private:
    tix::Bibliothek lib_;
    // Each routine is looked up once: the feed calls them per quote.
    void* e_getpuffer = nullptr;
    void* e_putpuffer = nullptr;
    void* e_getpufferblock = nullptr;
    void* e_holwpz = nullptr;
    void* e_setzewpz = nullptr;
    void* e_setzewpzmitpuffer = nullptr;
    void* e_wpktos = nullptr;
    void* e_wpktos2 = nullptr;
    void* e_stowpk = nullptr;
    void* e_stowpk2 = nullptr;
    void* e_server = nullptr;
    void* e_holfound = nullptr;
    void* e_qvx3_32version = nullptr;
};

}  // namespace

std::unique_ptr<Pufferbibliothek> LadePufferbibliothek()
{
    return std::make_unique<DlPufferbibliothek>();
}

}  // namespace hapl
