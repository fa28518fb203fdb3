#include "core/number_fields.h"

#include "core/boxes.h"
#include "core/runtime/number_text.h"

#include <QComboBox>
#include <QLineEdit>

#include <cmath>

namespace tix {

std::string ZahlInKraft(float v) { return core::StrTrim(v); }
std::string ZahlInKraft(double v) { return core::StrTrim(v); }
std::string ZahlInKraft(int16_t v) { return core::StrTrim(int32_t(v)); }
std::string ZahlInKraft(int32_t v) { return core::StrTrim(v); }

std::string GetippteZahl(const std::string& text)
{
    std::string t = text;
    if (const std::size_t c = t.find(','); c != std::string::npos) t[c] = '.';
    return t;
}

core::Zahlpruefung PruefeGetippt(const std::string& text, const core::Zahlbereich& bereich, bool streng)
{
    if (streng && text.find_first_not_of(" \t") == std::string::npos) return {std::nullopt, "ist leer"};
    const std::string t = GetippteZahl(text);
    core::Zahlpruefung p = core::PruefeZahltext(t, bereich);
    // A blank reads as 0: where the field cannot hold 0, it is named as left empty.
    if (!p && text.find_first_not_of(" \t") == std::string::npos)
        return {std::nullopt, "ist leer (" + std::string(bereich.min > 0 ? "mindestens " + core::StrTrim(bereich.min)
                                                                          : "höchstens " + core::StrTrim(bereich.max)) + ")"};
    // A decimal comma in a whole-number field: the user meant a fraction, which it cannot hold.
    if (p && bereich.ganz && (streng || t != text)) {
        const core::Zahlpruefung roh = core::PruefeZahltext(t, {bereich.min, bereich.max, false});
        if (roh && *roh.wert != std::floor(*roh.wert)) return {std::nullopt, "ist keine ganze Zahl"};
    }
    return p;
}

template <typename T>
bool Zahleingabe::nimm(const std::string& name, const std::string& text, const core::Zahlbereich& bereich, T& ziel)
{
    const core::Zahlpruefung p = PruefeGetippt(text, bereich, streng_);
    if (!p) {
        ablehnen(name, text, p.grund, ZahlInKraft(ziel));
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

namespace {
// An empty field shows no text between its name and the reason.
std::string nfZeile(const std::string& name, const std::string& text, const std::string& grund)
{
    if (text.find_first_not_of(" \t") == std::string::npos) return name + " " + grund;
    return core::Zahlhinweis(name, text, grund);
}
}  // namespace

void Zahleingabe::ablehnen(const std::string& name, const std::string& text, const std::string& grund, const std::string& alt)
{
    ++abgelehnt_;
    zeilen_.push_back(nfZeile(name, text, grund) + " - der alte Wert " + alt + " bleibt");
}

void Zahleingabe::ablehnen(const std::string& name, const std::string& text, const std::string& grund)
{
    ++abgelehnt_;
    zeilen_.push_back(nfZeile(name, text, grund) + " - der alte Wert bleibt");
}

void Zahleingabe::gekappt(const std::string& name, const std::string& text, const std::string& grund, const std::string& gilt)
{
    zeilen_.push_back(nfZeile(name, text, grund) + " - es gilt " + gilt);
}

bool Zahleingabe::melden(bool ohneWarten)
{
    if (zeilen_.empty()) return true;
    if (!gemeldet_) {
        gemeldet_ = true;
        std::string text;
        for (const std::string& z : zeilen_) text += (text.empty() ? "" : "\n") + z;
        if (ohneWarten) HinweisDazu(text);
        else Hinweis(text, 0);
    }
    return abgelehnt_ == 0;
}

bool ZahltextFeld(Zahleingabe* e, const std::string& name, QLineEdit* feld, const core::Zahlbereich& bereich, std::string& ziel)
{
    if (!e) {
        const core::Zahlpruefung p = PruefeGetippt(ZfText(feld), bereich);
        if (p) ziel = ZahlInKraft(*p.wert);
        return static_cast<bool>(p);
    }
    double wert = ZahlSonstNull(ziel, bereich);
    if (!e->feld(name, feld, bereich, wert)) {
        ZfZeige(feld, ziel);
        return false;
    }
    ziel = ZahlInKraft(wert);
    return true;
}

std::string ZfText(const QLineEdit* feld) { return feld->text().toStdString(); }
std::string ZfText(const QComboBox* feld) { return feld->currentText().toStdString(); }
void ZfZeige(QLineEdit* feld, const std::string& text) { feld->setText(QString::fromStdString(text)); }
void ZfZeige(QComboBox* feld, const std::string& text)
{
    if (feld->isEditable()) feld->setEditText(QString::fromStdString(text));
}

}  // namespace tix
