/*
 * Defines the shared tool variables at zero and returns them there in one call, along with
 * ZModusWechsel, LinienTexteAus and LinienRedrawZeit, which other headers declare.
 */
#include "charts/windows/tool_state.h"

namespace tix {

int16_t ZModusMerk = 0;
int32_t ObjektAlarmVorgabe = 0;
int16_t MausBeschaeftigt = 0;
int16_t ZeichenPhase = 0;
int16_t NurMarkiert = 0;
int16_t FadenkreuzChart = 0;
int16_t Zeichenchart = 0;
float ZeichenX1 = 0, ZeichenY1 = 0, ZeichenY2 = 0;
float KreuzX = 0, KreuzY = 0;

void ResetToolState()
{
    ZModusWechsel = ZModusMerk = MausBeschaeftigt = ZeichenPhase = NurMarkiert = 0;
    FadenkreuzChart = Zeichenchart = LinienTexteAus = 0;
    ObjektAlarmVorgabe = 0;
    ZeichenX1 = ZeichenY1 = ZeichenY2 = KreuzX = KreuzY = 0;
    LinienRedrawZeit = 0;
}

}  // namespace tix
