/*
 * Appends JSON to one growing string, with a single flag deciding whether the next value needs a
 * comma in front. The caller must pair the Begin and End calls and put a Key before each value in
 * an object; nothing here checks it.
 */
#include "JsonWriter.h"

#include "level/TextEscape.h"
#include "platform/core/NumberText.h"

#include <cmath>

namespace nw::sim {

// Writing {"a":1,"b":2}: the brace clears the flag, key a sets it, its colon clears it, 1 sets it,
// and so key b gets the comma.
void JsonWriter::Separate() {
    if (needComma_) {
        out_ += ',';
    }
    needComma_ = true;
}

JsonWriter& JsonWriter::BeginObject() {
    Separate();
    out_ += '{';
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    out_ += '}';
    // A closed object is itself a finished value, so whatever follows at the outer level needs a
    // comma, even if the object was empty.
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    Separate();
    out_ += '[';
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    out_ += ']';
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
    String(key);
    out_ += ':';
    // Without this the value would be parted from its key by a comma.
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view value) {
    Separate();
    out_ += QuoteJsonString(value);  // the level tool's quoting: escapes, and bad UTF-8 as U+FFFD
    return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
    Separate();
    out_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Int(long long value) {
    Separate();
    out_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::Number(double value) {
    if (!std::isfinite(value)) {
        // Returns before Separate is called, because Null calls it too and a second call would add
        // a stray comma.
        return Null();  // JSON has no infinities; none of the dumped values should be one
    }
    Separate();
    std::string text = ShortestText(value);
    // Text that already has a point or an exponent stays as it is; "3" becomes "3.0".
    if (text.find_first_of(".e") == std::string::npos) {
        text += ".0";  // keep floats recognisable as floats: 0.0, 1.0
    }
    out_ += text;
    return *this;
}

JsonWriter& JsonWriter::Null() {
    Separate();
    out_ += "null";
    return *this;
}

}  // namespace nw::sim
