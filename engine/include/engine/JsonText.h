// Parsing JSON that comes from outside the program (files, server replies). jsoncpp reports
// most bad text through its return value but throws on some (nesting deeper than its stack
// limit, among others); nothing outside may end the game that way, so every parse of outside
// text goes through here and sees a throw as one more kind of bad text. Header only, so the
// build's own tools can use it without the engine.
#pragma once

#include <json/json.h>

#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// Parses `text` into `out` with `builder`'s settings (jsoncpp's defaults when not given).
/// False when the text is not acceptable JSON; `error` then says why.
inline bool parseJson(std::string_view text, Json::Value& out, std::string* error = nullptr,
                      const Json::CharReaderBuilder& builder = Json::CharReaderBuilder()) {
    std::string errors;
    bool ok = false;
    try {
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        ok = reader->parse(text.data(), text.data() + text.size(), &out, &errors);
    } catch (const std::exception& e) {
        errors = e.what();
        ok = false;
    }
    if (!ok) {
        out = Json::Value();
        if (errors.empty()) errors = "not JSON";
    }
    if (error) *error = errors;
    return ok;
}

/// `value` as one line of JSON without spaces: the form requests and stored texts carry.
inline std::string compactJson(const Json::Value& value) {
    Json::StreamWriterBuilder w;
    w["indentation"] = "";
    return Json::writeString(w, value);
}

}  // namespace engine
