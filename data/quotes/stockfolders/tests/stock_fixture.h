// Fixture of the stock-folder tests: a small stock folder written byte by byte from the file
// layouts, a private message bus, and notice boxes that close themselves.
#pragma once
#include "data/testing/quote_folder_test.h"

#include <QTimer>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace platform::winmsg {
class Bus;
}

namespace sftest {

// Little-endian field writer over a record of fixed length.
struct Bytes {
    std::string b;
    explicit Bytes(std::size_t n) : b(n, '\0') {}
    Bytes& i16(std::size_t off, int16_t v)
    {
        b[off] = static_cast<char>(v & 0xFF);
        b[off + 1] = static_cast<char>((v >> 8) & 0xFF);
        return *this;
    }
    Bytes& i32(std::size_t off, int32_t v)
    {
        for (int i = 0; i < 4; ++i) b[off + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        return *this;
    }
    Bytes& f32(std::size_t off, float v)
    {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        return i32(off, static_cast<int32_t>(u));
    }
    // Single-byte text padded with blanks to n.
    Bytes& text(std::size_t off, const std::string& t, std::size_t n)
    {
        for (std::size_t i = 0; i < n; ++i) b[off + i] = i < t.size() ? t[i] : ' ';
        return *this;
    }
};

struct Kopf {
    int16_t anzahl = 3;
    int16_t tage = 250;
    float basis = 45348.0f;  // Monday 2024-02-26
    int16_t wochentag = 2;
    std::string kalender = "23456  ";
    int16_t letzterTag = 200;
    int16_t sperre = 0;
    int16_t sperrFenster = 0;
    std::string sperrTitel;
};

struct Aktie {
    std::string name, kennummer, kuerzel;
    int16_t schluss = 0, eroeffnung = 0, hoch = 0, tief = 0, umsatz = 0, sechs = 0;
};

struct Key {
    int16_t nummer;
    std::string kennummer, kuerzel, kurzname;
};

struct Kapital {
    std::string kennummer;  // 8 characters as stored
    int32_t datum;          // date serial
    float faktor;
    int16_t art;
};

std::string KopfBytes(const Kopf& k);
std::string AktieBytes(const Aktie& a);
// Header record (count including itself, the two order words) and the keys.
std::string KeyDatei(const std::vector<Key>& keys, int16_t ordnung1 = 0, int16_t ordnung2 = 0,
                     int16_t kopfAnzahl = -1);
std::string KapitalDatei(const std::vector<Kapital>& m);
// The value of day d of key k in the fixture's kurs.dat.
inline float Wert(int k, int d) { return static_cast<float>(k * 10000 + d); }

class StockFolderTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a stock folder <program folder>/<name> with stamm.dat, aktien2.dat, kurs.dat of
    // `keys` series of kopf.tage values (Wert) and KEY/ALLE.KEY; returns its path.
    std::string Ordner(const std::string& name, const Kopf& kopf, const std::vector<Aktie>& aktien,
                       int keys, const std::vector<Key>& alle);
    // The standard folder: three securities, six keys each where noted.
    std::string Standardordner(const std::string& name, const Kopf& kopf = {});
    std::string StammBytes(const std::string& ordner);

    std::unique_ptr<platform::winmsg::Bus> bus_;
    std::string busFolder_;
    QTimer schliesser_;
    std::vector<std::string> hinweise_;
};

}  // namespace sftest
