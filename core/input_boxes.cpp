#include "core/input_boxes.h"

#include "core/form_instance.h"
#include "core/skins.h"
#include "core/text_helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace tix {

std::string EingabeText;
std::string EingabeTitel;
std::string EingabeVorgabe;
std::string EingabeErgebnis;
std::string TexteingabeText;

namespace {

using InputHook = std::function<std::string(const std::string&, const std::string&, const std::string&)>;
InputHook& inputHook()
{
    static InputHook h;
    return h;
}
bool inputHaveScreen() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

std::string inputReplaceAll(std::string s, const std::string& von, const std::string& nach)
{
    std::string out;
    std::size_t pos = 0;
    for (std::size_t hit; (hit = s.find(von, pos)) != std::string::npos; pos = hit + von.size())
        out.append(s, pos, hit - pos).append(nach);
    out.append(s, pos, std::string::npos);
    return out;
}

}  // namespace

void SetEingabeHook(InputHook hook) { inputHook() = std::move(hook); }
inputboxx* EingabeFenster() { return FormInstanz<inputboxx>(); }
texteingabe* TexteingabeFenster() { return FormInstanz<texteingabe>(); }

const std::vector<std::string>& EingabeFarben()
{
    static const std::vector<std::string> farben = {"keine extra Farbe", "BLAU", "ROT", "LROT", "LGRÜN",
                                                    "LLRED", "LLGRÜN", "GRÜN", "DGRÜN", "MGRÜN",
                                                    "CYAN", "ORANGE", "GRAU", "GELB", "WEISS"};
    return farben;
}

bool EingabeMitFarbe(const std::string& prompt) { return prompt.find("lauten") != std::string::npos; }

std::string EingabeErgebnisText(const std::string& text, int farbe, bool abbruch)
{
    if (abbruch) return {};
    const auto& farben = EingabeFarben();
    if (farbe <= 0 || farbe >= static_cast<int>(farben.size())) return text;
    return ":" + farben[static_cast<std::size_t>(farbe)] + "}" + text;
}

std::string TextZuZeilen(const std::string& text) { return inputReplaceAll(text, "/", "\r\n"); }
std::string ZeilenZuText(const std::string& zeilen) { return inputReplaceAll(zeilen, "\r\n", "/"); }

std::string EingabeBox(const std::string& prompt, const std::string& titel, const std::string& vorgabe)
{
    EingabeText = prompt;
    EingabeTitel = titel;
    EingabeVorgabe = vorgabe;
    if (inputHook()) return EingabeErgebnis = inputHook()(prompt, titel, vorgabe);
    if (!inputHaveScreen()) return EingabeErgebnis = vorgabe;
    // A box already open keeps its place; the caller gets the previous result.
    if (FormInstanz<inputboxx>() && FormInstanz<inputboxx>()->isVisible()) return EingabeErgebnis;
    Zentriere(new inputboxx(BoxBesitzer()), false, false, false);
    if (FormInstanz<inputboxx>()) FormInstanz<inputboxx>()->deleteLater();
    return EingabeErgebnis;
}

std::string Texteingabe(const std::string& text, QWidget*)
{
    TexteingabeText = text;
    if (!inputHaveScreen() || (FormInstanz<texteingabe>() && FormInstanz<texteingabe>()->isVisible())) return TexteingabeText;
    Zentriere(new texteingabe(BoxBesitzer()), false, false, false);
    if (FormInstanz<texteingabe>()) FormInstanz<texteingabe>()->deleteLater();
    return TexteingabeText;
}

// ---- inputboxx

inputboxx::inputboxx(QWidget* parent) : QDialog(parent)
{
    FormInstanz<inputboxx>() = this;
    setObjectName(QStringLiteral("inputboxx"));
    setAttribute(Qt::WA_DeleteOnClose);
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Label1 = new QLabel(Frame1);
    Label1->setWordWrap(true);
    Text1 = new QLineEdit(Frame1);
    Combo1 = new QComboBox(Frame1);
    Command1 = new QPushButton(QStringLiteral("&OK"), Frame1);
    Command2 = new QPushButton(QStringLiteral("&Abbruch"), Frame1);
    // Return confirms the box, from the text field as well.
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
    connect(Command2, &QPushButton::clicked, this, [this] {
        abbruch_ = true;
        Text1->clear();
        close();
    });
    Hasinitskin = Hasinitcursor = true;
    Initskin();
    setWindowTitle(QString::fromStdString(EingabeTitel));
    Label1->setText(QString::fromStdString(EingabeText));
    Combo1->setVisible(EingabeMitFarbe(EingabeText));
    Text1->setText(QString::fromStdString(EingabeVorgabe));
    Text1->selectAll();
    for (const std::string& f : EingabeFarben()) Combo1->addItem(QString::fromStdString(f));
    Combo1->setCurrentIndex(0);
    anordnen();
}

// The box takes the room its prompt needs: wider for a long prompt (up to 560 pixels, within
// the screen), then as many lines as the wrapped prompt has; the fields and buttons below it.
void inputboxx::anordnen()
{
    const int rand = 8, abstand = 6;
    int breite = 360;
    const int zeile = Label1->fontMetrics().height();
    const QRect schirm = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    const int hoechstens = std::max(360, std::min(560, schirm.width() - 40));
    while (breite < hoechstens && Label1->heightForWidth(breite - 2 * rand) > 4 * zeile) breite = std::min(hoechstens, breite + 40);
    const int innen = breite - 2 * rand;
    const int textHoehe = std::max(2 * zeile, Label1->heightForWidth(innen));
    Label1->setGeometry(rand, rand, innen, textHoehe);
    int y = rand + textHoehe + abstand;
    const int feld = std::max(24, Text1->sizeHint().height());
    Text1->setGeometry(rand, y, innen, feld);
    y += feld + abstand;
    if (!Combo1->isHidden()) {
        Combo1->setGeometry(rand, y, std::min(innen, std::max(200, Combo1->sizeHint().width())), std::max(24, Combo1->sizeHint().height()));
        y += Combo1->height() + abstand;
    }
    const int knopfHoehe = std::max(26, Command1->sizeHint().height());
    const int knopfBreite = std::max({64, Command1->sizeHint().width(), Command2->sizeHint().width()});
    Command2->setGeometry(breite - rand - knopfBreite, y, knopfBreite, knopfHoehe);
    Command1->setGeometry(breite - rand - 2 * knopfBreite - abstand, y, knopfBreite, knopfHoehe);
    const int hoehe = y + knopfHoehe + rand;
    setFixedSize(breite, hoehe);
    Frame1->setGeometry(0, 0, breite, hoehe);
}

inputboxx::~inputboxx() = default;

// Every way of closing hides the window first; the result is taken then.
void inputboxx::hideEvent(QHideEvent* e)
{
    QDialog::hideEvent(e);
    EingabeErgebnis = EingabeErgebnisText(Text1->text().toStdString(), Combo1->currentIndex(), abbruch_);
}

void inputboxx::Initskin()
{
    MachSkin(this, 0);
    SkinFenster(Frame1);
}

void inputboxx::InitCursor() { MausAufMitte(Text1); }

void inputboxx::paintEvent(QPaintEvent* e)
{
    QDialog::paintEvent(e);
    Text1->setFocus();
}

// ---- texteingabe

texteingabe::texteingabe(QWidget* parent) : QDialog(parent)
{
    FormInstanz<texteingabe>() = this;
    setObjectName(QStringLiteral("texteingabe"));
    setWindowTitle(QStringLiteral("Texteingabe"));
    setAttribute(Qt::WA_DeleteOnClose);
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Text1 = new QPlainTextEdit(Frame1);
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
    Hasinitskin = true;
    Initskin();
    // The editor works with "\n"; the stored form's line break is CR LF.
    Text1->setPlainText(QString::fromStdString(inputReplaceAll(TextZuZeilen(TexteingabeText), "\r\n", "\n")));
    resize(400, 240);
}

texteingabe::~texteingabe() = default;

void texteingabe::hideEvent(QHideEvent* e)
{
    QDialog::hideEvent(e);
    TexteingabeText = ZeilenZuText(inputReplaceAll(Text1->toPlainText().toStdString(), "\n", "\r\n"));
}

void texteingabe::Initskin()
{
    MachSkin(this, 0);
    SkinFenster(Frame1);
}

void texteingabe::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    const int knopf = 30;
    Frame1->setGeometry(0, 0, width(), height() - knopf);
    Text1->setGeometry(0, 0, width(), height() - knopf);
    Command1->setGeometry(width() - 72, height() - knopf + 2, 64, knopf - 4);
}

void ResetInputBoxes()
{
    EingabeText.clear();
    EingabeTitel.clear();
    EingabeVorgabe.clear();
    EingabeErgebnis.clear();
    TexteingabeText.clear();
    inputHook() = {};
}

}  // namespace tix
