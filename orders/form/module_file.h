// The trade-module file hmodule3.dat (a count line, then 104 lines per module), the import of
// the older hmodule2.dat (43 lines per module) and module templates (*.HMV: one 104-line
// block). Only a module's settings are stored; its run-time fields start at 0 after a load.
// The instrument table must be loaded first: a module finds its instrument by its ID.
#pragma once
#include "orders/engine/order_records.h"

#include <cstdint>
#include <string>

namespace core {
class Lesebericht;
class TextWriter;
}  // namespace core

namespace tix {

// Loads Handelsmodule: hmodule3.dat (at least 50 slots), else hmodule2.dat, else 50 empty.
void LiesModule();
// Writes every slot to hmodule3.dat (temporary file and rename).
void SchreibModule();
// One block of the hmodule3.dat layout; values that cannot be read are skipped.
void LiesModul(core::Lesebericht& l, HandelsmodulSatz& h);
void SchreibModul(core::TextWriter& w, const HandelsmodulSatz& h);
// One block of the hmodule2.dat layout.
void LiesModulAlt(core::Lesebericht& l, HandelsmodulSatz& h);
// The index of the first instrument with exactly that ID; 0 when none.
int32_t SucheInstrument(const std::string& id);
// The empty record: every number 0, every text empty.
void LeereModul(HandelsmodulSatz& h);
// A template file <name>.HMV: read into h (false when missing), written from h.
bool LiesVorlage(const std::string& datei, HandelsmodulSatz& h);
void SchreibVorlage(const std::string& datei, const HandelsmodulSatz& h);

}  // namespace tix
