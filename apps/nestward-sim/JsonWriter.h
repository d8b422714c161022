#pragma once
// A small writer of one-line JSON, enough for the state dump: objects, arrays, strings,
// booleans, null and numbers in the shortest form that reads back to the same value.

#include <string>
#include <string_view>

namespace nw::sim {

class JsonWriter {
  public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view key);
    JsonWriter& String(std::string_view value);
    JsonWriter& Bool(bool value);
    JsonWriter& Int(long long value);
    // Floats print as the shortest decimal that reads back to the same double ("0.0", "2.5",
    // "99.99999237060547"); a float is widened to double first.
    JsonWriter& Number(double value);
    JsonWriter& Null();

    const std::string& str() const { return out_; }

  private:
    void Separate();

    std::string out_;
    bool needComma_ = false;
};

}  // namespace nw::sim
