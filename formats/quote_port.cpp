#include "formats/quote_port.h"

namespace formats {

namespace {

void qpVorStartWeg(std::string& rest)
{
    const auto p = rest.find(kKursportStart);
    if (p != std::string::npos && p > 0) rest.erase(0, p);
}

}  // namespace

std::string KursportRahmen(std::string_view text, bool mitRahmen)
{
    std::string r;
    r.reserve(text.size() + 2);
    if (mitRahmen) r += kKursportStart;
    r += text;
    if (mitRahmen) r += kKursportEnde;
    return r;
}

std::string KursportTabelle(const std::vector<std::string>& ticker)
{
    std::string t = kKursportTabelle;
    for (const std::string& s : ticker) t += ";" + s;
    return t;
}

std::vector<std::string> KursportFelder(std::string_view text)
{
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
    std::vector<KursportStueck> aus;
    rest_ += bytes;
    if (ohneStartGanz && !rest_.empty() && rest_.find(kKursportStart) == std::string::npos) {
        aus.push_back({Art::Nachricht, rest_, 0});
        rest_.clear();
        return aus;
    }
    qpVorStartWeg(rest_);
    for (;;) {
        const auto e = rest_.find(kKursportEnde);
        if (e == std::string::npos) {
            // A peer that never ends its frame must not grow the rest without bound.
            if (rest_.size() > kKursportMaxRahmen) {
                aus.push_back({Art::ZuLang, {}, rest_.size()});
                rest_.clear();
            }
            break;
        }
        std::string roh = rest_.substr(0, e);
        rest_.erase(0, e + 1);
        qpVorStartWeg(rest_);
        if (roh.empty() || roh[0] != kKursportStart) {
            aus.push_back({Art::OhneAnfang, {}, 0});
            continue;
        }
        const auto zweiterStart = roh.find(kKursportStart, 1);
        if (zweiterStart != std::string::npos) {
            // A frame without its end: only the frame that started last is complete.
            aus.push_back({Art::OhneEnde, {}, 0});
            roh.erase(0, zweiterStart);
        }
        if (roh.size() - 1 > kKursportMaxRahmen) {
            aus.push_back({Art::ZuLang, {}, roh.size() - 1});
            continue;
        }
        aus.push_back({Art::Nachricht, roh.substr(1), 0});
    }
    return aus;
}

std::vector<KursportStueck> KursportEmpfang::EmpfangenOhneRahmen(std::string_view bytes)
{
    std::vector<KursportStueck> aus;
    rest_ += bytes;
    if (!rest_.empty()) aus.push_back({KursportStueck::Art::Nachricht, rest_, 0});
    rest_.clear();
    return aus;
}

}  // namespace formats
