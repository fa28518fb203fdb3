// The drawing-tool state that the mouse controllers, the chart build and the drawing mode share:
// one set for all chart windows. The mouse controllers own it; the build reads and resets it.
#pragma once
#include <cstdint>

#include "alarms/object_hooks.h"  // LinienTexteAus
#include "core/main_window_face.h"  // the line timer's redraw time

namespace tix {

extern int16_t ZModusMerk;
extern int32_t ObjektAlarmVorgabe;
extern int16_t MausBeschaeftigt;    // not 0 while a mouse handler runs
extern int16_t ZeichenPhase;        // not 0 while a drawing tool is between press and release
extern int16_t NurMarkiert;
extern int16_t FadenkreuzChart;     // window of the permanent crosshair
extern int16_t Zeichenchart;        // window the tools draw in
extern float ZeichenX1, ZeichenY1, ZeichenY2;
extern float KreuzX, KreuzY;        // crosshair last drawn by the value read-out

void ResetToolState();

}  // namespace tix
