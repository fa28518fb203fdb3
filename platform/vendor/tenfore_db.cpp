/*
 * Answers for a vendor client that has no data, and owns the one database object the program
 * calls. The base class opens no group, finds no field and empties its output parameters, so a
 * derived database overrides only what it can answer. SetzeTenforeDatenbank destroys the object it
 * replaces, so a reference taken from TenforeDB must not be kept across that call.
 */
#include "platform/vendor/tenfore_db.h"

namespace platform::vendor {

int32_t TenforeDatenbank::hCFG_Open(int32_t, int32_t) { return 0; }
void TenforeDatenbank::CFG_Close(int32_t, int32_t) {}
// A missing field is -1 here, unlike the other handles, where 0 means none.
int32_t TenforeDatenbank::hCFG_FindField(int32_t, int32_t) { return -1; }
int32_t TenforeDatenbank::fCFG_FormatField(int32_t, int32_t, int32_t, int32_t, std::string& text, int32_t, int32_t,
                                           int32_t)
{
    // Cleared so that a caller who ignores the result does not go on with the text of an earlier
    // field.
    text.clear();
    return 0;
}
int32_t TenforeDatenbank::hCFG_SeqGetRec(int32_t, int32_t, int32_t) { return 0; }
uint32_t TenforeDatenbank::uCFG_NoOfFields(int32_t) { return 0; }
int32_t TenforeDatenbank::iCFG_GetFieldNo(int32_t, int32_t) { return 0; }
int32_t TenforeDatenbank::fCFG_GetIdent(int32_t, int32_t& ident, std::string& name)
{
    ident = 0;
    name.clear();
    return 0;
}
int32_t TenforeDatenbank::hCTL_GetSubscriptionBMP(int32_t) { return 0; }
int32_t TenforeDatenbank::fCTL_GroupSubscribed(int32_t, int32_t) { return 0; }
void TenforeDatenbank::CTL_FreeSubscriptionBMP(int32_t) {}

namespace {
std::unique_ptr<TenforeDatenbank>& tdbAktiv()
{
    static std::unique_ptr<TenforeDatenbank> d = std::make_unique<TenforeDatenbank>();
    return d;
}
}  // namespace

TenforeDatenbank& TenforeDB() { return *tdbAktiv(); }

void SetzeTenforeDatenbank(std::unique_ptr<TenforeDatenbank> db)
{
    tdbAktiv() = db ? std::move(db) : std::make_unique<TenforeDatenbank>();
}

}  // namespace platform::vendor
