// Rewriting a quote file without ever losing it: the new content goes to a unique temporary file
// in the target's folder, which replaces the target only when it is complete.
#pragma once
#include <string>

namespace trev {

class Umschreibung {
public:
    // A new temporary file beside ziel (not yet created).
    explicit Umschreibung(std::string ziel);
    ~Umschreibung();  // removes the temporary file unless it was committed
    Umschreibung(const Umschreibung&) = delete;
    Umschreibung& operator=(const Umschreibung&) = delete;

    const std::string& temp() const { return temp_; }
    const std::string& ziel() const { return ziel_; }
    // Renames the temporary file over the target (or to it when it does not exist yet); false
    // when that failed (the temporary file is then removed, the target untouched).
    bool fertig();

private:
    std::string ziel_;
    std::string temp_;
    bool fertig_ = false;
};

}  // namespace trev
