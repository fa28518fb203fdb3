/*
 * Converts tick and name records between memory and their 24 bytes and counts a file's records.
 * Pack and Unpack walk the fields in the same order, which is the file's layout.
 */
#include "formats/qvt_satz.h"

#include <algorithm>
#include <cmath>

#include "core/runtime/cp1252.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"

namespace formats {

void PackQvtSatz(const QvtSatz& q, std::span<uint8_t> out)
{
    core::FieldWriter w(out.first(kQvtSatzBytes));
    w.f32(q.Kurs);
    w.f32(q.Volumen);
    w.f64(q.Datum);
    w.f32(q.Bid);
    w.f32(q.Ask);
}

QvtSatz UnpackQvtSatz(std::span<const uint8_t> in)
{
    core::FieldReader r(in.first(kQvtSatzBytes));
    QvtSatz q;
    q.Kurs = r.f32();
    q.Volumen = r.f32();
    q.Datum = r.f64();
    q.Bid = r.f32();
    q.Ask = r.f32();
    return q;
}

int64_t QvtAnzahl(int64_t dateiLaenge)
{
    if (dateiLaenge <= 0) return 0;
    // A broken-off last record can count: 36 bytes are 1.5 records and give 2.
    return static_cast<int64_t>(core::RoundHalfEven(static_cast<double>(dateiLaenge) / static_cast<double>(kQvtSatzBytes)));
}

std::string QvtName(std::span<const uint8_t> satz)
{
    const std::span<const uint8_t> b = satz.first(std::min(satz.size(), kQvtSatzBytes));
    const auto ende = std::find(b.begin(), b.end(), uint8_t{0});
    std::string roh(b.begin(), ende);
    // Padded before the conversion, so 24 counts characters; an umlaut makes the UTF-8 result
    // longer in bytes.
    roh.resize(kQvtSatzBytes, ' ');
    return core::Cp1252ToUtf8(roh);
}

std::string QvtNamensSatz(const std::string& name) { return core::FixedField(name, kQvtSatzBytes); }

}  // namespace formats
