/*
 * Defines the display switches and callback slots shared by chart windows and drawing objects;
 * they start zero or empty, and ResetGrafikHooks takes the hooks away again.
 */
#include "alarms/object_hooks.h"

namespace tix {

int16_t LinienTexteAus = 0;
int16_t ZModusWechsel = 0;
int16_t LinienDreiIntervalle = 0;
std::string AusblendTexte;

namespace grafik_hooks {
std::function<void(int16_t, int16_t)> sizepos_anwenden;
std::function<void()> AuswahlLeeren;
std::function<void()> TicklinienCheck;
}  // namespace grafik_hooks

void ResetGrafikHooks()
{
    LinienTexteAus = LinienDreiIntervalle = 0;
    AusblendTexte.clear();
    grafik_hooks::sizepos_anwenden = nullptr;
    grafik_hooks::AuswahlLeeren = nullptr;
    grafik_hooks::TicklinienCheck = nullptr;
}

}  // namespace tix
