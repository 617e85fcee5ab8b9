// The stamina clock while the game is on screen: the one-second countdown of the panels that
// show stamina, the price of a battle and the MM:SS text. The rules are plain arithmetic on
// (Life, tiliTime); the profile versions apply them and save what the rules say to save.
#pragma once

#include <string>

#include "data/StaminaClock.h"

class UserContent;

class StaminaTick {
  public:
    static constexpr int kBattleCost = 5;
    /// Countdown set when a battle takes stamina from 30..34 to below 30.
    static constexpr int kFirstCountdown = StaminaClock::kSecondsPerPoint - 1;

    struct Step {
        StaminaClock::State state;
        bool earned = false;   // a point came due this second (the indicators redraw)
        bool running = false;  // the countdown goes on next second
        bool save = false;     // the countdown reached 0: `Time` and `tiliTime` are saved
    };
    /// One second off the countdown. At 0 a point is earned below 30 and the countdown starts
    /// again at 720; at 30 or more it stays at 0 and the clock stops.
    static Step step(StaminaClock::State s);

    struct Spend {
        StaminaClock::State state;
        bool clockStarted = false;  // the stamp is set to now along with the 719 s countdown
    };
    /// The stamina a battle takes. From 30..34 the clock starts at 719 s; otherwise it is left
    /// as it is (running below 30, stopped at 35 or more).
    static Spend spend(StaminaClock::State s);
    /// Whether the start button may start a battle: 5 points, or the tutorial is still on.
    static bool canStartBattle(int life, int teaching);
    /// Whether starting a battle takes stamina (not during the tutorial).
    static bool battleCostsStamina(int teaching) { return teaching > 6; }

    /// Minutes and seconds of a countdown, each at least two digits ("11:59", "65:00");
    /// nothing below 0 is shown.
    static std::string countdownText(int seconds);

    /// One counting second on the profile: updates `Life`, `tiliTime` and `Time` (now), saves
    /// `Life` when a point was earned and the pair when the countdown reached 0.
    static Step countOnProfile(UserContent& profile);
    /// Takes the battle's stamina from the profile (only after the tutorial), restarting the
    /// clock when the rule says so; saves `Life` always and the pair when the clock started.
    static void spendOnProfile(UserContent& profile);
};
