// Run-time errors of the program, with the numbers the stored error logs and texts use and
// their German texts; thrown by the kernel and caught by the error-step helper.
#pragma once
#include <stdexcept>
#include <string>

namespace core {

class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int number, const std::string& text);
    explicit RuntimeError(int number);
    int number() const { return number_; }
    // The error's text as logged after "F:" and the procedure name.
    const std::string& text() const { return text_; }

private:
    int number_;
    std::string text_;
};

// The German text of a run-time error number ("Überlauf" for 6, "Datei nicht gefunden" for 53).
std::string errorText(int number);

[[noreturn]] void raiseError(int number);

// Common numbers, so callers need no magic values.
namespace err {
inline constexpr int UngueltigerAufruf = 5;
inline constexpr int Ueberlauf = 6;
inline constexpr int KeinSpeicher = 7;
inline constexpr int Index = 9;
inline constexpr int DivisionDurchNull = 11;
inline constexpr int Typen = 13;
inline constexpr int DateinameFalsch = 52;
inline constexpr int DateiNichtGefunden = 53;
inline constexpr int DateiGeoeffnet = 55;
inline constexpr int DateiEA = 57;
inline constexpr int DateiExistiert = 58;
inline constexpr int DatentraegerVoll = 61;
inline constexpr int EingabeNachDateiende = 62;
inline constexpr int ZugriffVerweigert = 70;
inline constexpr int PfadZugriff = 75;
inline constexpr int PfadNichtGefunden = 76;
inline constexpr int Eigenschaftswert = 380;
inline constexpr int DllLaden = 48;
inline constexpr int DllEinsprung = 453;
}  // namespace err

}  // namespace core
