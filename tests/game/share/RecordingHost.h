// A host that records every call the game makes and has a share service whose answer each
// case gives by hand.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Host.h"

// Method calls go into calls in the order they arrive, and text arguments are kept beside them in
// texts. The share functions keep what they were given and answer according to hasShareService,
// which a test can turn off.
class RecordingHost : public engine::Host {
  public:
    // A fixed answer for any method, and not recorded, so count() does not see these calls.
    std::optional<std::string> callString(const std::string&) override { return "dev-1"; }
    bool callVoid(const std::string& method) override {
        calls.push_back(method);
        return true;
    }
    // The number is dropped; tests can see that the method was called but not with what.
    bool callInt(const std::string& method, int) override {
        calls.push_back(method);
        return true;
    }
    bool callText(const std::string& method, const std::string& text) override {
        calls.push_back(method);
        texts.emplace_back(method, text);
        return true;
    }
    bool callInts(const std::string& method, const std::vector<int>&) override {
        calls.push_back(method);
        return true;
    }

    bool shareOpen(const std::string& key) override {
        openedWith = key;
        return hasShareService;
    }
    bool shareConfigure(int platform, const Dictionary& config) override {
        configured.emplace_back(platform, config);
        return hasShareService;
    }
    bool shareShow(int platform, const Dictionary& content, ShareResult done) override {
        // A refusal returns before anything is stored, so shown and pendingResult stay as they
        // were.
        if (!hasShareService) return false;
        shown.push_back(content);
        pendingResult = std::move(done);
        return true;
    }
    /// The service's answer to the last editor shown.
    void answerShare(int state) {
        // Taken out and cleared before it is called, so a callback that shows another editor can
        // leave its own result function here. A second answer without a new editor does nothing.
        ShareResult done = std::move(pendingResult);
        pendingResult = nullptr;
        if (done) done(state, 1, {});
    }
    int count(const std::string& method) const {
        int n = 0;
        for (const auto& c : calls) n += c == method;
        return n;
    }

    bool hasShareService = true;
    std::vector<std::string> calls;
    std::vector<std::pair<std::string, std::string>> texts;
    std::optional<std::string> openedWith;
    std::vector<std::pair<int, Dictionary>> configured;
    std::vector<Dictionary> shown;
    ShareResult pendingResult;
};
