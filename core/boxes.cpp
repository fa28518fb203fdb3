#include "core/boxes.h"

#include "core/form_placement.h"
#include "core/mmsg.h"
#include "core/runtime/clock.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

namespace tix {

std::string FrageText;
int32_t FrageSekunden = 0;
int16_t FrageVorgabe = 0;
int16_t FrageAntwort = 0;
std::string HinweisText;
double HinweisEnde = 0;
int16_t HinweisOffen = 0;
std::string ZeitHinweisText;
int32_t ZeitHinweisDauer = 0;
int16_t SprachStatus = 0;
std::function<void(const std::string&, int16_t)> SpracheSagen;
std::function<void()> SpracheStop;

namespace {

std::function<void(const std::string&)>& boxNoticeHook()
{
    static std::function<void(const std::string&)> h;
    return h;
}

std::function<int16_t(const std::string&, int32_t, int16_t)>& boxQuestionHook()
{
    static std::function<int16_t(const std::string&, int32_t, int16_t)> h;
    return h;
}

bool boxHaveScreen() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

}  // namespace

void SetHinweisHook(std::function<void(const std::string&)> hook) { boxNoticeHook() = std::move(hook); }

void SetFrageHook(std::function<int16_t(const std::string&, int32_t, int16_t)> hook)
{
    boxQuestionHook() = std::move(hook);
}

void MeldeHinweisText(const std::string& text)
{
    if (boxNoticeHook()) boxNoticeHook()(text);
}

int16_t FrageVorgabeAntwort(int16_t vorgabe)
{
    if (vorgabe == 1) return kAntwortJa;
    if (vorgabe == 2) return kAntwortNein;
    return kAntwortOhne;
}

int FrageSchriftGroesse(const std::string& text)
{
    return QString::fromStdString(text).size() < 21 ? 14 : 9;
}

int16_t Frage(const std::string& text, int16_t, QWidget* besitzer, int32_t sekunden, int16_t vorgabe)
{
    MeldeHinweisText(text);
    FrageText = text;
    FrageSekunden = sekunden;
    FrageVorgabe = vorgabe;
    if (boxQuestionHook()) {
        FrageAntwort = boxQuestionHook()(text, sekunden, vorgabe);
        return FrageAntwort;
    }
    if (!boxHaveScreen()) {
        FrageAntwort = FrageVorgabeAntwort(vorgabe);
        return FrageAntwort;
    }
    // A question already open stays as it is; this one counts as not answered.
    if (FrageFenster() && FrageFenster()->isVisible()) return kAntwortOhne;
    // The window that asks may be closed and deleted while the question is open.
    const QPointer<QWidget> fragt(besitzer);
    auto* box = new FMsg(BoxBesitzer());
    box->setAttribute(Qt::WA_DeleteOnClose);
    Zentriere(box, false, false, false);
    if (FrageFenster()) FrageFenster()->deleteLater();
    if (fragt) {
        fragt->activateWindow();
        fragt->setFocus();
    }
    return FrageAntwort;
}

namespace {

// Set while the open box gathers the texts of HinweisDazu: a later notice joins them instead of
// replacing what the user has not read yet.
bool boxSammelt = false;

bool boxOffen() { return boxHaveScreen() && MMsgFenster() && HinweisOffen == 1; }

// The text the box shows for a new notice.
std::string boxNeuerText(const std::string& text)
{
    if (!boxOffen()) boxSammelt = false;
    return boxSammelt && !HinweisText.empty() ? HinweisText + "\n\n" + text : text;
}

}  // namespace

void Hinweis(const std::string& text, int16_t sekunden)
{
    MeldeHinweisText(text);
    HinweisText = boxNeuerText(text);
    HinweisEnde = sekunden != 0 && !boxSammelt ? core::clock::Now() + sekunden / 86400.0 : 0.0;
    if (!boxHaveScreen()) return;
    if (MMsg* offen = MMsgFenster(); offen && HinweisOffen == 1) {
        offen->ZeigeText(HinweisText);
        offen->raise();
        return;
    }
    Zentriere(new MMsg(BoxBesitzer()), false, false, false);
}

void HinweisOhneModal(const std::string& text, int16_t)
{
    MeldeHinweisText(text);
    HinweisText = boxNeuerText(text);
    HinweisEnde = 0;
    if (!boxHaveScreen()) return;
    // An open box takes the new text at its next once-a-second check.
    if (MMsgFenster() && HinweisOffen == 1) return;
    Zentriere(new MMsg(BoxBesitzer()), false, true, false);
}

void HinweisDazu(const std::string& text)
{
    MeldeHinweisText(text);
    const bool offen = boxOffen();
    HinweisText = offen && !HinweisText.empty() ? HinweisText + "\n\n" + text : text;
    HinweisEnde = 0;
    if (!boxHaveScreen()) return;
    boxSammelt = true;
    // An open box shows the longer text at once, not at its next look: an "OK" pressed before
    // that would close it with the files named last never shown (the focus stays where it is).
    if (offen) {
        MMsgFenster()->ZeigeText(HinweisText);
        return;
    }
    Zentriere(new MMsg(BoxBesitzer()), false, true, false);
}

void HinweisAbwarten()
{
    if (!boxOffen()) return;
    if (MMsg* offen = MMsgFenster()) offen->NachVorn();
    // The box closes by the user's hand or its own check; a look every tenth of a second sees it.
    QEventLoop schleife;
    QTimer blick;
    blick.setInterval(100);
    QObject::connect(&blick, &QTimer::timeout, &schleife, [&schleife] {
        if (!boxOffen()) schleife.quit();
    });
    blick.start();
    schleife.exec();
}

void HinweisZeit(const std::string& text, int32_t millisekunden)
{
    MeldeHinweisText(text);
    ZeitHinweisText = text;
    ZeitHinweisDauer = millisekunden;
    if (!boxHaveScreen() || (MMsgTimerFenster() && MMsgTimerFenster()->isVisible())) return;
    Zentriere(new MMsgTimer(BoxBesitzer()), false, false, false);
}

void ResetBoxes()
{
    boxSammelt = false;
    FrageText.clear();
    FrageSekunden = 0;
    FrageVorgabe = FrageAntwort = 0;
    HinweisText.clear();
    HinweisEnde = 0;
    HinweisOffen = 0;
    ZeitHinweisText.clear();
    ZeitHinweisDauer = 0;
    SprachStatus = 0;
    SpracheSagen = {};
    SpracheStop = {};
    boxNoticeHook() = {};
    boxQuestionHook() = {};
}

}  // namespace tix
