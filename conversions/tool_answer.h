#pragma once

#include <QStringView>

#include <cstddef>
#include <optional>

namespace zeplo {

// What a tool makes of the texts of its boxes, as its window shows it: the
// value it writes, or the warning by which it refuses the texts. The window
// that shows it and the command line that says it both take it from here, so
// the two cannot tell a different answer.
template <typename Value> struct ToolAnswer {
    std::optional<Value> value = {}; // none when the texts are refused
    QStringView refusal = {};        // the warning that refuses them
    std::size_t refusedBox = 0;      // the box it is about, of a tool with several
    // A warning the window gives first and reads the texts all the same (the
    // net profit's empty first amount, which counts 0).
    QStringView caution = {};
};

} // namespace zeplo
