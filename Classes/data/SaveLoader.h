// Bringing the profile in from the save when the start button is pressed, and the first-run
// set-up of the save. The start scene calls these and shows the matching screens.
#pragma once

#include <functional>
#include <string>

class SaveLoader {
  public:
    enum class LoadResult {
        Loaded,          // profile, lists and snapshot ready: leave the start scene
        FirstRun,        // tables missing: show the loading panel, then run firstRunSetup
        CannotOpen,      // no usable save can be had (not even a new one): stay on the start scene
        GameDataBroken,  // the creature table is unreadable, also as packaged: stay there too
    };

    /// The start button's load: sign-in row, MyDate row, weekday reset, stamina for the time
    /// away, the time stamp, the version upgrade, then the pet and monster lists and the upload
    /// snapshot. On a first run the save stays open for `firstRunSetup`.
    static LoadResult loadProfile();
    /// The first-run set-up: creates the missing tables with their first rows, reads them,
    /// resets the daily task, applies the sign-in start day, closes the save, builds the lists
    /// and the snapshot. `showMessage` gets the loading panel's texts.
    static bool firstRunSetup(const std::function<void(const std::string&)>& showMessage = {});
    /// The end of start-up once the scene is left: upload a changed profile, daily counters.
    static void finishStart();

    /// Save upgrade from the data version `stored`; true when it changed the save.
    static bool UpUserDate(const std::string& stored);

    /// Table creators with their first rows (on the open save); each lands whole or not at all.
    static bool createMyPrtDate();
    static bool createMyDate();
    static bool createMyVision();
    static bool createMyQDDate();

    /// Daily-task reset for weekday `weekday` (0 = Sunday), stored (save open).
    static void resetDailyTask(int weekday);
    /// Today's weekday on the device clock.
    static int todayWeekday();

    /// What makes the open save unusable (damaged pages, a table without its columns, no
    /// profile row); empty for a save the game can read and store into.
    static std::string saveProblem();
    /// Whether the creature table holds its 39 readable rows, restoring it from the packaged
    /// copy when it does not; false (logged) when the package is no better.
    static bool checkCreatureTable();

  private:
    static void readSignIn();
    static bool openUsableSave();
    static void restoreSeededPets();
    static bool storeDirect(const char* column, int64_t value);
    static void buildListsAndSnapshot();
    static bool heldOpen_;
};
