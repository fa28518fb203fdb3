// Typed numbers taken into their fields through the one number guard (core/runtime/number_guard.h):
// a number the guard refuses leaves its field's old value in place, and one German notice names
// every refused field of the take-over.
#pragma once
#include "core/runtime/number_guard.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tix {

class Zahleingabe {
public:
    // Stores the number of text into ziel when the guard takes it; otherwise ziel keeps its value
    // and the field is noted for the notice. Whole-number targets take the rounded value.
    bool feld(const std::string& name, const std::string& text, const core::Zahlbereich& bereich, float& ziel);
    bool feld(const std::string& name, const std::string& text, const core::Zahlbereich& bereich, double& ziel);
    bool feld(const std::string& name, const std::string& text, const core::Zahlbereich& bereich, int16_t& ziel);
    bool feld(const std::string& name, const std::string& text, const core::Zahlbereich& bereich, int32_t& ziel);
    // A refusal of the caller's own rule, in the same words.
    void ablehnen(const std::string& name, const std::string& text, const std::string& grund, const std::string& alt);
    // The same where the caller keeps the old value without showing it.
    void ablehnen(const std::string& name, const std::string& text, const std::string& grund);

    bool alleGenommen() const { return zeilen_.empty(); }
    const std::vector<std::string>& zeilen() const { return zeilen_; }
    // Shows the one notice when a field was refused (once); true when every field was taken.
    bool melden();

private:
    template <typename T>
    bool nimm(const std::string& name, const std::string& text, const core::Zahlbereich& bereich, T& ziel);
    std::vector<std::string> zeilen_;
    bool gemeldet_ = false;
};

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

}  // namespace tix
