// The scene's object model and frame loop: hooks, activation, templates, lookup, destruction.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "SceneFixture.h"
#include "platform/core/Template.h"

namespace nw::test {
namespace {

using Journal = std::vector<std::string>;

TEST(Scene, LoadingDefersAwakeUntilTheWholeSceneIsBuiltThenStartsBeforeTheFirstUpdate) {
    SceneFixture f;
    Journal journal;
    GameObject& a = f.scene.CreateObject("a");
    a.AddComponent<Recorder>(&journal, "a");
    GameObject& b = f.scene.CreateObject("b");
    b.AddComponent<Recorder>(&journal, "b");
    EXPECT_TRUE(journal.empty()) << "no hook runs while the scene is being built";

    f.scene.FinishLoading();
    // Each Awake comes before the first OnEnable, so an OnEnable hook may rely on the other loaded
    // components having woken up.
    EXPECT_EQ(journal, (Journal{"a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable"}));

    journal.clear();
    f.Frames(2);
    // Start runs once per component, and both Starts come before the first Update; the second
    // frame consists of updates only.
    EXPECT_EQ(journal,
              (Journal{"a.Start", "b.Start", "a.Update", "b.Update", "a.Update", "b.Update"}));
}

TEST(Scene, ComponentsAddedAfterLoadingAwakeAtOnceAndStartNextFrame) {
    SceneFixture f;
    f.scene.FinishLoading();
    Journal journal;
    GameObject& late = f.scene.CreateObject("late");
    late.AddComponent<Recorder>(&journal, "late");
    // After loading there is no batch to wait for: Awake and OnEnable run during AddComponent,
    // while Start is left to the next frame.
    EXPECT_EQ(journal, (Journal{"late.Awake", "late.OnEnable"}));
    f.Frames(1);
    EXPECT_EQ(journal.back(), "late.Update");
}

TEST(Scene, ActivationFollowsTheHierarchyAndSendsEnableHooks) {
    SceneFixture f;
    Journal journal;
    GameObject& parent = f.scene.CreateObject("parent");
    GameObject& child = f.scene.CreateObject("child", &parent);
    auto& recorder = child.AddComponent<Recorder>(&journal, "child");
    f.scene.FinishLoading();
    f.Frames(1);
    journal.clear();

    parent.SetActive(false);
    // Switching the parent off leaves the child's own flag alone. The two flags differ here, and
    // the hierarchy one decides about hooks and updates.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(journal, (Journal{"child.OnDisable"}));
    f.Frames(3);
    // The single update is from the frame run before the parent was switched off; the three frames
    // since then have added none.
    EXPECT_EQ(recorder.updates, 1) << "an object inactive in the hierarchy is not updated";

    journal.clear();
    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"child.OnEnable"}));
    // Disabling the component sends the same hook as switching off its object, though the object
    // itself stays active.
    recorder.SetEnabled(false);
    EXPECT_EQ(journal.back(), "child.OnDisable");
    f.Frames(1);
    EXPECT_EQ(recorder.updates, 1) << "a disabled component is not updated";
}

TEST(Scene, AComponentThatStartsLateStillUpdatesInCreationOrder) {
    SceneFixture f;
    Journal journal;
    f.scene.CreateObject("a").AddComponent<Recorder>(&journal, "a");
    GameObject& b = f.scene.CreateObject("b");
    b.AddComponent<Recorder>(&journal, "b");
    // Switched off before loading ends, so b is left out when a and c start during the two frames
    // below.
    b.SetActive(false);
    f.scene.CreateObject("c").AddComponent<Recorder>(&journal, "c");
    f.scene.FinishLoading();
    f.Frames(2);
    journal.clear();

    b.SetActive(true);
    f.Frames(1);
    // Start happens as soon as b becomes active, but its update takes the place between a and c
    // that its creation gave it. Appending late starters to the end of the update list would give
    // a, c, b.
    EXPECT_EQ(journal, (Journal{"b.OnEnable", "b.Start", "a.Update", "b.Update", "c.Update"}));
}

TEST(Scene, InstancingClonesTheWholeTreeAndOnlyClonesGetHooks) {
    SceneFixture f;
    Journal journal;
    // The template is built outside the scene, as the null scene pointer at the end of the test
    // confirms. Its Recorder therefore writes nothing, and the hook entries come from the clones.
    Template egg("Egg");
    egg.root().SetTag("Egg");
    egg.root().AddComponent<Recorder>(&journal, "egg");
    GameObject& shell = egg.AddChild("Shell");
    shell.SetLocalScale(glm::vec3(2.0f));
    // Nested two levels deep and switched off, so the clone has to carry over both the shape of
    // the tree and each object's own active flag.
    egg.AddChild("Spot", &shell).SetActive(false);
    f.scene.FinishLoading();
    EXPECT_TRUE(journal.empty()) << "a template's components never run";

    GameObject& parent = f.scene.CreateObject("eggs");
    GameObject& first = f.scene.Instantiate(egg, &parent, glm::vec3(16, 0, 32));
    GameObject& second = f.scene.Instantiate(egg, &parent);
    // The clones' recorders keep the journal pointer they were copied with, so both write to the
    // same journal. Loading has finished, hence each clone wakes during its own Instantiate call.
    EXPECT_EQ(journal, (Journal{"egg.Awake", "egg.OnEnable", "egg.Awake", "egg.OnEnable"}));
    EXPECT_NE(first.GetComponent<Recorder>(), second.GetComponent<Recorder>());
    EXPECT_EQ(first.tag(), "Egg");
    EXPECT_EQ(first.localPosition(), glm::vec3(16, 0, 32));
    ASSERT_NE(first.Find("Shell/Spot"), nullptr);
    EXPECT_FALSE(first.Find("Shell/Spot")->activeSelf());
    EXPECT_EQ(first.child(0).localScale(), glm::vec3(2.0f));
    EXPECT_EQ(parent.childCount(), 2u);
    EXPECT_EQ(egg.root().scene(), nullptr);
}

TEST(Scene, ComponentsAreFoundOnTheObjectItsParentsAndInTheScene) {
    SceneFixture f;
    GameObject& manager = f.scene.CreateObject("manager");
    auto& recorder = manager.AddComponent<Recorder>();
    // The leaf sits two levels below the manager with a bare object in between, so a search
    // through the parents has to climb past an object that lacks the component.
    GameObject& leaf = f.scene.CreateObject("leaf", &f.scene.CreateObject("mid", &manager));
    GameObject& hidden = f.scene.CreateObject("hidden");
    auto& hiddenRecorder = hidden.AddComponent<Recorder>();
    hidden.SetActive(false);
    f.scene.FinishLoading();

    // The plain lookup stays on the object itself and does not climb; the next line finds the
    // manager's component from the same leaf.
    EXPECT_EQ(leaf.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(leaf.GetComponentInParent<Recorder>(), &recorder);
    // The search through the children begins with the object itself: the manager's own component
    // is the one found.
    EXPECT_EQ(manager.GetComponentInChildren<Recorder>(), &recorder);
    EXPECT_EQ(f.scene.FindComponent<Recorder>(), &recorder);
    EXPECT_EQ(f.scene.FindComponents<Recorder>().size(), 1u) << "inactive objects are skipped";
    // Passing true includes components on inactive objects, here the one on "hidden".
    EXPECT_EQ(f.scene.FindComponents<Recorder>(true).size(), 2u);
    EXPECT_EQ(f.scene.FindComponents<Recorder>(true).back(), &hiddenRecorder);
    EXPECT_EQ(f.scene.FindObject("leaf"), &leaf);
}

TEST(Scene, ADestroyedObjectLivesUntilTheEndOfTheFrameThenItsRefsReadAsNone) {
    SceneFixture f;
    GameObject& board = f.scene.CreateObject("board");
    GameObject& tile = f.scene.CreateObject("tile", &board);
    auto& recorder = tile.AddComponent<Recorder>();
    f.scene.FinishLoading();
    Ref<GameObject> tileRef = tile;
    Ref<Recorder> recorderRef = recorder;

    bool seenDuringRender = false;
    // Still updated and drawn in that frame.
    f.scene.SetRenderHook(
        [&](Scene&) { seenDuringRender = tileRef && recorderRef && recorderRef->updates == 1; });
    // Only the parent is destroyed; the tile and its component have to go with it.
    board.Destroy();
    EXPECT_TRUE(tileRef) << "still there in the frame it was destroyed in";
    f.Frames(1);
    EXPECT_TRUE(seenDuringRender);
    EXPECT_FALSE(tileRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(f.scene.FindObject("tile"), nullptr);
}

TEST(Scene, WorldPositionComposesParentsRotationsAndScales) {
    SceneFixture f;
    GameObject& rig = f.scene.CreateObject("rig");
    rig.SetLocalPosition({80, 0, 80});
    rig.SetLocalEulerAngles({0, 90, 0});
    GameObject& arm = f.scene.CreateObject("arm", &rig);
    // The arm's 10 units along z turn into 10 along x, giving (80 + 10, 0, 80). Float sines and
    // cosines are not exact, hence the small tolerance.
    arm.SetLocalPosition({0, 0, 10});  // forward of a yaw-90 parent is +x
    EXPECT_LT(glm::distance(arm.worldPosition(), glm::vec3(90, 0, 80)), 1e-4f);

    // The parent's scale stretches the child's offset from 10 to 20, so the arm moves to x = 100,
    // while the rig stays where it is.
    rig.SetLocalScale({2, 2, 2});
    EXPECT_LT(glm::distance(arm.worldPosition(), glm::vec3(100, 0, 80)), 1e-4f);
    // Setting a world position has to undo the parent's scale and rotation. The wanted offset (0,
    // 0, 20) becomes (-10, 0, 0) in the rig's space.
    arm.SetWorldPosition({80, 0, 100});
    EXPECT_LT(glm::distance(arm.worldPosition(), glm::vec3(80, 0, 100)), 1e-4f);
    // Compared exactly, without a tolerance: angles recovered from a rotation could come back
    // slightly off or in another equivalent form.
    EXPECT_EQ(rig.localEulerAngles(), glm::vec3(0, 90, 0)) << "Euler angles read back as set";
}

TEST(Scene, ReparentingKeepsTheLocalTransformAndUpdatesActivity) {
    SceneFixture f;
    Journal journal;
    GameObject& off = f.scene.CreateObject("off");
    off.SetActive(false);
    GameObject& item = f.scene.CreateObject("item");
    item.AddComponent<Recorder>(&journal, "item");
    item.SetLocalPosition({1, 2, 3});
    f.scene.FinishLoading();
    // Drops the Awake and OnEnable entries from loading, so that the journal holds only what the
    // moves cause.
    journal.clear();

    GameObject& leaf = f.scene.CreateObject("leaf", &item);
    item.SetParent(&off);
    EXPECT_EQ(item.parent(), &off);
    // The local position is kept as it is, so the world position depends on the new parent.
    EXPECT_EQ(item.localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(journal, (Journal{"item.OnDisable"}));
    EXPECT_FALSE(leaf.activeInHierarchy()) << "the whole moved tree follows its new parent";
    // A null parent puts the item back at the top of the scene. Its own active flag was not
    // touched by the move, so it becomes active again together with its leaf.
    item.SetParent(nullptr);
    EXPECT_EQ(journal.back(), "item.OnEnable");
    EXPECT_TRUE(leaf.activeInHierarchy());
}

}  // namespace
}  // namespace nw::test
