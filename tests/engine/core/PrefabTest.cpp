/*
 * Builds a small asset root in a temporary directory and checks the objects copied from its XML
 * templates and from live scene objects. SetUp registers the component factories, writes a sheet,
 * a controller and the templates, and only then hands the directory to Resources, from where tests
 * load by relative name. Probe components record at Awake what already existed around them and
 * append their label to a shared list, which shows when and in what order creation hooks ran.
 * Tests that write another file or change directory have to set the root again before loading.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/XmlFields.h"
#include "engine/physics/Layers.h"
#include "engine/render/Animator.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheet.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Points at the running fixture's list and is null outside a test, in which case Awake records
// nothing here.
std::vector<std::string>* gAwakes = nullptr;

// A behaviour made from templates: remembers what it could see when it woke up.
class Probe : public Behaviour {
public:
    std::string label;
    bool sawRenderer = false;
    bool sawParent = false;
    // World position as Awake saw it, which shows whether the copy had been placed before its
    // hooks ran.
    Vector3 positionAtAwake;
    void Awake() override {
        sawRenderer = GetComponent<SpriteRenderer>() != nullptr;
        sawParent = gameObject().parent() != nullptr;
        positionAtAwake = transform().position();
        if (gAwakes) gAwakes->push_back(label);
    }
    const char* TypeName() const override { return "Probe"; }
};

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // text can be read as soon as the function returns. It would not create missing directories
    // itself, hence the call before it.
    std::ofstream(file) << text;
}

class PrefabTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEngineComponents();
        ComponentRegistry::Register("Probe", [](GameObject& obj, const pugi::xml_node& f) -> Component* {
            // The probe is made and labelled before it joins the object, because Awake reads the
            // label and can run as part of the adding.
            auto p = std::make_shared<Probe>();
            p->label = XmlFields::String(f, "label");
            return obj.AddComponentShared(std::move(p));
        });
        gAwakes = &awakes;
        auto sheets = dir.path() / "Sprite Sheets";
        fs::create_directories(sheets);
        // The image is 32 by 16, room for two cells of 16 by 16 side by side. Both are plain
        // white, so tests tell the sprites apart by name or identity, not by colour.
        auto r = Renderer::CreateOffscreen(32, 16);
        r->Clear(Color(1, 1, 1));
        ASSERT_TRUE(r->SaveScreenshot(sheets / "t.png"));
        Write(sheets / "t.atlas",
              R"(<atlas image="t.png" ppu="16"><sprite name="Cell0" x="0" y="0" w="16" h="16"/>)"
              R"(<sprite name="Cell1" x="16" y="0" w="16" h="16"/></atlas>)");
        Write(
            dir.path() / "Animations" / "Blink.anim",
            R"(<controller sheet="Sprite Sheets/t"><state name="On" frames="Cell0,Cell1" rate="2"/></controller>)");
        // The probe is listed before the renderer, so finding the renderer in Awake proves that
        // hooks wait for the whole object. The renderer names Cell1 while the controller begins
        // with Cell0, so the sprite on a finished copy tells which of the two set it last. The
        // hinge is inactive and its Awake has to wait.
        Write(dir.path() / "Prefabs" / "Objects" / "Door.prefab", R"(
            <object name="Door" tag="Door" layer="Doors">
              <transform position="5,5,0" rotation="0,0,90" scale="2,1,1"/>
              <component type="Probe" label="door"/>
              <component type="SpriteRenderer" sheet="Sprite Sheets/t" sprite="Cell1" sortingLayer="Items"
                         order="3" color="1,0.5,0.25,0.5" flipY="true"/>
              <component type="Animator" controller="Animations/Blink" enabled="false"/>
              <object name="Frame" tag="Part" layer="7">
                <transform position="1,0,0"/>
                <component type="Probe" label="frame"/>
                <object name="Hinge" active="false"><component type="Probe" label="hinge"/></object>
              </object>
            </object>)");
        // The unknown type stands on both sides of a known one: the component in between must
        // still be made, and the two unknown entries share one log line.
        Write(dir.path() / "Prefabs" / "Odd.prefab", R"(
            <object name="Odd">
              <component type="NoSuchThing" x="1"/>
              <component type="SpriteRenderer" sheet="Sprite Sheets/t" sprite="Cell0"/>
              <component type="NoSuchThing"/>
            </object>)");
        // The text breaks off inside a tag, so it cannot be parsed as XML.
        Write(dir.path() / "Prefabs" / "Broken.prefab", "<object name=\"Broken\"><component");
        // Comes last because the files are indexed when the root is set; one written later needs
        // another call.
        Resources::SetRoot(dir.path());
    }
    void TearDown() override {
        // The list goes with the fixture, so the pointer must not outlive it.
        gAwakes = nullptr;
        Engine::Current().Reset();
        Resources::SetRoot({});
    }
    TempDir dir;
    std::vector<std::string> awakes;
};

} // namespace

TEST_F(PrefabTest, InstantiatesTheWholeObjectWithChildrenThenRunsItsCreationHooks) {
    auto* parent = GameObject::Create("Level");
    parent->transform().position({100, 0, 0});
    // The name differs in case from the file on disk, and the lookup has to ignore that. The
    // parent stands at x = 100, so treating the position as local would put the door at x = 103.
    GameObject* door = Instantiate("prefabs/objects/DOOR", Vector3(3, -2, 0), parent);
    ASSERT_TRUE(door);
    EXPECT_EQ(door->name(), "Door");
    EXPECT_EQ(door->tag(), "Door");
    EXPECT_EQ(door->layer(), Layers::Find("Doors"));
    EXPECT_EQ(door->parent(), parent);
    EXPECT_EQ(door->transform().position(), Vector3(3, -2, 0)) << "the given world position wins";
    EXPECT_EQ(door->transform().localEulerAngles(), Vector3(0, 0, 90));
    EXPECT_EQ(door->transform().localScale(), Vector3(2, 1, 1));
    EXPECT_TRUE(door->activeInHierarchy());

    auto* r = door->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->sortingLayerName(), "Items");
    EXPECT_EQ(r->sortingOrder(), 3);
    EXPECT_EQ(r->color(), Color(1, 0.5f, 0.25f, 0.5f));
    EXPECT_TRUE(r->flipY());
    auto* a = door->GetComponent<Animator>();
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->enabled());
    EXPECT_EQ(a->currentStateName(), "On");
    // The template asks for Cell1 and the animator is disabled, yet Cell0 is shown: the animator
    // applies its starting frame even when switched off.
    EXPECT_EQ(r->sprite(), SpriteSheet::Load("Sprite Sheets/t", "Cell0"))
        << "the animator shows its first frame";

    // Hooks ran after the whole copy was built, parents first; the inactive child waits.
    auto* probe = door->GetComponent<Probe>();
    ASSERT_TRUE(probe);
    EXPECT_TRUE(probe->sawRenderer) << "Awake sees components listed after its own";
    EXPECT_EQ(probe->positionAtAwake, Vector3(3, -2, 0));
    // The hinge is missing from the list because it is inactive, while the door comes before the
    // frame it contains.
    EXPECT_EQ(awakes, (std::vector<std::string>{"door", "frame"}));

    GameObject* frame = door->FindChild("Frame");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->tag(), "Part");
    EXPECT_EQ(frame->layer(), 7);
    EXPECT_TRUE(frame->GetComponent<Probe>()->sawParent);
    // (1, 0) local, turned a quarter and scaled by 2 in x: one unit up from the door.
    Vector3 fp = frame->transform().position();
    // The door's scale acts before its turn: (1, 0) becomes (2, 0), then (0, 2), and from the door
    // at (3, -2) that leads to (3, 0). The tolerance is there because a quarter turn is not exact
    // in floats.
    EXPECT_NEAR(fp.x, 3, 1e-5f);
    EXPECT_NEAR(fp.y, 0, 1e-5f);
    GameObject* hinge = door->FindChild("Frame/Hinge");
    ASSERT_TRUE(hinge);
    EXPECT_FALSE(hinge->activeSelf());
    // The waiting Awake runs inside this call, so the label is in the list without a frame in
    // between.
    hinge->SetActive(true);
    EXPECT_EQ(awakes.back(), "hinge");

    // The parse is cached; each copy is new.
    EXPECT_EQ(Prefab::Load("Prefabs/Objects/Door"), Prefab::Load("PREFABS/OBJECTS/door"));
    EXPECT_EQ(Prefab::Load("PREFABS/OBJECTS/door"), Prefab::Load("PREFABS/OBJECTS/door"));
    GameObject* second = Instantiate("Prefabs/Objects/Door");
    ASSERT_TRUE(second);
    EXPECT_NE(second, door);
    EXPECT_EQ(second->transform().position(), Vector3(5, 5, 0)) << "without a position: the template's own";
    // Later copies come from the compiled template: alike in every part.
    for (GameObject* copy : {second, Instantiate("Prefabs/Objects/Door", Vector3(3, -2, 0), parent)}) {
        EXPECT_EQ(copy->name(), "Door");
        EXPECT_EQ(copy->tag(), "Door");
        EXPECT_EQ(copy->layer(), door->layer());
        EXPECT_EQ(copy->transform().localEulerAngles(), Vector3(0, 0, 90));
        EXPECT_EQ(copy->transform().localScale(), Vector3(2, 1, 1));
        auto* cr = copy->GetComponent<SpriteRenderer>();
        ASSERT_TRUE(cr);
        EXPECT_EQ(cr->sortingOrder(), 3);
        EXPECT_EQ(cr->color(), r->color());
        // Copies share the sprite itself, so the pointers must match.
        EXPECT_EQ(cr->sprite(), r->sprite());
        GameObject* copyFrame = copy->FindChild("Frame");
        ASSERT_TRUE(copyFrame);
        EXPECT_EQ(copyFrame->tag(), "Part");
        EXPECT_EQ(copyFrame->layer(), 7);
        ASSERT_TRUE(copy->FindChild("Frame/Hinge"));
        EXPECT_FALSE(copy->FindChild("Frame/Hinge")->activeSelf());
    }
    // Compared exactly and not within a tolerance: the same position and parent must give the same
    // floats as the first copy.
    EXPECT_EQ(Instantiate("Prefabs/Objects/Door", Vector3(3, -2, 0), parent)
                  ->FindChild("Frame")
                  ->transform()
                  .position(),
              fp);
}

TEST_F(PrefabTest, MissingBrokenAndUnknownPartsAreOneLogLineEachNeverACrash) {
    LogCapture log;
    EXPECT_FALSE(Instantiate("Prefabs/Objects/Nothing", Vector3(0, 0, 0)));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("cannot find object template Prefabs/Objects/Nothing"));
    // A name that climbs out of the root yields no template.
    EXPECT_FALSE(Prefab::Load("../outside")) << "names stay inside the asset root";

    // Drops whatever the last load logged, so the count below starts from zero.
    log.Clear();
    GameObject* odd = Instantiate("Prefabs/Odd", Vector3(1, 1, 0));
    ASSERT_TRUE(odd) << "the object is made without the unknown component";
    EXPECT_TRUE(odd->GetComponent<SpriteRenderer>());
    EXPECT_TRUE(odd->GetComponent<SpriteRenderer>()->sprite());
    // One line covers both unknown entries of the template.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("unknown component type \"NoSuchThing\""));
    EXPECT_TRUE(log.Contains("Prefabs/Odd"));
    Instantiate("Prefabs/Odd", Vector3(2, 2, 0));
    EXPECT_EQ(log.Lines().size(), 1u) << "reported once per template";

    // A type registered after the template was first copied is made by the next copy (a name of
    // its own each run: registrations last as long as the process).
    static int runs = 0;
    // The counter keeps rising when the test is repeated in one process: LateProbe1, then
    // LateProbe2, so the type is unregistered at the start of each run.
    const std::string late = "LateProbe" + std::to_string(++runs);
    Write(dir.path() / "Prefabs" / (late + ".prefab"), "<object><component type=\"" + late + "\"/></object>");
    Resources::SetRoot(dir.path()); // the new file is indexed
    // This first copy is made while the type is unknown and so lacks the probe. The failed lookup
    // must not stick to the template, or the copy after the registration would lack it too.
    EXPECT_FALSE(Instantiate("Prefabs/" + late, Vector3(0, 0, 0))->GetComponent<Probe>());
    ComponentRegistry::Register(
        late, [](GameObject& o, const pugi::xml_node&) -> Component* { return o.AddComponent<Probe>(); });
    EXPECT_TRUE(Instantiate("Prefabs/" + late, Vector3(0, 0, 0))->GetComponent<Probe>());
    log.Clear();

    log.Clear();
    EXPECT_FALSE(Instantiate("Prefabs/Broken", Vector3(0, 0, 0)));
    EXPECT_FALSE(Instantiate("Prefabs/Broken", Vector3(0, 0, 0)));
    EXPECT_TRUE(log.Contains("object template Prefabs/Broken: malformed template"));
    EXPECT_EQ(log.Lines().size(), 3u) << "the parse error once, then the missing copy each time";
}

TEST_F(PrefabTest, CopiesOfSceneObjectsCarryTheirCurrentLookAndChildren) {
    // As the star field does: one working copy of a template, changed, then copied again.
    GameObject* work = Instantiate("Prefabs/Objects/Door", Vector3(1, 2, 0));
    ASSERT_TRUE(work);
    work->name("Working");
    work->transform().localScale({3, 3, 1});
    work->GetComponent<SpriteRenderer>()->sprite(SpriteSheet::Load("Sprite Sheets/t", "Cell0"));
    work->GetComponent<SpriteRenderer>()->color({0, 1, 0, 1});
    // This child is in no template, so it can reach the copy only if the live object itself is
    // read.
    auto* extra = GameObject::Create("Extra", work); // made in code
    extra->AddComponent<SpriteRenderer>()->sortingLayerName("Effects");
    // Forgets the hooks of the working copy, so the list checked below holds those of the second
    // copy alone.
    awakes.clear();

    auto* holder = GameObject::Create("Holder");
    GameObject* copy = Instantiate(*work, holder);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name(), "Working");
    EXPECT_EQ(copy->parent(), holder);
    // The holder stands at the origin without turn or scale, so local and world position are the
    // same here.
    EXPECT_EQ(copy->transform().position(), Vector3(1, 2, 0));
    EXPECT_EQ(copy->transform().localScale(), Vector3(3, 3, 1));
    auto* r = copy->GetComponent<SpriteRenderer>();
    EXPECT_EQ(r->sprite()->name(), "Cell0");
    EXPECT_EQ(r->color(), Color(0, 1, 0, 1));
    EXPECT_TRUE(copy->GetComponent<Probe>()) << "template components come again";
    EXPECT_EQ(copy->GetComponent<Animator>()->currentStateName(), "On");
    ASSERT_TRUE(copy->FindChild("Frame/Hinge"));
    EXPECT_FALSE(copy->FindChild("Frame/Hinge")->activeSelf());
    ASSERT_TRUE(copy->FindChild("Extra"));
    EXPECT_EQ(copy->FindChild("Extra")->GetComponent<SpriteRenderer>()->sortingLayerName(), "Effects");
    // The copy runs its own creation hooks in the same order as one made from a template, and its
    // hinge again waits.
    EXPECT_EQ(awakes, (std::vector<std::string>{"door", "frame"}));
    GameObject::Destroy(work);
    // The original is removed at the end of this frame. Reading the label afterwards shows that
    // the copy has components of its own.
    Engine::Current().Frame(0.0f);
    EXPECT_EQ(copy->FindChild("Frame")->GetComponent<Probe>()->label, "frame")
        << "the copy outlives the original";
}

TEST_F(PrefabTest, AChangedAssetRootIsReadAfreshUnderEveryName) {
    TempDir other;
    // Same relative path as the fixture's door but different content, so the name read back tells
    // which root it came from.
    Write(other.path() / "Prefabs" / "Objects" / "Door.prefab", R"(<object name="Other door" tag="Other"/>)");
    auto first = Prefab::Load("Prefabs/Objects/Door");
    ASSERT_TRUE(first);
    Resources::SetRoot(other.path());
    // Both spellings are tried because an entry still cached under either one would bring back the
    // door of the old root.
    for (const char* name : {"Prefabs/Objects/Door", "PREFABS/OBJECTS/door"}) {
        auto again = Prefab::Load(name);
        ASSERT_TRUE(again) << name;
        EXPECT_NE(again, first) << name;
        EXPECT_EQ(again->name(), "Other door") << name;
    }
}
