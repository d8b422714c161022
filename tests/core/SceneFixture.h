#pragma once
// A bare scene for engine tests: no backend, fixed frames.

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace nw::test {

struct SceneFixture {
    Log log;
    Scene scene{MakeServices()};

    Services MakeServices() {
        Services services;
        services.log = &log;
        return services;
    }

    void Frames(int count, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) {
            scene.Step(seconds);
        }
    }
};

// Writes what happens to it into a shared journal, so tests can check orders across objects.
class Recorder : public Component {
  public:
    explicit Recorder(std::vector<std::string>* journal = nullptr, std::string label = "r")
        : journal_(journal), label_(std::move(label)) {}
    Recorder(const Recorder&) = default;

    void Note(const std::string& what) {
        if (journal_) {
            journal_->push_back(label_ + "." + what);
        }
    }

    int updates = 0;

  protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
    }

  private:
    std::vector<std::string>* journal_;
    std::string label_;
};

}  // namespace nw::test
