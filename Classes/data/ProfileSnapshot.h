// The profile as the game server sees it: the snapshot that is uploaded when it changes, the
// copy last handed to the upload (and the one before, to roll back a failed upload), and the
// profile last received from the server.
#pragma once

#include <json/json.h>

#include <functional>
#include <string>

class ProfileSnapshot {
  public:
    /// The current snapshot (uploaded when it differs from `jsonTemp`).
    static Json::Value& json_userInfo;
    /// The profile last received from the game server.
    static Json::Value& json_userInfo2;
    /// The snapshot as last handed to the upload (or as last rebuilt).
    static Json::Value& jsonTemp;
    /// The copy before that, put back when an upload fails.
    static Json::Value& jsonTemp1;

    /// Rebuilds the snapshot from the profile and takes it as already uploaded.
    static void setUserJson();
    /// Adopts the server profile in `json_userInfo2`; false when it is too small to be one.
    static bool getUserJson();
    /// Called after a server profile was adopted (the hub redraws its start panel).
    static std::function<void()>& onProfileAdopted;

    /// The snapshot key a MyDate column is mirrored under; empty for a column never uploaded.
    static std::string keyForColumn(const std::string& column);
    /// Whether the snapshot differs from what was last handed to the upload.
    static bool changedSinceUpload() { return json_userInfo != jsonTemp; }
    /// The snapshot goes out: remember it as sent, keeping the previous copy for a roll-back.
    static void markSent();
    /// The upload failed: the next change test sees a difference again.
    static void rollBack() { jsonTemp = jsonTemp1; }
    /// Empties all four objects (a new run or a new profile).
    static void clear();
};
