// The binding of the indicator library: the library file is opened by name on the first call
// of any routine and each routine is looked up by name on its first call, then kept. A missing
// file raises run-time error 48, a missing routine 453, which the callers trap and log.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace tix {

class Bibliothek {
public:
    // dateiname: the library's file name ("libqvx6_32.so"); suchordner: a folder searched before
    // all others (empty = none).
    explicit Bibliothek(std::string dateiname, std::string suchordner = {});
    ~Bibliothek();
    Bibliothek(const Bibliothek&) = delete;
    Bibliothek& operator=(const Bibliothek&) = delete;

    void SetzeSuchordner(std::string ordner) { suchordner_ = std::move(ordner); }
    const std::string& Dateiname() const { return dateiname_; }
    // The places tried in order: the search folder, $VELTRAX_LIB_DIR, the program folder,
    // <executable folder>/../lib, the executable folder, then the plain name for the loader path.
    std::vector<std::string> Suchpfade() const;
    bool Geladen() const { return handle_ != nullptr; }
    // The file that was opened (the plain name when the loader found it).
    const std::string& GeladenerPfad() const { return geladen_; }

    // The address of a routine; raises 48 when the library cannot be opened, 453 when it lacks
    // the routine.
    void* Einsprung(const char* name);
    template <class F>
    F* Routine(const char* name)
    {
        return reinterpret_cast<F*>(Einsprung(name));
    }
    // As above, the address kept in the caller's slot after the first lookup (calls per quote).
    template <class F>
    F* Routine(void*& einsprung, const char* name)
    {
        if (!einsprung) einsprung = Einsprung(name);
        return reinterpret_cast<F*>(einsprung);
    }

    // Typed calls of the routines the main program uses, same arguments as the exports.
    float qvx6_32version();
    void kcopy2(const float* source, float* target, int16_t count);
    void vcopy(float* target, float value, int16_t count);
    int16_t cvi(const void* buffer);
    void dbltosingle(const void* value8, float* low, float* high);
    void singletodbl(void* value8, const float* low, const float* high);
    void mima(const float* source, int16_t first, int16_t last, float* minimum, float* maximum);
    int32_t copyfilepart(const char* source, const char* target, int32_t first, int32_t count, int32_t transfer,
                         int32_t messageflag);
    void diskspace(int32_t* freebytes, uint8_t drive);
    // The free space as a 64-bit count (the 32-bit form saturates).
    void diskspace64(int64_t* freebytes, uint8_t drive);

private:
    void Lade();
    template <class F>
    F* Fest(int slot, const char* name)
    {
        if (!feste_[slot]) feste_[slot] = Einsprung(name);
        return reinterpret_cast<F*>(feste_[slot]);
    }

    std::string dateiname_;
    std::string suchordner_;
    std::string geladen_;
    void* handle_ = nullptr;
    std::unordered_map<std::string, void*> einsprung_;
    std::array<void*, 16> feste_{};
};

// The main program's indicator library, libqvx6_32.so.
extern Bibliothek Qvx6;

// A routine of the main program's indicator library by name, e.g.
// IndikatorRoutine<void(float*, float*, int16_t, int16_t)>("meanexpo").
template <class F>
F* IndikatorRoutine(const char* name)
{
    return Qvx6.Routine<F>(name);
}

// Sets the about box's version hook to the library's qvx6_32version; a failing call is
// logged and counts as an unknown version.
void RegistriereIndikatorBibliothek(Bibliothek& bibliothek = Qvx6);

}  // namespace tix
