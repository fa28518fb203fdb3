/*
 * Builds and takes apart the texts of the quote port. KursportEmpfang feeds arriving bytes to the
 * frame cutter and turns its messages and drop reports into one ordered list. Between arrivals it
 * keeps the cutter's unfinished rest and whether it is still inside a refused frame.
 */
#include "formats/quote_port.h"

namespace formats {

std::string KursportRahmen(std::string_view text, bool mitRahmen)
{
    return mitRahmen ? QvTrans::Rahmen(text) : std::string(text);
}

std::string KursportTabelle(const std::vector<std::string>& ticker)
{
    std::string t = kKursportTabelle;
    for (const std::string& s : ticker) t += ";" + s;
    return t;
}

std::vector<std::string> KursportFelder(std::string_view text)
{
    // Slot 0 stays empty and counts in f.size(), so the <= below admits exactly kKursportMaxFelder
    // fields. "a;;b" gives "a", "" and "b"; "a;" gives only "a".
    std::vector<std::string> f(1);
    std::size_t von = 0;
    while (von <= text.size() && static_cast<int>(f.size()) <= kKursportMaxFelder) {
        const auto p = text.find(';', von);
        if (p == std::string_view::npos) {
            if (von < text.size()) f.emplace_back(text.substr(von));
            break;
        }
        f.emplace_back(text.substr(von, p - von));
        von = p + 1;
    }
    return f;
}

std::vector<KursportStueck> KursportEmpfang::Empfangen(std::string_view bytes, bool ohneStartGanz)
{
    using Art = KursportStueck::Art;
    using Verwurf = QvTrans::RahmenSchneider::Verwurf;
    std::vector<KursportStueck> aus;
    if (ueberlang_) {
        // The rest of a frame already refused as too long is refused with it, up to its end
        // (or the next frame start); it is never a message of its own.
        const std::size_t p = bytes.find_first_of(std::string_view("\x01\x02", 2));
        if (p == std::string_view::npos) {
            ueberlangRest_ += bytes.size();
            return aus;
        }
        aus.push_back({Art::ZuLang, {}, ueberlangRest_ + p});
        ueberlang_ = false;
        ueberlangRest_ = 0;
        // An end character goes with the refused frame; a start character opens the next one and
        // must stay for the cutter.
        bytes.remove_prefix(bytes[p] == kKursportStart ? p : p + 1);
        if (bytes.empty()) return aus;
    }
    schneider_.anhaengen(bytes);
    const std::string_view rest = schneider_.rest();
    // Has to come before naechster, which throws away a rest that holds no frame start.
    if (ohneStartGanz && !rest.empty() && rest.find(kKursportStart) == std::string_view::npos) {
        aus.push_back({Art::Nachricht, std::string(rest), 0});
        schneider_.leeren();
        return aus;
    }
    // Drops and messages go into the same list as the cutter meets them, which keeps their order.
    schneider_.setzeMelder([&aus](Verwurf v, std::size_t laenge) {
        if (v == Verwurf::ZuLang)
            aus.push_back({Art::ZuLang, {}, laenge});
        else
            aus.push_back({v == Verwurf::OhneAnfang ? Art::OhneAnfang : Art::OhneEnde, {}, 0});
    });
    while (auto text = schneider_.naechster()) aus.push_back({Art::Nachricht, std::move(*text), 0});
    // The callback refers to the local aus and must not outlive this call.
    schneider_.setzeMelder({});
    // An unfinished frame over the limit was cut off: what follows belongs to it until its end.
    if (schneider_.offenVerworfen()) ueberlang_ = true;
    return aus;
}

std::vector<KursportStueck> KursportEmpfang::EmpfangenOhneRahmen(std::string_view bytes)
{
    std::vector<KursportStueck> aus;
    schneider_.anhaengen(bytes);
    // Frame characters are not looked for here and stay in the text.
    if (!schneider_.rest().empty()) aus.push_back({KursportStueck::Art::Nachricht, std::string(schneider_.rest()), 0});
    schneider_.leeren();
    return aus;
}

}  // namespace formats
