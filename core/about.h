// The about window and the version check of the indicator library: the library reports its
// version; an older one than the lowest accepted version gets a warning. Also the start-up's
// registration of the extended controls, which Qt does not need.
#pragma once
#include <QDialog>

#include <functional>
#include <string>

namespace tix {

// Lowest library version accepted without a warning (the start-up sets it).
extern float IndikatorMindestVersion;
// The version the indicator library reports; empty or 0 = unknown, no warning.
extern std::function<float()> qvx6_32version;

// The warning for an older library, empty when there is none to give.
std::string AboutVersionsWarnung();

class About : public QDialog {
    Q_OBJECT
public:
    explicit About(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool geprueft_ = false;
};

// Called at start before the first window; Qt's widgets need no registration, so it does nothing.
void init_steuerelemente();

}  // namespace tix
