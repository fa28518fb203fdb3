/*
 * Compares the version reported through a hook with the lowest accepted one and, when the library
 * is older, puts up the warning the first time the about window is shown.
 */
#include "core/about.h"

#include "core/boxes.h"
#include "core/runtime/number_text.h"
#include "core/program_globals.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tix {

float IndikatorMindestVersion = 5.28f;
std::function<float()> qvx6_32version;

std::string AboutVersionsWarnung()
{
    // A missing hook counts as version 0, and 0 or less means unknown: with the limit at 5.28 a
    // report of 5.1 warns, 0 does not.
    const float version = qvx6_32version ? qvx6_32version() : 0.0f;
    if (version <= 0.0f || version >= IndikatorMindestVersion) return {};
    return "Die Indikatorbibliothek qvx6_32 ist veraltet (Version" + core::Str(version) + ", benötigt wird mindestens" +
           core::Str(IndikatorMindestVersion) + ") !";
}

About::About(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8("über VELTRAX-Zentick"));
    auto* layout = new QVBoxLayout(this);
    auto* titel = new QLabel(QString::fromStdString(Hauptfenstertitel), this);
    titel->setAlignment(Qt::AlignCenter);
    layout->addWidget(titel);
    // The label alone would shrink the window to a sliver no one can read or grab.
    setMinimumSize(320, 120);
}

void About::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt sends a show event again after a hide, so the flag limits the check to once per About
    // object.
    if (geprueft_) return;
    geprueft_ = true;
    const std::string warnung = AboutVersionsWarnung();
    if (!warnung.empty()) HinweisOhneModal(warnung);
}

void init_steuerelemente() {}

}  // namespace tix
