// Typed numbers taken into their fields through the one number guard (core/runtime/number_guard.h):
// a number the guard refuses leaves its field's old value in place, and one German notice names
// every refused field of the take-over. A decimal comma a user types is a decimal point (and a
// whole-number field refuses the fraction so typed rather than rounding it away).
#pragma once
#include "core/runtime/number_guard.h"

#include <cstdint>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;

namespace tix {

// The controls' text, read and written where Qt's headers are (number_fields.cpp).
std::string ZfText(const QLineEdit* feld);
std::string ZfText(const QComboBox* feld);
void ZfZeige(QLineEdit* feld, const std::string& text);
void ZfZeige(QComboBox* feld, const std::string& text);

class Zahleingabe {
public:
    Zahleingabe() = default;
    // A take-over of fields that each need their own number (an order's, a position's): an
    // empty field is refused, and a whole-number field refuses a fraction instead of rounding.
    explicit Zahleingabe(bool streng) : streng_(streng) {}
    // Stores the number of text into ziel when the guard takes it; otherwise ziel keeps its value
    // and the field is noted for the notice.
    bool feld(const std::string& name, const std::string& text, const core::Zahlbereich& bereich, float& ziel);
    bool feld(const std::string& name, const std::string& text, const core::Zahlbereich& bereich, double& ziel);
    bool feld(const std::string& name, const std::string& text, const core::Zahlbereich& bereich, int16_t& ziel);
    bool feld(const std::string& name, const std::string& text, const core::Zahlbereich& bereich, int32_t& ziel);
    // The same from a control, which then shows what is in force: the value ziel keeps after a
    // refusal, the number read (with its point) after a decimal comma.
    template <typename Feld, typename T>
        requires requires(Feld* f) { ZfText(f); }
    bool feld(const std::string& name, Feld* feld, const core::Zahlbereich& bereich, T& ziel);
    // A refusal of the caller's own rule, in the same words.
    void ablehnen(const std::string& name, const std::string& text, const std::string& grund, const std::string& alt);
    // The same where the caller keeps the old value without showing it.
    void ablehnen(const std::string& name, const std::string& text, const std::string& grund);
    // A number the window's own rule cut to its bound as it was typed: named with the value
    // that holds instead.
    void gekappt(const std::string& name, const std::string& text, const std::string& grund, const std::string& gilt);

    // Every field taken (a cut one too, which the notice tells).
    bool alleGenommen() const { return abgelehnt_ == 0; }
    const std::vector<std::string>& zeilen() const { return zeilen_; }
    // Shows the one notice when a field was refused or cut (once); true when every field was taken.
    // ohneWarten: in the modeless box that gathers notices, for a close event or a timer, which
    // must not wait in a box's loop.
    bool melden(bool ohneWarten = false);

private:
    template <typename T>
    bool nimm(const std::string& name, const std::string& text, const core::Zahlbereich& bereich, T& ziel);
    std::vector<std::string> zeilen_;
    int abgelehnt_ = 0;
    bool gemeldet_ = false;
    bool streng_ = false;
};

// A typed text as the guard reads it: the first decimal comma becomes a point.
std::string GetippteZahl(const std::string& text);
// The guard's verdict on a typed number; streng: an empty text holds none, a whole-number field
// refuses a fraction instead of rounding it away.
core::Zahlpruefung PruefeGetippt(const std::string& text, const core::Zahlbereich& bereich, bool streng = false);
// The text a field shows for its value in force.
std::string ZahlInKraft(float v);
std::string ZahlInKraft(double v);
std::string ZahlInKraft(int16_t v);
std::string ZahlInKraft(int32_t v);

// A number read while it is typed, or a key's number, where a text the guard refuses reads as 0
// as Val reads a text without a number; the take-over names a refused number.
double ZahlSonstNull(const std::string& text, const core::Zahlbereich& bereich);

// One field on its own: the take-over and its notice.
template <typename T>
bool ZahlFeld(const std::string& name, const std::string& text, const core::Zahlbereich& bereich, T& ziel)
{
    Zahleingabe e;
    e.feld(name, text, bereich, ziel);
    return e.melden();
}
template <typename T>
bool ZahlFeld(const std::string& name, QLineEdit* feld, const core::Zahlbereich& bereich, T& ziel)
{
    Zahleingabe e;
    e.feld(name, feld, bereich, ziel);
    return e.melden();
}

// A number a window keeps as its text (an hour of a timer): the control's text is taken into
// ziel as the number read when the guard takes it. With a take-over a refused one is named and
// the control shows ziel again; without one (a timer's own look) it is passed over silently.
bool ZahltextFeld(Zahleingabe* e, const std::string& name, QLineEdit* feld, const core::Zahlbereich& bereich, std::string& ziel);

template <typename Feld, typename T>
    requires requires(Feld* f) { ZfText(f); }
bool Zahleingabe::feld(const std::string& name, Feld* f, const core::Zahlbereich& bereich, T& ziel)
{
    const std::string text = ZfText(f);
    const bool ok = feld(name, text, bereich, ziel);
    // An emptied field shows the 0 it now holds.
    const bool leer = text.find_first_not_of(" \t") == std::string::npos;
    if (!ok || leer) ZfZeige(f, ZahlInKraft(ziel));
    else if (GetippteZahl(text) != text) ZfZeige(f, GetippteZahl(text));
    return ok;
}

}  // namespace tix
