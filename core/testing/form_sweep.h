// The check of a program's forms for the tests that show them all: what one entry opens (a
// window, several, or a modal dialog, which is checked while it runs and then closed) is
// checked for access-key "&"s shown as they are, texts that do not fit, controls left loose
// over a laid-out form, or for its caption and icon.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace vxtest {

enum class FormPruefung { Texte, TitelUndSymbol };

// Runs the entry and returns the findings of every window it opened, each led by the name;
// "name: kein Fenster" when it opened none. The windows are closed afterwards.
std::vector<std::string> FormBefunde(const std::string& name, const std::function<void()>& oeffnen, FormPruefung was);

}  // namespace vxtest
