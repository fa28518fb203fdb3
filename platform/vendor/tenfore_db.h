// The Tenfore workstation client's field database as the Tenfore browser calls it: groups of
// records with numbered fields, the field dictionary (group 3840) and the user's subscription.
// The client does not exist on this platform; the stand-in opens no group and subscribes to
// none. Tests (and a later real client) install another database.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace platform::vendor {

class TenforeDatenbank {
public:
    virtual ~TenforeDatenbank() = default;
    // Database handle of the group; 0 when it cannot be opened.
    virtual int32_t hCFG_Open(int32_t gruppe, int32_t reserviert);
    virtual void CFG_Close(int32_t handle, int32_t reserviert);
    // Field handle; -1 when the group has no such field.
    virtual int32_t hCFG_FindField(int32_t handle, int32_t feld);
    // 1 when text holds the field's text (the record named by its number, or by its handle when
    // the number is 0); text is at most puffer bytes and ends at its first NUL.
    virtual int32_t fCFG_FormatField(int32_t handle, int32_t satzNr, int32_t satzHandle, int32_t feldHandle,
                                     std::string& text, int32_t puffer, int32_t reserviert, int32_t anzeige);
    // Record handle of the next record (erster -1 for the first call); 0 when none is left.
    virtual int32_t hCFG_SeqGetRec(int32_t handle, int32_t erster, int32_t reserviert);
    virtual uint32_t uCFG_NoOfFields(int32_t handle);
    virtual int32_t iCFG_GetFieldNo(int32_t handle, int32_t position);
    // 1 when identifier and name are valid.
    virtual int32_t fCFG_GetIdent(int32_t handle, int32_t& ident, std::string& name);
    // Handle of the subscription bitmap; 0 = none.
    virtual int32_t hCTL_GetSubscriptionBMP(int32_t reserviert);
    virtual int32_t fCTL_GroupSubscribed(int32_t bitmap, int32_t gruppe);
    virtual void CTL_FreeSubscriptionBMP(int32_t bitmap);
};

TenforeDatenbank& TenforeDB();
// Installs a database; null brings the stand-in back.
void SetzeTenforeDatenbank(std::unique_ptr<TenforeDatenbank> db);

}  // namespace platform::vendor
