// A demo folder made as at a Wednesday noon, the clock running on from there, in the test and in
// the folder's maker (VX_JETZT): its rings are the same whatever the time of day the test runs.
#pragma once
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/number_text.h"

#include <QByteArray>
#include <QtGlobal>

struct FesteDemoZeit {
    FesteDemoZeit()
    {
        const double mittag = core::DateSerial(2026, 12, 16) + 0.5;
        core::clock::SetOffsetSeconds((mittag - core::clock::Now()) * 86400.0);
        qputenv("VX_JETZT", QByteArray::fromStdString(core::StrTrim(mittag)));
    }
    ~FesteDemoZeit()
    {
        core::clock::SetOffsetSeconds(0);
        qunsetenv("VX_JETZT");
    }
};
