#include "core/number_fields.h"

#include "core/boxes.h"
#include "core/runtime/number_text.h"

namespace tix {

namespace {

std::string nfAlt(float v) { return core::StrTrim(v); }
std::string nfAlt(double v) { return core::StrTrim(v); }
std::string nfAlt(int16_t v) { return core::StrTrim(int32_t(v)); }
std::string nfAlt(int32_t v) { return core::StrTrim(v); }

}  // namespace

template <typename T>
bool Zahleingabe::nimm(const std::string& name, const std::string& text, const core::Zahlbereich& bereich, T& ziel)
{
    const core::Zahlpruefung p = core::PruefeZahltext(text, bereich);
    if (!p) {
        ablehnen(name, text, p.grund, nfAlt(ziel));
        return false;
    }
    ziel = static_cast<T>(*p.wert);
    return true;
}

double ZahlSonstNull(const std::string& text, const core::Zahlbereich& bereich)
{
    return core::PruefeZahltext(text, bereich).wert.value_or(0.0);
}

bool Zahleingabe::feld(const std::string& n, const std::string& t, const core::Zahlbereich& b, float& z) { return nimm(n, t, b, z); }
bool Zahleingabe::feld(const std::string& n, const std::string& t, const core::Zahlbereich& b, double& z) { return nimm(n, t, b, z); }
bool Zahleingabe::feld(const std::string& n, const std::string& t, const core::Zahlbereich& b, int16_t& z) { return nimm(n, t, b, z); }
bool Zahleingabe::feld(const std::string& n, const std::string& t, const core::Zahlbereich& b, int32_t& z) { return nimm(n, t, b, z); }

void Zahleingabe::ablehnen(const std::string& name, const std::string& text, const std::string& grund, const std::string& alt)
{
    zeilen_.push_back(core::Zahlhinweis(name, text, grund) + " - der alte Wert " + alt + " bleibt");
}

void Zahleingabe::ablehnen(const std::string& name, const std::string& text, const std::string& grund)
{
    zeilen_.push_back(core::Zahlhinweis(name, text, grund) + " - der alte Wert bleibt");
}

bool Zahleingabe::melden()
{
    if (zeilen_.empty()) return true;
    if (!gemeldet_) {
        gemeldet_ = true;
        std::string text;
        for (const std::string& z : zeilen_) text += (text.empty() ? "" : "\n") + z;
        Hinweis(text, 0);
    }
    return false;
}

}  // namespace tix
