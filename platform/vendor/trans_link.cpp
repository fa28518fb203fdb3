/*
 * Answers as a transfer link with no reply waiting, by returning 0 from each base method, and owns
 * the one source in use. SetzeTransQuelle destroys the source it replaces, so a reference from
 * TransDll must not outlive that call.
 */
#include "platform/vendor/trans_link.h"

namespace platform::vendor {

int32_t TransQuelle::InitTrans(int32_t, int32_t) { return 0; }
int32_t TransQuelle::TransSchliessen(int32_t, int32_t) { return 0; }
int32_t TransQuelle::TransSchreiben(int32_t, const uint8_t*, int32_t) { return 0; }
int32_t TransQuelle::TransLesen(int32_t, uint8_t*, int32_t) { return 0; }

namespace {
std::unique_ptr<TransQuelle>& trans_link_quelle()
{
    static std::unique_ptr<TransQuelle> q = std::make_unique<TransQuelle>();
    return q;
}
}  // namespace

TransQuelle& TransDll() { return *trans_link_quelle(); }

void SetzeTransQuelle(std::unique_ptr<TransQuelle> quelle)
{
    trans_link_quelle() = quelle ? std::move(quelle) : std::make_unique<TransQuelle>();
}

}  // namespace platform::vendor
