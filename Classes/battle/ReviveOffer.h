// The revive offer after the team's first defeat: sixty diamonds buy the fallen pet back and a
// new countdown; refusing, or letting the count run out, goes on to the end of the battle. The
// battle owns one; the offer opens over the battle's layer.
#pragma once

#include "app/PanelHost.h"

class GameLayer;
class GameOverTime;

class ReviveOffer {
  private:
    GameLayer& battle_;
    engine::Node* host_;  // the battle's layer, which the offer opens over

  public:
    ReviveOffer(GameLayer& battle, engine::Node& host) : battle_(battle), host_(&host) {}
    ReviveOffer(const ReviveOffer&) = delete;
    ReviveOffer& operator=(const ReviveOffer&) = delete;

    static constexpr int kPrice = 60;
    /// Opens the offer for the front pet; an offer that cannot be shown is declined at once.
    void initGameOverTime();
    void GameOverBack();
    void removeActionGameOverUI();
    void removeGameOverUI();
    /// The diamond shop opened over the offer has closed: the count goes on.
    void reviveShopClosed();

    panels::PanelSlot<GameOverTime> pGameOverTime{host_,
                                                  {.file = "UIfuhuo.ccbi",
                                                   .className = "GameOverTime",
                                                   .zOrder = 20,
                                                   .tag = 20,
                                                   .close = panels::CloseStyle::SlideOut}};
};
