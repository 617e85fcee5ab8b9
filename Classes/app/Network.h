// What the start scene and the panels need of the game-server client, and nothing more: the
// one seam between the application shell and Classes/online.
#pragma once

namespace engine {
class Node;
}

namespace network {

/// The game-server init request.
void sendInit();
/// Whether the network-wait overlay is up.
bool waitShown();
/// Puts the network-wait overlay over `layer` (at most one at a time).
void showWait(engine::Node* layer);
/// Takes the overlay down (nothing when it is not up).
void dismissWait();
/// The server lets the host show its pop-up offer.
bool adsOn();
/// The score sync at a battle's end (`friendUid` -1: no friend's pet was fused in).
void syncScore(int score, int friendUid, int friendExp);
/// The game server has switched the online features on.
bool online();

}  // namespace network
