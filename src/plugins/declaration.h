#pragma once

#include <tovrane/core/string.h>

#include <optional>

namespace Tovrane::plugins {

/// What a plug-in says about its build.
struct Declaration {
    /// Reads the lines of "key=value" that a plug-in's query function returns. Returns nothing for
    /// a null `text`, and when the version is named without a value.
    static std::optional<Declaration> parse(const char *text);

    /// Returns why the plug-in `fileName` cannot be used with this library; empty when it can.
    YString objection(const YString &fileName) const;

    /// In the form of `YX_VERSION`.
    uint version = 0;
    bool isDebug = true;
    YByteArray buildKey;
};

} // namespace Tovrane::plugins
