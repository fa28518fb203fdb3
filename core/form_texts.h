// The rules every window's texts follow, applied once per program to each widget as Qt polishes
// and shows it: a label's "&" marks the access key of the field beside it (its buddy) or is
// dropped; a control whose text does not fit grows to it where its parent has room; every window
// carries the program's icon and a caption. The checks are for the tests of the windows.
#pragma once
#include <string>
#include <vector>

class QIcon;
class QLabel;
class QWidget;

namespace tix {

// The program's icon, drawn here so that no image plugin is needed.
QIcon ProgrammSymbol();

// Sets the program's icon on the application and installs the rules below on every widget;
// the application object of every program calls it (again: nothing more happens).
void FormRegelnInstallieren();

// A label's "&": kept when it has a buddy; else the input field beside it (right of it on its
// row, or right below it) becomes its buddy; else the "&" is dropped ("&&" becomes "&").
void LabelZugriffstaste(QLabel* label);
// Grows the controls of the window whose text does not fit to their text where their parent
// has room (no sibling in the way, inside the parent).
void TexteEinpassen(QWidget* fenster);
// A window shown without a caption gets the caption of the widget it holds, else the program's.
void FensterTitelSetzen(QWidget* fenster);

// The text the user sees on a label, as Qt draws it.
std::string SichtbarerLabeltext(const QLabel* label);
// The window's visible labels that show an access-key "&" ("&" before a letter or digit).
std::vector<std::string> SichtbareUndZeichen(const QWidget* fenster);
// The window's visible controls that lie loose over a form laid out by its layout (made for it
// but never placed), each by name.
std::vector<std::string> LoseControls(const QWidget* fenster);
// The window's visible controls whose text does not fit, each as "name 'text' needs N, has M".
std::vector<std::string> UnpassendeTexte(const QWidget* fenster);

}  // namespace tix
