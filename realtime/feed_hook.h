// The module states of the feed link, each reset on its own (ResetFeedLink calls them all).
#pragma once

namespace tix::feed_intern {

void HookZuruecksetzen();
void FeedStartZuruecksetzen();
void TickerlistenZuruecksetzen();
void MeldungenZuruecksetzen();

}  // namespace tix::feed_intern
